// stowbook-bench-startup [ITEMS...]: the application's start at 1k, 10k and 100k items (or
// the sizes given), against the time the data file's read takes alone in the same run:
//  - from the process's start (Qt's set-up and the restart for the huge-page heap included)
//    until the item list's rows are painted, against a read alone from its process's start
//    (goal: at most 0.1 s later at 1k, 0.2 s at 10k, 0.8 s at 100k);
//  - when the main window first paints, and when the read starts;
//  - when the item list is ready to use (the item screen made and filled);
//  - how long a keystroke in the item list's search box takes, the first one included.
// A read alone and a start run in turn, five times (STOWBOOK_BENCH_STARTS sets how many); the
// goal is judged on their medians, as single fresh runs on a shared machine differ by up to
// twice. Run it with a display (xvfb-run) or QT_QPA_PLATFORM=offscreen.

#include "DataSetCache.h"
#include "app/Application.h"
#include "app/MainWindow.h"
#include "items/InventoryListModel.h"
#include "items/InventoryScreen.h"
#include "model/Store.h"
#include "platform/HugeHeap.h"
#include "platform/LocalTimeZone.h"
#include "widgets/TableView.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QLineEdit>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <vector>

namespace {

// When the widget it watches first paints; `painted`, if given, is called after that paint.
class FirstPaint : public QObject
{
public:
    FirstPaint(QWidget *widget, const QElapsedTimer &clock, std::function<void()> painted = {})
        : m_clock(clock), m_painted(std::move(painted))
    {
        widget->installEventFilter(this);
    }
    qint64 at = -1;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && at < 0) {
            at = m_clock.nsecsElapsed();
            // The filter comes before the paint itself.
            if (m_painted)
                QTimer::singleShot(0, this, m_painted);
        }
        return false;
    }

private:
    const QElapsedTimer &m_clock;
    std::function<void()> m_painted;
};

double ms(qint64 ns)
{
    return double(ns) / 1e6;
}

// The system's monotonic clock, the same in every process: a parent's "started" and a
// child's "done" compare.
qint64 monotonicNs()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// Each start runs in a fresh process, as the application's own does: its memory comes fresh
// from the system, not from a heap that checking the data set or an earlier size grew.
constexpr const char *ReadAloneFlag = "--read-alone";
constexpr const char *StartFlag = "--start";
// Starts the line on which a start tells the parent its figure.
constexpr const char *ListReadyTag = "list-ready-ns";
// Starts the line with the monotonic time at which the item list's rows were painted.
constexpr const char *ListPaintedTag = "list-painted-at-ns";

// In the fresh process: reads the store's data file (the folder from the environment) and
// prints how many nanoseconds that took.
int readAlone(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QElapsedTimer timer;
    timer.start();
    const LoadedData loaded = Store::shared().readApplicationData();
    // How long the read took, and when it was done.
    std::printf("%lld %lld\n", static_cast<long long>(timer.nsecsElapsed()),
                static_cast<long long>(monotonicNs()));
    return 0;
}

