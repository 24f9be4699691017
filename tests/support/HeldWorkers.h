#pragma once

#include <QSemaphore>
#include <QThreadPool>

#include <functional>
#include <utility>

// Holds the one worker of a pool until released, so that a run using it waits in the middle.
// `use` hands the pool to the code under test, and null back at the end.
class HeldWorkers
{
public:
    explicit HeldWorkers(std::function<void(QThreadPool *)> use) : m_use(std::move(use))
    {
        m_pool.setMaxThreadCount(1);
        m_pool.start([this] { m_gate.acquire(); });
        m_use(&m_pool);
    }
    ~HeldWorkers()
    {
        release();
        m_pool.waitForDone();
        m_use(nullptr);
    }
    HeldWorkers(const HeldWorkers &) = delete;
    HeldWorkers &operator=(const HeldWorkers &) = delete;
    void release() { m_gate.release(std::exchange(m_held, 0)); }

private:
    std::function<void(QThreadPool *)> m_use;
    QThreadPool m_pool;
    QSemaphore m_gate;
    int m_held = 1;
};
