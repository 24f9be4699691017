#include "ArchiveTestSupport.h"
#include "StowbookTestPaths.h"
#include "exchange/ArchiveExchange.h"
#include "exchange/ZipReader.h"
#include "platform/DataFolder.h"
#include "platform/InstanceLock.h"
#include "platform/LeftoverRemoval.h"
#include "platform/LeftoverSweep.h"
#include "platform/MadeFiles.h"
#include "platform/ReplacementJournal.h"
#include "probe/WriteFailureLoop.h"

#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QTemporaryDir>

#include <cerrno>
#include <set>
#include <utility>
#include <vector>

using namespace ArchiveTest;

// The start's own removal of what an ended copy made for records it never saved, killed after
// any of its file steps or failing at one, in a process of its own: the next start (the
// program itself after the first, a middle and the last kill) leaves the household as a start
// without a kill does (every file a record names and every file of the user's as it was, none
// of the made files, no list, no working folder), and a start after that changes nothing.

namespace {

class InterruptedStart : public StoreFixture
{
protected:
    void SetUp() override
    {
        StoreFixture::SetUp();
        fillHousehold(store());
        QDir(documentsPath()).mkpath(QStringLiteral("scans"));
        writeFile(inDocuments(QStringLiteral("scans/mine.txt")), "the user's own");
        ASSERT_FALSE(store().saveData(false));
        ASSERT_TRUE(WriteFailureLoop::copyFolder(documentsPath(), before()));
    }

    QString before() const { return m_dir.filePath(QStringLiteral("before")); }

    // The household as saved, and beside it what an ended copy made and never saved: files,
    // one in a folder of the user's and a folder document, each listed and noted as made; and
    // the working folder of a restore it was staging.
    void reset(int files = 5) const
    {
        ASSERT_TRUE(WriteFailureLoop::copyFolder(before(), documentsPath()));
        const QString staging =
            inDocuments(DataFolder::restoreStagingPrefix() + QStringLiteral("Ab12Cd/scans"));
        ASSERT_TRUE(QDir().mkpath(staging));
        writeFile(staging + QStringLiteral("/staged.jpg"), photoBytes(300));
        QStringList made;
        for (int i = 0; i < files; ++i)
            made << inDocuments(QStringLiteral("left-%1.jpg").arg(i));
        made << inDocuments(QStringLiteral("scans/left.jpg"))
             << inDocuments(QStringLiteral("left folder"));
        ASSERT_EQ(MadeFiles::add(documentsPath(), made), std::nullopt);
        for (int i = 0; i < files; ++i)
            writeFile(made.at(i), photoBytes(100 + i));
        writeFile(made.at(files), photoBytes(200));
        ASSERT_TRUE(QDir().mkpath(made.at(files + 1) + QStringLiteral("/inner")));
        writeFile(made.at(files + 1) + QStringLiteral("/inner/page.txt"), "page");
        MadeFiles::madeNow(documentsPath(), made);
    }

    WriteFailureLoop::Digests now() const { return WriteFailureLoop::entriesOf(documentsPath()); }

    WriteFailureLoop::Run start(const char *operation = "start", const char *kind = "", long at = 0,
                                int error = 0, bool kill = false) const
    {
        return WriteFailureLoop::run(m_probe, QString::fromLatin1(operation), QString(), kind,
                                     at > 0 ? QString::number(at) : QString(), error, kill);
    }

    QTemporaryDir m_dir;
    const WriteFailureLoop::Probe m_probe{QStringLiteral(STOWBOOK_ARCHIVE_PROBE),
                                          QStringLiteral(STOWBOOK_FAILING_IO), documentsPath(),
                                          QStringLiteral(STOWBOOK_BINARY)};
};

} // namespace

