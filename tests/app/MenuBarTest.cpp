// The running main window's menu bar and what the keyboard alone reaches in the window.
#include "ShellFixture.h"

#include "app/PasswordPanel.h"
#include "app/SidebarView.h"
#include "groups/RoomsScreen.h"
#include "items/InventoryScreen.h"
#include "items/ItemContextMenu.h"
#include "widgets/HoverTableView.h"
#include "widgets/PasswordField.h"
#include "widgets/Popover.h"
#include "widgets/TableView.h"
#include "widgets/TitleBarButton.h"

#include <QClipboard>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QTableView>

namespace {

// Starts each test with the program launched, no password set by the fixture and the main window
// active. Keys are sent to the focused widget, and Qt reports one only while a window of the
// program is active, so SetUp waits for that; a failed wait there skips the test's body.
class MenuBarTest : public ShellFixture
{
protected:
    void SetUp() override
    {
        ShellFixture::SetUp();
        m_app = &launch();
        window()->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window()));
    }

    MainWindow *window() const { return m_app->window(); }

    // The menu bar's action of that name, with the menus it sits in.
    QAction *action(const char *name, QStringList *path = nullptr) const
    {
        for (QAction *top : window()->menuBar()->actions()) {
            QMenu *menu = top->menu();
            if (!menu)
                continue;
            // findChildren also returns actions of nested menus, so the match must be one the top
            // menu lists itself. The path therefore holds just one title, such as "&File"; it
            // stays untouched when nothing is found.
            for (QAction *item : menu->findChildren<QAction *>()) {
                if (item->objectName() != QLatin1String(name) || !menu->actions().contains(item))
                    continue;
                if (path)
                    *path = {top->text()};
                return item;
            }
        }
        return nullptr;
    }

    void press(QKeySequence keys)
    {
        // Just the first combination is sent, so a sequence of several strokes is not supported,
        // and an empty one, like that of reportIssueAction, must not be passed in.
        const QKeyCombination combination = keys[0];
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : window(),
                        combination.key(), combination.keyboardModifiers());
        // Lets events queued by the key run before the caller looks at the outcome.
        QApplication::processEvents();
    }

    // The class name of the view on show, or an empty string without one, so that a comparison
    // fails with readable text.
    const char *currentScreen() const
    {
        return m_app->currentView() ? m_app->currentView()->metaObject()->className() : "";
    }

    Application *m_app = nullptr;
};

// In the order of the sidebar buttons, which count from 1: button 3 is screenClasses[2],
// "RoomsScreen". A new button needs its entry here at the same place, or the loop over all buttons
// reads past the end.
const char *const screenClasses[] = {
    "DashboardScreen",   "InventoryScreen", "RoomsScreen",    "TagsScreen",
    "CollectionsScreen", "LocationsScreen", "AlbumScreen",    "LineChartScreen",
    "PieChartScreen",    "PackingScreen",   "ContactsScreen", "ReportsScreen",
};

} // namespace

