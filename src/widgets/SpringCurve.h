#pragma once

#include <QtGlobal>

// The motion of a damped spring released at rest from 0 towards 1, for animations that
// overshoot and settle like a physical spring.
class SpringCurve
{
public:
    // The position after `seconds`.
    static double position(double stiffness, double damping, double mass, double seconds);

    // The lock image's spin: stiffness 500, damping 40, mass 4, cut off after half a second.
    // Maps the animation's progress (0 to 1) to the spring's position; ends exactly at 1.
    static qreal lockSpin(qreal progress);
    static constexpr int lockSpinMilliseconds = 500;

    // A spring of `bounciness` (0 none; 8 swings a third past its end) that settles within
    // bounceMilliseconds; maps the animation's progress (0 to 1) to its position; ends
    // exactly at 1.
    static qreal bouncy(qreal bounciness, qreal progress);
    static constexpr int bounceMilliseconds = 700;
};