TEST_F(InterruptedStart, AKillAtAnyStepOfItsRemovalIsSettledByTheNextStart)
{
    const WriteFailureLoop::Digests expected = WriteFailureLoop::entriesOf(before());
    reset();
    // Counted from the start's first step on.
    const WriteFailureLoop::Run counted = start("start-failing");
    ASSERT_EQ(counted.output, QStringLiteral("done"));
    ASSERT_EQ(now(), expected) << counted.log.toStdString();
    std::vector<std::pair<const char *, long>> kills;
    for (const char *kind : WriteFailureLoop::kinds) {
        const long total = counted.counts.value(QString::fromLatin1(kind));
        for (const long at : total > 0 ? WriteFailureLoop::spread(total, int(std::min(total, 30L)))
                                       : std::set<long>{})
            kills.emplace_back(kind, at);
    }
    // The program itself after the first, a middle and the last kill.
    const std::set<size_t> programAt{0, kills.size() / 2, kills.size() - 1};
    int programStarts = 0;
    for (size_t i = 0; i < kills.size(); ++i) {
        const auto [kind, at] = kills.at(i);
        const std::string where = std::string(kind) + " " + std::to_string(at);
        reset();
        ASSERT_TRUE(start("start-failing", kind, at, 0, true).output.isEmpty()) << where;
        if (programAt.count(i)) {
            const ProgramStart::Ended ended =
                ProgramStart::run(m_probe.application, documentsPath());
            EXPECT_TRUE(ended.failure.isEmpty()) << where << ": " << ended.failure.toStdString();
            ++programStarts;
        } else {
            ASSERT_EQ(start().output, QStringLiteral("done")) << where;
        }
        EXPECT_EQ(now(), expected) << where;
        ASSERT_EQ(start().output, QStringLiteral("done")) << where;
        EXPECT_EQ(now(), expected) << where << ": a second start changed the folder";
    }
    EXPECT_GT(counted.counts.value(QStringLiteral("rename")), 0);
    EXPECT_GT(kills.size(), 20u);
    EXPECT_EQ(programStarts, 3);
}

TEST_F(InterruptedStart, ARemovalFailingAtAnyStepLosesNothingAndTheNextStartEndsIt)
{
    const WriteFailureLoop::Digests expected = WriteFailureLoop::entriesOf(before());
    reset();
    const WriteFailureLoop::Run counted = start("start-failing");
    ASSERT_EQ(counted.output, QStringLiteral("done"));
    for (const char *kind : {"rename", "sync", "write"}) {
        const long total = counted.counts.value(QString::fromLatin1(kind));
        for (const long at : total > 0 ? WriteFailureLoop::spread(total, int(std::min(total, 30L)))
                                       : std::set<long>{}) {
            const std::string where = std::string(kind) + " " + std::to_string(at);
            reset();
            ASSERT_EQ(start("start-failing", kind, at, EIO).output, QStringLiteral("done"))
                << where;
            // Whatever the failure left of the made files, nothing of the household went.
            const WriteFailureLoop::Digests left = now();
            for (auto it = expected.cbegin(); it != expected.cend(); ++it) {
                EXPECT_EQ(left.value(it.key(), QByteArray("missing")), it.value())
                    << where << ": " << it.key().toStdString();
            }
            ASSERT_EQ(start().output, QStringLiteral("done")) << where;
            EXPECT_EQ(now(), expected) << where;
        }
    }
}

// A backup asked for while the files the start handed over are still going holds none of them
// and names none as left out: it begins once they are gone.
TEST_F(InterruptedStart, ABackupBegunWhileTheStartsRemovalRunsWaitsForIt)
{
    reset(1500);
    InstanceLock lock(documentsPath());
    ASSERT_EQ(lock.acquire({}, 0), InstanceLock::Outcome::Acquired);
    StartReport report;
    (void)LeftoverSweep::run(lock, Store::dataFilePath(), &report);
    ASSERT_FALSE(report.removals.isEmpty());
    LeftoverRemoval removal(documentsPath(), Store::dataFilePath(), report.removals);
    removal.start();
    const QString archive = m_dir.filePath(QStringLiteral("backup.zip"));
    QStringList leftOut;
    (void)ArchiveExchange(store()).backupToFilePath(archive, &leftOut);
    EXPECT_TRUE(leftOut.isEmpty()) << leftOut.join(QLatin1Char('\n')).toStdString();
    ZipReader reader(archive);
    for (bool more = reader.first(); more; more = reader.next()) {
        EXPECT_FALSE(reader.current().name.contains(QLatin1String("left")))
            << reader.current().name.toStdString();
    }
}

// A data file the program cannot read is moved aside by the load, before the window shows, and
// the program starts without data; what that file's records name stays, also when an ended
// copy still listed it as made (it was killed after the save that named it).
TEST_F(InterruptedStart, AFileTheUnreadableDataFileNamesStaysThoughListedAsMade)
{
    ASSERT_FALSE(store().appData->documents->empty());
    const QString named = store().appData->documents->front()->path.toString();
    ASSERT_TRUE(QFile::exists(named));
    // Listed before it was made, and what it is once made, as the ended copy listed it.
    const QString away = m_dir.filePath(QStringLiteral("away"));
    ASSERT_TRUE(QFile::rename(named, away));
    ASSERT_EQ(MadeFiles::add(documentsPath(), {named}), std::nullopt);
    ASSERT_TRUE(QFile::rename(away, named));
    MadeFiles::madeNow(documentsPath(), {named});
    const auto contents = [&named] {
        QFile file(named);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("missing");
    };
    const QByteArray bytes = contents();
    // Cut short: no longer JSON, its names still there.
    QFile data(Store::dataFilePath());
    ASSERT_TRUE(data.open(QIODevice::ReadWrite));
    ASSERT_TRUE(data.resize(data.size() - 2));
    data.close();

    const ProgramStart::Ended ended = ProgramStart::run(m_probe.application, documentsPath());

    EXPECT_TRUE(ended.failure.isEmpty()) << ended.failure.toStdString();
    EXPECT_EQ(contents(), bytes) << ended.log.toStdString();
}