// In the fresh process: starts the application on the store's data file and prints the
// figures, the read alone having taken `readNs`.
int startApplication(int argc, char **argv, qint64 readNs)
{
    QApplication app(argc, argv);
    QElapsedTimer clock;
    clock.start();
    qint64 readStarted = -1;
    qint64 loaded = -1;
    {
        Application delegate;
        FirstPaint paint(delegate.window(), clock);
        QObject::connect(&delegate, &Application::dataLoadStarted,
                         [&] { readStarted = clock.nsecsElapsed(); });
        QObject::connect(&delegate, &Application::dataLoaded,
                         [&] { loaded = clock.nsecsElapsed(); });
        delegate.applicationWillFinishLaunching();
        delegate.applicationDidFinishLaunching();
        // The application's own event loop, not QTest::qWaitFor: that one sleeps 10 ms between
        // its turns, which a read of 20 ms would feel as much as the start itself.
        if (!delegate.isDataLoaded()) {
            QEventLoop loop;
            QObject::connect(&delegate, &Application::dataLoaded, &loop, &QEventLoop::quit);
            QTimer::singleShot(600000, &loop, &QEventLoop::quit);
            loop.exec();
        }
        if (!delegate.isDataLoaded())
            std::fprintf(stderr, "the data was not loaded\n");
        // The user goes to the item list at once.
        delegate.showCategoryView();
        InventoryScreen *screen = delegate.inventoryScreen();
        const qint64 listReady = clock.nsecsElapsed();
        const auto *list = screen ? screen->findChild<InventoryListModel *>() : nullptr;
        const int rows = list ? list->rowCount() : -1;
        const qint64 fromRead = listReady - readStarted;

        std::printf("read alone           %9.1f ms (the run just before)\n", ms(readNs));
        std::printf("first paint          %9.1f ms after launch; read starts %.1f ms (%s)\n",
                    ms(paint.at), ms(readStarted),
                    paint.at >= 0 && paint.at < readStarted ? "paint first" : "READ FIRST");
        std::printf("data in store        %9.1f ms after launch; item screen made in %.1f ms\n",
                    ms(loaded), ms(listReady - loaded));
        std::printf("item list ready      %9.1f ms after the read started = %.2f x read "
                    "(goal <= 1.2), %d rows\n",
                    ms(fromRead), double(fromRead) / double(readNs), rows);
        std::printf("%s %lld\n", ListReadyTag, static_cast<long long>(fromRead));

        // The user sees the list before typing into its search box: the item screen's first
        // paint is told apart, not counted in the first keystroke.
        QWidget *listView = screen ? screen->tableViewA()->viewport() : nullptr;
        if (listView) {
            QEventLoop loop;
            qint64 paintedAt = -1;
            const FirstPaint painted(listView, clock, [&loop, &paintedAt] {
                paintedAt = monotonicNs();
                loop.quit();
            });
            QTimer::singleShot(5000, &loop, &QEventLoop::quit);
            loop.exec();
            std::printf("%s %lld\n", ListPaintedTag, static_cast<long long>(paintedAt));
            std::printf("item list painted    %9.1f ms after it was ready\n",
                        ms(clock.nsecsElapsed() - listReady));
        }

        // Keystrokes in the search box, the first one since the start included.
        QLineEdit *search = screen ? screen->itemListSearchCtl() : nullptr;
        const auto typeInto = [search](const char *when) {
            search->setFocus();
            double longest = 0;
            double first = 0;
            QString each;
            const QString typed = QStringLiteral("lamp");
            for (int i = 0; i < typed.size() + 1; ++i) {
                QElapsedTimer key;
                key.start();
                if (i < typed.size())
                    QTest::keyClick(search, typed.at(i).toLatin1());
                else
                    QTest::keyClick(search, Qt::Key_Backspace);
                QCoreApplication::processEvents();
                const double took = ms(key.nsecsElapsed());
                if (i == 0)
                    first = took;
                longest = std::max(longest, took);
                each += QStringLiteral(" %1").arg(took, 0, 'f', 1);
            }
            search->clear();
            QCoreApplication::processEvents();
            std::printf("keystroke %-10s first %.1f ms, longest %.1f ms (goal <= 50):%s\n", when,
                        first, longest, qPrintable(each));
        };
        if (search) {
            typeInto("at once");
            // The texts folded in the background since loading have arrived by now.
            QTest::qWait(3000);
            typeInto("later");
        }
        delegate.applicationWillTerminate();
    }
    std::fflush(stdout);
    return 0;
}

// Runs this program with `arguments` in a fresh process; its standard output, or empty when it
// failed. `startedAt`, if given, receives the monotonic time just before the start.
QByteArray runFresh(const QStringList &arguments, qint64 *startedAt = nullptr)
{
    QProcess probe;
    if (startedAt)
        *startedAt = monotonicNs();
    probe.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    probe.start(QCoreApplication::applicationFilePath(), arguments);
    if (!probe.waitForFinished(-1) || probe.exitStatus() != QProcess::NormalExit ||
        probe.exitCode() != 0)
        return QByteArray();
    return probe.readAllStandardOutput();
}

