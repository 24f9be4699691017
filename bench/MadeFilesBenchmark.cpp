// stowbook-bench-madefiles [PHOTOS] [ITEMS] [LEFT]: the list of files the program made, at the
// size a bulk import gives it. A household of ITEMS (1,000) items takes in PHOTOS (10,000)
// photos by the bulk import; then:
//  - the longest pause of the main thread (a 1 ms timer's largest gap) during the import's own
//    save, and during each of three later saves;
//  - a start after a kill, with the files of LEFT (4,000) more photos copied in and never saved
//    (a copy and a thumbnail each, listed as made), beside a clean start of the same household:
//    the start's settling and the data file's read.
// Small photos, hard-linked: the figures are the list's, not the copying's.
#include "BenchPhoto.h"
#include "DataGenerator.h"
#include "exchange/BulkImportEngine.h"
#include "model/Store.h"
#include "model/StoreRoot.h"
#include "platform/DataFolder.h"
#include "platform/InstanceLock.h"
#include "platform/LeftoverSweep.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTextStream>
#include <QTimer>

#include <atomic>
#include <unistd.h>

namespace {

// Copies in `count` photos as the bulk import does; with `commit`, as records too.
void import(const QString &photo, int count, bool commit)
{
    QTemporaryDir images;
    for (int i = 0; i < count; ++i)
        ::link(photo.toLocal8Bit().constData(),
               images.filePath(QStringLiteral("p%1.jpg").arg(i)).toLocal8Bit().constData());
    QList<BulkImportItem> rows = BulkImportEngine::scanFolder(images.path());
    const BulkNaming naming{true, false};
    const auto planned = BulkImportEngine::plan(rows, naming);
    const std::atomic_bool cancel = false;
    const auto prepared = BulkImportEngine::prepare(planned, rows, cancel);
    if (commit)
        (void)BulkImportEngine::commit(Store::shared(), rows, prepared, naming);
}

// The longest the main thread went without turning its event loop during a background save.
double longestPauseOfSave()
{
    bool done = false;
    QElapsedTimer sinceTick;
    qint64 longest = 0;
    QTimer tick;
    tick.setInterval(1);
    QObject::connect(&tick, &QTimer::timeout, [&] {
        longest = std::max(longest, sinceTick.nsecsElapsed());
        sinceTick.restart();
    });
    tick.start();
    sinceTick.start();
    // Asked from a turn of the loop, as a Save is.
    QTimer::singleShot(0, [&] {
        Store::shared().saveInBackground([&](const std::optional<QString> &) { done = true; });
    });
    while (!done)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    QCoreApplication::processEvents();
    longest = std::max(longest, sinceTick.nsecsElapsed());
    return double(longest) / 1e6;
}

// The start as the program makes it before its window: lock, settle, read.
double startMs()
{
    QElapsedTimer clock;
    clock.start();
    {
        InstanceLock lock(DataFolder::documentsPath());
        if (lock.acquire({}, 0) == InstanceLock::Outcome::Acquired)
            (void)LeftoverSweep::run(lock, Store::dataFilePath());
    }
    Store::shared().getApplicationData();
    return double(clock.nsecsElapsed()) / 1e6;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int photos = argc > 1 ? std::max(1, atoi(argv[1])) : 10000;
    const int items = argc > 2 ? std::max(1, atoi(argv[2])) : 1000;
    const int left = argc > 3 ? std::max(0, atoi(argv[3])) : 4000;
    QTemporaryDir scratch;
    QTemporaryDir documents;
    // Never the user's own documents folder.
    qputenv("STOWBOOK_DOCUMENTS", documents.path().toLocal8Bit());
    QTextStream out(stdout);
    const QString photo = BenchPhoto::write(scratch.path(), QSize(320, 240), 1);
    Store &store = Store::shared();
    store.appData = DataGenerator().generate(items);
    (void)store.saveData(false);

    import(photo, photos, true);
    out << items << " items, " << photos << " photos imported\n";
    out << "import's own save: longest main-thread pause " << longestPauseOfSave() << " ms\n";
    double later = 0;
    for (int i = 0; i < 3; ++i) {
        (void)store.insertNewItem(QStringLiteral("Later %1").arg(i), QString());
        later = std::max(later, longestPauseOfSave());
    }
    out << "later saves: longest main-thread pause " << later << " ms\n";
    store.finishSaves();
    out.flush();
    if (left == 0)
        return 0;

    double clean = startMs();
    clean = std::min(clean, startMs());
    // Killed after copying in: the files are listed as made, the records never saved.
    import(photo, left, false);
    const int before = int(QDir(DataFolder::documentsPath()).count());
    const double killed = startMs();
    const int removed = before - int(QDir(DataFolder::documentsPath()).count());
    out << "start after a kill (" << left << " photos' files left, " << removed
        << " removed): " << killed << " ms; clean start " << clean << " ms; " << killed / clean
        << "x\n";
    // The floor: as many files of that size unlinked one by one in the same folder.
    QStringList floor;
    for (int i = 0; i < removed; ++i) {
        floor << QDir(DataFolder::documentsPath()).filePath(QStringLiteral("floor-%1").arg(i));
        QFile::copy(photo, floor.last());
    }
    QElapsedTimer clock;
    clock.start();
    for (const QString &path : std::as_const(floor))
        ::unlink(path.toLocal8Bit().constData());
    out << "the unlinks alone: " << double(clock.nsecsElapsed()) / 1e6 << " ms\n";
    return 0;
}
