// stowbook-bench-interactive [ITEMS...]: what the window does while the user works, at 1k,
// 10k and 100k items (or the sizes given), each size in a fresh process started on its data
// file. For each action, done through the real widgets, the figure is the event loop's largest
// gap from the action until the window is idle again: how long the window could not answer.
//  - saving an edited item through the item editor's Save (goal <= 100 ms; <= 50 ms at 10k);
//  - the first and a later visit of every screen by its sidebar button (goal <= 100 ms);
//  - a selection in each grouping screen's list (goal <= 50 ms);
//  - keystrokes in the item list's search box (goal <= 50 ms);
//  - a sort of the item list by each entry of its sort menu and by its direction button
//    (goal <= 100 ms).
// The documents have real photos, PDFs and thumbnails, so that screens showing them decode
// files as they do at home. With --busy each size runs again pinned to two cores with the others
// loaded, with --vs BINARY in another build of this benchmark too (bench/README.md).
// Run it with a display (xvfb-run) or QT_QPA_PLATFORM=offscreen.

#include "DataGenerator.h"
#include "DataSetCache.h"
#include "GapMeter.h"
#include "GeneratedDocumentFiles.h"
#include "WindowBench.h"
#include "app/Application.h"
#include "app/MainWindow.h"
#include "groups/GroupingScreen.h"
#include "items/InventoryScreen.h"
#include "items/ItemEditor.h"
#include "items/ItemEditorForm.h"
#include "model/Store.h"
#include "platform/NotificationCenter.h"
#include "platform/NotificationNames.h"
#include "widgets/HoverTableView.h"
#include "widgets/TableView.h"
#include "widgets/TitleBarButton.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QLineEdit>
#include <QMenu>
#include <QToolButton>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <sys/resource.h>

namespace {

const char *verdict(double gap, double goal)
{
    return gap <= goal ? "ok" : "OVER";
}

void report(const char *what, double gap, double goal)
{
    std::printf("%-44s %8.1f ms (goal <= %.0f) %s\n", what, gap, goal, verdict(gap, goal));
    std::fflush(stdout);
}

void clickRow(QAbstractItemView *view, int row)
{
    const QModelIndex index = view->model()->index(row, 0);
    view->scrollTo(index);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(index).center());
}

// The list a selection is made in: a grouping screen's records, else the largest list shown.
QAbstractItemView *mainList(QWidget *screen)
{
    if (auto *grouping = qobject_cast<GroupingScreen *>(screen))
        return grouping->mainTableView();
    QAbstractItemView *best = nullptr;
    for (QAbstractItemView *view : screen->findChildren<QAbstractItemView *>()) {
        if (!view->isVisible() || !view->model() || view->model()->rowCount() < 2)
            continue;
        if (!best || view->height() * view->width() > best->height() * best->width())
            best = view;
    }
    return best;
}

long minorFaults()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_minflt;
}

