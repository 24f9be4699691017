/*
 * Accepts native rotate and zoom gestures by returning true without acting on them, and passes
 * other events to ImageCanvas.
 */
#include "media/StillImageCanvas.h"

#include <QNativeGestureEvent>

bool StillImageCanvas::event(QEvent *event)
{
    if (event->type() == QEvent::NativeGesture) {
        const auto type = static_cast<QNativeGestureEvent *>(event)->gestureType();
        if (type == Qt::RotateNativeGesture || type == Qt::ZoomNativeGesture)
            return true;
    }
    return ImageCanvas::event(event);
}
