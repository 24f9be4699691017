/*
 * Gives an image canvas a crop selection of 200 × 200 at (10, 10) and recolours its crop marker on
 * request.
 */
#include "media/KSEditorImageView.h"

#include <QColor>

KSEditorImageView::KSEditorImageView(QWidget *parent) : ImageCanvas(parent)
{
    cropMarker().setSelectedRect(QRectF(10, 10, 200, 200));
}

void KSEditorImageView::takeColorFrom(const QColor &color)
{
    cropMarker().setColors(color);
    update();
}

void KSEditorImageView::setAspectRatio(const QSizeF &ratio)
{
    Q_UNUSED(ratio)
}
