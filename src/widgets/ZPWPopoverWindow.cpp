/*
 * Fills a child widget of the host window with one content view and accepts the mouse and wheel
 * events that reach it, so they do not travel on to the host.
 */
#include "widgets/ZPWPopoverWindow.h"

#include <QMouseEvent>
#include <QWheelEvent>

ZPWPopoverWindow::ZPWPopoverWindow(QWidget *hostWindow) : QWidget(hostWindow)
{
    setAttribute(Qt::WA_NoSystemBackground);
    setAutoFillBackground(false);
    hide();
}

ZPWPopoverWindow::~ZPWPopoverWindow()
{
    emit destroying();
}

void ZPWPopoverWindow::setContentView(QWidget *view)
{
    m_contentView = view;
    if (view) {
        view->setParent(this);
        view->setGeometry(rect());
        // setParent() hides the widget it moves, so the view has to be shown again.
        view->show();
    }
}

void ZPWPopoverWindow::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (m_contentView)
        m_contentView->setGeometry(rect());
}

void ZPWPopoverWindow::mousePressEvent(QMouseEvent *event)
{
    event->accept();
}

void ZPWPopoverWindow::mouseReleaseEvent(QMouseEvent *event)
{
    event->accept();
}

void ZPWPopoverWindow::mouseDoubleClickEvent(QMouseEvent *event)
{
    event->accept();
}

void ZPWPopoverWindow::wheelEvent(QWheelEvent *event)
{
    event->accept();
}
