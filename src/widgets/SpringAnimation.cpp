/*
 * Runs a QVariantAnimation along SpringCurve::bouncy(): each progress becomes a spring position
 * before Qt interpolates, and from a progress of 1 on the end value itself is returned.
 */
#include "widgets/SpringAnimation.h"

#include "widgets/SpringCurve.h"

SpringAnimation::SpringAnimation(qreal bounciness, QObject *parent)
    : QVariantAnimation(parent), m_bounciness(bounciness)
{
    setDuration(SpringCurve::bounceMilliseconds);
}

QVariant SpringAnimation::interpolated(const QVariant &from, const QVariant &to,
                                       qreal progress) const
{
    if (progress >= 1)
        return to;
    // The spring's position, past 1 while it overshoots, extrapolates the straight line.
    return QVariantAnimation::interpolated(from, to, SpringCurve::bouncy(m_bounciness, progress));
}
