// stowbook-bench-killedstaging [ITEMS] [--vs BINARY] [--starts N] [--only TEXT]: the
// program's start after a restore or a merge of a large household was killed while it staged
// the archive, and after a restore of it onto itself was killed once its save had landed. A
// household of ITEMS (11,500) items, every document record with a real file and thumbnail
// (small pictures: some 48,000 files in about 200 MB), is backed up; a restore of that archive
// and a merge of it each run in the archive probe and are killed (SIGKILL, through the
// FailingIO library) after a quarter, a half and nine tenths of the household's files were
// staged, and a restore once more at the first file it removes after its save (its kept
// folder then holds nearly every file of the household, which it replaced). Then the program
// itself (src/stowbook, a fresh process each time) is timed from its launch until it has read
// the household (its log's "Read" line): clean, and on what each kill left; the median of N
// (3) starts each, and its ratio to the clean start (goal <= 2). After every start the folder
// must hold the household and nothing else, once the program has ended: a FAULT otherwise.
// With --vs BINARY each start of this build's program is followed by the same start of BINARY
// (another build's program, main's say) on the same folder made the same way. --only runs the
// kills whose line holds TEXT ("after its save", say). For the busy machine, run it under
// bench/busy. The scratch data goes under TMPDIR.
#include "DataGenerator.h"
#include "GeneratedDocumentFiles.h"
#include "ProgramLaunch.h"
#include "exchange/ArchiveExchange.h"
#include "model/Store.h"
#include "platform/DataFolder.h"
#include "platform/ReplacementJournal.h"
#include "probe/WriteFailureLoop.h"

#include <QDir>
#include <QGuiApplication>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>
#include <QTextStream>

#include <algorithm>
#include <functional>
#include <unistd.h>
#include <utility>

namespace {

QSet<QString> topLevel(const QString &folder)
{
    const QStringList names = QDir(folder).entryList(QDir::AllEntries | QDir::Hidden |
                                                     QDir::System | QDir::NoDotAndDotDot);
    return QSet<QString>(names.cbegin(), names.cend());
}

// What a kill left beside the household, kept in a stash of its own and put back as fresh
// copies before each start.
class KillLeft
{
public:
    KillLeft(const QString &documents, const QSet<QString> &household, const QString &stash)
        : m_documents(documents), m_stash(stash)
    {
        for (const QString &name : topLevel(documents) - household) {
            if (QFile::rename(QDir(documents).filePath(name), QDir(stash).filePath(name)))
                m_names << name;
        }
    }
    QStringList names() const { return m_names; }
    // What a kill while staging leaves: a working folder, no journal yet.
    bool staged() const
    {
        return !any(isJournal) && any([](const QString &name) {
            return DataFolder::isMadeFromTemplate(name, DataFolder::restoreStagingPrefix()) ||
                   DataFolder::isMadeFromTemplate(name, DataFolder::mergeWorkPrefix());
        });
    }
    // What a kill after the restore's save leaves: its journal and the folder it kept.
    bool saved() const
    {
        return any(isJournal) && any([](const QString &name) {
                   return DataFolder::isMadeFromTemplate(name, DataFolder::restoreKeptPrefix());
               });
    }
    // The start finds a kept file by its inode: with `keepInodes` each comes back as another
    // link of the one the kill left, and only a journal, which the start writes to, is copied.
    bool put(bool keepInodes) const
    {
        QStringList linked;
        QStringList copied;
        for (const QString &name : m_names)
            (keepInodes && !isJournal(name) ? linked : copied) << QDir(m_stash).filePath(name);
        bool done = true;
        for (const auto &[options, names] :
             {std::pair{QStringLiteral("-al"), linked}, std::pair{QStringLiteral("-a"), copied}}) {
            if (names.isEmpty())
                continue;
            QProcess copy;
            copy.start(QStringLiteral("cp"),
                       QStringList{options} + names + QStringList{m_documents + u'/'});
            done = copy.waitForFinished(-1) && copy.exitCode() == 0 && done;
        }
        ::sync();
        return done;
    }

private:
    static bool isJournal(const QString &name)
    {
        return name.endsWith(ReplacementJournal::suffix());
    }
    bool any(const std::function<bool(const QString &)> &test) const
    {
        return std::any_of(m_names.cbegin(), m_names.cend(), test);
    }

    QString m_documents;
    QString m_stash;
    QStringList m_names;
};

} // namespace

