/*
 * Turns trackpad input into rotations and back or forward calls. Native rotate and swipe gestures
 * act as soon as they arrive. Raw touches take two steps: their positions are stored when the
 * touch begins and compared with those at its end, and a cancelled touch drops what was stored.
 */
#include "widgets/RotationView.h"

#include "platform/NotificationCenter.h"
#include "platform/NotificationNames.h"

#include "platform/UserDefaults.h"

#include <QNativeGestureEvent>
#include <QTouchEvent>

#include <cmath>

namespace {
const QString naturalScrollingKey = QStringLiteral("com.apple.swipescrolldirection");
constexpr float swipeThreshold = 0.3f;

RotationView::TouchPositions positionsOf(const QTouchEvent &event)
{
    RotationView::TouchPositions positions;
    for (const QEventPoint &point : event.points())
        positions.insert(point.id(), point.normalizedPosition().x());
    return positions;
}
} // namespace

RotationView::RotationView(QWidget *parent) : RotationView(Notifications::PieRotation, parent) {}

RotationView::RotationView(NotificationName rotationNotification, QWidget *parent)
    : ColoredView(parent), m_rotationNotification(rotationNotification)
{
    // Without this attribute Qt sends the widget no touch events, and the swipe detection in
    // event() would have nothing to work on.
    setAttribute(Qt::WA_AcceptTouchEvents);
}

void RotationView::rotate(double rotation)
{
    // The angle is a running sum and is not wrapped at a full turn, while the notification carries
    // just this step: after 10 and then 5 the angle is 15 and the second post says 5.
    m_rotationAngle += rotation;
    NotificationCenter::defaultCenter().post(m_rotationNotification,
                                             std::make_shared<double>(rotation));
}

void RotationView::swipe(double deltaX)
{
    // A swipe without a horizontal part has no direction here and is ignored.
    if (deltaX == 0)
        return;
    if (deltaX > 0)
        goBack();
    else
        goForward();
}

// Adds up the horizontal travel of the touches found in both sets. Two fingers moving from 0.2 and
// 0.4 to 0.4 and 0.6 give 0.4, which passes the threshold of 0.3 and means Forward; with natural
// scrolling it becomes -0.4 and means Back. At 0.1 per finger the sum is 0.2 and nothing happens.
std::optional<RotationView::SwipeHook>
RotationView::twoFingerSwipe(const TouchPositions &begin, const TouchPositions &end, bool natural)
{
    int moved = 0;
    float sum = 0;
    for (auto it = end.cbegin(); it != end.cend(); ++it) {
        const auto start = begin.constFind(it.key());
        if (start == begin.cend())
            continue;
        sum += float(it.value() - start.value());
        ++moved;
    }
    if (moved < 2)
        return std::nullopt;
    if (natural)
        sum = -sum;
    if (std::abs(sum) < swipeThreshold)
        return std::nullopt;
    return sum > 0 ? SwipeHook::Forward : SwipeHook::Back;
}

void RotationView::endTouches(const TouchPositions &end)
{
    if (!m_twoFingersTouches)
        return;
    const TouchPositions begin = *m_twoFingersTouches;
    // Cleared before a hook runs, so goBack() and goForward() find no gesture in progress.
    m_twoFingersTouches.reset();
    const bool natural = UserDefaults::standard().boolForKey(naturalScrollingKey);
    if (const auto hook = twoFingerSwipe(begin, end, natural))
        *hook == SwipeHook::Forward ? goForward() : goBack();
}

bool RotationView::event(QEvent *event)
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
        m_twoFingersTouches = positionsOf(*static_cast<QTouchEvent *>(event));
        // Touch events are noted here and still passed on to the base class, unlike the two native
        // gestures above, which end here.
        break;
    case QEvent::TouchEnd:
        endTouches(positionsOf(*static_cast<QTouchEvent *>(event)));
        break;
    case QEvent::TouchCancel:
        m_twoFingersTouches.reset();
        break;
    default:
        break;
    }
    return ColoredView::event(event);
}
