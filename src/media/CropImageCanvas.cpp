/*
 * Starts the crop marker as a 200 by 200 square at (10, 10) and repaints when its colour changes.
 */
#include "media/CropImageCanvas.h"

#include <QColor>

CropImageCanvas::CropImageCanvas(QWidget *parent) : ImageCanvas(parent)
{
    cropMarker().setSelectedRect(QRectF(10, 10, 200, 200));
}

void CropImageCanvas::takeColorFrom(const QColor &color)
{
    cropMarker().setColors(color);
    update();
}

void CropImageCanvas::setAspectRatio(const QSizeF &ratio)
{
    Q_UNUSED(ratio)
}
