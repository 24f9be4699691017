// One running copy per documents folder, shown with real processes on one folder.
#include "platform/InstanceLock.h"
#include "platform/DataFolder.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QTest>

#include "StowbookTestPaths.h"
#include <memory>

namespace {

class InstanceLockTest : public ::testing::Test
{
protected:
    // Starts the probe on the folder and waits for its first line.
    std::unique_ptr<QProcess> start(const QStringList &arguments)
    {
        auto process = std::make_unique<QProcess>();
        process->start(QStringLiteral(STOWBOOK_INSTANCE_PROBE),
                       QStringList{folder.path()} + arguments);
        EXPECT_TRUE(process->waitForStarted(5000));
        return process;
    }

    static QString firstLine(QProcess &process)
    {
        if (!QTest::qWaitFor([&] { return process.canReadLine(); }, 10000))
            return QStringLiteral("(no line)");
        return QString::fromUtf8(process.readLine()).trimmed();
    }

    static void stop(QProcess &process)
    {
        process.kill();
        process.waitForFinished(5000);
    }

    QTemporaryDir folder;
};

TEST_F(InstanceLockTest, SecondStartHandsItsArgumentsToTheFirstAndEnds)
{
    const auto first = start({});
    ASSERT_EQ(firstLine(*first), "acquired");

    const auto second = start({"--jump", "two words"});
    ASSERT_TRUE(second->waitForFinished(10000));
    EXPECT_EQ(second->exitCode(), 0);
    EXPECT_EQ(QString::fromUtf8(second->readAll()).trimmed(), "handed");
    EXPECT_EQ(firstLine(*first), "activated --jump two words");
    EXPECT_EQ(first->state(), QProcess::Running);
    stop(*first);
}

TEST_F(InstanceLockTest, LockOfAKilledCopyIsTakenOver)
{
    const auto first = start({});
    ASSERT_EQ(firstLine(*first), "acquired");
    const QString lockPath = QDir(folder.path()).filePath(DataFolder::lockFileName());
    ASSERT_TRUE(QFile::exists(lockPath));
    stop(*first); // SIGKILL: the lock file and the socket stay behind

    const auto second = start({});
    EXPECT_EQ(firstLine(*second), "acquired");
    // The new owner answers a third start.
    const auto third = start({"again"});
    ASSERT_TRUE(third->waitForFinished(10000));
    EXPECT_EQ(QString::fromUtf8(third->readAll()).trimmed(), "handed");
    EXPECT_EQ(firstLine(*second), "activated again");
    stop(*second);
}

TEST_F(InstanceLockTest, OtherFoldersAreIndependentAndAnUnwritableOneIsReported)
{
    QTemporaryDir other;
    InstanceLock here(folder.path());
    InstanceLock there(other.path());
    EXPECT_EQ(here.acquire({}), InstanceLock::Outcome::Acquired);
    EXPECT_EQ(there.acquire({}), InstanceLock::Outcome::Acquired);
    EXPECT_NE(InstanceLock::serverName(folder.path()), InstanceLock::serverName(other.path()));

    InstanceLock missing(folder.path() + QStringLiteral("/no/such/folder"));
    EXPECT_EQ(missing.acquire({}, 0), InstanceLock::Outcome::Unlockable);
    EXPECT_TRUE(missing.errorText().contains(DataFolder::lockFileName()));
}

// Every kind of lock file a killed or foreign process leaves: a start takes it over where its
// owner is gone or was never written (and old enough that no start can still be writing it),
// and leaves it where a start may still be under way.
TEST_F(InstanceLockTest, LockFilesLeftBehindAreTakenOverAndYoungOwnerlessOnesAreNot)
{
    QProcess ended;
    ended.start(QStringLiteral("true"), {});
    ASSERT_TRUE(ended.waitForStarted(5000));
    const qint64 noProcess = ended.processId();
    ASSERT_TRUE(ended.waitForFinished(5000));
    QProcess foreign;
    foreign.start(QStringLiteral("sleep"), {QStringLiteral("60")});
    ASSERT_TRUE(foreign.waitForStarted(5000));
    const auto owner = [](qint64 pid) {
        return QByteArray::number(pid) + "\ninstance_probe\n" +
               QSysInfo::machineHostName().toUtf8() + "\n";
    };
    const qint64 old = -3600;
    const qint64 young = 0;
    const struct
    {
        const char *name;
        QByteArray content;
        qint64 ageSeconds;
        bool taken;
    } cases[] = {
        {"empty and old", "", old, true},
        {"empty and young", "", young, false},
        {"cut inside the PID, old", "12", old, true},
        {"cut inside the PID, young", "12", young, false},
        {"cut after the PID, old", "12345\n", old, true},
        {"PID of no process", owner(noProcess), young, true},
        {"PID of a live process that is not Stowbook", owner(foreign.processId()), young, true},
    };
    const QString lockPath = QDir(folder.path()).filePath(DataFolder::lockFileName());
    qputenv("INSTANCE_PROBE_WAIT_MS", "300");
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(lockPath);
        QFile lock(lockPath);
        ASSERT_TRUE(lock.open(QIODevice::WriteOnly));
        lock.write(c.content);
        lock.close();
        ASSERT_TRUE(lock.open(QIODevice::ReadWrite));
        ASSERT_TRUE(lock.setFileTime(QDateTime::currentDateTime().addSecs(c.ageSeconds),
                                     QFileDevice::FileModificationTime));
        lock.close();
        const auto start = this->start({});
        const QString line = firstLine(*start);
        if (c.taken) {
            EXPECT_EQ(line, "acquired");
        } else {
            EXPECT_TRUE(line.startsWith("failed ") && line.contains("under way"))
                << line.toStdString();
            // Left as it was, for the start that made it.
            QFile kept(lockPath);
            ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
            EXPECT_EQ(kept.readAll(), c.content);
        }
        stop(*start);
    }
    qunsetenv("INSTANCE_PROBE_WAIT_MS");
    foreign.kill();
    foreign.waitForFinished(5000);
}

} // namespace
