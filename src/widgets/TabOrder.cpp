#include "widgets/TabOrder.h"

#include <QAbstractItemView>
#include <QList>
#include <QWidget>

void TabOrder::placeAfter(QWidget *anchor, QWidget *container)
{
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

QWidget *TabOrder::home(QWidget *container)
{
    if (!container || !container->isVisible())
        return nullptr;
    QWidget *firstControl = nullptr;
    for (QWidget *w = container->nextInFocusChain(); w && w != container;
         w = w->nextInFocusChain()) {
        if (!container->isAncestorOf(w) || !(w->focusPolicy() & Qt::TabFocus) || w->focusProxy() ||
            !w->isVisible() || !w->isEnabled())
            continue;
        if (qobject_cast<QAbstractItemView *>(w))
            return w;
        if (!firstControl)
            firstControl = w;
    }
    return firstControl;
}
