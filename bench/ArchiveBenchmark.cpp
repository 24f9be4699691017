// stowbook-bench-archive [ITEMS] [PHOTO_KB] [--pairs-only]: first pairs the backup's CPU
// time and size with `zip -9 -r -q` on the generated household of 1,000 items with a file
// for every document (some 4,000 small files), and on one of 100 items whose photos are a
// camera's (4032x3024); then times a backup against zip on the same
// documents folder and a restore's extraction against `unzip -q` on the same archive, in one
// run, for a generated household with 2,000 photos; then repeats both with a quarter of the
// photos to show that peak memory does not follow the photos' total size. The backup's CPU
// time is paired round by round with zip's over the same files plus an appdata.json of the
// same bytes as the backup's data entry.

#include "DataGenerator.h"
#include "GeneratedDocumentFiles.h"
#include "ProcessMemory.h"
#include "exchange/ArchiveExchange.h"
#include "exchange/ArchiveStage.h"
#include "exchange/ZipReader.h"
#include "model/ImportModel.h"
#include "model/RecordMapper.h"
#include "model/Store.h"

#include <QBuffer>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>

#include <sys/resource.h>

namespace {

constexpr int Rounds = 3;

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// Milliseconds of the median round; `prepare` runs before each round, untimed.
double timeMs(const std::function<void()> &run, const std::function<void()> &prepare = {})
{
    std::vector<double> rounds;
    for (int i = 0; i < Rounds; ++i) {
        if (prepare)
            prepare();
        QElapsedTimer timer;
        timer.start();
        run();
        rounds.push_back(double(timer.nsecsElapsed()) / 1e6);
    }
    return median(rounds);
}

double cpuMs(int who)
{
    rusage usage{};
    getrusage(who, &usage);
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1e3 +
           double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e3;
}

struct CpuPair
{
    double ours = 0;
    double theirs = 0;
    double ratio = 0;
};

// Medians of `rounds` alternating runs: CPU of this process for `ours`, of the children it
// started for `theirs`, and of the ratio pair by pair.
CpuPair pairedCpu(const std::function<void()> &ours, const std::function<void()> &theirs)
{
    std::vector<double> a, b, r;
    for (int i = 0; i < Rounds; ++i) {
        const double childStart = cpuMs(RUSAGE_CHILDREN);
        theirs();
        b.push_back(cpuMs(RUSAGE_CHILDREN) - childStart);
        const double start = cpuMs(RUSAGE_SELF);
        ours();
        a.push_back(cpuMs(RUSAGE_SELF) - start);
        r.push_back(a.back() / b.back());
    }
    return {median(a), median(b), median(r)};
}

// Peak resident memory the operation adds, in MB.
double peakMb(const std::function<void()> &run)
{
    const qint64 before = ProcessMemory::resident();
    ProcessMemory::resetPeak();
    run();
    return double(ProcessMemory::peak() - before) / (1 << 20);
}

void runTool(const QString &program, const QStringList &arguments, const QString &folder)
{
    QProcess process;
    process.setWorkingDirectory(folder);
    process.start(program, arguments);
    if (!process.waitForFinished(-1) || process.exitCode() != 0)
        qFatal("%s failed: %s", qPrintable(program), process.readAllStandardError().constData());
}

// JPEG photos of about `kilobytes` each: noise over gradients, so that they compress like
// real photos. A few distinct pictures are written under every document's name.
void writePhotos(const QStringList &paths, int kilobytes)
{
    std::vector<QByteArray> pictures;
    QRandomGenerator random(42);
    const int side = int(std::sqrt(kilobytes * 1024 / 0.75));
    for (int p = 0; p < 16; ++p) {
        QImage image(side, side, QImage::Format_RGB32);
        for (int y = 0; y < side; ++y) {
            auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
            for (int x = 0; x < side; ++x) {
                const int noise = int(random.bounded(60));
                line[x] = qRgb((x * 255 / side + noise + p * 13) % 256,
                               (y * 255 / side + noise) % 256, (noise * 3 + p * 29) % 256);
            }
        }
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "JPG", 92);
        pictures.push_back(bytes);
    }
    for (int i = 0; i < paths.size(); ++i) {
        QFile file(paths[i]);
        file.open(QIODevice::WriteOnly);
        file.write(pictures[size_t(i) % pictures.size()]);
    }
}

