// The row a list selects by itself when its screen opens counts as one the user chose: the
// commands it enables are the same as after a click on it.
#include "ShellFixture.h"

#include "StowbookTestPaths.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QFile>
#include <QItemSelectionModel>

namespace {

// Takes a snapshot of what can be used on a screen, as sorted text, so that the states before and
// after a selection can be compared as plain lists.
class FirstSelectionTest : public ShellFixture
{
protected:
    // Which of the screen's buttons and commands can be used now.
    static QStringList enabledCommands(const QWidget *screen)
    {
        QStringList enabled;
        // Class, object name and text together let a failed comparison show which command differs.
        const auto name = [](const QObject *object, const QString &text) {
            return QLatin1String(object->metaObject()->className()) + u' ' + object->objectName() +
                   u' ' + text;
        };
        for (const QAbstractButton *button : screen->findChildren<QAbstractButton *>()) {
            if (button->isEnabled())
                enabled.append(name(button, button->text()));
        }
        for (const QAction *action : screen->findChildren<QAction *>()) {
            if (action->isEnabled())
                enabled.append(name(action, action->text()));
        }
        enabled.sort();
        return enabled;
    }
};

} // namespace

TEST_F(FirstSelectionTest, TheSelectionAScreenOpensWithActsAsAClickedOne)
{
    // The fixture data has to be in place before launch, and the check after it makes sure that
    // items were loaded.
    ASSERT_TRUE(QFile::copy(QStringLiteral(STOWBOOK_FIXTURES "/reports/Stowbook.json"),
                            store().dataFilePath()));
    Application &app = launch();
    ASSERT_FALSE(listOrEmpty(model().items).isEmpty());
    store().insertNewPackingList(QStringLiteral("Summer trip"), QString());
    store().insertNewPackingList(QStringLiteral("Winter trip"), QString());
    NotificationCenter::defaultCenter().post(Notifications::dataReFetched);

    // Counts the lists really compared; without it, a walk that met no selection would pass.
    int listsSeen = 0;
    for (int number = 1; number <= MainWindow::SidebarButtonCount; ++number) {
        app.showScreenByNumber(number);
        QTest::qWait(20);
        QWidget *screen = app.currentView();
        ASSERT_NE(screen, nullptr);
        for (QAbstractItemView *view : screen->findChildren<QAbstractItemView *>()) {
            QItemSelectionModel *selection = view->selectionModel();
            if (!view->isVisible() || !selection || !selection->hasSelection())
                continue;
            SCOPED_TRACE(
                QStringLiteral("%1 %2")
                    .arg(QLatin1String(screen->metaObject()->className()), view->objectName())
                    .toStdString());
            ++listsSeen;
            const QStringList atOpening = enabledCommands(screen);
            // Read before the selection is cleared, as it is the index to select again.
            const QModelIndex first = selection->selectedIndexes().value(0);
            // A view that selects whole rows needs the Rows flag, or only one cell of the row
            // would be selected, unlike after a click.
            const QItemSelectionModel::SelectionFlags click =
                view->selectionBehavior() == QAbstractItemView::SelectRows
                    ? QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows
                    : QItemSelectionModel::ClearAndSelect;
            // Selecting what is already selected changes nothing and sends no selectionChanged, so
            // the selection is emptied first. The events are then processed, so that the screen
            // reacts to the empty state before the row is chosen again.
            selection->clearSelection();
            QApplication::processEvents();
            selection->setCurrentIndex(first, click);
            QApplication::processEvents();
            EXPECT_EQ(enabledCommands(screen), atOpening);
        }
    }
    // The packing lists, the rooms, the tags and the rest: the walk met them.
    EXPECT_GE(listsSeen, 5);
}
