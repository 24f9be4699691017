// stowbook-bench-save [ITEMS...]: the write path at 1k, 10k and 100k items (or the sizes
// given), every figure beside its baseline from the same run:
//  - the mapper's write against QJsonDocument::toJson and against rapidjson's Writer
//    replaying the same events into a buffer (the floor);
//  - a background save: its total time against the mapper's write, and the longest gap of
//    a 10 ms timer on the main thread while it runs;
//  - peak memory after loading against the file's size, and what a save adds to it.

#include "DataSetCache.h"
#include "ProcessMemory.h"
#include "model/RecordMapper.h"
#include "model/Store.h"
#include "platform/HugeHeap.h"
#include "platform/LocalTimeZone.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QJsonDocument>
#include <QProcess>
#include <QSaveFile>
#include <QTemporaryDir>
#include <QTimer>

#include <rapidjson/reader.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>
#include <vector>

namespace {

constexpr const char *ProbeFlag = "--memory-probe";

// The SAX events of a document, kept to be replayed; texts point into the parsed buffer.
struct Event
{
    enum Kind : quint8 {
        Null,
        Bool,
        Int64,
        Uint64,
        Double,
        String,
        Key,
        StartObject,
        EndObject,
        StartArray,
        EndArray
    };
    Kind kind;
    quint32 length = 0;
    union {
        const char *text;
        qint64 integer;
        quint64 unsignedInteger;
        double real;
        bool flag;
    };
};

struct EventRecorder : rapidjson::BaseReaderHandler<rapidjson::UTF8<>, EventRecorder>
{
    std::vector<Event> events;
    bool add(Event event)
    {
        events.push_back(event);
        return true;
    }
    bool Null() { return add({Event::Null, 0, {}}); }
    bool Bool(bool b)
    {
        Event e{Event::Bool, 0, {}};
        e.flag = b;
        return add(e);
    }
    bool Int(int i) { return Int64(i); }
    bool Uint(unsigned u) { return Int64(u); }
    bool Int64(int64_t i)
    {
        Event e{Event::Int64, 0, {}};
        e.integer = i;
        return add(e);
    }
    bool Uint64(uint64_t u)
    {
        Event e{Event::Uint64, 0, {}};
        e.unsignedInteger = u;
        return add(e);
    }
    bool Double(double d)
    {
        Event e{Event::Double, 0, {}};
        e.real = d;
        return add(e);
    }
    bool String(const char *s, rapidjson::SizeType length, bool)
    {
        Event e{Event::String, length, {}};
        e.text = s;
        return add(e);
    }
    bool Key(const char *s, rapidjson::SizeType length, bool)
    {
        Event e{Event::Key, length, {}};
        e.text = s;
        return add(e);
    }
    bool StartObject() { return add({Event::StartObject, 0, {}}); }
    bool EndObject(rapidjson::SizeType) { return add({Event::EndObject, 0, {}}); }
    bool StartArray() { return add({Event::StartArray, 0, {}}); }
    bool EndArray(rapidjson::SizeType) { return add({Event::EndArray, 0, {}}); }
};

std::size_t replay(const std::vector<Event> &events)
{
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    for (const Event &e : events) {
        switch (e.kind) {
        case Event::Null:
            writer.Null();
            break;
        case Event::Bool:
            writer.Bool(e.flag);
            break;
        case Event::Int64:
            writer.Int64(e.integer);
            break;
        case Event::Uint64:
            writer.Uint64(e.unsignedInteger);
            break;
        case Event::Double:
            writer.Double(e.real);
            break;
        case Event::String:
            writer.String(e.text, e.length);
            break;
        case Event::Key:
            writer.Key(e.text, e.length);
            break;
        case Event::StartObject:
            writer.StartObject();
            break;
        case Event::EndObject:
            writer.EndObject();
            break;
        case Event::StartArray:
            writer.StartArray();
            break;
        case Event::EndArray:
            writer.EndArray();
            break;
        }
    }
    return buffer.GetSize();
}

// The shortest of `runs` timings of `work`, in milliseconds.
double bestOf(int runs, const std::function<void()> &work)
{
    double best = 1e300;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer timer;
        timer.start();
        work();
        best = std::min(best, double(timer.nsecsElapsed()) / 1e6);
    }
    return best;
}

