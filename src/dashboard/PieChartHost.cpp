/*
 * Turns mouse events on the pie chart into notifications that carry a type, a position in
 * plot-area coordinates and a button number. Each handler lets the plot widget deal with the event
 * first and then decides whether to report it. Presses, releases and drags of the left button are
 * reported wherever they occur in the widget, plain moves just inside the plot area.
 */
#include "dashboard/PieChartHost.h"

#include "platform/NotificationCenter.h"
#include "platform/NotificationNames.h"

#include <QMouseEvent>

PieChartHost::PieChartHost(QWidget *parent) : PlotWidget(parent)
{
    // Without tracking, Qt delivers move events only while a button is held, and "mouseMoved"
    // would not be sent.
    setMouseTracking(true);
}

void PieChartHost::mouseMoveEvent(QMouseEvent *event)
{
    PlotWidget::mouseMoveEvent(event);
    // Tests the left bit alone, so a move with left and right both held still counts as a drag.
    if (event->buttons() & Qt::LeftButton)
        return sendMouseNotification(event, QStringLiteral("mouseDragged"));
    if (event->buttons() != Qt::NoButton)
        return;
    // Moves are tracked over the plot area only.
    plotAreaPoint(event->position());
    if (graph().space.plotArea().contains(event->position()))
        sendMouseNotification(event, QStringLiteral("mouseMoved"));
}

void PieChartHost::mousePressEvent(QMouseEvent *event)
{
    PlotWidget::mousePressEvent(event);
    if (event->button() == Qt::LeftButton)
        sendMouseNotification(event, QStringLiteral("mouseDown"));
}

void PieChartHost::mouseReleaseEvent(QMouseEvent *event)
{
    PlotWidget::mouseReleaseEvent(event);
    // button() names the button whose release caused the event. buttons() would not do here, since
    // on release it no longer contains that button.
    if (event->button() == Qt::LeftButton)
        sendMouseNotification(event, QStringLiteral("mouseUp"));
}

void PieChartHost::sendMouseNotification(QMouseEvent *event, const QString &type)
{
    const QPointF at = plotAreaPoint(event->position());
    // The primary button is button 0, as the platform numbers buttons.
    NotificationCenter::defaultCenter().post(Notifications::ZedazazMouseHit,
                                             QVariantMap{{QStringLiteral("type"), type},
                                                         {QStringLiteral("x"), at.x()},
                                                         {QStringLiteral("y"), at.y()},
                                                         {QStringLiteral("button"), 0}});
}
