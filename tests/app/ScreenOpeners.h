#pragma once

// What a person opens from the window: every screen of the sidebar and each tab on it, the
// command buttons there that open a popover to add or pick something, the entries of the
// context menus of its lists, and the application's commands that open a popover or panel.
// Found on the running window, so that a new screen, tab, button or entry joins by itself.
#include "app/Application.h"
#include "app/MainWindow.h"
#include "widgets/TitleBarButton.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QPointer>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include <functional>

namespace ScreenOpeners {

// Every list of the area starts on its first row, which enables its edit commands.
inline void selectFirstRows(QWidget *area)
{
    for (QAbstractItemView *list : area->findChildren<QAbstractItemView *>()) {
        if (list->isVisible() && list->model() && list->model()->rowCount() > 0)
            list->setCurrentIndex(list->model()->index(0, 0));
    }
    QApplication::processEvents();
}

// The area's own command buttons that open a popover to add or pick something.
inline QList<QAbstractButton *> buttons(QWidget *area)
{
    QList<QAbstractButton *> found;
    QList<QAbstractButton *> deleting;
    for (QAbstractButton *button : area->findChildren<QAbstractButton *>()) {
        const QString name = button->objectName();
        // The camera needs a device. A button that toggles (a sort order, the collapsed
        // list) opens nothing, and its state would outlast the test.
        if (!button->isVisible() || !button->isEnabled() || button->isCheckable() ||
            name.contains(QLatin1String("Camera"), Qt::CaseInsensitive) ||
            name.contains(QLatin1String("lapse"), Qt::CaseInsensitive))
            continue;
        if (!qobject_cast<TitleBarButton *>(button) && !name.endsWith(QLatin1String("Btn")) &&
            !name.endsWith(QLatin1String("Button")))
            continue;
        // Deleting asks first, and the question is closed unanswered; asked last all the
        // same, so that nothing else finds its record gone.
        if (name.contains(QLatin1String("delete"), Qt::CaseInsensitive))
            deleting.append(button);
        else
            found.append(button);
    }
    return found + deleting;
}

// A place the sidebar leads to: a screen, or one tab of a tab view on it.
struct Area
{
    int screen = 1;
    // The tab view's place among the screen's, and the tab's; -1 for the screen itself.
    int tabView = -1;
    int tab = -1;
    QString place;
};

// Shows the area as a person reaches it, and answers it.
inline QWidget *show(Application &app, const Area &area)
{
    app.showScreenByNumber(area.screen);
    QWidget *screen = app.currentView();
    if (area.tabView < 0)
        return screen;
    QTabWidget *tabs = screen->findChildren<QTabWidget *>().value(area.tabView);
    if (!tabs || area.tab >= tabs->count())
        return nullptr;
    tabs->setCurrentIndex(area.tab);
    QApplication::processEvents();
    return tabs->widget(area.tab);
}

// The screen `number` and then each tab of each of its tab views that is shown.
inline QList<Area> areas(Application &app, int number)
{
    app.showScreenByNumber(number);
    QWidget *screen = app.currentView();
    const QString place = QLatin1String(screen->metaObject()->className());
    QList<Area> found{{number, -1, -1, place}};
    const QList<QTabWidget *> views = screen->findChildren<QTabWidget *>();
    for (int view = 0; view < views.size(); ++view) {
        QTabWidget *tabs = views.at(view);
        for (int index = 0; index < tabs->count() && tabs->isVisible(); ++index) {
            found.append({number, view, index, place + QLatin1String(" tab ") + QString::number(index)});
            tabs->setCurrentIndex(index);
        }
    }
    return found;
}

// While it lives, each menu or modal dialog that opens (and would hold a click until
// answered) is handed to `handle`, which closes it; it is closed unanswered without one.
class ModalWatch
{
public:
    explicit ModalWatch(std::function<void(QWidget *)> handle = {}) : m_handle(std::move(handle))
    {
        m_timer.setInterval(20);
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            QWidget *blocking = QApplication::activePopupWidget();
            if (!blocking)
                blocking = QApplication::activeModalWidget();
            if (!blocking)
                return;
            if (m_handle)
                m_handle(blocking);
            else
                blocking->close();
        });
        m_timer.start();
    }

