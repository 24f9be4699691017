/*
 * A tree view that offers each key press to its delegate first and leaves to QTreeView only the
 * keys that were not handled there.
 */
#include "widgets/MQOutlineView.h"

#include "widgets/MQKeyPressTableViewAdditions.h"

#include <QKeyEvent>

using MQKeyPressTableViewAdditions::MQ_performKeyPressFromKeyDown;

MQOutlineView::MQOutlineView(QWidget *parent) : QTreeView(parent)
{
    setUniformRowHeights(true);
    setMouseTracking(true);
}

void MQOutlineView::keyPressEvent(QKeyEvent *event)
{
    if (MQ_performKeyPressFromKeyDown(this, tableDelegate(), event)) {
        event->accept();
        return;
    }
    QTreeView::keyPressEvent(event);
}
