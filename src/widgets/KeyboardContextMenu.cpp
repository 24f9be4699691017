#include "widgets/KeyboardContextMenu.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QContextMenuEvent>
#include <QKeyEvent>

KeyboardContextMenu::KeyboardContextMenu(QObject *parent) : QObject(parent)
{
    qApp->installEventFilter(this);
}

KeyboardContextMenu::~KeyboardContextMenu()
{
    if (qApp)
        qApp->removeEventFilter(this);
}

void KeyboardContextMenu::open(QWidget *focused)
{
    if (!focused)
        return;
    QWidget *receiver = focused;
    QPoint pos = focused->rect().center();
    // Lists and tables take their menus in the viewport, for the row at the point.
    if (auto *view = qobject_cast<QAbstractItemView *>(focused)) {
        receiver = view->viewport();
        const QRect row = view->visualRect(view->currentIndex());
        pos = row.isValid() ? row.center() : QPoint(8, 8);
    }
    QContextMenuEvent event(QContextMenuEvent::Keyboard, pos, receiver->mapToGlobal(pos),
                            QGuiApplication::keyboardModifiers());
    m_sending = true;
    QApplication::sendEvent(receiver, &event);
    m_sending = false;
}

bool KeyboardContextMenu::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::ContextMenu) {
        const auto *menu = static_cast<QContextMenuEvent *>(event);
        // The system's own, at the pointer: the one sent for the key press stands instead.
        return !m_sending && menu->reason() == QContextMenuEvent::Keyboard;
    }
    if (event->type() != QEvent::KeyPress || !watched->isWidgetType())
        return false;
    const auto *key = static_cast<QKeyEvent *>(event);
    const bool menuKey = key->key() == Qt::Key_Menu && key->modifiers() == Qt::NoModifier;
    const bool shiftF10 = key->key() == Qt::Key_F10 && key->modifiers() == Qt::ShiftModifier;
    if (!menuKey && !shiftF10)
        return false;
    QWidget *focused = QApplication::focusWidget();
    // The key press reaches the filter once for each widget it passes through.
    if (watched != focused)
        return false;
    open(focused);
    return true;
}
