#pragma once

#include "EventWait.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QObject>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <functional>

// What the window benchmarks share: how long the event loop went without turning, and waiting
// with the loop turning.

// The longest the event loop went without turning, from start() on: a 2 ms timer notes when
// each of its turns comes.
class GapMeter : public QObject
{
public:
    GapMeter()
    {
        m_timer.setTimerType(Qt::PreciseTimer);
        m_timer.setInterval(2);
        connect(&m_timer, &QTimer::timeout, this, [this] {
            const qint64 now = m_clock.nsecsElapsed();
            if (m_traceOver > 0 && now - m_last > m_traceOver)
                std::fprintf(stderr, "  gap %.1f ms ending at +%.1f ms\n", double(now - m_last) / 1e6,
                             double(now - m_start) / 1e6);
            m_longest = std::max(m_longest, now - m_last);
            m_last = now;
        });
        // STOWBOOK_BENCH_GAPS=MS lists every gap longer than MS, to find which turn is long.
        m_traceOver = qEnvironmentVariableIntValue("STOWBOOK_BENCH_GAPS") * qint64(1000000);
        m_clock.start();
        m_timer.start();
    }

    // Times `action`, which runs at once, and the event loop's turns for `settle` ms after it.
    // With STOWBOOK_PERF_CONTROL naming the control fifo of `perf record --control fifo:...
    // -D -1`, perf records only while an action is measured.
    double measure(const std::function<void()> &action, int settle = 400)
    {
        tellPerf("enable\n");
        m_last = m_clock.nsecsElapsed();
        m_start = m_last;
        m_longest = 0;
        action();
        QEventLoop loop;
        QTimer::singleShot(settle, &loop, &QEventLoop::quit);
        loop.exec();
        tellPerf("disable\n");
        return double(m_longest) / 1e6;
    }

    // The longest gap so far in the action under way, the present turn's included: for a phase
    // that ends inside the action.
    double longestSoFar() const
    {
        return double(std::max(m_longest, m_clock.nsecsElapsed() - m_last)) / 1e6;
    }

private:
    static void tellPerf(const char *command)
    {
        const QByteArray fifo = qgetenv("STOWBOOK_PERF_CONTROL");
        if (fifo.isEmpty())
            return;
        QFile control(QString::fromLocal8Bit(fifo));
        if (control.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
            control.write(command);
    }

    QTimer m_timer;
    QElapsedTimer m_clock;
    qint64 m_last = 0;
    qint64 m_longest = 0;
    qint64 m_start = 0;
    qint64 m_traceOver = 0;
};

inline void settle(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

// Waits, turning the event loop, until `ready` holds or `timeoutMs` passed.
inline bool waitFor(const std::function<bool()> &ready, int timeoutMs = 60000)
{
    return EventWait::until(ready, timeoutMs);
}
