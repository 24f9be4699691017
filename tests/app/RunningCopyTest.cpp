// Two real starts of the program on one data folder.
#include "exchange/FileReplacement.h"
#include "platform/DataFolder.h"
#include "platform/ReplacementJournal.h"

#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QTest>

#include "StowbookTestPaths.h"
#include <algorithm>
#include <memory>
#include <utility>

#include <csignal>
#include <sys/stat.h>

namespace {

std::unique_ptr<QProcess> startStowbook(const QTemporaryDir &home, const QStringList &arguments)
{
    auto process = std::make_unique<QProcess>();
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("STOWBOOK_DOCUMENTS"), home.filePath("Documents"));
    environment.insert(QStringLiteral("STOWBOOK_CONFIG"), home.filePath("config"));
    environment.insert(QStringLiteral("XDG_DATA_HOME"), home.filePath("data"));
    environment.insert(QStringLiteral("XDG_CACHE_HOME"), home.filePath("cache"));
    environment.remove(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"));
    environment.remove(QStringLiteral("XDG_RUNTIME_DIR"));
    process->setProcessEnvironment(environment);
    process->setProcessChannelMode(QProcess::MergedChannels);
    process->start(QStringLiteral(STOWBOOK_BINARY), arguments);
    EXPECT_TRUE(process->waitForStarted(5000));
    return process;
}

// The pid the lock file names, or 0.
qint64 lockOwner(const QTemporaryDir &home)
{
    QFile lock(QDir(home.filePath("Documents")).filePath(DataFolder::lockFileName()));
    if (!lock.open(QIODevice::ReadOnly))
        return 0;
    return lock.readLine().trimmed().toLongLong();
}

} // namespace

TEST(RunningCopyTest, SecondStartRaisesTheFirstAndEndsAndAKilledFirstIsTakenOver)
{
    QTemporaryDir home;
    const auto first = startStowbook(home, {});
    ASSERT_TRUE(QTest::qWaitFor([&] { return lockOwner(home) == first->processId(); }, 20000));

    const auto second = startStowbook(home, {QStringLiteral("--from-second")});
    ASSERT_TRUE(second->waitForFinished(20000));
    EXPECT_EQ(second->exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second->exitCode(), 0);
    QByteArray firstOutput;
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            firstOutput += first->readAll();
            return firstOutput.contains("brought this window to the front (arguments: "
                                        "--from-second)");
        },
        10000))
        << firstOutput.constData();
    EXPECT_EQ(first->state(), QProcess::Running);

    first->kill();
    ASSERT_TRUE(first->waitForFinished(5000));
    const auto third = startStowbook(home, {});
    EXPECT_TRUE(QTest::qWaitFor([&] { return lockOwner(home) == third->processId(); }, 20000));
    EXPECT_EQ(third->state(), QProcess::Running);
    third->kill();
    third->waitForFinished(5000);
}

// Killed saves, restores and merges left their working files in the folder for good; a start
// removes them once it holds the folder, and a start that finds the folder taken touches none.
TEST(RunningCopyTest, AStartRemovesWhatAnEndedCopyLeftAndNeverARunningCopysFiles)
{
    QTemporaryDir home;
    const QDir documents(home.filePath("Documents"));
    const auto make = [&](const QString &name, const QByteArray &bytes) {
        QDir().mkpath(QFileInfo(documents.filePath(name)).path());
        QFile file(documents.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    };
    const QByteArray data = R"({"a_cat": [{"ID": "A", "name": "Lamp", "sort_order": 0}]})";
    make(QStringLiteral("Stowbook.json"), data);
    const QStringList left{QStringLiteral("Stowbook.json.saving-a1B2c3"),
                           QStringLiteral("Stowbook.json.saving-Q7w8E9"),
                           QStringLiteral(".stowbook-restore-Xy12Z9"),
                           QStringLiteral(".stowbook-merge-Ab34cD")};
    make(left[0], QByteArray(1 << 20, 'x'));
    make(left[1], data.left(20));
    make(left[2] + QStringLiteral("/F0001.jpg"), "jpeg");
    make(left[3] + QStringLiteral("/F0002.jpg"), "jpeg");
    const auto gone = [&](const QString &name) { return !documents.exists(name); };

    const auto first = startStowbook(home, {});
    ASSERT_TRUE(QTest::qWaitFor([&] { return lockOwner(home) == first->processId(); }, 20000));
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return std::all_of(left.begin(), left.end(), gone); }, 10000));
    QFile dataFile(documents.filePath(QStringLiteral("Stowbook.json")));
    ASSERT_TRUE(dataFile.open(QIODevice::ReadOnly));
    EXPECT_EQ(dataFile.readAll(), data);

    // What the running copy works on now stays while a second start hands over.
    const QString working = QStringLiteral("Stowbook.json.saving-R5t6Y7");
    make(working, "new data");
    make(QStringLiteral("temp/F0003.jpg"), "jpeg");
    const auto second = startStowbook(home, {});
    ASSERT_TRUE(second->waitForFinished(20000));
    EXPECT_EQ(second->exitCode(), 0);
    EXPECT_TRUE(documents.exists(working));
    EXPECT_TRUE(documents.exists(QStringLiteral("temp/F0003.jpg")));
    first->kill();
    first->waitForFinished(5000);
}