struct SaveFigures
{
    double totalMs = 0;
    double longestGapMs = 0;
};

// One background save of the store with a 10 ms timer ticking on the main thread.
SaveFigures timedBackgroundSave()
{
    Store &store = Store::shared();
    QElapsedTimer clock;
    qint64 lastTick = 0;
    qint64 longestGap = 0;
    QTimer ticker;
    ticker.setTimerType(Qt::PreciseTimer);
    ticker.setInterval(10);
    QObject::connect(&ticker, &QTimer::timeout, [&] {
        const qint64 now = clock.nsecsElapsed();
        longestGap = std::max(longestGap, now - lastTick);
        lastTick = now;
    });
    bool done = false;
    clock.start();
    ticker.start();
    store.saveInBackground([&](const std::optional<QString> &error) {
        if (error)
            std::fprintf(stderr, "save failed: %s\n", qPrintable(*error));
        done = true;
    });
    while (!done)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    const qint64 total = clock.nsecsElapsed();
    // The gap up to the end counts too.
    longestGap = std::max(longestGap, total - lastTick);
    return {double(total) / 1e6, double(longestGap) / 1e6};
}

// In a fresh process: load the data file through the store, then save it; prints the peak
// resident memory above the start after each.
int runMemoryProbe(const QString &folder)
{
    qputenv("STOWBOOK_DOCUMENTS", QFile::encodeName(folder));
    const qint64 start = ProcessMemory::resident();
    Store &store = Store::shared();
    store.getApplicationData();
    const qint64 afterLoad = ProcessMemory::peak();
    timedBackgroundSave();
    const qint64 afterSave = ProcessMemory::peak();
    std::printf("%lld %lld\n", static_cast<long long>(afterLoad - start),
                static_cast<long long>(afterSave - start));
    return 0;
}

std::pair<qint64, qint64> measureMemory(const QString &folder)
{
    QProcess probe;
    probe.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    probe.start(QCoreApplication::applicationFilePath(), {QString::fromLatin1(ProbeFlag), folder});
    probe.waitForFinished(-1);
    const QList<QByteArray> fields = probe.readAllStandardOutput().simplified().split(' ');
    if (fields.size() != 2)
        return {-1, -1};
    return {fields[0].toLongLong(), fields[1].toLongLong()};
}

