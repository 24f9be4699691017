/*
 * Runs reloads at once for a visible screen and queues them otherwise, emptying the queue from an
 * event filter when the screen's show event arrives.
 */
#include "widgets/DeferredReloads.h"

#include <QEvent>
#include <QWidget>

#include <algorithm>

DeferredReloads::DeferredReloads(QWidget *screen) : QObject(screen), m_screen(screen)
{
    screen->installEventFilter(this);
}

void DeferredReloads::request(int kind, std::function<void()> reload)
{
    if (m_screen->isVisible()) {
        reload();
        return;
    }
    // A replaced reload keeps its place: requests of kinds 1, 2, 1 run the newer 1, then 2.
    const auto waiting = std::find_if(m_pending.begin(), m_pending.end(),
                                      [kind](const auto &entry) { return entry.first == kind; });
    if (waiting != m_pending.end())
        waiting->second = std::move(reload);
    else
        m_pending.emplace_back(kind, std::move(reload));
}

bool DeferredReloads::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_screen && event->type() == QEvent::Show && !m_pending.empty()) {
        // A reload may ask for another; that one runs at once, the screen being shown.
        const auto pending = std::exchange(m_pending, {});
        // Iterates over the detached list, so requests made by a reload cannot disturb the loop.
        for (const auto &entry : pending)
            entry.second();
    }
    return QObject::eventFilter(watched, event);
}