// A start killed between making its lock file and writing its owner left the file empty; a later
// start takes it over once it is old, and settles the restore journal a kill left beside it.
TEST(RunningCopyTest, AnOldOwnerlessLockIsTakenOverAndTheJournalWaitingThereIsSettled)
{
    QTemporaryDir home;
    const QDir documents(home.filePath("Documents"));
    ASSERT_TRUE(documents.mkpath(QStringLiteral(".")));
    const auto make = [&](const QString &name, const QByteArray &bytes) {
        QDir().mkpath(QFileInfo(documents.filePath(name)).path());
        QFile file(documents.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    };
    make(QStringLiteral("Stowbook.json"), R"({"a_cat": [{"ID": "A", "name": "Lamp"}]})");
    // A restore killed after it replaced a picture and noted the data file it would save,
    // before that save: the data file is still the old one, so the old picture goes back.
    make(QStringLiteral("F0001.jpg"), "old picture");
    const QString staging = DataFolder::restoreStagingPrefix() + QStringLiteral("Ef34Gh");
    make(staging + QStringLiteral("/F0001.jpg"), "restored picture");
    const QString aside = documents.filePath(DataFolder::restoreKeptPrefix() + "Kq3Zx9");
    ASSERT_TRUE(documents.mkpath(aside));
    FileReplacement restore(documents.filePath(staging), aside, documents.path());
    restore.keepDataFile(documents.filePath(QStringLiteral("Stowbook.json")));
    ASSERT_EQ(restore.replace({QStringLiteral("F0001.jpg")}), std::nullopt);
    ASSERT_EQ(restore.expectDataFile(
                  QCryptographicHash::hash("restored data", QCryptographicHash::Sha256).toHex()),
              std::nullopt);
    const QString journal = aside + ReplacementJournal::suffix();
    ASSERT_TRUE(QFile::exists(journal));
    QFile picture(documents.filePath(QStringLiteral("F0001.jpg")));
    ASSERT_TRUE(picture.open(QIODevice::ReadOnly));
    ASSERT_EQ(picture.readAll(), "restored picture");
    picture.close();
    make(DataFolder::lockFileName(), QByteArray());
    QFile lock(documents.filePath(DataFolder::lockFileName()));
    ASSERT_TRUE(lock.open(QIODevice::ReadWrite));
    ASSERT_TRUE(lock.setFileTime(QDateTime::currentDateTime().addSecs(-3600),
                                 QFileDevice::FileModificationTime));
    lock.close();

    const auto start = startStowbook(home, {});
    ASSERT_TRUE(QTest::qWaitFor([&] { return lockOwner(home) == start->processId(); }, 20000))
        << start->readAll().constData();
    EXPECT_TRUE(QTest::qWaitFor([&] { return !QFile::exists(journal); }, 10000));
    ASSERT_TRUE(picture.open(QIODevice::ReadOnly));
    EXPECT_EQ(picture.readAll(), "old picture");
    EXPECT_EQ(start->state(), QProcess::Running);
    start->kill();
    start->waitForFinished(5000);
}

// A pipe under a restore journal's name, as another program may leave one: the start neither
// waits on it nor ends; its window shows and answers a second start.
TEST(RunningCopyTest, APipeUnderAJournalsNameDoesNotHoldTheStart)
{
    QTemporaryDir home;
    const QDir documents(home.filePath("Documents"));
    ASSERT_TRUE(documents.mkpath(QStringLiteral(".")));
    const QString journal = documents.filePath(DataFolder::restoreKeptPrefix() +
                                               QStringLiteral("Ff00Gg") +
                                               ReplacementJournal::suffix());
    ASSERT_EQ(::mkfifo(QFile::encodeName(journal).constData(), 0600), 0);
    QElapsedTimer started;
    started.start();
    const auto first = startStowbook(home, {});
    ASSERT_TRUE(QTest::qWaitFor([&] { return lockOwner(home) == first->processId(); }, 20000));
    const auto second = startStowbook(home, {QStringLiteral("--shown")});
    QByteArray output;
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            output += first->readAll();
            return output.contains("brought this window to the front");
        },
        std::max<int>(1, 10000 - int(started.elapsed()))))
        << output.constData();
    EXPECT_TRUE(second->waitForFinished(10000));
    EXPECT_TRUE(QFileInfo(journal).exists());
    second->kill();
    first->kill();
    first->waitForFinished(5000);
}