// A restore and a merge killed while they stage the archive leave their working folder, which
// holds a copy of every entry staged; a restore of the household onto itself killed once its
// save has landed leaves its journal and the folder it kept, which holds every file it
// replaced. The next start moves the folder out of the way whole, before it reads the data,
// and removes it only once the window shows; every file of the household is there all along,
// and a start after that finds nothing to settle or tell.
TEST_F(InterruptedStart, AFolderOfACutShortRestoreOrMergeGoesOnlyOnceTheWindowShows)
{
    const QString archive = m_dir.filePath(QStringLiteral("household.zip"));
    ArchiveExchange(store()).backupToFilePath(archive);
    const WriteFailureLoop::Digests household = WriteFailureLoop::entriesOf(before());
    const struct
    {
        const char *operation;
        const char *kind;
        const char *at;
        QString prefix;
    } kills[] = {
        // After its second write: one entry staged, the next one begun.
        {"restore", "write", "2", DataFolder::restoreStagingPrefix()},
        {"import", "write", "2", DataFolder::mergeWorkPrefix()},
        // At the first file it removes once saved: the journal stays, deciding the finish.
        {"restore", "unlink", "1", DataFolder::restoreKeptPrefix()},
    };
    const auto journals = [] {
        return QDir(documentsPath())
            .entryList({QStringLiteral("*") + ReplacementJournal::suffix()},
                       QDir::Files | QDir::Hidden);
    };
    for (const auto &row : kills) {
        const bool saved = row.prefix == DataFolder::restoreKeptPrefix();
        const std::string where = std::string(row.operation) + " killed at " + row.kind;
        QString working;
        WriteFailureLoop::Digests staged;
        const auto kill = [&] {
            ASSERT_TRUE(WriteFailureLoop::copyFolder(before(), documentsPath()));
            ASSERT_TRUE(WriteFailureLoop::run(m_probe, QString::fromLatin1(row.operation), archive,
                                              row.kind, QString::fromLatin1(row.at), 0, true)
                            .output.isEmpty());
            const QStringList found =
                QDir(documentsPath())
                    .entryList({row.prefix + QLatin1Char('*')}, QDir::Dirs | QDir::Hidden);
            ASSERT_EQ(found.size(), 1) << where;
            working = found.first();
            staged = WriteFailureLoop::entriesOf(inDocuments(working));
            ASSERT_FALSE(staged.isEmpty()) << where;
            ASSERT_EQ(journals().size(), saved ? 1 : 0) << where;
        };
        kill();
        {
            InstanceLock lock(documentsPath());
            ASSERT_EQ(lock.acquire({}, 0), InstanceLock::Outcome::Acquired);
            StartReport report;
            (void)LeftoverSweep::run(lock, Store::dataFilePath(), &report);
            EXPECT_TRUE(report.notices.isEmpty()) << where;
            ASSERT_EQ(report.removals.size(), 1) << where;
            const QString removal = QFile::decodeName(report.removals.first());
            EXPECT_EQ(WriteFailureLoop::entriesOf(inDocuments(removal + u'/' + working)), staged)
                << where;
            // What the load finds: the household, and the removal folder beside it.
            WriteFailureLoop::Digests found = now();
            found.removeIf([&removal](WriteFailureLoop::Digests::iterator entry) {
                return entry.key().startsWith(removal + u'/');
            });
            EXPECT_EQ(found, household) << where;
            (void)LeftoverRemoval(documentsPath(), Store::dataFilePath(), report.removals).runNow();
            EXPECT_EQ(now(), household) << where;
        }

        kill();
        const ProgramStart::Ended ended = ProgramStart::run(m_probe.application, documentsPath());
        EXPECT_TRUE(ended.failure.isEmpty()) << where << ": " << ended.failure.toStdString();
        const qsizetype moved =
            ended.log.indexOf(QStringLiteral("moved %1 to ").arg(inDocuments(working)));
        const qsizetype read = ended.log.indexOf(QStringLiteral("Read ") + Store::dataFilePath());
        const qsizetype removed = ended.log.indexOf(
            QRegularExpression(QStringLiteral("removed \\S*") +
                               QRegularExpression::escape(DataFolder::removalPrefix())));
        EXPECT_TRUE(moved >= 0 && moved < read && read < removed)
            << where << ": " << ended.log.toStdString();
        EXPECT_EQ(now(), household) << where;
        const WriteFailureLoop::Run again = start();
        EXPECT_EQ(again.output, QStringLiteral("done")) << where;
        EXPECT_FALSE(again.log.contains(QStringLiteral("notice: "))) << where;
        EXPECT_EQ(now(), household) << where << ": a second start changed the folder";
        if (!saved)
            continue;
        // A start killed at any of its steps, after it moved the folder and before its journal
        // went among them: the next one settles what it left, losing nothing and telling nothing.
        kill();
        const WriteFailureLoop::Run counted = start("start-failing");
        EXPECT_GT(counted.counts.value(QStringLiteral("rename")), 0) << where;
        for (const char *kind : WriteFailureLoop::allKinds) {
            const long total = counted.counts.value(QString::fromLatin1(kind));
            for (const long at : total > 0
                                     ? WriteFailureLoop::spread(total, int(std::min(total, 6L)))
                                     : std::set<long>{}) {
                const std::string step =
                    where + ", the start at " + kind + " " + std::to_string(at);
                kill();
                ASSERT_TRUE(start("start-failing", kind, at, 0, true).output.isEmpty()) << step;
                const WriteFailureLoop::Run next = start();
                EXPECT_EQ(next.output, QStringLiteral("done")) << step;
                EXPECT_FALSE(next.log.contains(QStringLiteral("notice: ")))
                    << step << ": " << next.log.toStdString();
                EXPECT_EQ(now(), household) << step;
            }
        }
    }
}

