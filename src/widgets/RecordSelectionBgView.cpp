/*
 * Paints a plain background and, for a selected record, a connector made of three pieces: a stub
 * at the record's row, a vertical bar and an arrow at a fixed height. Both setters only store
 * their value and schedule a repaint, which works out the whole layout again.
 */
#include "widgets/RecordSelectionBgView.h"

#include "widgets/ColorUtils.h"
#include "widgets/PathUtils.h"

#include <QPainter>

RecordSelectionBgView::RecordSelectionBgView(QWidget *parent) : QWidget(parent) {}

void RecordSelectionBgView::setRecordSelected(bool selected)
{
    m_recordSelected = selected;
    update();
}

void RecordSelectionBgView::setRecordPosition(float position)
{
    m_recordPosition = position;
    update();
}

void RecordSelectionBgView::paintEvent(QPaintEvent *event)
{
    Q_UNUSED(event)
    QPainter painter(this);
    painter.fillRect(rect(), ColorUtils::colorFromHex(QStringLiteral("#FEFEFEff")));
    if (!m_recordSelected)
        return;

    // The connector is laid out from the bottom edge up, over the whole height of the view
    // (a partial repaint must not move it).
    const qreal h = height();
    // These count from the bottom. With a height of 600 and a position of 100, arrowY is 520 and
    // rowY 405, which the flip below turns into 80 and 195 from the top.
    const qreal arrowY = h - 80.0;
    const qreal rowY = int(h - 95.0 - m_recordPosition);
    constexpr qreal tail = 9.0;
    constexpr qreal barX = 470.5;
    const bool downwards = rowY > arrowY;
    // The bar runs 4.5, half its thickness, past both centre lines to fill the corners.
    const QPointF barFrom(barX, downwards ? rowY + 4.5 : rowY - 4.5);
    const QPointF barTo(barX, downwards ? arrowY - 4.5 : arrowY + 4.5);
    using PathUtils::bezierPathWithArrowFromPoint;
    QPainterPath shapes;
    // The default odd-even rule would leave holes where pieces overlap.
    shapes.setFillRule(Qt::WindingFill);
    shapes.addPath(bezierPathWithArrowFromPoint({405.0, rowY}, {466.0, rowY}, tail, 0.0, 0.0));
    shapes.addPath(bezierPathWithArrowFromPoint(barFrom, barTo, tail, 0.0, 0.0));
    shapes.addPath(
        bezierPathWithArrowFromPoint({475.0, arrowY}, {545.0, arrowY}, tail, 20.0, 20.0));
    painter.save();
    painter.translate(0.0, h);
    painter.scale(1.0, -1.0);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(ColorUtils::colorFromHex(QStringLiteral("0xECB05860")));
    painter.drawPath(shapes);
    painter.restore();
}