TEST_F(MenuBarTest, MenusHoldTheCommandsWithTheirKeys)
{
    QStringList titles;
    for (QAction *top : window()->menuBar()->actions())
        titles.append(top->text());
    EXPECT_EQ(titles, (QStringList{QStringLiteral("&File"), QStringLiteral("&Edit"),
                                   QStringLiteral("&View"), QStringLiteral("&Help")}));

    // The screen rows cover the places where the key pattern changes: 1 to 9 use Ctrl and the
    // digit, 10 uses Ctrl+0, and 11 and 12 start again at 1 with Ctrl+Alt. An empty sequence means
    // the command must have no key.
    const std::tuple<const char *, const char *, QKeySequence> commands[] = {
        {"newItemAction", "&File", QKeySequence::New},
        {"reportsAction", "&File", QKeySequence::Print},
        {"lockAction", "&File", QKeySequence(QStringLiteral("Ctrl+L"))},
        {"quitAction", "&File", QKeySequence::Quit},
        {"undoAction", "&Edit", QKeySequence::Undo},
        {"redoAction", "&Edit", QKeySequence::Redo},
        {"cutAction", "&Edit", QKeySequence::Cut},
        {"copyAction", "&Edit", QKeySequence::Copy},
        {"pasteAction", "&Edit", QKeySequence::Paste},
        {"selectAllAction", "&Edit", QKeySequence::SelectAll},
        {"findAction", "&Edit", QKeySequence::Find},
        {"settingsAction", "&Edit", QKeySequence(QStringLiteral("Ctrl+,"))},
        {"manualAction", "&Help", QKeySequence::HelpContents},
        {"reportIssueAction", "&Help", QKeySequence()},
        {"aboutAction", "&Help", QKeySequence(QStringLiteral("Ctrl+Shift+I"))},
        {"screenAction_1", "&View", QKeySequence(QStringLiteral("Ctrl+1"))},
        {"screenAction_9", "&View", QKeySequence(QStringLiteral("Ctrl+9"))},
        {"screenAction_10", "&View", QKeySequence(QStringLiteral("Ctrl+0"))},
        {"screenAction_11", "&View", QKeySequence(QStringLiteral("Ctrl+Alt+1"))},
        {"screenAction_12", "&View", QKeySequence(QStringLiteral("Ctrl+Alt+2"))},
    };
    for (const auto &[name, menu, keys] : commands) {
        QStringList path;
        QAction *item = action(name, &path);
        ASSERT_NE(item, nullptr) << name;
        EXPECT_EQ(path, QStringList{QLatin1String(menu)}) << name;
        EXPECT_EQ(item->shortcut(), keys)
            << name << " " << item->shortcut().toString().toStdString();
        EXPECT_FALSE(item->text().isEmpty()) << name;
    }
    // The data menu's commands are in the file menu too.
    QMenu *data = window()->menuBar()->findChild<QMenu *>(QStringLiteral("dataMenu"));
    ASSERT_NE(data, nullptr);
    // Compares pointers in order: both menus must share the same QAction objects, not hold copies
    // with equal texts.
    EXPECT_EQ(data->actions(), window()->backupMenu()->actions());
    // Every screen is in the view menu, named as its sidebar button.
    for (int number = 1; number <= MainWindow::SidebarButtonCount; ++number) {
        QAction *item = action(QStringLiteral("screenAction_%1").arg(number).toLatin1());
        ASSERT_NE(item, nullptr) << number;
        // A menu text doubles "&" to show it; the button's name holds it once.
        const QString shown = QString(item->text()).replace(QLatin1String("&&"), QLatin1String("&"));
        EXPECT_EQ(shown, m_app->sideBarBtn(number)->toolTip()) << number;
        // A screen reader names the button and tells its key.
        EXPECT_EQ(m_app->sideBarBtn(number)->accessibleName(), shown) << number;
        // Every text ends with an empty one, so this check says something only for a screen that
        // has a key.
        EXPECT_TRUE(m_app->sideBarBtn(number)->accessibleDescription().endsWith(
            item->shortcut().toString(QKeySequence::NativeText)))
            << number;
    }
}

TEST_F(MenuBarTest, KeysAloneSwitchEveryScreen)
{
    // From the last to the first, so that each key makes its screen.
    for (int number = MainWindow::SidebarButtonCount; number >= 1; --number) {
        press(action(QStringLiteral("screenAction_%1").arg(number).toLatin1())->shortcut());
        EXPECT_STREQ(currentScreen(), screenClasses[number - 1]) << number;
        EXPECT_TRUE(m_app->sideBarBtn(number)->isChecked()) << number;
        // The buttons must exclude each other: after a switch the one checked before has to be off
        // again.
        for (int other = 1; other <= MainWindow::SidebarButtonCount; ++other) {
            if (other != number) {
                EXPECT_FALSE(m_app->sideBarBtn(other)->isChecked()) << number << " " << other;
            }
        }
    }
}