int main(int argc, char **argv)
{
    QTemporaryDir root;
    const QString documents = QDir(root.path()).filePath(QStringLiteral("Documents"));
    QDir().mkpath(documents);
    qputenv("STOWBOOK_DOCUMENTS", QFile::encodeName(documents));
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QStringList arguments = app.arguments().mid(1);
    int starts = 3;
    QString only;
    QStringList programs{QStringLiteral(STOWBOOK_BINARY)};
    QStringList numbers;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        if (arguments.at(i) == QLatin1String("--starts") && i + 1 < arguments.size())
            starts = std::max(1, arguments.at(++i).toInt());
        else if (arguments.at(i) == QLatin1String("--vs") && i + 1 < arguments.size())
            programs << arguments.at(++i);
        else if (arguments.at(i) == QLatin1String("--only") && i + 1 < arguments.size())
            only = arguments.at(++i);
        else
            numbers << arguments.at(i);
    }
    const int items = numbers.isEmpty() ? 11500 : std::max(1, numbers.first().toInt());
    QTextStream out(stdout);

    Store &store = Store::shared();
    store.appData = DataGenerator().generate(items);
    GeneratedDocumentFiles::Options options;
    options.photoSize = QSize(160, 120);
    GeneratedDocumentFiles files(1, options);
    if (const auto error = files.write(*store.appData))
        qFatal("files failed: %s", qPrintable(*error));
    if (const auto error = store.saveData())
        qFatal("save failed: %s", qPrintable(*error));
    store.finishSaves();
    const WriteFailureLoop::Digests household = WriteFailureLoop::entriesOf(documents);
    const QSet<QString> householdNames = topLevel(documents);
    const QString archive = QDir(root.path()).filePath(QStringLiteral("household.zip"));
    ArchiveExchange(store).backupToFilePath(archive);
    out << items << " items, " << household.size() << " files and folders, "
        << QFileInfo(archive).size() / 1000000 << " MB archived\n";
    out.flush();

    const WriteFailureLoop::Probe probe{QStringLiteral(STOWBOOK_ARCHIVE_PROBE),
                                        QStringLiteral(STOWBOOK_FAILING_IO), documents};
    QTemporaryDir home;
    QStringList faults;
    // The household as the start must leave it, once the program has ended.
    const auto check = [&](const QString &what) {
        if (WriteFailureLoop::entriesOf(documents) != household)
            faults << what + QStringLiteral(": the folder is not the household after the start");
    };
    QList<double> clean[2];
    for (int round = 0; round < starts; ++round) {
        for (qsizetype p = 0; p < programs.size(); ++p) {
            ::sync();
            clean[p] << ProgramLaunch::untilRead(programs.at(p), documents, home.path());
            check(QStringLiteral("clean start"));
        }
    }
    // Killed while staging, at a share of the household's files; or after the restore's save,
    // at its first removal of a file it kept (percent 0).
    struct Kill
    {
        const char *operation;
        const char *kind;
        int percent;
    };
    const Kill kills[] = {{"restore", "write", 25}, {"restore", "write", 50},
                          {"restore", "write", 90}, {"import", "write", 25},
                          {"import", "write", 50},  {"import", "write", 90},
                          {"restore", "unlink", 0}};
    for (const Kill &kill : kills) {
        const bool afterSave = kill.percent == 0;
        const QString at =
            afterSave ? QStringLiteral("1")
                      : QString::number(qMax<qsizetype>(2, household.size() * kill.percent / 100));
        const QString operation = QString::fromLatin1(kill.operation);
        const QString where = afterSave ? QStringLiteral("%1 killed after its save (%2 %3)")
                                              .arg(operation, QLatin1String(kill.kind), at)
                                        : QStringLiteral("%1 killed at %2 %3 (%4%)")
                                              .arg(operation, QLatin1String(kill.kind), at)
                                              .arg(kill.percent);
        if (!where.contains(only))
            continue;
        const WriteFailureLoop::Run killed =
            WriteFailureLoop::run(probe, operation, archive, kill.kind, at, 0, true);
        QTemporaryDir stash(QDir(root.path()).filePath(QStringLiteral("stash-XXXXXX")));
        const KillLeft left(documents, householdNames, stash.path());
        if (!killed.output.isEmpty() || !(afterSave ? left.saved() : left.staged())) {
            faults << where + QStringLiteral(": not killed where meant (%1; left %2)")
                                  .arg(killed.output, left.names().join(u' '));
            continue;
        }
        QList<double> after[2];
        for (int round = 0; round < starts; ++round) {
            for (qsizetype p = 0; p < programs.size(); ++p) {
                if (!left.put(afterSave))
                    faults << where + QStringLiteral(": could not put back what it left");
                after[p] << ProgramLaunch::untilRead(programs.at(p), documents, home.path());
                check(where);
            }
        }
        for (qsizetype p = 0; p < programs.size(); ++p) {
            const double k = ProgramLaunch::median(after[p]);
            const double c = ProgramLaunch::median(clean[p]);
            out << (p == 0 ? "this build" : "baseline  ") << ": " << where << ": start " << k
                << " ms, clean " << c << " ms: " << k / c << "x (goal <= 2)\n";
        }
        out.flush();
    }
    for (const QString &fault : std::as_const(faults))
        out << "FAULT: " << fault << "\n";
    return faults.isEmpty() ? 0 : 1;
}
