/*
 * Computes a damped spring's position directly from the time, with no step-by-step simulation.
 * position() chooses its formula by the damping ratio; lockSpin() and bouncy() turn progress into
 * seconds for it and pin both ends, so that a spring still moving slightly at the cut-off finishes
 * at 1.
 */
#include "widgets/SpringCurve.h"

#include <algorithm>
#include <cmath>

double SpringCurve::position(double stiffness, double damping, double mass, double seconds)
{
    if (stiffness <= 0 || mass <= 0 || seconds <= 0)
        return 0.0;
    const double natural = std::sqrt(stiffness / mass);
    const double ratio = damping / (2.0 * std::sqrt(stiffness * mass));
    const double t = seconds;
    if (ratio < 1.0) {
        const double damped = natural * std::sqrt(1.0 - ratio * ratio);
        const double decay = ratio * natural;
        return 1.0 - std::exp(-decay * t) *
                         (std::cos(damped * t) + decay / damped * std::sin(damped * t));
    }
    // The critical case needs its own formula: in the other two, `damped` or r2 - r1 would be 0
    // and divide by zero.
    if (ratio == 1.0)
        return 1.0 - std::exp(-natural * t) * (1.0 + natural * t);
    const double root = std::sqrt(ratio * ratio - 1.0);
    const double r1 = -natural * (ratio - root);
    const double r2 = -natural * (ratio + root);
    return 1.0 - (r2 * std::exp(r1 * t) - r1 * std::exp(r2 * t)) / (r2 - r1);
}

qreal SpringCurve::lockSpin(qreal progress)
{
    if (progress <= 0)
        return 0;
    if (progress >= 1)
        return 1;
    return position(500, 40, 4, progress * lockSpinMilliseconds / 1000.0);
}

qreal SpringCurve::bouncy(qreal bounciness, qreal progress)
{
    if (progress <= 0)
        return 0;
    if (progress >= 1)
        return 1;
    // Bounciness lowers the damping ratio; the stiffness rises with it so that every spring
    // decays at the same rate and has settled when the time is up.
    const double ratio = 1.0 / (1.0 + std::max<qreal>(0, bounciness) / 4.0);
    constexpr double mass = 1.0;
    constexpr double decay = 9.0;
    // Ratio times natural is 9 for every bounciness. A bounciness of 8 gives ratio 1/3, natural
    // 27, stiffness 729 and damping 18; after 0.7 s the swing has shrunk to e^-6.3, about 0.002.
    const double natural = decay / ratio;
    return position(natural * natural * mass, 2.0 * ratio * natural * mass, mass,
                    progress * bounceMilliseconds / 1000.0);
}
