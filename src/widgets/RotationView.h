#pragma once

#include "platform/NotificationName.h"
#include "widgets/ColoredView.h"

#include <QHash>

#include <optional>

// A coloured view that takes trackpad gestures: a rotation adds to its angle and posts the
// view's rotation notification ("PieRotation" unless the owner names another) with the
// rotation; a horizontal swipe, of the trackpad or of two fingers on it, goes back or forward.
class RotationView : public ColoredView
{
    Q_OBJECT
public:
    explicit RotationView(QWidget *parent = nullptr);
    explicit RotationView(NotificationName rotationNotification, QWidget *parent = nullptr);

    // Normalised x positions of the touches of one gesture, by touch.
    using TouchPositions = QHash<int, double>;
    // The hook a two-finger swipe calls: none for fewer than two fingers or a swipe of less
    // than 0.3 of the trackpad's width together; natural scrolling turns the direction.
    enum class SwipeHook { Back, Forward };
    static std::optional<SwipeHook> twoFingerSwipe(const TouchPositions &begin,
                                                   const TouchPositions &end, bool natural);

    double rotationAngle() const { return m_rotationAngle; }
    void setRotationAngle(double angle) { m_rotationAngle = angle; }

    void rotate(double rotation);
    // A horizontal swipe: positive deltas go back, negative ones forward.
    void swipe(double deltaX);
    virtual void goBack() {}
    virtual void goForward() {}

protected:
    bool event(QEvent *event) override;

private:
    void endTouches(const TouchPositions &end);

    NotificationName m_rotationNotification;
    double m_rotationAngle = 0;
    // Present only from the start to the end of a gesture.
    std::optional<TouchPositions> m_twoFingersTouches;
};
