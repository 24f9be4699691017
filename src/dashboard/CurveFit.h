#pragma once

#include <QList>

// A least-squares trend line over value series and a polynomial through given samples.
class CurveFit
{
public:
    // The Lagrange polynomial through (xd, yd) at x; 0 for missing or unequal-length samples.
    static double lagrangeExtrapolationFor(double x, const QList<double> &xd,
                                           const QList<double> &yd);

    // Fits a and b to the last `sampleCount` samples (all of them for 0 or more than there
    // are). Returns false, leaving a and b, for unequal lengths or samples that fix no line.
    [[nodiscard]] bool calculateTrend(const QList<double> &xd, const QList<double> &yd,
                                      int sampleCount);
    double getYValueForX(double x) const { return x * b + a; }

    bool curveFit() const { return m_curveFit; }
    void setCurveFit(bool curveFit) { m_curveFit = curveFit; }

    double a = 0;
    double b = 0;

private:
    bool m_curveFit = false;
};
