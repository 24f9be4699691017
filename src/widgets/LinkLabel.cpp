/*
 * Chooses the cursor at each mouse move, which mouse tracking delivers without a pressed button,
 * and resets it when the mouse leaves.
 */
#include "widgets/LinkLabel.h"

#include <QMouseEvent>

LinkLabel::LinkLabel(QWidget *parent) : QLabel(parent)
{
    setMouseTracking(true);
}

void LinkLabel::mouseMoveEvent(QMouseEvent *event)
{
    if (isActiveWindow())
        setCursor(Qt::PointingHandCursor);
    else
        unsetCursor();
    QLabel::mouseMoveEvent(event);
}

void LinkLabel::leaveEvent(QEvent *event)
{
    unsetCursor();
    QLabel::leaveEvent(event);
}
