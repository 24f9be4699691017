// stowbook-bench-read [ITEMS...] [--runs=N]: how fast the record mapper reads a data file of
// stowbook-generate, against two baselines measured on the same bytes in the same run:
// QJsonDocument parsing the text and walking every value out of it, and the bare SAX parse
// of the JSON library underneath the mapper (its events dropped), the floor of any reader
// built on it. Also the peak memory of loading the file, in a fresh process, over its size.
// Then, for each size in a fresh process of its own: the first read of the file there (cold:
// the heap is new, so its pages are faulted in and zeroed by the kernel, as at the program's
// start) and a second read after the first was freed (warm), each over the bare SAX parse,
// and the rise of resident memory from before the first read to after it, with the records
// still held, over the file's size, beside what of it the heap holds free; the rise once more
// with the heap the application sets up for a file of that size (huge pages, grown in large
// steps). Last, each size's figures against their goals: the rise at most the file's size, the
// cold read at most three times the bare SAX parse.
// Without arguments: 1k, 10k and 100k items.

#include "DataSetCache.h"
#include "MemoryProbe.h"
#include "ProcessMemory.h"
#include "model/RecordMapper.h"
#include "model/StoreRoot.h"
#include "platform/HugeHeap.h"
#include "platform/LocalTimeZone.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>

#include <rapidjson/reader.h>

#include <malloc.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <functional>
#include <vector>

