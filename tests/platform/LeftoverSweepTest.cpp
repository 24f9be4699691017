// What ended copies left in a documents folder goes at the next start, and only then: a copy
// that still runs keeps every file it works on. Shown with real processes on one folder.
#include "platform/LeftoverSweep.h"
#include "platform/DataFolder.h"
#include "platform/InstanceLock.h"
#include "platform/ReplacementJournal.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include "StowbookTestPaths.h"
#include <algorithm>
#include <memory>

namespace {

class LeftoverSweepTest : public ::testing::Test
{
protected:
    QString path(const QString &name) const { return QDir(folder.path()).filePath(name); }

    void makeFile(const QString &name, const QByteArray &bytes = "x")
    {
        QDir().mkpath(QFileInfo(path(name)).path());
        QFile file(path(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    bool exists(const QString &name) const
    {
        const QFileInfo info(path(name));
        return info.exists() || info.isSymLink();
    }

    // Working files of a save, a restore and a merge, as a copy leaves them when it is killed.
    void makeWorkingFiles()
    {
        makeFile(QStringLiteral("Stowbook.json.saving-a1B2c3"));
        makeFile(QStringLiteral(".stowbook-restore-Xy12Z9/F0001.jpg"));
        makeFile(QStringLiteral(".stowbook-restore-Xy12Z9/.replaced/Stowbook.json"));
        makeFile(QStringLiteral(".stowbook-merge-Ab34cD/F0002.jpg"));
        makeFile(QStringLiteral(".stowbook-reports-Qw12Er/Summary.pdf"));
        // A restore killed before its journal was whole: the empty aside folder and the
        // journal's unfinished new file.
        ASSERT_TRUE(QDir().mkpath(path(QStringLiteral(".stowbook-kept-Kk11Ll"))));
        makeFile(QStringLiteral(".stowbook-kept-Mm22Nn.journal.Xx33Yy"));
    }
    const QStringList working{QStringLiteral("Stowbook.json.saving-a1B2c3"),
                              QStringLiteral(".stowbook-restore-Xy12Z9"),
                              QStringLiteral(".stowbook-merge-Ab34cD"),
                              QStringLiteral(".stowbook-reports-Qw12Er"),
                              QStringLiteral(".stowbook-kept-Kk11Ll"),
                              QStringLiteral(".stowbook-kept-Mm22Nn.journal.Xx33Yy")};

    std::unique_ptr<QProcess> startProbe()
    {
        auto process = std::make_unique<QProcess>();
        process->start(QStringLiteral(STOWBOOK_INSTANCE_PROBE), {folder.path()});
        EXPECT_TRUE(process->waitForStarted(5000));
        EXPECT_TRUE(QTest::qWaitFor([&] { return process->canReadLine(); }, 10000));
        EXPECT_EQ(process->readLine().trimmed(), "acquired");
        return process;
    }

    QTemporaryDir folder;
    QString dataFile = path(QStringLiteral("Stowbook.json"));
};

TEST_F(LeftoverSweepTest, ARunningCopysFilesAreNeverRemovedAnEndedCopysAre)
{
    makeFile(QStringLiteral("Stowbook.json"), "{}");
    const auto running = startProbe();
    makeWorkingFiles();

    // A second start finds the folder taken: it hands over and sweeps nothing.
    InstanceLock second(folder.path());
    ASSERT_EQ(second.acquire({}), InstanceLock::Outcome::HandedOver);
    EXPECT_TRUE(LeftoverSweep::run(second, dataFile).isEmpty());
    for (const QString &name : working)
        EXPECT_TRUE(exists(name)) << name.toStdString();

    running->kill();
    ASSERT_TRUE(running->waitForFinished(5000));
    InstanceLock next(folder.path());
    ASSERT_EQ(next.acquire({}), InstanceLock::Outcome::Acquired);
    // Each is named, for the log.
    QStringList removed;
    for (const QString &gone : LeftoverSweep::run(next, dataFile))
        removed << QFileInfo(gone).fileName();
    removed.sort();
    QStringList expected = working;
    expected.sort();
    EXPECT_EQ(removed.join(QLatin1Char(' ')).toStdString(),
              expected.join(QLatin1Char(' ')).toStdString());
    for (const QString &name : working)
        EXPECT_FALSE(exists(name)) << name.toStdString();
    EXPECT_EQ(QFile(dataFile).size(), 2);
}

// A working folder may hold a household's every document: none loses a file before the window
// shows. Each stays whole under its name, or goes whole, by one rename, into a folder of what
// is removed once the window shows.
TEST_F(LeftoverSweepTest, NoWorkingFolderIsEmptiedBeforeTheWindowShows)
{
    makeFile(QStringLiteral("Stowbook.json"), "{}");
    const QStringList inside{QStringLiteral("F0001.jpg"), QStringLiteral("scans/page.txt")};
    for (const QString &prefix : DataFolder::workingFolderPrefixes()) {
        for (const QString &name : inside)
            makeFile(prefix + QStringLiteral("Ab12Cd/") + name);
    }
    InstanceLock lock(folder.path());
    ASSERT_EQ(lock.acquire({}), InstanceLock::Outcome::Acquired);
    StartReport report;
    (void)LeftoverSweep::run(lock, dataFile, &report);
    const auto wholeAt = [&](const QString &folderName) {
        return std::all_of(inside.cbegin(), inside.cend(), [&](const QString &name) {
            return exists(folderName + QLatin1Char('/') + name);
        });
    };
    for (const QString &prefix : DataFolder::workingFolderPrefixes()) {
        const QString name = prefix + QStringLiteral("Ab12Cd");
        const bool movedWhole = std::any_of(
            report.removals.cbegin(), report.removals.cend(), [&](const QByteArray &removal) {
                return wholeAt(QFile::decodeName(removal) + QLatin1Char('/') + name);
            });
        EXPECT_TRUE(wholeAt(name) || movedWhole) << name.toStdString();
    }
}

// Only the program's own names go; a link goes as a link, never with what it points to.
TEST_F(LeftoverSweepTest, TakesOnlyItsOwnNames)
{
    const QStringList others{
        QStringLiteral("Stowbook.json"),
        QStringLiteral("Stowbook.json.unreadable-20240101-120000"),
        QStringLiteral("Stowbook.json.partly-read-20240101-120000"),
        QStringLiteral("Stowbook.json.saving-toolong"),
        QStringLiteral("Stowbook.json.saving-folder/inside.txt"),
        QStringLiteral("Stowbook.json.saving-"),
        QStringLiteral("Stowbook.json.backup"),
        QStringLiteral("notes.json.saving-a1B2c3"),
        QStringLiteral(".stowbook-restore-short"),
        QStringLiteral("Temp/F1.jpg"),
        // The user's own folders of names the program once used.
        QStringLiteral("temp/tax-2025.txt"),
        QStringLiteral("reports/Summary.pdf"),
        QStringLiteral("F0001.jpg"),
    };
    for (const QString &name : others)
        makeFile(name);
    QTemporaryDir outside;
    QFile(outside.filePath(QStringLiteral("keep.jpg"))).open(QIODevice::WriteOnly);
    ASSERT_TRUE(QFile::link(outside.path(), path(QStringLiteral(".stowbook-merge-linked"))));
    ASSERT_TRUE(QFile::link(outside.filePath(QStringLiteral("gone")),
                            path(QStringLiteral(".stowbook-restore-abcdef"))));

    InstanceLock lock(folder.path());
    ASSERT_EQ(lock.acquire({}), InstanceLock::Outcome::Acquired);
    EXPECT_EQ(LeftoverSweep::run(lock, dataFile).size(), 2);
    for (const QString &name : others)
        EXPECT_TRUE(exists(name)) << name.toStdString();
    EXPECT_FALSE(exists(QStringLiteral(".stowbook-merge-linked")));
    EXPECT_FALSE(exists(QStringLiteral(".stowbook-restore-abcdef")));
    EXPECT_TRUE(QFile::exists(outside.filePath(QStringLiteral("keep.jpg"))));
}

// A data file that links elsewhere is saved beside the file it points to; killed saves are
// found there too.
TEST_F(LeftoverSweepTest, LooksBesideTheFileALinkedDataFilePointsTo)
{
    QTemporaryDir synced;
    const QString real = synced.filePath(QStringLiteral("inventory.json"));
    QFile(real).open(QIODevice::WriteOnly);
    QFile(real + QStringLiteral(".saving-q9W8e7")).open(QIODevice::WriteOnly);
    QFile(synced.filePath(QStringLiteral("other.json.saving-q9W8e7"))).open(QIODevice::WriteOnly);
    ASSERT_TRUE(QFile::link(real, dataFile));

    InstanceLock lock(folder.path());
    ASSERT_EQ(lock.acquire({}), InstanceLock::Outcome::Acquired);
    EXPECT_EQ(LeftoverSweep::run(lock, dataFile),
              QStringList{real + QStringLiteral(".saving-q9W8e7")});
    EXPECT_FALSE(QFile::exists(real + QStringLiteral(".saving-q9W8e7")));
    EXPECT_TRUE(QFile::exists(synced.filePath(QStringLiteral("other.json.saving-q9W8e7"))));
    EXPECT_TRUE(QFile::exists(real));
}

} // namespace
