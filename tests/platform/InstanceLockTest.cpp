// One running copy per documents folder, shown with real processes on one folder.
#include "platform/InstanceLock.h"
#include "platform/DataFolder.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include "StowbookTestPaths.h"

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

} // namespace
