#pragma once

#include "media/ImageCanvas.h"

// A canvas that trackpad rotate and pinch gestures leave alone.
class StillImageCanvas : public ImageCanvas
{
    Q_OBJECT
public:
    using ImageCanvas::ImageCanvas;

protected:
    bool event(QEvent *event) override;
};
