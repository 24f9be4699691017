#include "widgets/TabOrder.h"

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