// The data folder renamed away while a copy runs, and another household's folder, or a link to
// one, put in its place; or only the lock at the path replaced, as a sync delivers it. The copy
// ends as Quit ends it: the lock at the path stays byte for byte, and its own, left in the
// renamed folder, is taken by the next start there at once.
TEST(RunningCopyTest, ACopyWhoseFolderWasReplacedLeavesTheLockAtThePathAtItsEnd)
{
    enum class Swap { FolderRenamed, FolderLinked, LockOnly };
    const std::pair<const char *, Swap> swaps[] = {{"another household's folder",
                                                    Swap::FolderRenamed},
                                                   {"a link to another household's folder",
                                                    Swap::FolderLinked},
                                                   {"a synced lock", Swap::LockOnly}};
    const QByteArray otherLock = "4242\nstowbook\nthe-other-laptop\n\n";
    for (const auto &[what, swap] : swaps) {
        SCOPED_TRACE(what);
        QTemporaryDir home;
        const QString documents = home.filePath("Documents");
        const QString renamed = home.filePath("Documents-2025");
        const QString other = home.filePath("Documents-2024");
        ASSERT_TRUE(QDir().mkpath(other));
        QFile lock(QDir(other).filePath(DataFolder::lockFileName()));
        ASSERT_TRUE(lock.open(QIODevice::WriteOnly));
        lock.write(otherLock);
        lock.close();
        const auto copy = startStowbook(home, {});
        ASSERT_TRUE(QTest::qWaitFor([&] { return lockOwner(home) == copy->processId(); }, 20000));
        // Past the start: the window answers.
        const auto second = startStowbook(home, {});
        ASSERT_TRUE(second->waitForFinished(20000));
        const QString atPath = QDir(documents).filePath(DataFolder::lockFileName());
        switch (swap) {
        case Swap::FolderRenamed:
            ASSERT_TRUE(QDir().rename(documents, renamed));
            ASSERT_TRUE(QDir().rename(other, documents));
            break;
        case Swap::FolderLinked:
            ASSERT_TRUE(QDir().rename(documents, renamed));
            ASSERT_TRUE(QFile::link(other, documents));
            break;
        case Swap::LockOnly:
            ASSERT_EQ(::rename(QFile::encodeName(lock.fileName()).constData(),
                               QFile::encodeName(atPath).constData()),
                      0);
            break;
        }
        ::kill(pid_t(copy->processId()), SIGTERM);
        ASSERT_TRUE(copy->waitForFinished(20000));
        QFile left(atPath);
        ASSERT_TRUE(left.open(QIODevice::ReadOnly));
        EXPECT_EQ(left.readAll(), otherLock);
        if (swap == Swap::LockOnly)
            continue;
        QProcess next;
        QElapsedTimer timer;
        timer.start();
        next.start(QStringLiteral(STOWBOOK_INSTANCE_PROBE), {renamed});
        ASSERT_TRUE(next.waitForStarted(5000));
        EXPECT_TRUE(QTest::qWaitFor([&] { return next.canReadLine(); }, 10000));
        EXPECT_EQ(QString::fromUtf8(next.readLine()).trimmed(), QStringLiteral("acquired"));
        EXPECT_LT(timer.elapsed(), 3000);
        next.kill();
        next.waitForFinished(5000);
    }
}
