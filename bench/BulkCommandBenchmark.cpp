// stowbook-bench-bulk [ITEMS] [ACTION...]: the item screen's commands over a large selection,
// "Delete all data" and the album's delete of many documents, at 100,000 items (or ITEMS), each
// action in a fresh process started on the untouched data file and document files. Each is done
// through the real widgets; the figures are the event loop's longest gap from the click until
// the change is saved and the screens told, the time until the command is done (the store holds
// the change and the list shows it) with the longest gap until then, and the time until saved.
// Actions: delete1000 deleteall duplicate location room collection heir packing tag untag
// purchasedate deletealldata album10000 sorts (the item list sorted by each of its keys).
// With --busy each action runs again pinned to two cores with the others loaded, with --vs
// BINARY in another build of this benchmark too (bench/README.md).
// Run it with a display (xvfb-run) or QT_QPA_PLATFORM=offscreen.

#include "DataGenerator.h"
#include "DataSetCache.h"
#include "GapMeter.h"
#include "GeneratedDocumentFiles.h"
#include "WindowBench.h"
#include "album/AlbumGridView.h"
#include "album/AlbumScreen.h"
#include "album/AlbumTile.h"
#include "app/Application.h"
#include "app/MainWindow.h"
#include "items/BulkAssignDialog.h"
#include "items/InventoryBulkActions.h"
#include "items/InventoryListModel.h"
#include "items/InventoryScreen.h"
#include "model/Store.h"
#include "platform/NotificationCenter.h"
#include "platform/NotificationNames.h"
#include "platform/UserDefaults.h"
#include "platform/gui/ProgressOverlay.h"
#include "widgets/ConfirmationDialog.h"
#include "widgets/ItemCalendarPopover.h"
#include "widgets/Popover.h"
#include "widgets/RecordSelectionPopover.h"
#include "widgets/TableView.h"
#include "widgets/TitleBarButton.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QItemSelectionModel>
#include <QMenu>
#include <QToolButton>
#include <QProcess>
#include <QPushButton>
#include <QTest>

#include <algorithm>
#include <cstdio>