private:
    std::function<void(QWidget *)> m_handle;
    QTimer m_timer;
};

// Where a person right-clicks for an area's context menus: on the first row of each list
// that has one, and on any other control that offers one.
struct MenuSpot
{
    QPointer<QWidget> target;
    QPoint at;
};

inline QList<MenuSpot> menuSpots(QWidget *area)
{
    QList<MenuSpot> spots;
    QList<QWidget *> widgets = area->findChildren<QWidget *>();
    widgets.prepend(area);
    for (QWidget *widget : std::as_const(widgets)) {
        if (!widget->isVisible() || widget->contextMenuPolicy() == Qt::NoContextMenu ||
            widget->contextMenuPolicy() == Qt::PreventContextMenu)
            continue;
        if (auto *list = qobject_cast<QAbstractItemView *>(widget)) {
            if (!list->model() || list->model()->rowCount(list->rootIndex()) == 0)
                continue;
            const QRect row = list->visualRect(list->model()->index(0, 0, list->rootIndex()));
            if (row.isValid())
                spots.append({list->viewport(), row.center()});
        } else if ((widget->contextMenuPolicy() == Qt::CustomContextMenu ||
                    (widget->contextMenuPolicy() == Qt::ActionsContextMenu &&
                     !widget->actions().isEmpty())) &&
                   !qobject_cast<QAbstractItemView *>(widget->parentWidget())) {
            spots.append({widget, widget->rect().center()});
        }
    }
    return spots;
}

// The entries a person can choose in `menu`.
inline QList<QAction *> choosable(QMenu *menu)
{
    QList<QAction *> entries;
    for (QAction *action : menu->actions()) {
        if (!action->isSeparator() && !action->menu() && action->isVisible() && action->isEnabled())
            entries.append(action);
    }
    return entries;
}

// Right-clicks at `spot` and chooses the entry `entry` of the menu that opens (-1: none), by
// the keyboard, so that a menu held open until chosen answers as it would a person. Answers
// the entries it offered, by their texts.
inline QStringList openMenu(const MenuSpot &spot, int entry)
{
    QStringList texts;
    if (!spot.target || !spot.target->isVisible())
        return texts;
    bool chosen = false;
    ModalWatch watch([&](QWidget *blocking) {
        auto *menu = qobject_cast<QMenu *>(blocking);
        if (!menu || chosen) {
            blocking->close();
            return;
        }
        chosen = true;
        const QList<QAction *> entries = choosable(menu);
        for (QAction *action : entries)
            texts.append(action->text());
        if (entry < 0 || entry >= entries.size()) {
            menu->close();
            return;
        }
        menu->setActiveAction(entries.at(entry));
        QCoreApplication::postEvent(menu,
                                    new QKeyEvent(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier));
    });
    QContextMenuEvent event(QContextMenuEvent::Mouse, spot.at, spot.target->mapToGlobal(spot.at));
    QApplication::sendEvent(spot.target, &event);
    EXPECT_TRUE(QTest::qWaitFor([] { return !QApplication::activePopupWidget(); }, 1000));
    QApplication::processEvents();
    return texts;
}

// The application's commands that open a popover or panel of their own.
using Command = void (Application::*)(QObject *);
struct NamedCommand
{
    const char *name;
    Command command;
};
inline const std::vector<NamedCommand> &commands()
{
    static const std::vector<NamedCommand> all{
        {"about", &Application::infoABoutButtonHandler},
        {"share", &Application::shareButtonHandler},
        {"manual", &Application::helpButtonHandler},
        {"settings", &Application::showPreferences},
        {"exchange rates", &Application::showExchangeRates},
        {"log", &Application::displayBackupLog},
        {"restore", &Application::restoreClick},
        {"merge", &Application::importClick},
        {"delete all", &Application::deleteAllDataClick},
        {"csv import", &Application::importFromCSV},
        {"photo import", &Application::bulkImageImport},
        {"backup", &Application::backupClick},
        {"json export", &Application::exportToJSON},
        {"csv export", &Application::exportToCSV},
    };
    return all;
}

} // namespace ScreenOpeners
