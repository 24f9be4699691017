#pragma once

#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <functional>
#include <optional>

class Application;

// What the window benchmarks share: each run of the real program is a fresh process of the
// benchmark itself, started on the data file in a scratch store with the heap and time zone as
// the application has them. The benchmark's own process makes the data file and starts the
// runs; with --busy it repeats each run pinned to two cores while stress-ng loads the others,
// and with --vs BINARY it makes each run of another build of the same benchmark (main's, say)
// right after its own, so that the two are timed under the same conditions.
namespace WindowBench {

constexpr const char *RunFlag = "--run";

// First thing in main(): whether this process is a run (`flag` is its first argument). A run
// restarts for its data file as the application does and pins the time zone.
bool isRun(int argc, char **argv, const char *flag = RunFlag);

// In a run: the application started as the user starts it, the window at 1280 x 800, once the
// data file is read; false, said on stderr, when it was not.
bool startApplication(Application &delegate);

// The benchmark's own process: make it first thing in main(), before the application. Takes
// --busy and --vs BINARY out of argv, so that the benchmark reads its own arguments as before.
class Launcher
{
public:
    // Its runs are started with `runFlag` before their arguments.
    Launcher(int &argc, char **argv, const char *runFlag = RunFlag);

    bool isValid() const { return m_scratch && m_scratch->isValid(); }
    QString scratchPath() const { return m_scratch->path(); }
    // The data folder the runs read.
    QString storeFolder() const { return m_store; }

    // Makes the store's data file a copy of `dataFile`.
    bool useDataFile(const QString &dataFile) const;

    // Runs this program with `arguments` in a fresh process, its output passed on; with --busy
    // once more on the busy machine; with --vs, the baseline after each. `prepare` puts the store
    // back as the first run found it, before each run. False when a run ended abnormally or
    // could not be prepared.
    bool run(const QStringList &arguments, const std::function<bool()> &prepare = {});

private:
    // `busy` says how the machine is kept busy; empty for quiet.
    bool runOnce(const QString &program, const QStringList &arguments, const QString &busy,
                 const std::function<bool()> &prepare) const;

    // Made after the restart, which would leave it behind.
    std::optional<QTemporaryDir> m_scratch;
    QString m_runFlag;
    QString m_store;
    QString m_baseline;
    bool m_busy = false;
};

} // namespace WindowBench
