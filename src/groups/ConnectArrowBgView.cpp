/*
 * Paints the arrow that links the selected master row to the items table. The selection and the
 * position are read afresh at each paint, ConnectArrowGeometry turns them into three bottom-up
 * segments, and these are flipped to the widget's top-down coordinates and joined into one filled
 * shape.
 */
#include "groups/ConnectArrowBgView.h"

#include "groups/ConnectArrowGeometry.h"
#include "widgets/ColorCatalog.h"
#include "widgets/ColorUtils.h"
#include "widgets/PathUtils.h"

#include <QPainter>

ConnectArrowBgView::ConnectArrowBgView(double rowDrop, double targetDrop, bool draws,
                                       QWidget *parent)
    : QWidget(parent), m_rowDrop(rowDrop), m_targetDrop(targetDrop), m_draws(draws)
{
}

QColor ConnectArrowBgView::arrowColor()
{
    const QColor named = ColorCatalog::shared().color(QStringLiteral("OrangeConnectArrow"));
    return named.isValid() ? named : ColorUtils::colorFromHex(QStringLiteral("0xECB05860"));
}

void ConnectArrowBgView::paintEvent(QPaintEvent *event)
{
    QWidget::paintEvent(event);
    if (!m_draws || !m_recordSelected)
        return;
    // The same height serves compute() and topDown(); with two different heights the flipped arrow
    // would miss its row.
    const double height = this->height();
    const ConnectArrowGeometry geometry =
        ConnectArrowGeometry::compute(height, m_recordPosition, m_rowDrop, m_targetDrop);
    QPainterPath arrow;
    for (const ConnectArrowGeometry::Segment &segment : geometry.segments) {
        arrow.addPath(PathUtils::bezierPathWithArrowFromPoint(
            ConnectArrowGeometry::topDown(segment.from, height),
            ConnectArrowGeometry::topDown(segment.to, height), segment.tailWidth, segment.headWidth,
            segment.headLength));
    }
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Without a pen the shape gets no outline, which would widen the bars and show through the
    // translucent fill.
    painter.setPen(Qt::NoPen);
    painter.setBrush(arrowColor());
    // The bars overlap: their union is filled once, so that the translucent colour stays even.
    painter.drawPath(arrow.simplified());
}