TEST_F(MenuBarTest, TabReachesTheSidebarWhoseArrowsMoveAndEnterShows)
{
    TitleBarButton *first = m_app->sideBarBtn(1);
    EXPECT_TRUE(first->focusPolicy() & Qt::TabFocus);
    // Tab goes round the window and comes by the sidebar.
    bool reached = false;
    // The limit keeps a focus chain that misses the sidebar from looping for ever; the assertion
    // after the loop then reports it.
    for (int step = 0; step < 200 && !reached; ++step) {
        press(QKeySequence(Qt::Key_Tab));
        reached = QApplication::focusWidget() == first;
    }
    ASSERT_TRUE(reached);
    // Down twice goes from button 1 to 3 and Up back to 2, so Enter has to show the second screen,
    // the inventory.
    press(QKeySequence(Qt::Key_Down));
    press(QKeySequence(Qt::Key_Down));
    EXPECT_EQ(QApplication::focusWidget(), m_app->sideBarBtn(3));
    press(QKeySequence(Qt::Key_Up));
    EXPECT_EQ(QApplication::focusWidget(), m_app->sideBarBtn(2));
    press(QKeySequence(Qt::Key_Return));
    EXPECT_STREQ(currentScreen(), "InventoryScreen");
    // Relies on the focus staying on button 2 after Enter: one step up is button 1, and Space must
    // work there as Enter does.
    press(QKeySequence(Qt::Key_Up));
    press(QKeySequence(Qt::Key_Space));
    EXPECT_STREQ(currentScreen(), "DashboardScreen");
    // The first button stays the first.
    first->setFocus(Qt::TabFocusReason);
    ASSERT_EQ(QApplication::focusWidget(), first);
    // Up on the first button must neither wrap to the last one nor leave the sidebar.
    press(QKeySequence(Qt::Key_Up));
    EXPECT_EQ(QApplication::focusWidget(), first)
        << QApplication::focusWidget()->metaObject()->className() << " "
        << QApplication::focusWidget()->objectName().toStdString();
}

TEST_F(MenuBarTest, FindPutsTheKeyboardInTheItemFilter)
{
    press(QKeySequence::Find);
    EXPECT_STREQ(currentScreen(), "InventoryScreen");
    // The screen is fetched after the key, which is what brings it up.
    EXPECT_EQ(QApplication::focusWidget(), m_app->inventoryScreen()->itemListSearchCtl());
}

TEST_F(MenuBarTest, EditCommandsActOnTheFocusedField)
{
    press(QKeySequence::Find);
    QLineEdit *filter = m_app->inventoryScreen()->itemListSearchCtl();
    filter->setText(QStringLiteral("lamp"));
    // Starts without a selection, so that the selected text below can come from the command alone.
    filter->deselect();
    action("selectAllAction")->trigger();
    EXPECT_EQ(filter->selectedText(), QStringLiteral("lamp"));
}

// The menu bar takes the keyboard while its menu is worked from the keys: the commands still
// belong to the field the user was in.
TEST_F(MenuBarTest, TheEditMenuOpenedByItsKeyActsOnTheFieldThatHadTheKeyboard)
{
    press(QKeySequence::Find);
    QLineEdit *filter = m_app->inventoryScreen()->itemListSearchCtl();
    ASSERT_EQ(QApplication::focusWidget(), filter);
    filter->setText(QStringLiteral("lamp"));
    // Selects "la" of "lamp", so a cut has to leave "mp" in the field and put "la" on the
    // clipboard.
    filter->setSelection(0, 2);
    auto *edit = window()->menuBar()->findChild<QMenu *>(QStringLiteral("editMenu"));
    ASSERT_NE(edit, nullptr);
    // Emptied first, so that the text found later can only come from this cut.
    QApplication::clipboard()->clear();

    // Alt+E is the mnemonic of "&Edit" and moves the keyboard to the menu. The commands must stay
    // enabled for the filter although it no longer receives the keys.
    QTest::keyClick(filter, Qt::Key_E, Qt::AltModifier);
    ASSERT_TRUE(QTest::qWaitFor([edit] { return edit->isVisible(); }, 2000));
    for (const char *name : {"cutAction", "copyAction", "selectAllAction"})
        EXPECT_TRUE(action(name)->isEnabled()) << name;
    // Cu&t, chosen by its letter.
    QTest::keyClick(edit, Qt::Key_T);
    EXPECT_TRUE(QTest::qWaitFor([edit] { return !edit->isVisible(); }, 2000));
    EXPECT_EQ(filter->text(), QStringLiteral("mp"));
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("la"));

    // Sent to whichever widget has the focus now, so the second round also depends on the menu
    // having given the keyboard back.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_E, Qt::AltModifier);
    ASSERT_TRUE(QTest::qWaitFor([edit] { return edit->isVisible(); }, 2000));
    EXPECT_TRUE(action("selectAllAction")->isEnabled());
    QTest::keyClick(edit, Qt::Key_A);
    EXPECT_TRUE(QTest::qWaitFor([edit] { return !edit->isVisible(); }, 2000));
    // The whole remaining text is selected, which shows that the second command reached the field
    // too.
    EXPECT_EQ(filter->selectedText(), QStringLiteral("mp"));
    EXPECT_EQ(QApplication::focusWidget(), filter);
}

