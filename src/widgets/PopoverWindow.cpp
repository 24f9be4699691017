#include "widgets/PopoverWindow.h"

#include <QApplication>
#include <QMouseEvent>
#include <QWheelEvent>

PopoverWindow::PopoverWindow(QWidget *hostWindow) : QWidget(hostWindow)
{
    setAttribute(Qt::WA_NoSystemBackground);
    setAutoFillBackground(false);
    hide();
}

PopoverWindow::~PopoverWindow()
{
    emit destroying();
}

void PopoverWindow::setContentView(QWidget *view)
{
    m_contentView = view;
    if (view) {
        view->setParent(this);
        view->setGeometry(rect());
        view->show();
    }
}

void PopoverWindow::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (m_contentView)
        m_contentView->setGeometry(rect());
}

void PopoverWindow::mousePressEvent(QMouseEvent *event)
{
    event->accept();
}

void PopoverWindow::mouseReleaseEvent(QMouseEvent *event)
{
    event->accept();
}

void PopoverWindow::mouseDoubleClickEvent(QMouseEvent *event)
{
    event->accept();
}

void PopoverWindow::wheelEvent(QWheelEvent *event)
{
    event->accept();
}

void PopoverWindow::setVisible(bool visible)
{
    QWidget *focus = QApplication::focusWidget();
    const bool focusInside = focus && isAncestorOf(focus);
    if (visible && !isVisible() && focus && !focusInside)
        m_opener = focus;
    const bool hadFocus = !visible && isVisible() && focusInside;
    QWidget::setVisible(visible);
    if (hadFocus && m_opener && m_opener->isVisible() && m_opener->isEnabled())
        m_opener->setFocus(Qt::PopupFocusReason);
}

bool PopoverWindow::focusNextPrevChild(bool next)
{
    // Hidden with the focus inside and no opener to give it to, it lets the focus go on into
    // the window: kept inside, it would sit on controls no one sees, and Tab would stay there.
    if (!isVisible())
        return QWidget::focusNextPrevChild(next);
    QWidget *start = QApplication::focusWidget();
    if (!start || !isAncestorOf(start))
        start = this;
    QWidget *w = start;
    do {
        w = next ? w->nextInFocusChain() : w->previousInFocusChain();
        // A widget that hands its focus on (a spin box to its text) is reached through that.
        if (isAncestorOf(w) && (w->focusPolicy() & Qt::TabFocus) && !w->focusProxy() &&
            w->isEnabled() && w->isVisible()) {
            w->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
            return true;
        }
    } while (w && w != start);
    // Nothing else to go to: the focus stays where it is, inside.
    return true;
}
