#pragma once

#include <QtGlobal>

// Decides which of a long read's progress reports go to the main thread. Each report wakes it
// and repaints the window under the progress, which slowed the read itself by about a tenth: a
// report goes only when the bar moves by a step and a moment has passed since the last one, and
// always when the read is whole.
class ProgressPacing
{
public:
    // The bar's step, in thousandths of the whole.
    static constexpr int StepThousandths = 5;
    // About two frames.
    static constexpr qint64 IntervalNs = 30'000'000;

    // Whether the report of `done` of `total` bytes, made at `nowNs` of a steady clock, goes.
    bool shouldSend(qint64 done, qint64 total, qint64 nowNs);

private:
    int m_sentStep = -1;
    qint64 m_sentAtNs = 0;
};