// Walks one field through its states and compares the full set of enabled commands at each, so a
// command wrongly left on fails as well as one wrongly off.
TEST_F(MenuBarTest, EditCommandsAreEnabledOnlyWhereTheFocusedControlCanDoThem)
{
    const char *const names[] = {"undoAction", "redoAction",  "cutAction",
                                 "copyAction", "pasteAction", "selectAllAction"};
    const auto enabled = [&] {
        QStringList on;
        for (const char *name : names) {
            if (action(name)->isEnabled())
                on.append(QLatin1String(name));
        }
        // Joined in the order of the names array, which the expected strings have to follow.
        return on.join(u' ');
    };
    // With an empty clipboard paste must stay off until the copy below fills it.
    QApplication::clipboard()->clear();
    // A sidebar button does none of them.
    m_app->sideBarBtn(1)->setFocus();
    EXPECT_EQ(enabled(), QString());

    press(QKeySequence::Find);
    QLineEdit *filter = m_app->inventoryScreen()->itemListSearchCtl();
    // An empty field with no history and nothing to paste offers no command either, although it is
    // a text field.
    EXPECT_EQ(enabled(), QString());
    // Typed, not set: setText clears the undo history of a QLineEdit, and undo would then be off.
    QTest::keyClicks(filter, QStringLiteral("lamp"));
    EXPECT_EQ(enabled(), QStringLiteral("undoAction selectAllAction"));
    filter->selectAll();
    // The selection adds cut and copy; the clipboard is still empty, so paste stays out.
    EXPECT_EQ(enabled(), QStringLiteral("undoAction cutAction copyAction selectAllAction"));
    action("copyAction")->trigger();
    EXPECT_EQ(enabled(),
              QStringLiteral("undoAction cutAction copyAction pasteAction selectAllAction"));
    // Nothing is copied out of a password field.
    filter->setEchoMode(QLineEdit::Password);
    // Selects anew under the password mode, so cut and copy are off because of the mode and not
    // for want of a selection. Paste remains, as the clipboard still holds "lamp".
    filter->deselect();
    filter->selectAll();
    EXPECT_EQ(enabled(), QStringLiteral("undoAction pasteAction selectAllAction"));
    filter->setEchoMode(QLineEdit::Normal);
}

TEST_F(MenuBarTest, CommandsOfToolbarButtonsOpenTheirPopovers)
{
    action("aboutAction")->trigger();
    // Each popover is fetched after its command ran and checked for null before it is used. The
    // second command is triggered while nothing has closed the first popover by hand.
    ASSERT_NE(m_app->aboutPopover(), nullptr);
    EXPECT_TRUE(m_app->aboutPopover()->isShown());
    action("manualAction")->trigger();
    ASSERT_NE(m_app->getManualPopover(), nullptr);
    EXPECT_TRUE(m_app->getManualPopover()->isShown());
}

TEST_F(MenuBarTest, TheLockTakesTheMenuBarAway)
{
    // The program is already running unlocked; the password is set now so that the lock has one to
    // ask for and the typed text below can match it.
    m_secrets.setSecret(Application::userAccountKey(), QStringLiteral("secret"));
    action("lockAction")->trigger();
    ASSERT_TRUE(QTest::qWaitFor([this] { return m_app->pwdWinDisplayed(); }, 5000));
    EXPECT_FALSE(window()->menuBar()->isEnabled());
    const QWidget *before = m_app->currentView();
    // The same key is pressed before and after unlocking. Here the view must stay the very same
    // object; later it has to bring up the fifth screen, so the key itself is known to work.
    press(QKeySequence(QStringLiteral("Ctrl+5")));
    EXPECT_EQ(m_app->currentView(), before);

    // Unlocked, the menu bar and its keys are back.
    PasswordField *field = m_app->passwordPanel()->pwdEditCtl();
    QTest::keyClicks(field, QStringLiteral("secret"));
    QTest::keyClick(field, Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([this] { return !m_app->pwdWinDisplayed(); }, 3000));
    EXPECT_TRUE(window()->menuBar()->isEnabled());
    press(QKeySequence(QStringLiteral("Ctrl+5")));
    EXPECT_STREQ(currentScreen(), "CollectionsScreen");
}

