#pragma once

#include "media/ImageCanvas.h"

class QColor;

// A canvas whose crop marker is always drawn over the picture and takes every mouse press.
class CropImageCanvas : public ImageCanvas
{
    Q_OBJECT
public:
    explicit CropImageCanvas(QWidget *parent = nullptr);

    SelectionBorder &cropMarker() { return selection(); }
    // The marker's border and surround take `color`.
    void takeColorFrom(const QColor &color);
    // Kept for callers that hand a ratio to every canvas; the marker's own ratio decides.
    void setAspectRatio(const QSizeF &ratio);

protected:
    bool showsSelection() const override { return true; }
};