void emptyFolder(const QString &path)
{
    QDir(path).removeRecursively();
    QDir().mkpath(path);
}

// The backup's CPU time and size against zip's on the same documents folder plus a file of
// the data entry's bytes.
void pairWithZip(const QString &root, Store &store)
{
    const QString archive = QDir(root).filePath(QStringLiteral("backup.zip"));
    const QString zipArchive = QDir(root).filePath(QStringLiteral("zip-9.zip"));
    QDir(root).mkpath(QStringLiteral("side"));
    {
        QFile data(QDir(root).filePath(QStringLiteral("side/appdata.json")));
        data.open(QIODevice::WriteOnly);
        data.write(RecordMapper::toJson(*store.appData));
    }
    ArchiveExchange exchange(store);
    const CpuPair cpu = pairedCpu(
        [&] {
            store.backupLogArray.clear();
            exchange.backupToFilePath(archive);
        },
        [&] {
            QFile::remove(zipArchive);
            runTool(QStringLiteral("zip"),
                    {"-9", "-r", "-q", zipArchive, "Documents", "side/appdata.json"}, root);
        });
    std::printf("backup cpu        %9.1f ms   zip -9 (+ appdata.json) %9.1f ms cpu   ratio %.2f   "
                "(archive %.2f MB, zip's %.2f MB, ratio %.4f)\n",
                cpu.ours, cpu.theirs, cpu.ratio, double(QFileInfo(archive).size()) / (1 << 20),
                double(QFileInfo(zipArchive).size()) / (1 << 20),
                double(QFileInfo(archive).size()) / double(QFileInfo(zipArchive).size()));
}

