// Revealing a file: the file manager on the session bus, else the file's folder.
#include "platform/gui/FileManager.h"
#include "support/RecordingUrlOpener.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDBusConnection>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace {

// Stands in for the desktop's file manager.
class FakeFileManagerService : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.FileManager1")
public:
    // What the last call passed, kept for the test to compare.
    QStringList shownUris;
    QString startupId;

public slots:
    // D-Bus finds the slot by its name and argument types, a string list and a string, so changing
    // either makes the call miss it.
    void ShowItems(const QStringList &uris, const QString &startup)
    {
        shownUris = uris;
        startupId = startup;
    }
};

// Set only for the child process, which tells the two passes of the test apart.
constexpr char kOwnBus[] = "STOWBOOK_TEST_OWN_SESSION_BUS";

} // namespace

// Runs in two passes. The first starts this same program again under dbus-run-session and takes
// over its result from the exit code; the second, on the private bus, does the actual checks.
TEST(FileManagerTest, RevealAsksTheFileManagerOnTheSessionBusElseOpensTheFolder)
{
    if (!qEnvironmentVariableIsSet(kOwnBus)) {
        // Again on a bus of its own, where no real file manager answers.
        const QString runner = QStandardPaths::findExecutable(QStringLiteral("dbus-run-session"));
        if (runner.isEmpty())
            GTEST_SKIP() << "dbus-run-session is not installed";
        QProcess child;
        // setProcessEnvironment() replaces the whole environment, so the child starts from a copy
        // of this one and gets the marker added.
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QLatin1String(kOwnBus), QStringLiteral("1"));
        child.setProcessEnvironment(environment);
        // With both channels merged, readAll() below also shows what the child wrote to its error
        // output.
        child.setProcessChannelMode(QProcess::MergedChannels);
        child.start(runner, {QStringLiteral("--"), QCoreApplication::applicationFilePath(),
                             QStringLiteral("--gtest_filter=FileManagerTest.*")});
        ASSERT_TRUE(child.waitForFinished(60000));
        EXPECT_EQ(child.exitCode(), 0) << child.readAll().toStdString();
        return;
    }

    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("scan.pdf"));
    // Creates an empty file, which the temporary QFile closes at the end of the statement. It has
    // to exist, as showItem() refuses a missing one.
    QFile(file).open(QIODevice::WriteOnly);
    RecordingUrlOpener opener;
    DesktopFileManager manager;

    QDBusConnection bus = QDBusConnection::sessionBus();
    ASSERT_TRUE(bus.isConnected());
    FakeFileManagerService service;
    // The object is registered before the name, so whoever finds the service also finds its
    // object.
    ASSERT_TRUE(bus.registerObject(QStringLiteral("/org/freedesktop/FileManager1"), &service,
                                   QDBusConnection::ExportAllSlots));
    ASSERT_TRUE(bus.registerService(QStringLiteral("org.freedesktop.FileManager1")));
    EXPECT_TRUE(manager.showItem(file));
    EXPECT_EQ(service.shownUris, QStringList{QUrl::fromLocalFile(file).toString()});
    EXPECT_TRUE(opener.opened.isEmpty());

    // With the name gone nobody answers on the bus, and the folder is opened instead of the file.
    bus.unregisterService(QStringLiteral("org.freedesktop.FileManager1"));
    bus.unregisterObject(QStringLiteral("/org/freedesktop/FileManager1"));
    EXPECT_TRUE(manager.showItem(file));
    EXPECT_EQ(opener.opened, QList<QUrl>{QUrl::fromLocalFile(folder.path())});
    EXPECT_FALSE(manager.showItem(folder.filePath(QStringLiteral("missing.pdf"))));
}

#include "FileManagerTest.moc"
