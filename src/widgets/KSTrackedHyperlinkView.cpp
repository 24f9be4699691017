/*
 * Picks the cursor anew at each mouse move, by whether the window is active; mouse tracking makes
 * moves arrive with no button pressed.
 */
#include "widgets/KSTrackedHyperlinkView.h"

#include <QMouseEvent>

KSTrackedHyperlinkView::KSTrackedHyperlinkView(QWidget *parent) : QLabel(parent)
{
    setMouseTracking(true);
}

void KSTrackedHyperlinkView::mouseMoveEvent(QMouseEvent *event)
{
    if (isActiveWindow())
        setCursor(Qt::PointingHandCursor);
    else
        unsetCursor();
    QLabel::mouseMoveEvent(event);
}

void KSTrackedHyperlinkView::leaveEvent(QEvent *event)
{
    unsetCursor();
    QLabel::leaveEvent(event);
}