void saveThroughEditor(Application &app, GapMeter &meter, int items)
{
    InventoryScreen *screen = app.inventoryScreen();
    clickRow(screen->tableViewA(), 1);
    settle(200);
    QTest::mouseClick(screen->editButtonA(), Qt::LeftButton);
    ItemEditor *editor = nullptr;
    const bool opened = waitFor([&] {
        for (auto *candidate : app.window()->findChildren<ItemEditor *>())
            if (candidate->isVisible())
                editor = candidate;
        for (QWidget *top : QApplication::topLevelWidgets())
            for (auto *candidate : top->findChildren<ItemEditor *>())
                if (candidate->isVisible())
                    editor = candidate;
        return editor != nullptr;
    });
    ItemEditorForm *form = editor ? editor->findChild<ItemEditorForm *>() : nullptr;
    if (!opened || !form) {
        std::printf("save through the item editor: the editor did not open\n");
        return;
    }
    // No one types and saves within the editor's fade-in, which renders the whole popover on
    // each frame: the click comes once the editor stands still, as it does for the user.
    waitFor([&] {
        for (const QWidget *w = editor; w; w = w->parentWidget())
            if (w->graphicsEffect())
                return false;
        return true;
    });
    settle(300);
    // A changed description, which the list shows, is what the user saves.
    QTest::keyClicks(form->categoryDescCtl(), QStringLiteral(" seen"));
    // The list is told once the save is written, which the save's child does at its own pace.
    QObject observer;
    bool refetched = false;
    NotificationCenter::defaultCenter().addObserver(
        &observer, Notifications::dataReFetched, [&](const Notification &) { refetched = true; });
    // The kernel copies each page the window writes to while the save's child still shares
    // it: a minor fault apiece.
    const long faultsBefore = minorFaults();
    const double gap = meter.measure([&] {
        QTest::mouseClick(form->saveButton(), Qt::LeftButton);
        waitFor([&] { return refetched; });
    });
    const long faults = minorFaults() - faultsBefore;
    if (!refetched)
        std::printf("save through the item editor: the list was not told\n");
    report("save an edited item through the editor", gap, items <= 10000 ? 50 : 100);
    std::printf("  minor page faults of the program meanwhile: %ld\n", faults);
}

void typeSearch(Application &app, GapMeter &meter)
{
    QLineEdit *search = app.inventoryScreen()->itemListSearchCtl();
    search->setFocus();
    double longest = 0;
    const QString typed = QStringLiteral("lamp");
    for (const QChar c : typed)
        longest =
            std::max(longest, meter.measure([&] { QTest::keyClick(search, c.toLatin1()); }, 150));
    longest =
        std::max(longest, meter.measure([&] { QTest::keyClick(search, Qt::Key_Backspace); }, 150));
    // The whole text selected and deleted: every item shows again.
    search->selectAll();
    longest =
        std::max(longest, meter.measure([&] { QTest::keyClick(search, Qt::Key_Backspace); }, 150));
    report("keystrokes in the search box, longest", longest, 50);
    search->clear();
    settle(300);
}

void sortByEachKey(Application &app, GapMeter &meter)
{
    InventoryScreen *screen = app.inventoryScreen();
    // Each entry of the sort menu as the user picks it, from the one after the list's own key
    // round to that key.
    const QList<QAction *> entries = screen->inventorySortMenu()->actions();
    qsizetype own = 0;
    for (qsizetype i = 0; i < entries.size(); ++i)
        own = entries.at(i)->isChecked() ? i : own;
    for (qsizetype step = 1; step <= entries.size(); ++step) {
        QAction *entry = entries.at((own + step) % entries.size());
        const double gap = meter.measure([&] { entry->trigger(); });
        report(qPrintable(QStringLiteral("sort by %1").arg(entry->text())), gap, 100);
    }
    for (int turn = 0; turn < 2; ++turn) {
        const double gap =
            meter.measure([&] { QTest::mouseClick(screen->itemsSortButton(), Qt::LeftButton); });
        report("sort direction turned", gap, 100);
    }
}

