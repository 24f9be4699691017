// The program itself under a window manager on an X display: a new item refused because
// another copy took the folder's lock, then Ctrl+Q, Discard for the editor and Discard for the
// changes no save reached: the program ends, and the data file is as it was.
#include "StowbookTestPaths.h"
#include "support/StoreFixture.h"

#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace {

class RealProgramQuitTest : public StoreFixture
{
};

} // namespace

TEST_F(RealProgramQuitTest, ARefusedNewItemDiscardedTwiceAtQuitEndsTheProgram)
{
    // The system's Python, which holds the accessibility bindings the packages install.
    QString python = QStandardPaths::findExecutable(QStringLiteral("python3"),
                                                    {QStringLiteral("/usr/bin")});
    if (python.isEmpty())
        python = QStandardPaths::findExecutable(QStringLiteral("python3"));
    if (python.isEmpty())
        GTEST_SKIP() << "needs python3";

    store().insertNewItem(QStringLiteral("Clock"), QString());
    ASSERT_EQ(store().saveData(false), std::nullopt);
    const QByteArray before = readFile(Store::dataFilePath());

    QTemporaryDir home;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("LD_PRELOAD"));
    QProcess probe;
    probe.setProcessEnvironment(environment);
    probe.setProcessChannelMode(QProcess::MergedChannels);
    QStringList arguments = {QStringLiteral(STOWBOOK_FIXTURES "/../app/probe/quit_probe.py"),
                             QStringLiteral(STOWBOOK_BINARY),
                             DataFolder::documentsPath(),
                             home.path(),
                             QDir(DataFolder::documentsPath()).filePath(DataFolder::lockFileName()),
                             QStringLiteral(STOWBOOK_INSTANCE_PROBE)};
    if (const QByteArray shot = qgetenv("STOWBOOK_QUIT_PROBE_SHOT"); !shot.isEmpty())
        arguments << QString::fromLocal8Bit(shot);
    probe.start(python, arguments);
    ASSERT_TRUE(probe.waitForStarted(20000));
    if (!probe.waitForFinished(240000)) {
        probe.kill();
        probe.waitForFinished();
        FAIL() << "the probe did not end";
    }
    const QString output = QString::fromUtf8(probe.readAll());
    if (probe.exitCode() == 2)
        GTEST_SKIP() << output.toStdString();
    ASSERT_EQ(probe.exitCode(), 0) << output.toStdString();
    EXPECT_TRUE(output.contains(QStringLiteral("RESULT ended 0"))) << output.toStdString();
    EXPECT_EQ(readFile(Store::dataFilePath()), before);
}
