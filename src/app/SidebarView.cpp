/*
 * Paints the strip and lets the up and down arrows walk through its buttons. Children are watched
 * from the moment they are added: childEvent() installs the filter, eventFilter() picks out the
 * plain arrow keys and moveFocus() finds the next button.
 */
#include "app/SidebarView.h"

#include "widgets/ColorCatalog.h"

#include <QAbstractButton>
#include <QChildEvent>
#include <QKeyEvent>
#include <QPainter>

SidebarView::SidebarView(QWidget *parent) : QWidget(parent)
{
    setFixedWidth(Width);
    // This promises Qt that paintEvent() covers the whole widget, so its first fill must keep
    // spanning the full rect().
    setAttribute(Qt::WA_OpaquePaintEvent);
    // The group of screen buttons, of which the shown screen's is the chosen one.
    setAccessibleName(tr("Screens"));
}

void SidebarView::paintEvent(QPaintEvent *)
{
    const ColorCatalog &colors = ColorCatalog::shared();
    QPainter painter(this);
    painter.fillRect(rect(), colors.color(QStringLiteral("SidebarBG")));
    painter.fillRect(QRect(width() - 1, 0, 1, height()),
                     colors.color(QStringLiteral("SidebarLine")));
}

// A child may still be under construction when this arrives, so it is asked just whether it is a
// widget; moveFocus() checks for a button later.
void SidebarView::childEvent(QChildEvent *event)
{
    // The buttons' own arrow keys would wander along the whole window's tab order.
    if (event->added() && event->child()->isWidgetType())
        event->child()->installEventFilter(this);
    QWidget::childEvent(event);
}

bool SidebarView::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return QWidget::eventFilter(watched, event);
    const auto *key = static_cast<QKeyEvent *>(event);
    const int step = key->key() == Qt::Key_Down ? 1 : key->key() == Qt::Key_Up ? -1 : 0;
    if (step == 0 || key->modifiers() != Qt::NoModifier)
        return QWidget::eventFilter(watched, event);
    moveFocus(qobject_cast<QWidget *>(watched), step);
    // The key is consumed even when the focus cannot move, so Up on the first button does nothing.
    return true;
}

// Follows the order of the child list, without wrapping. From button 1 with step 1, a disabled
// button 2 is skipped and 3 gets the focus.
void SidebarView::moveFocus(QWidget *from, int step)
{
    const QList<QAbstractButton *> buttons =
        findChildren<QAbstractButton *>(Qt::FindDirectChildrenOnly);
    const int current = buttons.indexOf(qobject_cast<QAbstractButton *>(from));
    if (current < 0)
        return;
    for (int index = current + step; index >= 0 && index < buttons.size(); index += step) {
        QAbstractButton *button = buttons.at(index);
        if (button->isVisible() && button->isEnabled() && (button->focusPolicy() & Qt::TabFocus)) {
            button->setFocus(step > 0 ? Qt::TabFocusReason : Qt::BacktabFocusReason);
            return;
        }
    }
}
