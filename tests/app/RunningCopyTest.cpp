// Two real starts of the program on one data folder.
#include "platform/DataFolder.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include "StowbookTestPaths.h"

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
