/*
 * Starts a window benchmark's measured runs as child processes and provides what such a child
 * needs at its own start. The launching process builds a Launcher, which strips its options from
 * argv and sets up a scratch store; run() then goes through runOnce for each combination of
 * program and machine load. The child recognises itself with isRun() and brings the application up
 * with startApplication(). The two sides meet in the run flag, which the launcher passes as the
 * child's first argument.
 */
#include "WindowBench.h"

#include "DataSetCache.h"
#include "EventWait.h"
#include "app/Application.h"
#include "app/MainWindow.h"
#include "model/Store.h"
#include "platform/HugeHeap.h"
#include "platform/LocalTimeZone.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include <cstdio>
#include <cstring>
#include <optional>
#include <unistd.h>

namespace WindowBench {

namespace {

constexpr const char *BusyFlag = "--busy";
constexpr const char *BaselineFlag = "--vs";

// Removes argv[i] (and the `count` - 1 after it), keeping argv null-terminated.
void dropArguments(int &argc, char **argv, int i, int count)
{
    // The bound lets the terminating null move too. With argc 4, i 1 and count 2, argv[3] goes to
    // argv[1] and the null in argv[4] to argv[2], leaving argc 2.
    for (int j = i; j + count <= argc; ++j)
        argv[j] = argv[j + count];
    argc -= count;
}

int onlineCores()
{
    return int(sysconf(_SC_NPROCESSORS_ONLN));
}

// The cores besides 0 and 1 kept busy, as bench/busy does: STRESS_WORKERS workers, else one a
// core. Stopped with the object.
class Stress
{
public:
    Stress()
    {
        const int cores = onlineCores();
        // On 8 cores the default is 6 workers on cores 2-7, which leaves 0 and 1 to the measured
        // program.
        const int workers = qEnvironmentVariableIsSet("STRESS_WORKERS")
                                ? qEnvironmentVariableIntValue("STRESS_WORKERS")
                                : cores - 2;
        m_what = QStringLiteral("busy: pinned to cores 0,1, stress-ng --cpu %1 on cores 2-%2")
                     .arg(workers)
                     .arg(cores - 1);
        m_process.start(QStringLiteral("stress-ng"),
                        {QStringLiteral("--cpu"), QString::number(workers),
                         QStringLiteral("--taskset"), QStringLiteral("2-%1").arg(cores - 1),
                         QStringLiteral("--quiet")});
        // A failed start does not stop the benchmark: the run still takes place pinned, and its
        // heading carries this text instead.
        if (!m_process.waitForStarted())
            m_what = QStringLiteral("NOT BUSY: stress-ng did not start (%1)")
                         .arg(m_process.errorString());
    }
    ~Stress()
    {
        // Asks first and kills after ten seconds; the last wait makes sure that the process has
        // ended before its QProcess is destroyed.
        m_process.terminate();
        if (!m_process.waitForFinished(10000))
            m_process.kill();
        m_process.waitForFinished();
    }
    QString what() const { return m_what; }

private:
    QProcess m_process;
    QString m_what;
};

} // namespace

bool isRun(int argc, char **argv, const char *flag)
{
    if (argc < 2 || std::strcmp(argv[1], flag) != 0)
        return false;
    HugeHeap::restartForDataFile(argv, QFile::encodeName(Store::dataFilePath()).constData());
    LocalTimeZone::pinForProcess();
    return true;
}

bool startApplication(Application &delegate)
{
    delegate.applicationWillFinishLaunching();
    delegate.applicationDidFinishLaunching();
    // Loading finishes through the event loop, so events are processed while waiting; the window
    // is resized only once the data is there.
    if (!EventWait::until([&] { return delegate.isDataLoaded(); }, 600000)) {
        std::fprintf(stderr, "the data was not loaded\n");
        return false;
    }
    delegate.window()->resize(1280, 800);
    return true;
}

Launcher::Launcher(int &argc, char **argv, const char *runFlag)
    : m_runFlag(QString::fromLatin1(runFlag))
{
    HugeHeap::restartWithHugePages(argv);
    LocalTimeZone::pinForProcess();
    // The index stays put after a removal because the next argument has moved into its place. A
    // --vs without a value after it is left in argv.
    for (int i = 1; i < argc;) {
        if (std::strcmp(argv[i], BusyFlag) == 0) {
            m_busy = true;
            dropArguments(argc, argv, i, 1);
        } else if (std::strcmp(argv[i], BaselineFlag) == 0 && i + 1 < argc) {
            m_baseline = QFileInfo(QString::fromLocal8Bit(argv[i + 1])).absoluteFilePath();
            dropArguments(argc, argv, i, 2);
        } else {
            ++i;
        }
    }
    m_scratch.emplace(QDir::temp().filePath(QStringLiteral("stowbook-bench-XXXXXX")));
    if (m_scratch->isValid())
        m_store = DataSetCache::useScratchStore(m_scratch->path());
}

bool Launcher::useDataFile(const QString &dataFile) const
{
    const QString target = QDir(m_store).filePath(Store::dataFileName());
    // QFile::copy does not overwrite, so an earlier file has to go first; that there may be none
    // is no error.
    QFile::remove(target);
    return QFile::copy(dataFile, target);
}

bool Launcher::run(const QStringList &arguments, const std::function<bool()> &prepare)
{
    // applicationFilePath() needs an application object, so one must exist by the time run() is
    // called, though the Launcher is made before it.
    const QString self = QCoreApplication::applicationFilePath();
    bool ok = runOnce(self, arguments, {}, prepare);
    // runOnce stands left of && so that the baseline still runs after a failure. With both options
    // the order is: own quiet, baseline quiet, own busy, baseline busy.
    if (!m_baseline.isEmpty())
        ok = runOnce(m_baseline, arguments, {}, prepare) && ok;
    if (m_busy) {
        // Lives to the end of this block, so the same load covers both busy runs.
        const Stress stress;
        ok = runOnce(self, arguments, stress.what(), prepare) && ok;
        if (!m_baseline.isEmpty())
            ok = runOnce(m_baseline, arguments, stress.what(), prepare) && ok;
    }
    return ok;
}

bool Launcher::runOnce(const QString &program, const QStringList &arguments, const QString &busy,
                       const std::function<bool()> &prepare) const
{
    if (prepare && !prepare())
        return false;
    // Plain runs print what they always printed.
    if (m_busy || !m_baseline.isEmpty()) {
        const QString condition = busy.isEmpty() ? QStringLiteral("quiet") : busy;
        const QString build = program == QCoreApplication::applicationFilePath()
                                  ? QStringLiteral("this build")
                                  : QStringLiteral("baseline %1").arg(program);
        std::printf("-- %s; %s\n", qPrintable(condition), qPrintable(build));
        // The child writes to the same output directly; without the flush this heading could
        // appear after the child's lines when output goes to a file.
        std::fflush(stdout);
    }
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedChannels);
    // The flag has to come first, since isRun() looks only at argv[1].
    const QStringList command = QStringList(m_runFlag) + arguments;
    if (busy.isEmpty())
        child.start(program, command);
    else
        child.start(QStringLiteral("taskset"),
                    QStringList{QStringLiteral("-c"), QStringLiteral("0,1"), program} + command);
    child.waitForFinished(-1);
    return child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0;
}

} // namespace WindowBench
