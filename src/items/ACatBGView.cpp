/*
 * Fills just the area due for repainting with one fixed colour, so the palette's background plays
 * no part.
 */
#include "items/ACatBGView.h"

#include "widgets/ColorUtils.h"

#include <QPaintEvent>
#include <QPainter>

ACatBGView::ACatBGView(QWidget *parent) : QWidget(parent)
{
    setAutoFillBackground(false);
}

void ACatBGView::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    painter.fillRect(event->rect(), ColorUtils::colorFromHex(QStringLiteral("#FEFEFEff")));
}