qint64 median(std::vector<qint64> values)
{
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

void measure(int items, DataSetCache &cache, const QString &storeFolder)
{
    const DataSetCache::DataSet &set = cache.get(items);
    if (!set.error.isEmpty()) {
        std::fprintf(stderr, "%d items: %s\n", items, qPrintable(set.error));
        return;
    }
    const QString dataFile = QDir(storeFolder).filePath(Store::dataFileName());
    QFile::remove(dataFile);
    QFile::copy(set.path, dataFile);
    std::printf("\n== %d items, %.1f MB ==\n", items, double(set.bytes.size()) / 1e6);
    std::fflush(stdout);

    // The baseline: reads alone, the file warm in the page cache as it is for the starts.
    // Each start follows a read alone, so that a slow spell of the machine meets both.
    const int asked = qEnvironmentVariableIntValue("STOWBOOK_BENCH_STARTS");
    const int pairs = asked > 0 ? asked : 5;
    std::vector<qint64> reads;
    std::vector<qint64> starts;
    // From the process's start: the read alone done, the item list's rows painted.
    std::vector<qint64> readsFromLaunch;
    std::vector<qint64> paintsFromLaunch;
    for (int run = 0; run < pairs; ++run) {
        qint64 readLaunched = 0;
        const QList<QByteArray> read =
            runFresh({QString::fromLatin1(ReadAloneFlag)}, &readLaunched).trimmed().split(' ');
        const qint64 readNs = read.value(0).toLongLong();
        if (readNs <= 0) {
            std::fprintf(stderr, "%d items: the read in a fresh process failed\n", items);
            return;
        }
        reads.push_back(readNs);
        readsFromLaunch.push_back(read.value(1).toLongLong() - readLaunched);
        qint64 launched = 0;
        const QByteArray figures =
            runFresh({QString::fromLatin1(StartFlag), QString::number(readNs)}, &launched);
        qint64 listReadyNs = -1;
        for (const QByteArray &line : figures.split('\n')) {
            if (line.startsWith(ListReadyTag)) {
                listReadyNs = line.mid(qstrlen(ListReadyTag)).trimmed().toLongLong();
            } else if (line.startsWith(ListPaintedTag)) {
                const qint64 paintedAt = line.mid(qstrlen(ListPaintedTag)).trimmed().toLongLong();
                if (paintedAt > 0) {
                    paintsFromLaunch.push_back(paintedAt - launched);
                    std::printf("from process start   %9.1f ms to the list's rows painted; "
                                "read alone %.1f ms from its process's start\n",
                                ms(paintedAt - launched), ms(readsFromLaunch.back()));
                }
            } else if (!line.isEmpty()) {
                std::printf("%s\n", line.constData());
            }
        }
        if (listReadyNs <= 0) {
            std::fprintf(stderr, "%d items: a start in a fresh process failed\n", items);
            return;
        }
        starts.push_back(listReadyNs);
        std::fflush(stdout);
    }
    const qint64 readMedian = median(reads);
    const qint64 startMedian = median(starts);
    if (!paintsFromLaunch.empty()) {
        const qint64 goalNs = items >= 100000 ? 800000000 : items >= 10000 ? 200000000 : 100000000;
        const qint64 later = median(paintsFromLaunch) - median(readsFromLaunch);
        std::printf("-- %d items from process start: rows painted %.1f ms, read alone %.1f ms "
                    "(medians): %.1f ms later (goal <= %.0f ms)\n",
                    items, ms(median(paintsFromLaunch)), ms(median(readsFromLaunch)), ms(later),
                    ms(goalNs));
    }
    std::printf("-- %d items, %d starts: item list ready %.1f ms after the read started, read "
                "alone %.1f ms (medians) = %.2f x read (goal <= 1.2)\n",
                items, pairs, ms(startMedian), ms(readMedian),
                double(startMedian) / double(readMedian));
}

} // namespace

int main(int argc, char **argv)
{
    const bool readsAlone = argc == 2 && std::strcmp(argv[1], ReadAloneFlag) == 0;
    const bool starts = argc == 3 && std::strcmp(argv[1], StartFlag) == 0;
    // As the application does, a fresh process's heap follows the size of the data file it
    // reads (the store folder comes from the environment).
    if (readsAlone || starts)
        HugeHeap::restartForDataFile(argv, QFile::encodeName(Store::dataFilePath()).constData());
    else
        HugeHeap::restartWithHugePages(argv);
    LocalTimeZone::pinForProcess();
    if (readsAlone)
        return readAlone(argc, argv);
    if (starts)
        return startApplication(argc, argv, std::atoll(argv[2]));
    const QTemporaryDir scratch(QDir::temp().filePath(QStringLiteral("stowbook-bench-XXXXXX")));
    if (!scratch.isValid())
        return 1;
    const QString storeFolder = DataSetCache::useScratchStore(scratch.path());
    QApplication app(argc, argv);

    const QList<int> sizes = DataSetCache::sizesFromArguments(argc, argv);
    DataSetCache cache(scratch.path());
    for (const int items : std::as_const(sizes))
        measure(items, cache, storeFolder);
    return 0;
}