// A restore killed while it moves files is undone by the next start, and one killed after its
// save is finished, also where that start cannot move the kept folder aside (file by file
// then) or cannot sync once it moved it (the journal waits for the start after): nothing is
// told, and the household is whole with no folder of the restore's left, its own folders in
// the kept folder included.
TEST_F(InterruptedStart, AKilledRestoreIsSettledWithNoFolderOfItsLeftWhateverTheStartMeets)
{
    const QString archive = m_dir.filePath(QStringLiteral("household.zip"));
    ArchiveExchange(store()).backupToFilePath(archive);
    const WriteFailureLoop::Digests household = WriteFailureLoop::entriesOf(before());
    const auto restore = [&](const char *kind, long at) {
        ASSERT_TRUE(WriteFailureLoop::copyFolder(before(), documentsPath()));
        ASSERT_TRUE(WriteFailureLoop::run(m_probe, QStringLiteral("restore"), archive, kind,
                                          at > 0 ? QString::number(at) : QString(), 0, at > 0)
                        .output.isEmpty() ||
                    at == 0);
    };
    restore("", 0);
    const long renames = WriteFailureLoop::run(m_probe, QStringLiteral("restore"), archive)
                             .counts.value(QStringLiteral("rename"));
    restore("unlink", 1);
    const long syncs = start("start-failing").counts.value(QStringLiteral("sync"));
    ASSERT_GT(syncs, 1);
    struct Step
    {
        const char *restoreKind;
        long restoreAt;
        const char *startKind;
        QString startAt;
    };
    std::vector<Step> steps;
    for (const long at : WriteFailureLoop::spread(renames, 8))
        steps.push_back({"rename", at, "", QString()});
    for (const char *at : {"1", "1+"})
        steps.push_back({"unlink", 1, "rename", QString::fromLatin1(at)});
    // The first sync notes the decision; failing, nothing is done, which is told.
    for (long at = 2; at <= syncs; ++at)
        steps.push_back({"unlink", 1, "sync", QString::number(at)});
    for (const Step &step : steps) {
        std::string where = std::string("restore killed at ") + step.restoreKind + ' ' +
                            std::to_string(step.restoreAt);
        if (!step.startAt.isEmpty())
            where += std::string(", the start failing at ") + step.startKind + ' ' +
                     step.startAt.toStdString();
        restore(step.restoreKind, step.restoreAt);
        const WriteFailureLoop::Run first = WriteFailureLoop::run(
            m_probe, QStringLiteral("start-failing"), QString(), step.startKind, step.startAt, EIO);
        EXPECT_EQ(first.output, QStringLiteral("done")) << where;
        EXPECT_FALSE(first.log.contains(QStringLiteral("notice: ")))
            << where << ": " << first.log.toStdString();
        const WriteFailureLoop::Run next = start();
        EXPECT_FALSE(next.log.contains(QStringLiteral("notice: ")))
            << where << ": " << next.log.toStdString();
        EXPECT_EQ(now().keys(), household.keys()) << where;
        EXPECT_EQ(now(), household) << where;
    }
}
