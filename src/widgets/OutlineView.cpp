/*
 * A tree view whose listener is offered each key press first; a key not handled there goes on to
 * QTreeView's own handling.
 */
#include "widgets/OutlineView.h"

#include "widgets/TableViewKeyPress.h"

#include <QKeyEvent>

using TableViewKeyPress::performKeyPressFromKeyDown;

OutlineView::OutlineView(QWidget *parent) : QTreeView(parent)
{
    setUniformRowHeights(true);
    setMouseTracking(true);
}

void OutlineView::keyPressEvent(QKeyEvent *event)
{
    if (performKeyPressFromKeyDown(this, tableListener(), event)) {
        event->accept();
        return;
    }
    QTreeView::keyPressEvent(event);
}
