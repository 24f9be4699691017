/*
 * Reads and rearranges Qt's focus chain, which is a ring: each walk begins at a widget's successor
 * and ends on coming back to that widget. controls() and restore() belong together, the first
 * recording an order that the second later re-applies.
 */
#include "widgets/TabOrder.h"

#include <QAbstractItemView>
#include <QList>
#include <QWidget>

void TabOrder::placeAfter(QWidget *anchor, QWidget *container)
{
    // Collected before anything is moved, because setTabOrder() relinks the very chain this loop
    // walks.
    QList<QWidget *> inside;
    for (QWidget *w = container->nextInFocusChain(); w != container; w = w->nextInFocusChain()) {
        if (container->isAncestorOf(w) && w->focusPolicy() != Qt::NoFocus && !inside.contains(w))
            inside.append(w);
    }
    QWidget *previous = anchor;
    for (QWidget *w : std::as_const(inside)) {
        QWidget::setTabOrder(previous, w);
        previous = w;
    }
}

namespace {

QWidget *nextControl(QWidget *widget)
{
    for (QWidget *w = widget->nextInFocusChain(); w != widget; w = w->nextInFocusChain()) {
        if (w->focusPolicy() != Qt::NoFocus)
            return w;
    }
    return nullptr;
}

} // namespace

QList<QPointer<QWidget>> TabOrder::controls(QWidget *window)
{
    // The guarded pointers turn null when a control is deleted before restore() runs.
    QList<QPointer<QWidget>> order;
    for (QWidget *w = window->nextInFocusChain(); w != window; w = w->nextInFocusChain()) {
        if (w->focusPolicy() != Qt::NoFocus)
            order.append(w);
    }
    return order;
}

void TabOrder::restore(const QList<QPointer<QWidget>> &order)
{
    QWidget *previous = nullptr;
    for (const QPointer<QWidget> &entry : order) {
        QWidget *w = entry.data();
        // A skipped entry leaves `previous` as it was, so its neighbours are joined: with B
        // deleted from A, B, C, the control C is put after A.
        if (!w || w->focusPolicy() == Qt::NoFocus)
            continue;
        // A control is never placed after one inside itself, nor one inside it after it:
        // Qt's chain would close on itself and Tab would go round for ever.
        if (previous && previous->window() == w->window() && nextControl(previous) != w &&
            !w->isAncestorOf(previous) && !previous->isAncestorOf(w))
            QWidget::setTabOrder(previous, w);
        previous = w;
    }
}

QWidget *TabOrder::home(QWidget *container)
{
    if (!container || !container->isVisible())
        return nullptr;
    QWidget *firstControl = nullptr;
    for (QWidget *w = container->nextInFocusChain(); w && w != container;
         w = w->nextInFocusChain()) {
        // A widget with a focus proxy hands the focus on to another one, so it is no starting
        // point itself.
        if (!container->isAncestorOf(w) || !(w->focusPolicy() & Qt::TabFocus) || w->focusProxy() ||
            !w->isVisible() || !w->isEnabled())
            continue;
        // A list wins even over controls that come before it in the chain; the first of those is
        // kept for when there is no list.
        if (qobject_cast<QAbstractItemView *>(w))
            return w;
        if (!firstControl)
            firstControl = w;
    }
    return firstControl;
}