namespace {

const QStringList AllActions = {
    QStringLiteral("delete1000"), QStringLiteral("deleteall"),    QStringLiteral("duplicate"),
    QStringLiteral("location"),   QStringLiteral("room"),         QStringLiteral("collection"),
    QStringLiteral("heir"),       QStringLiteral("packing"),      QStringLiteral("tag"),
    QStringLiteral("untag"),      QStringLiteral("purchasedate"), QStringLiteral("deletealldata"),
    QStringLiteral("album10000"), QStringLiteral("sorts"),
};

// Actions that remove document files: their process needs the files back afterwards.
bool removesFiles(const QString &action)
{
    return action.startsWith(QLatin1String("delete")) || action.startsWith(QLatin1String("album"));
}

void report(const QString &what, double gap, double goal, double doneMs = -1)
{
    std::printf("%-40s gap %8.1f ms (goal <= %.0f) %s", qPrintable(what), gap, goal,
                gap <= goal ? "ok" : "OVER");
    if (doneMs >= 0)
        std::printf("   done in %8.1f ms", doneMs);
    std::printf("\n");
    std::fflush(stdout);
}

// When a command's change is in the store and shown, before its save.
struct CommandPhase
{
    double doneMs = -1;
    double gap = -1;
};

void reportCommand(const QString &what, double gap, const CommandPhase &command, double savedMs)
{
    std::printf("%-40s gap %8.1f ms (goal <= 100) %-4s", qPrintable(what), gap,
                gap <= 100 ? "ok" : "OVER");
    if (command.doneMs >= 0)
        std::printf("   command done %8.1f ms (gap %6.1f ms)", command.doneMs, command.gap);
    std::printf("   saved %8.1f ms\n", savedMs);
    std::fflush(stdout);
}

// A person acts on a popover once it has come up and been read: its fade-in is over.
constexpr int ReadPopoverMs = 800;

void selectRows(InventoryScreen *screen, int count)
{
    QAbstractItemView *table = screen->tableViewA();
    QAbstractItemModel *model = table->model();
    const int last = std::min(count, model->rowCount()) - 1;
    table->selectionModel()->select(
        QItemSelection(model->index(0, 0), model->index(last, model->columnCount() - 1)),
        QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

void clickOk(Popover *popover)
{
    auto *dialog = popover ? qobject_cast<ConfirmationDialog *>(popover->contentWidget()) : nullptr;
    if (dialog)
        QTest::mouseClick(dialog->okButton(), Qt::LeftButton);
    else
        std::printf("no confirmation dialog\n");
}

// Counts "dataReFetched": every command tells the screens once it is saved.
class Refetches : public QObject
{
public:
    Refetches()
    {
        NotificationCenter::defaultCenter().addObserver(this, Notifications::dataReFetched,
                                                        [this](const Notification &) { ++count; });
    }
    int count = 0;
};

// Connects the command's own signal that its change is made to the given callback.
using Applied = std::function<QMetaObject::Connection(std::function<void()>)>;

template <typename Sender, typename Signal> Applied appliedBy(Sender *sender, Signal signal)
{
    return [sender, signal](std::function<void()> mark) {
        return QObject::connect(sender, signal, sender, std::move(mark));
    };
}

// Measures `start` (the click) until `saved` holds: the longest gap, the time to the command's
// change (told by `applied`) with the longest gap until then, and the time to saved.
void timeCommand(GapMeter &meter, const QString &what, const std::function<void()> &start,
                 const std::function<bool()> &saved, const Applied &applied = {})
{
    QElapsedTimer clock;
    double savedMs = -1;
    CommandPhase command;
    QMetaObject::Connection connection;
    if (applied) {
        connection = applied([&] {
            if (command.doneMs < 0) {
                command.doneMs = double(clock.nsecsElapsed()) / 1e6;
                command.gap = meter.longestSoFar();
            }
        });
    }
    const double gap = meter.measure([&] {
        clock.start();
        start();
        if (waitFor(saved, 600000))
            savedMs = double(clock.nsecsElapsed()) / 1e6;
    });
    QObject::disconnect(connection);
    reportCommand(what, gap, command, savedMs);
}

// Measures a command in two phases from `start` (the click): until `commandDone` holds (the
// store holds the result and the screens are told or its save is under way) and until `saved`
// holds (the data file written, the overlay gone). Prints the longest gap of the whole and of
// the command phase, and the time to each.
void timePhases(GapMeter &meter, const QString &what, const std::function<void()> &start,
                const std::function<bool()> &commandDone, const std::function<bool()> &saved)
{
    QElapsedTimer clock;
    double savedMs = -1;
    CommandPhase command;
    const double gap = meter.measure([&] {
        clock.start();
        start();
        if (waitFor(commandDone, 600000)) {
            command.doneMs = double(clock.nsecsElapsed()) / 1e6;
            command.gap = meter.longestSoFar();
        }
        if (waitFor(saved, 600000))
            savedMs = double(clock.nsecsElapsed()) / 1e6;
    });
    reportCommand(what, gap, command, savedMs);
}

// No overlay covers the window any more.
bool uncovered(QWidget *window)
{
    const auto overlays = window->findChildren<ProgressOverlay *>();
    return std::none_of(overlays.cbegin(), overlays.cend(),
                        [](const ProgressOverlay *overlay) { return overlay->isRunning(); });
}

void assign(Application &app, GapMeter &meter, const QString &action)
{
    InventoryScreen *screen = app.inventoryScreen();
    selectRows(screen, 1000);
    settle(300);
    using Handler = void (InventoryScreen::*)(QWidget *);
    const Handler handler =
        action == QLatin1String("location")     ? &InventoryScreen::assignLocationToItemHandler
        : action == QLatin1String("room")       ? &InventoryScreen::assignRoomToItemHandler
        : action == QLatin1String("collection") ? &InventoryScreen::assignCollectionToItemHandler
        : action == QLatin1String("heir")       ? &InventoryScreen::assignHeirToItemHandler
                                                : &InventoryScreen::assignToPacketList;
    (screen->*handler)(nullptr);
    Popover *popover = screen->assignToItemPopover();
    auto *dialog = qobject_cast<BulkAssignDialog *>(popover->contentWidget());
    if (!dialog || dialog->comboPopup()->count() < 2) {
        std::printf("%s: nothing to choose\n", qPrintable(action));
        return;
    }
    dialog->comboPopup()->setCurrentIndex(1);
    emit dialog->comboPopup()->activated(1);
    settle(ReadPopoverMs);
    Refetches told;
    timeCommand(
        meter, QStringLiteral("assign %1 to 1,000 items").arg(action),
        [&] { QTest::mouseClick(dialog->saveButton(), Qt::LeftButton); },
        [&] { return told.count > 0 && !popover->isShown(); },
        appliedBy(dialog, &BulkAssignDialog::assigned));
}

void runAction(Application &app, GapMeter &meter, const QString &action)
{
    // The item screen is made when first shown.
    QTest::mouseClick(app.sideBarBtn(2), Qt::LeftButton);
    settle(500);
    InventoryScreen *screen = app.inventoryScreen();
    const int items = int(listOrEmpty(Store::shared().appData->items).size());
    const Applied applied = appliedBy(screen->bulkActions(), &InventoryBulkActions::commandApplied);
    if (action == QLatin1String("delete1000") || action == QLatin1String("deleteall")) {
        const bool all = action == QLatin1String("deleteall");
        selectRows(screen, all ? items : 1000);
        settle(300);
        QTest::mouseClick(screen->deleteButtonA(), Qt::LeftButton);
        settle(ReadPopoverMs);
        Refetches told;
        const int expected = all ? 0 : items - 1000;
        timeCommand(
            meter,
            all ? QStringLiteral("delete all %1 items").arg(items)
                : QStringLiteral("delete 1,000 items"),
            [&] { clickOk(screen->askDeletePopover()); },
            [&] {
                return told.count > 0 &&
                       listOrEmpty(Store::shared().appData->items).size() == expected;
            },
            applied);
    } else if (action == QLatin1String("duplicate")) {
        selectRows(screen, 1);
        settle(300);
        screen->duplicateInventoryItemHandler(nullptr);
        settle(ReadPopoverMs);
        Refetches told;
        timeCommand(
            meter, QStringLiteral("duplicate an item with its documents"),
            [&] { clickOk(screen->askDuplicatePopover()); }, [&] { return told.count > 0; },
            applied);
    } else if (action == QLatin1String("tag") || action == QLatin1String("untag")) {
        selectRows(screen, 1000);
        settle(300);
        Refetches told;
        if (action == QLatin1String("untag")) {
            timeCommand(
                meter, QStringLiteral("clear the tags of 1,000 items"),
                [&] { screen->clearTagsToItemHandler(nullptr); }, [&] { return told.count > 0; },
                applied);
            return;
        }
        screen->assignTagsToItemHandler(nullptr);
        settle(ReadPopoverMs);
        auto *list =
            qobject_cast<RecordSelectionPopover *>(screen->selectionPopover()->contentWidget());
        list->selectionCheckBoxHandler(0, true);
        list->selectionCheckBoxHandler(1, true);
        timeCommand(
            meter, QStringLiteral("tag 1,000 items"), [&] { list->selectAndClose(); },
            [&] { return told.count > 0; }, applied);
    } else if (action == QLatin1String("purchasedate")) {
        selectRows(screen, 1000);
        settle(300);
        screen->assignPurchaseDateToItemHandler(nullptr);
        settle(ReadPopoverMs);
        ItemCalendarPopover *calendar = screen->calendarPopover();
        Refetches told;
        timeCommand(
            meter, QStringLiteral("set the purchase date of 1,000 items"),
            [&] { emit calendar->dateSelected(QDate(2020, 5, 17), calendar->calendarView()); },
            [&] { return told.count > 0; }, applied);
    } else if (action == QLatin1String("deletealldata")) {
        app.deleteAllDataClick(app.deleteAllMenuItem());
        settle(ReadPopoverMs);
        Refetches told;
        timePhases(
            meter, QStringLiteral("Delete all data"), [&] { clickOk(app.deleteAllPopover()); },
            [&] {
                return told.count > 0 && listOrEmpty(Store::shared().appData->documents).isEmpty();
            },
            [&] {
                return app.simpleAlert()->isShown() && !Store::shared().isSaving() &&
                       uncovered(app.window());
            });
    } else if (action == QLatin1String("album10000")) {
        QTest::mouseClick(app.sideBarBtn(7), Qt::LeftButton);
        settle(1500);
        auto *album = qobject_cast<AlbumScreen *>(app.currentView());
        if (!album) {
            std::printf("the album did not show\n");
            return;
        }
        QAbstractItemModel *model = album->collectionView()->model();
        const int count = std::min(10000, model->rowCount());
        album->collectionView()->selectionModel()->select(
            QItemSelection(model->index(0, 0), model->index(count - 1, 0)),
            QItemSelectionModel::ClearAndSelect);
        settle(300);
        AlbumTile *slide = album->slideFor(model->index(0, 0));
        slide->deleteSelectedItemsAction();
        settle(ReadPopoverMs);
        const qsizetype before = listOrEmpty(Store::shared().appData->documents).size();
        Refetches told;
        // The screens are told once the save that follows has ended.
        timePhases(
            meter, QStringLiteral("album: delete %1 documents").arg(count),
            [&] { clickOk(slide->askDeletePopover()); },
            [&] {
                return listOrEmpty(Store::shared().appData->documents).size() == before - count;
            },
            [&] {
                return told.count > 0 && !Store::shared().isSaving() && uncovered(app.window());
            });
    } else if (action == QLatin1String("sorts")) {
        // Each entry of the sort menu as the user picks it, the list's own key last.
        QList<QAction *> entries = screen->inventorySortMenu()->actions();
        const auto checked = std::find_if(entries.cbegin(), entries.cend(),
                                          [](const QAction *entry) { return entry->isChecked(); });
        if (checked != entries.cend())
            entries.move(checked - entries.cbegin(), entries.size() - 1);
        for (QAction *entry : std::as_const(entries)) {
            const double gap = meter.measure([&] { entry->trigger(); });
            report(QStringLiteral("sort by %1").arg(entry->text()), gap, 100);
        }
        for (int turn = 0; turn < 2; ++turn) {
            const double gap = meter.measure(
                [&] { QTest::mouseClick(screen->itemsSortButton(), Qt::LeftButton); });
            report(QStringLiteral("sort direction turned"), gap, 100);
        }
    } else {
        assign(app, meter, action);
    }
}

int run(int argc, char **argv, const QString &action)
{
    QApplication app(argc, argv);
    // Archived items are listed only when the filter box says so: "delete all" needs them all.
    if (action == QLatin1String("deleteall"))
        UserDefaults::standard().setObject(QStringLiteral("showArchived"), true);
    Application delegate;
    if (!WindowBench::startApplication(delegate))
        return 1;
    GapMeter meter;
    settle(1000);
    runAction(delegate, meter, action);
    delegate.applicationWillTerminate();
    return 0;
}

// Makes `folder` a copy of `pristine`, the document files as hard links and the data file as a
// file of its own, since a save may write it in place.
bool restore(const QString &pristine, const QString &folder, bool withFiles)
{
    const QString dataName = Store::dataFileName();
    if (withFiles) {
        QDir(folder).removeRecursively();
        if (QProcess::execute(QStringLiteral("cp"), {QStringLiteral("-al"), pristine, folder}) != 0)
            return false;
    }
    QFile::remove(QDir(folder).filePath(dataName));
    return QFile::copy(QDir(pristine).filePath(dataName), QDir(folder).filePath(dataName));
}

} // namespace

int main(int argc, char **argv)
{
    if (argc == 3 && WindowBench::isRun(argc, argv))
        return run(argc, argv, QString::fromLatin1(argv[2]));
    WindowBench::Launcher launcher(argc, argv);
    if (!launcher.isValid())
        return 1;
    const QString storeFolder = launcher.storeFolder();
    QGuiApplication app(argc, argv);
    int items = 100000;
    QStringList actions;
    for (int i = 1; i < argc; ++i) {
        bool number = false;
        const int value = QString::fromLatin1(argv[i]).toInt(&number);
        if (number)
            items = value;
        else
            actions.append(QString::fromLatin1(argv[i]));
    }
    if (actions.isEmpty())
        actions = AllActions;
    DataSetCache cache(launcher.scratchPath());
    cache.setDocumentFileWriter([](StoreRoot &model) {
        return GeneratedDocumentFiles(DataGenerator::DefaultSeed, {}).write(model);
    });
    const DataSetCache::DataSet &set = cache.get(items);
    if (!set.error.isEmpty()) {
        std::fprintf(stderr, "%d items: %s\n", items, qPrintable(set.error));
        return 1;
    }
    const QString pristine = QDir(launcher.scratchPath()).filePath(QStringLiteral("pristine"));
    if (!launcher.useDataFile(set.path) ||
        QProcess::execute(QStringLiteral("cp"), {QStringLiteral("-al"), storeFolder, pristine}) !=
            0)
        return 1;
    std::printf("== %d items, %.1f MB ==\n", items, double(set.bytes.size()) / 1e6);
    std::fflush(stdout);
    bool filesTouched = false;
    for (const QString &action : std::as_const(actions)) {
        const bool ok = launcher.run({action}, [&] {
            const bool restored = restore(pristine, storeFolder, filesTouched);
            filesTouched = removesFiles(action);
            return restored;
        });
        if (!ok)
            std::printf("%s: the run ended abnormally\n", qPrintable(action));
    }
    return 0;
}