int run(int argc, char **argv, int items)
{
    QApplication app(argc, argv);
    Application delegate;
    if (!WindowBench::startApplication(delegate))
        return 1;
    GapMeter meter;
    // STOWBOOK_BENCH_IDLE: milliseconds the user waits after loading before the first click.
    const int idle = qEnvironmentVariableIsSet("STOWBOOK_BENCH_IDLE")
                         ? qEnvironmentVariableIntValue("STOWBOOK_BENCH_IDLE")
                         : 500;
    settle(idle);

    static const std::pair<int, const char *> screens[] = {
        {2, "items"},     {3, "rooms"},     {4, "tags"},       {5, "collections"},
        {6, "locations"}, {7, "album"},     {8, "line chart"}, {9, "distribution"},
        {10, "packing"},  {11, "contacts"}, {12, "reports"},   {1, "dashboard"},
    };
    // STOWBOOK_BENCH_SCREENS="album,items" visits those screens alone, for a profile; "none"
    // visits none before the selections, the typing and the saves.
    const QStringList only =
        qEnvironmentVariable("STOWBOOK_BENCH_SCREENS").split(u',', Qt::SkipEmptyParts);
    const auto visits = [&only](const char *name) {
        return only.isEmpty() || only.contains(QLatin1String(name));
    };
    for (const auto &[number, name] : screens) {
        if (!visits(name))
            continue;
        TitleBarButton *button = delegate.sideBarBtn(number);
        const double first = meter.measure([&] { QTest::mouseClick(button, Qt::LeftButton); });
        report(qPrintable(QStringLiteral("first visit: %1").arg(QLatin1String(name))), first, 100);
    }
    for (const auto &[number, name] : screens) {
        if (!visits(name))
            continue;
        TitleBarButton *button = delegate.sideBarBtn(number);
        const double later = meter.measure([&] { QTest::mouseClick(button, Qt::LeftButton); });
        report(qPrintable(QStringLiteral("later visit: %1").arg(QLatin1String(name))), later, 100);
    }
    // STOWBOOK_BENCH_STEPS="sorts,save" does those steps alone, for a profile: "selections",
    // "search", "sorts" and "save"; all of them unless told.
    const QStringList steps =
        qEnvironmentVariable("STOWBOOK_BENCH_STEPS").split(u',', Qt::SkipEmptyParts);
    const auto does = [&steps](const char *step) {
        return steps.isEmpty() || steps.contains(QLatin1String(step));
    };
    // A selection in each grouping screen, the second row after the first.
    for (const int number : {3, 4, 5, 6, 10, 11}) {
        if (!does("selections"))
            break;
        QTest::mouseClick(delegate.sideBarBtn(number), Qt::LeftButton);
        settle(300);
        QAbstractItemView *list = mainList(delegate.currentView());
        if (!list)
            continue;
        clickRow(list, 0);
        settle(300);
        const double gap = meter.measure([&] { clickRow(list, 1); });
        report(
            qPrintable(QStringLiteral("selection: %1")
                           .arg(QLatin1String(delegate.currentView()->metaObject()->className()))),
            gap, 50);
    }
    QTest::mouseClick(delegate.sideBarBtn(2), Qt::LeftButton);
    settle(500);
    if (does("search"))
        typeSearch(delegate, meter);
    if (does("sorts"))
        sortByEachKey(delegate, meter);
    if (does("save")) {
        saveThroughEditor(delegate, meter, items);
        // A second save, the first one's child gone.
        saveThroughEditor(delegate, meter, items);
    }
    delegate.applicationWillTerminate();
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc == 3 && WindowBench::isRun(argc, argv))
        return run(argc, argv, std::atoi(argv[2]));
    WindowBench::Launcher launcher(argc, argv);
    if (!launcher.isValid())
        return 1;
    // The document files are drawn with the GUI's fonts.
    QGuiApplication app(argc, argv);
    const QList<int> sizes = DataSetCache::sizesFromArguments(argc, argv);
    DataSetCache cache(launcher.scratchPath());
    cache.setDocumentFileWriter([](StoreRoot &model) {
        return GeneratedDocumentFiles(DataGenerator::DefaultSeed, {}).write(model);
    });
    for (const int items : std::as_const(sizes)) {
        const DataSetCache::DataSet &set = cache.get(items);
        if (!set.error.isEmpty()) {
            std::fprintf(stderr, "%d items: %s\n", items, qPrintable(set.error));
            continue;
        }
        std::printf("\n== %d items, %.1f MB ==\n", items, double(set.bytes.size()) / 1e6);
        std::fflush(stdout);
        // The saves write the data file: each run starts on the generated one.
        launcher.run({QString::number(items)}, [&] { return launcher.useDataFile(set.path); });
    }
    return 0;
}