void measure(int items, DataSetCache &cache, const QString &storeFolder)
{
    const DataSetCache::DataSet &set = cache.get(items);
    if (!set.error.isEmpty()) {
        std::fprintf(stderr, "%d items: %s\n", items, qPrintable(set.error));
        return;
    }
    const int runs = items >= 100000 ? 3 : items >= 10000 ? 5 : 20;
    // Writes that reach the disk vary by milliseconds: small files take the best of more.
    const int diskRuns = std::min(runs, 10);
    const double fileMb = double(set.bytes.size()) / 1e6;
    std::printf("\n== %d items, %.1f MB ==\n", items, fileMb);

    double mapperMs = 0;
    double fileMs = 0;
    {
        const auto model = RecordMapper::fromJson<StoreRoot>(set.bytes);
        mapperMs = bestOf(runs, [&] { (void)RecordMapper::toJson(*model).size(); });
        const double snapshotMs = bestOf(runs, [&] { (void)model->clone(); });
        std::printf("write  mapper %9.1f ms   (a copy of the records would take %.1f ms)\n",
                    mapperMs, snapshotMs);
        // The mapper writing the data file as a save did before: all bytes made, then written
        // and synced through QSaveFile.
        const QString path = QDir(storeFolder).filePath(QStringLiteral("baseline.json"));
        fileMs = bestOf(diskRuns, [&] {
            const QByteArray bytes = RecordMapper::toJson(*model);
            QSaveFile file(path);
            if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() ||
                !file.commit())
                std::fprintf(stderr, "baseline write failed\n");
        });
        QFile::remove(path);
        std::printf("write  mapper to the file, synced %9.1f ms\n", fileMs);
    }
    {
        const QJsonDocument document = QJsonDocument::fromJson(set.bytes);
        const double qjsonMs =
            bestOf(runs, [&] { (void)document.toJson(QJsonDocument::Compact).size(); });
        std::printf("write  qjson  %9.1f ms   mapper/qjson     %.2f (goal <= 0.30)\n", qjsonMs,
                    mapperMs / qjsonMs);
    }
    {
        QByteArray insitu = set.bytes;
        EventRecorder recorder;
        rapidjson::InsituStringStream stream(insitu.data());
        rapidjson::Reader reader;
        reader.Parse<rapidjson::kParseInsituFlag>(stream, recorder);
        const double floorMs = bestOf(runs, [&] { (void)replay(recorder.events); });
        std::printf("write  floor  %9.1f ms   mapper/floor     %.2f (goal <= 3)\n", floorMs,
                    mapperMs / floorMs);
    }

    // The store's own save, from the data file in its folder.
    QFile::remove(QDir(storeFolder).filePath(Store::dataFileName()));
    QFile::copy(set.path, QDir(storeFolder).filePath(Store::dataFileName()));
    Store &store = Store::shared();
    store.getApplicationData();
    SaveFigures save;
    save.totalMs = 1e300;
    for (int i = 0; i < diskRuns; ++i) {
        const SaveFigures one = timedBackgroundSave();
        save.totalMs = std::min(save.totalMs, one.totalMs);
        save.longestGapMs = std::max(save.longestGapMs, one.longestGapMs);
    }
    std::printf("save   total  %9.1f ms   save/mapper-to-file %.2f (goal <= 1.2), "
                "save/mapper-in-memory %.2f\n",
                save.totalMs, save.totalMs / fileMs, save.totalMs / mapperMs);
    std::printf("save   longest main-thread gap %.1f ms (goal <= 100)\n", save.longestGapMs);
    {
        // What the main thread spends starting a background save: writing a small store, or
        // the fork.
        QElapsedTimer timer;
        timer.start();
        const PendingSave pending = store.prepareBackgroundSave();
        const double startMs = double(timer.nsecsElapsed()) / 1e6;
        (void)store.commitSave(pending);
        std::printf("save   start on the main thread %.1f ms (%s), resident %.1f MB\n", startMs,
                    pending.staged  ? "written in place"
                    : pending.child ? "child process"
                                    : "copy of the records",
                    double(ProcessMemory::resident()) / 1e6);
    }
    store.appData = std::make_shared<StoreRoot>();

    const auto [afterLoad, afterSave] = measureMemory(storeFolder);
    std::printf("memory after load %.1f MB = %.2f x file (goal <= 2); after a save %.1f MB, "
                "+%.1f%% (goal <= 10%%)\n",
                double(afterLoad) / 1e6, double(afterLoad) / double(set.bytes.size()),
                double(afterSave) / 1e6, 100.0 * double(afterSave - afterLoad) / double(afterLoad));
    std::fflush(stdout);
}

} // namespace

int main(int argc, char **argv)
{
    const bool probe = argc == 3 && std::strcmp(argv[1], ProbeFlag) == 0;
    // As the application does: the probe's heap follows the size of the data file it reads;
    // the timings hold the largest store asked for, and the figures of a save depend on it.
    if (probe)
        HugeHeap::restartForDataFile(
            argv,
            QFile::encodeName(QDir(QString::fromLocal8Bit(argv[2])).filePath(Store::dataFileName()))
                .constData());
    else
        HugeHeap::restartWithHugePages(argv);
    LocalTimeZone::pinForProcess();
    QCoreApplication app(argc, argv);
    if (probe)
        return runMemoryProbe(QString::fromLocal8Bit(argv[2]));

    const QList<int> sizes = DataSetCache::sizesFromArguments(argc, argv);

    const QTemporaryDir scratch(QDir::temp().filePath(QStringLiteral("stowbook-bench-XXXXXX")));
    if (!scratch.isValid())
        return 1;
    const QString storeFolder = DataSetCache::useScratchStore(scratch.path());
    DataSetCache cache(scratch.path());
    for (const int items : std::as_const(sizes))
        measure(items, cache, storeFolder);
    return 0;
}
