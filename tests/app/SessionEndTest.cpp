// The program ends like Quit when the system ends it: on a signal, or on the session
// manager's request to commit the data at logout.
#include "app/SessionEnd.h"
#include "app/Application.h"
#include "model/InventoryItem.h"
#include "model/Store.h"
#include "platform/DataFolder.h"
#include "platform/Notifier.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QSessionManager>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <csignal>
#include <cstdio>
#include <memory>
#include <sys/types.h>

#include "StowbookTestPaths.h"

namespace {

// The child run of this program: the mode ("signal" or "commit") and its documents folder.
const char childModeVariable[] = "STOWBOOK_SESSION_END_CHILD";
const char childFolderVariable[] = "STOWBOOK_SESSION_END_FOLDER";
const char lastEditName[] = "Edited while the save ran";
constexpr int itemsInTheStore = 20000;

QProcessEnvironment quietEnvironment(const QString &folder)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("STOWBOOK_DOCUMENTS"), folder);
    environment.insert(QStringLiteral("STOWBOOK_CONFIG"), folder + QStringLiteral("-config"));
    environment.insert(QStringLiteral("XDG_DATA_HOME"), folder + QStringLiteral("-data"));
    environment.insert(QStringLiteral("XDG_CACHE_HOME"), folder + QStringLiteral("-cache"));
    environment.remove(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"));
    environment.remove(QStringLiteral("XDG_RUNTIME_DIR"));
    return environment;
}

// What a save under way or cut short leaves beside the data file.
QStringList leftovers(const QString &folder)
{
    QStringList found;
    const QStringList names =
        QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
    for (const QString &name : names) {
        if (name != Store::dataFileName() && name != DataFolder::lockFileName())
            found.append(name);
    }
    return found;
}

QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Reads the child's output until `line` came or the child ended.
bool waitForLine(QProcess &process, QByteArray &output, const QByteArray &line, int timeoutMs)
{
    return QTest::qWaitFor(
               [&] {
                   output += process.readAll();
                   return output.contains(line) || process.state() == QProcess::NotRunning;
               },
               timeoutMs) &&
           output.contains(line);
}

class SessionEndTest : public ::testing::TestWithParam<const char *>
{
};

} // namespace

// Not a test of its own: the program that the tests below start and end. It launches the
// application as its entry point does, fills the store, saves, changes one more record while
// that save runs and runs the event loop until the program is ended.
TEST(SessionEndChild, RunsTheApplicationUntilItIsEnded)
{
    const QByteArray mode = qgetenv(childModeVariable);
    if (mode.isEmpty())
        GTEST_SKIP() << "runs only when started by SessionEndTest";
    qputenv("STOWBOOK_DOCUMENTS", qgetenv(childFolderVariable));
    // As the entry point makes it before it locks it.
    ASSERT_TRUE(DataFolder::makeDocumentsFolder());
    FakeNotifier notifier;
    const ScopedNotifier scopedNotifier(notifier);
    Store &store = Store::shared();
    store.appData = std::make_shared<StoreRoot>();

    Application delegate;
    QObject::connect(qApp, &QApplication::aboutToQuit, &delegate,
                     &Application::applicationWillTerminate);
    const SessionEnd sessionEnd(*qApp);
    ASSERT_TRUE(sessionEnd.catchesSignals());
    delegate.applicationWillFinishLaunching();
    delegate.applicationDidFinishLaunching();
    ASSERT_TRUE(QTest::qWaitFor([&delegate] { return delegate.isDataLoaded(); }, 20000));

    for (int i = 0; i < itemsInTheStore; ++i)
        store.insertNewItem(QStringLiteral("Item %1").arg(i), QStringLiteral("Shelf"));
    store.saveInBackground();
    // The save above runs; this one waits for it.
    store.insertNewItem(QLatin1String(lastEditName), QString());
    store.saveInBackground();
    ASSERT_TRUE(store.isSaving());

    QTimer::singleShot(0, qApp, [mode] {
        if (mode == "commit") {
            auto *manager = qApp->findChild<QSessionManager *>();
            if (manager)
                emit qApp->commitDataRequest(*manager);
            else
                std::puts("NO SESSION MANAGER");
        }
        std::puts("SAVING");
        std::fflush(stdout);
    });
    QApplication::exec();
    std::puts("ENDED");
    std::fflush(stdout);
}

