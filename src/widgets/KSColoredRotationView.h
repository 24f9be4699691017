#pragma once

#include "widgets/KSColoredView.h"

// A coloured view that takes trackpad gestures: a rotation adds to its angle and posts
// "PieRotation" with the rotation; a horizontal swipe goes back or forward.
class KSColoredRotationView : public KSColoredView
{
    Q_OBJECT
public:
    explicit KSColoredRotationView(QWidget *parent = nullptr);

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
    double m_rotationAngle = 0;
    bool m_touching = false;
};
