// stowbook-bench-madefiles [PHOTOS] [ITEMS] [LEFT] [--vs BINARY] [--starts N]: the list of files
// the program made, at the size a bulk import gives it. A household of ITEMS (1,000) items
// takes in PHOTOS (10,000) photos by the bulk import; then:
//  - the longest pause of the main thread (a 1 ms timer's largest gap) during the import's own
//    save, and during each of three later saves;
//  - the program's start, in a fresh process from its launch until it has read the household
//    (its log's "Read" line), on the household as it is (a clean start) and after a kill that
//    left the files of LEFT (4,000) more photos copied in and never saved (a copy and a
//    thumbnail each, listed as made): the median of N (5) starts of each, and their ratio.
// With --vs BINARY, each start of this build's program is followed by the same start of
// BINARY (another build's program, main's say), on the same folder made the same way.
// For the busy machine, run it under bench/busy.
// Small photos, hard-linked: the figures are the list's, not the copying's.
#include "BenchPhoto.h"
#include "DataGenerator.h"
#include "ProgramLaunch.h"
#include "exchange/BulkImportEngine.h"
#include "model/Store.h"
#include "model/StoreRoot.h"
#include "platform/DataFolder.h"
#include "platform/MadeFiles.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTextStream>
#include <QTimer>

#include <algorithm>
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

// The files a killed import left, kept outside the documents folder to be copied back before
// each start after a kill: fresh copies, listed as the program lists what it makes.
class LeftFiles
{
public:
    LeftFiles(const QString &documents, const QString &stash)
        : m_documents(documents), m_stash(stash)
    {
        for (const QString &path : MadeFiles::listed(documents)) {
            const QString name = QDir(documents).relativeFilePath(path);
            if (QFile::rename(path, QDir(stash).filePath(name)))
                m_names << name;
        }
        QFile::remove(QDir(documents).filePath(MadeFiles::listName()));
    }
    int count() const { return int(m_names.size()); }

    // As a kill after the copying left them.
    void put() const
    {
        QStringList paths;
        for (const QString &name : m_names)
            paths << QDir(m_documents).filePath(name);
        (void)MadeFiles::add(m_documents, paths);
        for (const QString &name : m_names)
            QFile::copy(QDir(m_stash).filePath(name), QDir(m_documents).filePath(name));
        MadeFiles::madeNow(m_documents, paths);
        ::sync();
    }
    // As a clean start finds the folder; false when anything of them was there.
    bool clear() const
    {
        bool clean = true;
        for (const QString &name : m_names)
            clean = !QFile::remove(QDir(m_documents).filePath(name)) && clean;
        clean = !QFile::remove(QDir(m_documents).filePath(MadeFiles::listName())) && clean;
        for (const QString &folder :
             QDir(m_documents)
                 .entryList({DataFolder::removalPrefix() + QLatin1Char('*')},
                            QDir::Dirs | QDir::Hidden)) {
            clean = false;
            QDir(QDir(m_documents).filePath(folder)).removeRecursively();
        }
        ::sync();
        return clean;
    }

private:
    QString m_documents;
    QString m_stash;
    QStringList m_names;
};

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QStringList arguments = app.arguments().mid(1);
    int starts = 5;
    if (const qsizetype at = arguments.indexOf(QStringLiteral("--starts"));
        at >= 0 && at + 1 < arguments.size())
        starts = std::max(1, arguments.at(at + 1).toInt());
    QStringList numbers;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        if (arguments.at(i).startsWith(QLatin1String("--")))
            ++i;
        else
            numbers << arguments.at(i);
    }
    const int photos = numbers.size() > 0 ? std::max(1, numbers.at(0).toInt()) : 10000;
    const int items = numbers.size() > 1 ? std::max(1, numbers.at(1).toInt()) : 1000;
    const int left = numbers.size() > 2 ? std::max(0, numbers.at(2).toInt()) : 4000;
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

    QStringList programs{QStringLiteral(STOWBOOK_BINARY)};
    if (const qsizetype vs = arguments.indexOf(QStringLiteral("--vs"));
        vs >= 0 && vs + 1 < arguments.size())
        programs << arguments.at(vs + 1);
    // Killed after copying in: the files are listed as made, the records never saved.
    import(photo, left, false);
    store.finishSaves();
    QTemporaryDir stash;
    QTemporaryDir home;
    const LeftFiles files(DataFolder::documentsPath(), stash.path());
    QList<double> clean[2];
    QList<double> killed[2];
    QStringList faults;
    for (int round = 0; round < starts; ++round) {
        for (qsizetype p = 0; p < programs.size(); ++p) {
            if (!files.clear())
                faults << QStringLiteral("%1 left files after its start").arg(programs.at(p));
            clean[p] << ProgramLaunch::untilRead(programs.at(p), DataFolder::documentsPath(),
                                                 home.path());
            files.put();
            killed[p] << ProgramLaunch::untilRead(programs.at(p), DataFolder::documentsPath(),
                                                  home.path());
        }
    }
    if (!files.clear())
        faults << QStringLiteral("the last start left files");
    for (qsizetype p = 0; p < programs.size(); ++p) {
        const double k = ProgramLaunch::median(killed[p]);
        const double c = ProgramLaunch::median(clean[p]);
        out << (p == 0 ? "this build" : "baseline") << " (" << programs.at(p)
            << "): start after a kill (" << files.count() << " listed files left) " << k
            << " ms; clean start " << c << " ms; " << k / c << "x (medians of " << starts << ")\n";
    }
    for (const QString &fault : std::as_const(faults))
        out << "FAULT: " << fault << "\n";
    return faults.isEmpty() ? 0 : 1;
}
