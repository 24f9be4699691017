/*
 * Computes a polynomial's value and a least-squares line from paired samples.
 */
#include "dashboard/CurveFit.h"

double CurveFit::lagrangeExtrapolationFor(double x, const QList<double> &xd,
                                          const QList<double> &yd)
{
    const qsizetype n = xd.size();
    if (n < 1 || n != yd.size())
        return 0;
    double sum = 0;
    for (qsizetype i = 0; i < n; ++i) {
        if (x == xd[i])
            return yd[i];
        double term = yd[i];
        for (qsizetype j = 0; j < n; ++j) {
            if (j == i || xd[j] == xd[i])
                continue;
            // Samples (1, 2) and (2, 4) at x = 3 give the terms 2 * (1 / -1) = -2 and 4 * (2 / 1)
            // = 8, so the sum is 6.
            term *= (x - xd[j]) / (xd[i] - xd[j]);
        }
        sum += term;
    }
    return sum;
}

bool CurveFit::calculateTrend(const QList<double> &xd, const QList<double> &yd, int sampleCount)
{
    const qsizetype total = xd.size();
    if (total != yd.size())
        return false;
    // Ten samples with sampleCount 4 give start 6, so samples 6 to 9 are fitted.
    const qsizetype start = sampleCount > 0 && total > sampleCount ? total - sampleCount : 0;
    const double n = double(total - start);
    double sx = 0, sy = 0, sxx = 0, sxy = 0;
    for (qsizetype i = start; i < total; ++i) {
        sx += xd[i];
        sy += yd[i];
        sxx += xd[i] * xd[i];
        sxy += xd[i] * yd[i];
    }
    const double divisor = sxx - sx * sx / n;
    // Without samples the divisor is NaN, which does not equal 0, so n needs its own test.
    if (n == 0 || divisor == 0)
        return false;
    b = (sxy - sx * sy / n) / divisor;
    a = sy / n - (sx / n) * b;
    return true;
}