// A logout, a shutdown or a kill while a large save runs: the program finishes that save and
// the one waiting behind it, leaves no temporary file and ends normally.
TEST_P(SessionEndTest, EndingWhileASaveRunsKeepsTheLastEditAndNoTemporaryFile)
{
    const QByteArray mode = GetParam();
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    const QString folder = home.filePath(QStringLiteral("Documents"));
    QProcessEnvironment environment = quietEnvironment(folder);
    environment.insert(QLatin1String(childModeVariable), QString::fromLatin1(mode));
    environment.insert(QLatin1String(childFolderVariable), folder);
    QProcess child;
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--gtest_filter=SessionEndChild.*")});
    ASSERT_TRUE(child.waitForStarted(5000));

    QByteArray output;
    ASSERT_TRUE(waitForLine(child, output, "SAVING", 120000)) << output.constData();
    if (mode == "signal")
        ::kill(pid_t(child.processId()), SIGTERM);
    ASSERT_TRUE(child.waitForFinished(120000));
    output += child.readAll();

    EXPECT_EQ(child.exitStatus(), QProcess::NormalExit) << output.constData();
    EXPECT_EQ(child.exitCode(), 0) << output.constData();
    EXPECT_TRUE(output.contains("ENDED")) << output.constData();
    EXPECT_FALSE(output.contains("NO SESSION MANAGER"));
    const QByteArray data = readFile(QDir(folder).filePath(Store::dataFileName()));
    EXPECT_TRUE(data.contains(lastEditName));
    EXPECT_TRUE(data.contains(QByteArray("Item ") + QByteArray::number(itemsInTheStore - 1)));
    EXPECT_EQ(leftovers(folder), QStringList());
}

INSTANTIATE_TEST_SUITE_P(SignalAndCommitRequest, SessionEndTest,
                         ::testing::Values("signal", "commit"));

// The program itself, started on a data folder: each of the three signals ends it normally,
// with its data file as it was and its lock given back.
TEST(SessionEndProgramTest, EachSignalEndsTheProgramNormally)
{
    for (const int number : {SIGTERM, SIGHUP, SIGINT}) {
        QTemporaryDir home;
        const QString folder = home.filePath(QStringLiteral("Documents"));
        ASSERT_TRUE(QDir().mkpath(folder));
        const QString dataFile = QDir(folder).filePath(Store::dataFileName());
        {
            QFile file(dataFile);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write("{}");
        }
        const QByteArray before = readFile(dataFile);
        QProcess program;
        program.setProcessEnvironment(quietEnvironment(folder));
        program.setProcessChannelMode(QProcess::MergedChannels);
        program.start(QStringLiteral(STOWBOOK_BINARY), {});
        ASSERT_TRUE(program.waitForStarted(5000));
        const QString lock = QDir(folder).filePath(DataFolder::lockFileName());
        // The lock names the process once it has read its folder's lock; the loop runs soon
        // after, and a signal before it waits in the pipe.
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return readFile(lock).split('\n').first().toLongLong() == program.processId(); },
            20000));
        ::kill(pid_t(program.processId()), number);
        ASSERT_TRUE(program.waitForFinished(20000)) << number;
        const QByteArray output = program.readAll();
        EXPECT_EQ(program.exitStatus(), QProcess::NormalExit) << number << output.constData();
        EXPECT_EQ(program.exitCode(), 0) << number << output.constData();
        EXPECT_FALSE(QFile::exists(lock)) << number;
        EXPECT_EQ(readFile(dataFile), before) << number;
        EXPECT_EQ(leftovers(folder), QStringList()) << number;
    }
}