void runHouseholdCase(const QString &root, int items,
                      const GeneratedDocumentFiles::Options &options = {})
{
    const QString documents = QDir(root).filePath(QStringLiteral("Documents"));
    emptyFolder(documents);
    Store &store = Store::shared();
    store.appData = DataGenerator().generate(items);
    GeneratedDocumentFiles files(1, options);
    if (const auto error = files.write(*store.appData))
        qFatal("files failed: %s", qPrintable(*error));
    if (const auto error = store.saveData())
        qFatal("save failed: %s", qPrintable(*error));
    int count = 0;
    qint64 bytes = 0;
    QDirIterator walk(documents, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (walk.hasNext()) {
        walk.next();
        ++count;
        bytes += walk.fileInfo().size();
    }
    std::printf("\n%d items with their document files, photos of %dx%d: %d files, %.1f MB\n", items,
                options.photoSize.width(), options.photoSize.height(), count,
                double(bytes) / (1 << 20));
    pairWithZip(root, store);
}

void runCase(const QString &root, int items, int photos, int photoKb)
{
    const QString documents = QDir(root).filePath(QStringLiteral("Documents"));
    const QString archive = QDir(root).filePath(QStringLiteral("backup.zip"));
    const QString zipArchive = QDir(root).filePath(QStringLiteral("zip-9.zip"));
    const QString unzipFolder = QDir(root).filePath(QStringLiteral("unzipped"));
    emptyFolder(documents);

    Store &store = Store::shared();
    store.appData = DataGenerator().generate(items);
    QStringList paths;
    for (const auto &document : listOrEmpty(store.appData->documents)) {
        if (paths.size() == photos)
            break;
        if (document->path.toString().endsWith(QLatin1String(".jpg"))) {
            document->path = QDir(documents).filePath(document->ID + QStringLiteral(".jpg"));
            document->thumbnail = StoredText();
            paths << document->path.toString();
        }
    }
    writePhotos(paths, photoKb);
    if (const auto error = store.saveData())
        qFatal("save failed: %s", qPrintable(*error));
    qint64 folderBytes = 0;
    for (const QFileInfo &file : QDir(documents).entryInfoList(QDir::Files))
        folderBytes += file.size();
    std::printf("\n%d items, %d photos of %d KB: documents folder %.1f MB\n", items, photos,
                photoKb, double(folderBytes) / (1 << 20));

    pairWithZip(root, store);
    ArchiveExchange exchange(store);
    const double zipMs = timeMs(
        [&] {
            runTool(QStringLiteral("zip"), {"-9", "-r", "-q", zipArchive, "Documents"}, root);
        },
        [&] { QFile::remove(zipArchive); });
    const double backupMs = timeMs([&] {
        store.backupLogArray.clear();
        exchange.backupToFilePath(archive);
    });
    const double backupPeak = peakMb([&] { exchange.backupToFilePath(archive); });
    std::printf("backup            %9.1f ms   zip -9 -r -q %9.1f ms   ratio %.2f   (archive "
                "%.1f MB, zip's %.1f MB)\n",
                backupMs, zipMs, backupMs / zipMs, double(QFileInfo(archive).size()) / (1 << 20),
                double(QFileInfo(zipArchive).size()) / (1 << 20));

    const double unzipMs = timeMs(
        [&] {
            runTool(QStringLiteral("unzip"), {"-q", archive, "-d", unzipFolder}, root);
        },
        [&] { emptyFolder(unzipFolder); });
    // The data entry's read and parse, timed apart from the extraction around them.
    QByteArray data;
    const double readDataMs = timeMs([&] {
        ZipReader reader(archive);
        reader.first();
        data = reader.readAll(quint64(1) << 32);
    });
    const double parseMs = timeMs([&] {
        QString error;
        ImportModel().openFromData(data, error);
    });
    data.clear();
    const QString staging = QDir(root).filePath(QStringLiteral("staging"));
    // Only the time counts; the timed restore below fails loudly.
    const double stageMs =
        timeMs([&] { (void)ArchiveStager::stage(archive, staging, documents, nullptr); },
               [&] { emptyFolder(staging); });
    const double extractMs = stageMs - readDataMs - parseMs;
    std::printf("restore extract   %9.1f ms   unzip -q     %9.1f ms   ratio %.2f\n", extractMs,
                unzipMs, extractMs / unzipMs);
    std::printf("restore data      %9.1f ms read, %.1f ms parse\n", readDataMs, parseMs);

    const double restoreMs = timeMs([&] {
        if (const auto error = exchange.restoreFromFilePath(archive))
            qFatal("restore failed: %s", qPrintable(*error));
    });
    // Only the peak and the time count: the timed restore above fails loudly.
    const double restorePeak = peakMb([&] { (void)exchange.restoreFromFilePath(archive); });
    const double saveMs = timeMs([&] { (void)store.saveData(); });
    std::printf("restore whole     %9.1f ms   of which the data file's save %.1f ms, moving the "
                "files and the swap %.1f ms\n",
                restoreMs, saveMs, restoreMs - stageMs - saveMs);
    // Every record of the archive is known by now: the merge asks the store about each.
    const double mergeMs = timeMs([&] {
        if (const auto error = exchange.importFromFilePath(archive))
            qFatal("merge failed: %s", qPrintable(*error));
    });
    std::printf("merge, all known  %9.1f ms\n", mergeMs);
    std::printf("peak memory added: backup %.1f MB, restore %.1f MB\n", backupPeak, restorePeak);
    emptyFolder(staging);
    emptyFolder(unzipFolder);
}

} // namespace

int main(int argc, char **argv)
{
    QTemporaryDir root;
    qputenv("STOWBOOK_DOCUMENTS", QDir(root.path()).filePath(QStringLiteral("Documents")).toUtf8());
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const int items = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 10000;
    const int photoKb = argc > 2 ? QString::fromLocal8Bit(argv[2]).toInt() : 200;
    runHouseholdCase(root.path(), 1000);
    // A camera's photos: few files, large, that deflate hardly shrinks.
    GeneratedDocumentFiles::Options camera;
    camera.photoSize = QSize(4032, 3024);
    camera.distinctPhotos = 40;
    runHouseholdCase(root.path(), 100, camera);
    if (argc > 3 && QString::fromLocal8Bit(argv[3]) == QLatin1String("--pairs-only"))
        return 0;
    runCase(root.path(), items, 2000, photoKb);
    runCase(root.path(), items, 500, photoKb);
    return 0;
}
