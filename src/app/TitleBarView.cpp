/*
 * Paints a fixed-height strip, a vertical gradient with a line along the bottom, and hosts child
 * views at given frames. addSubview notes how far a flexible button sits from the right edge, and
 * resizeEvent moves it to keep that distance.
 */
#include "app/TitleBarView.h"

#include "widgets/TitleBarButton.h"
#include "widgets/ColorCatalog.h"

#include <QLinearGradient>
#include <QPainter>

TitleBarView::TitleBarView(QWidget *parent) : QWidget(parent)
{
    setFixedHeight(Height);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void TitleBarView::addSubview(QWidget *view, const QRect &frame)
{
    view->setParent(this);
    view->setGeometry(frame);
    view->show();
    // The margin flag is read only here, so set it before adding the button. A button at x 560 in
    // a strip 600 wide stores 40, and at width 800 moves to 760.
    const auto *button = qobject_cast<TitleBarButton *>(view);
    if (button && button->hasFlexibleLeftMargin())
        m_rightAnchored.append({view, width() - frame.x()});
}

void TitleBarView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    for (const RightAnchored &anchored : std::as_const(m_rightAnchored)) {
        if (anchored.view)
            anchored.view->move(width() - anchored.distanceFromRight, anchored.view->y());
    }
}

void TitleBarView::paintEvent(QPaintEvent *)
{
    const ColorCatalog &colors = ColorCatalog::shared();
    QPainter painter(this);
    QLinearGradient gradient(0, 0, 0, height());
    gradient.setColorAt(0, colors.color(QStringLiteral("TitleBarBG1")));
    gradient.setColorAt(1, colors.color(QStringLiteral("TitleBarBG2")));
    painter.fillRect(rect(), gradient);
    painter.fillRect(QRect(0, height() - 1, width(), 1),
                     colors.color(QStringLiteral("TitleBarLine")));
}
