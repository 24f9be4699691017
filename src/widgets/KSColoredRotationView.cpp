/*
 * Turns trackpad gestures into view actions: event() hands a native rotation to rotate(), which
 * updates the stored angle and posts the change, and a native swipe to swipe(), which calls the
 * goBack() or goForward() hook. Both gestures end there, while the touch events still go on to the
 * base class.
 */
#include "widgets/KSColoredRotationView.h"

#include "platform/NotificationCenter.h"
#include "platform/NotificationNames.h"

#include <QNativeGestureEvent>

KSColoredRotationView::KSColoredRotationView(QWidget *parent) : KSColoredView(parent)
{
    setAttribute(Qt::WA_AcceptTouchEvents);
}

void KSColoredRotationView::rotate(double rotation)
{
    m_rotationAngle += rotation;
    // The post carries this gesture's increment, not the sum: with the angle at 30, rotate(5)
    // stores 35 and posts 5.
    NotificationCenter::defaultCenter().post(Notifications::PieRotation,
                                             std::make_shared<double>(rotation));
}

void KSColoredRotationView::swipe(double deltaX)
{
    if (deltaX > 0)
        goBack();
    else if (deltaX < 0)
        goForward();
}

bool KSColoredRotationView::event(QEvent *event)
{
    switch (event->type()) {
    case QEvent::NativeGesture: {
        const auto *gesture = static_cast<QNativeGestureEvent *>(event);
        if (gesture->gestureType() == Qt::RotateNativeGesture) {
            rotate(gesture->value());
            return true;
        }
        if (gesture->gestureType() == Qt::SwipeNativeGesture) {
            swipe(gesture->delta().x());
            return true;
        }
        break;
    }
    case QEvent::TouchBegin:
        m_touching = true;
        break;
    case QEvent::TouchEnd:
    case QEvent::TouchCancel:
        m_touching = false;
        break;
    default:
        break;
    }
    return KSColoredView::event(event);
}
