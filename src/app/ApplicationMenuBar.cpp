// The main window's menu bar: the program's commands in the places a desktop user looks for
// them, each with its key.
#include "app/Application.h"

#include "app/EditCommands.h"
#include "app/MainWindow.h"
#include "items/InventoryScreen.h"
#include "widgets/TitleBarButton.h"

#include <QApplication>
#include <QKeySequence>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>

namespace {

// The view menu's keys, by sidebar button: Ctrl+1 to Ctrl+9, then Ctrl+0 and two more.
QKeySequence screenKey(int number)
{
    // The digit keys follow one another in Qt::Key, so 7 gives Key_0 + 7, which is Key_7, and the
    // key is Ctrl+7.
    if (number <= 9)
        return QKeySequence(Qt::CTRL | Qt::Key(Qt::Key_0 + number));
    // Key_0 + 10 would run past the digits to the colon key, so ten needs its own case.
    if (number == 10)
        return QKeySequence(Qt::CTRL | Qt::Key_0);
    // Numbering starts again at Key_1: 11 gives Ctrl+Alt+1 and 12 gives Ctrl+Alt+2. The range
    // holds up to 19, after which the sum leaves the digits.
    return QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key(Qt::Key_1 + number - 11));
}

// The screens in the sidebar's order, which is the buttons' numbers.
const char *const screenTitles[] = {
    QT_TRANSLATE_NOOP("Application", "Dashboard"),
    QT_TRANSLATE_NOOP("Application", "Inventory Items"),
    QT_TRANSLATE_NOOP("Application", "Rooms"),
    QT_TRANSLATE_NOOP("Application", "Inventory Tags"),
    QT_TRANSLATE_NOOP("Application", "Collections"),
    QT_TRANSLATE_NOOP("Application", "Property Locations"),
    QT_TRANSLATE_NOOP("Application", "Photo & Document Album"),
    QT_TRANSLATE_NOOP("Application", "Inventory Charts"),
    QT_TRANSLATE_NOOP("Application", "Inventory Value Distribution"),
    QT_TRANSLATE_NOOP("Application", "Packing List"),
    QT_TRANSLATE_NOOP("Application", "Contacts Manager"),
    QT_TRANSLATE_NOOP("Application", "Reports"),
};
// setupMenuBar() reads this table at number - 1 up to SidebarButtonCount. A button added without a
// title stops the build here instead of reading past the end.
static_assert(std::size(screenTitles) == MainWindow::SidebarButtonCount);

} // namespace

