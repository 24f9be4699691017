/*
 * Fills the background with the palette's window colour and posts its notification only after the
 * base class has handled the paint or resize.
 */
#include "reports/ReportsView.h"

#include "platform/NotificationCenter.h"
#include "platform/NotificationNames.h"

ReportsView::ReportsView(QWidget *parent) : RotationView(parent)
{
    setBackgroundColor(palette().color(QPalette::Window));
}

void ReportsView::paintEvent(QPaintEvent *event)
{
    RotationView::paintEvent(event);
    if (m_initialDraw) {
        // Cleared before posting, so a repaint caused by an observer does not post again.
        m_initialDraw = false;
        NotificationCenter::defaultCenter().post(Notifications::ReportsViewResized);
    }
}

void ReportsView::resizeEvent(QResizeEvent *event)
{
    RotationView::resizeEvent(event);
    NotificationCenter::defaultCenter().post(Notifications::ReportsViewResized);
}
