#pragma once

#include <QVariantAnimation>

// An animation whose value springs from its start to its end value by SpringCurve::bouncy,
// passing the end and swinging back as much as its bounciness asks; it stops on the end value.
class SpringAnimation : public QVariantAnimation
{
    Q_OBJECT
public:
    explicit SpringAnimation(qreal bounciness, QObject *parent = nullptr);

    qreal bounciness() const { return m_bounciness; }
    void setBounciness(qreal bounciness) { m_bounciness = bounciness; }

protected:
    QVariant interpolated(const QVariant &from, const QVariant &to, qreal progress) const override;

private:
    qreal m_bounciness;
};