namespace {

// Takes every value out of the document, as a reader of records would.
qint64 walk(const QJsonValue &value)
{
    switch (value.type()) {
    case QJsonValue::Object: {
        const QJsonObject object = value.toObject();
        qint64 sum = 0;
        for (auto it = object.begin(); it != object.end(); ++it)
            sum += it.key().size() + walk(it.value());
        return sum;
    }
    case QJsonValue::Array: {
        qint64 sum = 0;
        for (const QJsonValue &element : value.toArray())
            sum += walk(element);
        return sum;
    }
    case QJsonValue::String:
        return value.toString().size();
    case QJsonValue::Double:
        return qint64(value.toDouble() != 0);
    case QJsonValue::Bool:
        return value.toBool();
    default:
        return 0;
    }
}

bool qjsonParseAndWalk(const QByteArray &bytes)
{
    const QJsonDocument document = QJsonDocument::fromJson(bytes);
    return !document.isNull() && walk(document.object()) > 0;
}

bool bareSax(const QByteArray &bytes)
{
    rapidjson::BaseReaderHandler<> dropEvents;
    rapidjson::Reader reader;
    rapidjson::StringStream stream(bytes.constData());
    return !reader.Parse(stream, dropEvents).IsError();
}

// CPU time of this thread in milliseconds, the kernel's share included: other work on a shared
// machine disturbs it far less than wall time.
double threadMilliseconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

// The fastest of `runs` passes; freeing what a pass made is not timed.
double fastest(int runs, const std::function<std::function<void()>()> &pass)
{
    double best = 1e300;
    for (int i = 0; i < runs; ++i) {
        const double start = threadMilliseconds();
        const std::function<void()> release = pass();
        best = std::min(best, threadMilliseconds() - start);
        release();
    }
    return best;
}

constexpr const char *FreshFlag = "--fresh-read";
constexpr const char *AppHeapFreshFlag = "--fresh-read-app-heap";

// The goals of a read in a fresh process.
constexpr double MostRiseOverFile = 1.0;
constexpr double MostColdOverSax = 3.0;

struct FreshFigures
{
    int items = 0;
    double rise = 0; // over the file's size, the larger of the two heaps
    double coldOverSax = 0;
};

// In a fresh process: the cold and warm reads of the file, each as thread CPU time and wall
// time, the bare SAX parse of its bytes, the rise of resident memory over the first read and
// the part of the heap that is free then: resident too, but neither records nor their texts.
int freshRead(const QString &path)
{
    const qint64 before = ProcessMemory::resident();
    QElapsedTimer wall;
    wall.start();
    double start = threadMilliseconds();
    auto model = RecordMapper::fromFile<StoreRoot>(path);
    const double coldCpu = threadMilliseconds() - start;
    const double coldWall = double(wall.nsecsElapsed()) / 1e6;
    const qint64 after = ProcessMemory::resident();
    const auto heapFree = static_cast<long long>(mallinfo2().fordblks);
    if (!model)
        return 1;
    model.reset();
    wall.restart();
    start = threadMilliseconds();
    model = RecordMapper::fromFile<StoreRoot>(path);
    const double warmCpu = threadMilliseconds() - start;
    const double warmWall = double(wall.nsecsElapsed()) / 1e6;
    model.reset();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return 1;
    const QByteArray bytes = file.readAll();
    double sax = 1e300;
    for (int i = 0; i < 3; ++i) {
        start = threadMilliseconds();
        if (!bareSax(bytes))
            return 1;
        sax = std::min(sax, threadMilliseconds() - start);
    }
    std::printf("%lld %.3f %.3f %.3f %.3f %.3f %lld\n", static_cast<long long>(after - before),
                coldCpu, coldWall, warmCpu, warmWall, sax, heapFree);
    return 0;
}

// The figures freshRead() printed in a new run of this program, or none.
QList<QByteArray> readFresh(const char *flag, const QString &path)
{
    QProcess probe;
    probe.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    probe.start(QCoreApplication::applicationFilePath(), {QString::fromLatin1(flag), path});
    const QList<QByteArray> f = probe.waitForFinished(-1) && probe.exitCode() == 0
                                    ? probe.readAllStandardOutput().simplified().split(' ')
                                    : QList<QByteArray>();
    return f.size() == 7 ? f : QList<QByteArray>();
}

int runFresh(const QString &path, int items, qint64 fileBytes, std::vector<FreshFigures> &goals)
{
    const QList<QByteArray> f = readFresh(FreshFlag, path);
    const QList<QByteArray> app = readFresh(AppHeapFreshFlag, path);
    if (f.isEmpty() || app.isEmpty()) {
        std::fprintf(stderr, "the fresh read of %d items failed\n", items);
        return 1;
    }
    const double sax = f[5].toDouble();
    const double rise = f[0].toDouble() / double(fileBytes);
    const double appRise = app[0].toDouble() / double(fileBytes);
    const FreshFigures figures{items, std::max(rise, appRise), f[1].toDouble() / sax};
    std::printf(
        "%8d %9.1f | %9.1f %9.1f %8.2f | %9.1f %9.1f %8.2f | %9.1f | %9.1f %8.2f %9.1f | %8.2f\n",
        items, double(fileBytes) / 1e6, f[1].toDouble(), f[2].toDouble(), figures.coldOverSax,
        f[3].toDouble(), f[4].toDouble(), f[3].toDouble() / sax, sax, f[0].toDouble() / 1e6, rise,
        f[6].toDouble() / 1e6, appRise);
    std::fflush(stdout);
    goals.push_back(figures);
    return 0;
}

void printGoals(const std::vector<FreshFigures> &goals)
{
    std::printf("\nGoals, in a fresh process:\n");
    for (const FreshFigures &g : goals) {
        std::printf("%8d items: rise %.2f x the file, the larger heap's (at most %.2f): %s; "
                    "cold read %.2f x the bare SAX parse (at most %.2f): %s\n",
                    g.items, g.rise, MostRiseOverFile,
                    g.rise <= MostRiseOverFile ? "met" : "MISSED", g.coldOverSax, MostColdOverSax,
                    g.coldOverSax <= MostColdOverSax ? "met" : "MISSED");
    }
}

int runSize(DataSetCache &cache, int items, int runs)
{
    const DataSetCache::DataSet &set = cache.get(items);
    if (!set.error.isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(set.error));
        return 1;
    }
    bool ok = true;
    const auto mapperBytes = fastest(runs, [&] {
        auto model = RecordMapper::fromJson<StoreRoot>(set.bytes);
        ok = ok && model;
        return std::function<void()>([model]() mutable { model.reset(); });
    });
    const auto mapperFile = fastest(runs, [&] {
        auto model = RecordMapper::fromFile<StoreRoot>(set.path);
        ok = ok && model;
        return std::function<void()>([model]() mutable { model.reset(); });
    });
    const auto qjson = fastest(runs, [&] {
        ok = ok && qjsonParseAndWalk(set.bytes);
        return std::function<void()>([] {});
    });
    const auto sax = fastest(runs, [&] {
        ok = ok && bareSax(set.bytes);
        return std::function<void()>([] {});
    });
    QString error;
    const auto memory = MemoryProbe::measure(QStringLiteral("read_file/mapper"), set.path, &error);
    if (!ok || !memory) {
        std::fprintf(stderr, "a reader failed on %d items %s\n", items, qPrintable(error));
        return 1;
    }
    const double fileBytes = double(set.bytes.size());
    std::printf("%8d %9.1f | %9.1f %9.1f %9.1f %9.1f | %8.2f %8.2f %8.2f | %8.2f\n", items,
                fileBytes / 1e6, mapperBytes, mapperFile, qjson, sax, mapperBytes / qjson,
                mapperBytes / sax, mapperFile / sax, double(memory->total) / fileBytes);
    std::fflush(stdout);
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    // As the application does: the figures of reading dates depend on it.
    LocalTimeZone::pinForProcess();
    if (argc == 4 && std::strcmp(argv[1], MemoryProbe::Flag) == 0)
        return MemoryProbe::run(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]));
    if (argc == 3 && std::strcmp(argv[1], FreshFlag) == 0)
        return freshRead(QString::fromLocal8Bit(argv[2]));
    if (argc == 3 && std::strcmp(argv[1], AppHeapFreshFlag) == 0) {
        HugeHeap::restartForDataFile(argv, argv[2]);
        return freshRead(QString::fromLocal8Bit(argv[2]));
    }

    QCoreApplication app(argc, argv);
    std::vector<int> sizes;
    int runs = 5;
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "--runs=", 7) == 0)
            runs = std::max(1, std::atoi(argv[i] + 7));
        else
            sizes.push_back(std::max(1, std::atoi(argv[i])));
    }
    if (sizes.empty())
        sizes = {1000, 10000, 100000};

    const QTemporaryDir scratch(QDir::temp().filePath(QStringLiteral("stowbook-bench-XXXXXX")));
    if (!scratch.isValid())
        return 1;
    DataSetCache cache(scratch.path());
    std::printf("Fastest of %d runs, thread CPU time in ms; read = mapper from bytes, file = "
                "mapper from the file, "
                "qjson = QJsonDocument parse and walk, sax = bare SAX parse; peak = peak resident "
                "memory of loading the file in a fresh process over the file's size\n",
                runs);
    std::printf("%8s %9s | %9s %9s %9s %9s | %8s %8s %8s | %8s\n", "items", "file MB", "read",
                "file", "qjson", "sax", "read/qj", "read/sax", "file/sax", "peak");
    for (const int items : sizes) {
        if (runSize(cache, items, runs) != 0)
            return 1;
    }
    std::printf("\nEach size in a fresh process: the mapper reading the file first there (cold) "
                "and again (warm), thread CPU and wall ms, over the bare SAX parse's CPU; rise = "
                "resident memory after the cold read, records held, minus before, in MB and over "
                "the file's size; free = heap held free then, in MB; app rise = the rise with the "
                "application's heap\n");
    std::printf("%8s %9s | %9s %9s %8s | %9s %9s %8s | %9s | %9s %8s %9s | %8s\n", "items",
                "file MB", "cold cpu", "cold wall", "cold/sax", "warm cpu", "warm wall", "warm/sax",
                "sax", "rise MB", "rise", "free MB", "app rise");
    std::vector<FreshFigures> goals;
    for (const int items : sizes) {
        const DataSetCache::DataSet &set = cache.get(items);
        if (runFresh(set.path, items, set.bytes.size(), goals) != 0)
            return 1;
    }
    printGoals(goals);
    return 0;
}
