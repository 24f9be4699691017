/*
 * Adds notifications to RotationView: one at the first painting and one at each resize, each
 * posted after the base class has handled the event.
 */
#include "dashboard/BigPieChartView.h"

#include "platform/NotificationCenter.h"
#include "platform/NotificationNames.h"

BigPieChartView::BigPieChartView(QWidget *parent) : RotationView(parent) {}

void BigPieChartView::paintEvent(QPaintEvent *event)
{
    RotationView::paintEvent(event);
    if (!m_initialDraw)
        return;
    // Cleared before posting, so a repaint during the notification does not post again.
    m_initialDraw = false;
    NotificationCenter::defaultCenter().post(Notifications::BigPieChartViewResized);
}

void BigPieChartView::resizeEvent(QResizeEvent *event)
{
    RotationView::resizeEvent(event);
    // Children placed by a layout have their new size by now.
    NotificationCenter::defaultCenter().post(Notifications::BigPieChartViewResized);
}