TEST_F(MenuBarTest, EnterOpensTheSelectedRecordsEditor)
{
    store().insertNewRoom(QStringLiteral("Kitchen"), QString());
    // The room went straight into the store, so the notification is posted to have the screens
    // take up the new data.
    NotificationCenter::defaultCenter().post(Notifications::dataReFetched);
    press(QKeySequence(QStringLiteral("Ctrl+3")));
    ASSERT_STREQ(currentScreen(), "RoomsScreen");
    HoverTableView *list = m_app->roomsScreen()->mainTableView();
    list->setFocus(Qt::TabFocusReason);
    // Enter acts on the current row, so the list needs one besides the focus. The assertion that
    // follows matters because the key goes to whatever widget has the focus.
    list->setCurrentIndex(list->model()->index(0, 0));
    ASSERT_EQ(QApplication::focusWidget(), list);

    press(QKeySequence(Qt::Key_Return));
    EXPECT_TRUE(QTest::qWaitFor(
        [this] {
            // The editor is looked for by class name among all descendants of the main window, so
            // this test needs no header for it. It may appear some time after the key, hence the
            // repeated look.
            for (QWidget *widget : m_app->window()->findChildren<QWidget *>()) {
                if (widget->inherits("RoomEditor") && widget->isVisible())
                    return true;
            }
            return false;
        },
        2000));
}

TEST_F(MenuBarTest, MenuKeyAndShiftF10OpenTheContextMenuAtTheCurrentRow)
{
    store().insertNewItem(QStringLiteral("Lamp"), QString());
    NotificationCenter::defaultCenter().post(Notifications::dataReFetched);
    press(QKeySequence(QStringLiteral("Ctrl+2")));
    QTableView *list = m_app->inventoryScreen()->tableViewA();
    for (const QKeySequence &keys : {QKeySequence(Qt::Key_Menu), QKeySequence(Qt::SHIFT | Qt::Key_F10)}) {
        // Focus and row are set again for each key, as the menu of the round before may have taken
        // the keyboard.
        list->setFocus(Qt::TabFocusReason);
        list->setCurrentIndex(list->model()->index(0, 0));
        QMenu *menu = m_app->inventoryScreen()->itemContextMenu()->menu();
        // Waited for, not looked at once after a set time: a late look from one key's round
        // would close the next key's menu.
        press(keys);
        EXPECT_TRUE(QTest::qWaitFor([menu] { return menu->isVisible(); }, 2000))
            << keys.toString().toStdString();
        // The menu has to be seen closed before the next round, or its visibility left over from
        // this key would pass for the next one's.
        menu->close();
        ASSERT_TRUE(QTest::qWaitFor([menu] { return !menu->isVisible(); }, 2000));
    }
}

TEST_F(MenuBarTest, EscapeClosesAPopoverAndGivesTheKeyboardBack)
{
    press(QKeySequence::Find);
    QLineEdit *filter = m_app->inventoryScreen()->itemListSearchCtl();
    ASSERT_EQ(QApplication::focusWidget(), filter);
    action("aboutAction")->trigger();
    Popover *about = m_app->aboutPopover();
    ASSERT_TRUE(about && about->isShown());
    // The popover must really have taken the keyboard; if the filter had kept it, the last check
    // would prove nothing about giving it back.
    EXPECT_NE(QApplication::focusWidget(), filter);
    press(QKeySequence(Qt::Key_Escape));
    EXPECT_TRUE(QTest::qWaitFor([about] { return !about->isShown(); }, 2000));
    EXPECT_EQ(QApplication::focusWidget(), filter);
}

TEST_F(MenuBarTest, TabGoesRoundTheSidebarTheListAndItsCommandBar)
{
    press(QKeySequence(QStringLiteral("Ctrl+2")));
    InventoryScreen *items = m_app->inventoryScreen();
    ASSERT_NE(items, nullptr);
    m_app->sideBarBtn(2)->setFocus(Qt::TabFocusReason);
    QSet<QWidget *> reached;
    // Takes a fixed number of steps instead of stopping at a hit, since four widgets are looked
    // for in one walk. The set drops repeats, so going round more than once does no harm.
    for (int step = 0; step < 300; ++step) {
        press(QKeySequence(Qt::Key_Tab));
        reached.insert(QApplication::focusWidget());
    }
    // The walk began on button 2, so these four must all be met by Tab alone: another sidebar
    // button, the list, its add button and the lock button.
    EXPECT_TRUE(reached.contains(m_app->sideBarBtn(1)));
    EXPECT_TRUE(reached.contains(items->tableViewA()));
    EXPECT_TRUE(reached.contains(items->addButtonA()));
    EXPECT_TRUE(reached.contains(m_app->lockButton()));
}
