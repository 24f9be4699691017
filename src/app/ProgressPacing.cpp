/*
 * Turns progress into steps and drops reports that repeat a step or come too soon; the very first
 * skips the time check.
 */
#include "app/ProgressPacing.h"

bool ProgressPacing::shouldSend(qint64 done, qint64 total, qint64 nowNs)
{
    // For example, 1234 of 100000 bytes are 12 thousandths, which is step 2. An unknown total
    // counts as step 0.
    const int step =
        total > 0 ? int(qBound<qint64>(0, done, total) * 1000 / total) / StepThousandths : 0;
    if (step == m_sentStep)
        return false;
    const bool whole = total > 0 && done >= total;
    if (m_sentStep >= 0 && !whole && nowNs - m_sentAtNs < IntervalNs)
        return false;
    m_sentStep = step;
    m_sentAtNs = nowNs;
    return true;
}
