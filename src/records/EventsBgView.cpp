/*
 * Paints just the exposed rectangle, in one flat colour that other code can ask for as well.
 */
#include "records/EventsBgView.h"

#include "widgets/ColorUtils.h"

#include <QPaintEvent>
#include <QPainter>

QColor EventsBgView::groundColor()
{
    return ColorUtils::colorFromHex(QStringLiteral("f0f0f0ff"));
}

void EventsBgView::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    painter.fillRect(event->rect(), groundColor());
}