void Application::setupMenuBar()
{
    QMenuBar *bar = m_window->menuBar();
    // A bar that already has menus is left as it is, so a second call adds no duplicate menus or
    // connections.
    if (!bar->actions().isEmpty())
        return;
    // A key a toolbar button owns already is shown in the menu but left to the button: two
    // owners of one key in one window would leave it to neither.
    const auto buttonKey = [](QAction *action, const TitleBarButton *button) {
        if (button)
            action->setShortcut(button->shortcut());
        action->setShortcutContext(Qt::WidgetShortcut);
    };
    // Makes one named, connected menu entry and returns its action, so that buttonKey can wrap the
    // call. The handlers take no argument, which drops the checked flag that triggered() carries.
    // With this as the context, the connection ends with the Application.
    const auto add = [this](QMenu *menu, const QString &title, const QKeySequence &key,
                            const char *name, auto handler) {
        QAction *action = menu->addAction(title);
        action->setObjectName(QLatin1String(name));
        action->setShortcut(key);
        connect(action, &QAction::triggered, this, handler);
        return action;
    };

    QMenu *file = bar->addMenu(tr("&File"));
    file->setObjectName(QStringLiteral("fileMenu"));
    add(file, tr("&New Item…"), QKeySequence::New, "newItemAction", [this] { newItemCommand(); });
    file->addSeparator();
    QMenu *data = file->addMenu(tr("&Data"));
    data->setObjectName(QStringLiteral("dataMenu"));
    // These are the backup menu's own actions, not copies, so text, enabled state and handlers are
    // shared by both places. The list is taken once: an action added to the backup menu later does
    // not turn up here.
    data->addActions(m_window->backupMenu()->actions());
    add(file, tr("&Reports…"), QKeySequence::Print, "reportsAction",
        [this] { showScreenByNumber(12); });
    file->addSeparator();
    // The key is left empty here, and buttonKey fills it in from the button if there is one.
    buttonKey(add(file, tr("&Lock"), {}, "lockAction", [this] { lockButtonHandler(); }),
              m_lockButton);
    file->addSeparator();
    add(file, tr("&Quit"), QKeySequence::Quit, "quitAction", [this] { m_window->close(); });

    QMenu *edit = bar->addMenu(tr("&Edit"));
    edit->setObjectName(QStringLiteral("editMenu"));
    new EditCommands(edit, this);
    edit->addSeparator();
    add(edit, tr("&Find Items"), QKeySequence::Find, "findAction", [this] { findCommand(); });
    edit->addSeparator();
    buttonKey(add(edit, tr("&Settings…"), {}, "settingsAction", [this] { showPreferences(); }),
              m_settingsButton);

    QMenu *view = bar->addMenu(tr("&View"));
    view->setObjectName(QStringLiteral("viewMenu"));
    for (int number = 1; number <= MainWindow::SidebarButtonCount; ++number) {
        // A single ampersand in a menu title marks the access key and is not drawn. Doubling it
        // after translation keeps the one in "Photo & Document Album" visible in whatever language
        // it comes back.
        QAction *action = view->addAction(
            tr(screenTitles[number - 1]).replace(QLatin1Char('&'), QStringLiteral("&&")));
        action->setObjectName(QStringLiteral("screenAction_%1").arg(number));
        action->setShortcut(screenKey(number));
        connect(action, &QAction::triggered, this, [this, number] { showScreenByNumber(number); });
        // The description takes its key from screenKey() too, so it cannot differ from the menu's.
        // A number without a button still gets its menu entry.
        if (TitleBarButton *button = sideBarBtn(number)) {
            button->setAccessibleDescription(
                tr("Shows this screen. Key: %1")
                    .arg(screenKey(number).toString(QKeySequence::NativeText)));
        }
    }
    for (TitleBarButton *button :
         {m_lockButton.data(), m_settingsButton.data(), m_infoABoutButton.data(),
          m_shareButton.data(), m_exportButton.data(), m_helpButton.data()}) {
        if (button && !button->shortcut().isEmpty()) {
            button->setAccessibleDescription(
                tr("Key: %1").arg(button->shortcut().toString(QKeySequence::NativeText)));
        }
    }

    QMenu *help = bar->addMenu(tr("&Help"));
    help->setObjectName(QStringLiteral("helpMenu"));
    add(help, tr("Stowbook &Manual"), QKeySequence::HelpContents, "manualAction",
        [this] { helpButtonHandler(); });
    help->addSeparator();
    add(help, tr("&Report an Issue…"), {}, "reportIssueAction", [this] { reportingAnIssue(); });
    help->addSeparator();
    buttonKey(
        add(help, tr("&About Stowbook"), {}, "aboutAction", [this] { infoABoutButtonHandler(); }),
        m_infoABoutButton);
}

// Goes through the button's own click, so a menu command takes the same path as a press in the
// sidebar. A number without a button does nothing.
void Application::showScreenByNumber(int number)
{
    if (TitleBarButton *button = sideBarBtn(number))
        button->click();
}

void Application::newItemCommand()
{
    // Screen 2 is Inventory Items. The switch comes first, and m_inventoryScreen is looked at only
    // afterwards, so a screen set up during the switch is found as well.
    showScreenByNumber(2);
    if (m_inventoryScreen && m_inventoryScreen->addButtonA())
        m_inventoryScreen->addButtonA()->click();
}

void Application::findCommand()
{
    showScreenByNumber(2);
    if (!m_inventoryScreen)
        return;
    if (QLineEdit *filter = m_inventoryScreen->itemListSearchCtl()) {
        filter->setFocus(Qt::ShortcutFocusReason);
        // With the old search text selected, the next typed character replaces it.
        filter->selectAll();
    }
}
