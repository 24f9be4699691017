// The hourly timer that keeps the next dates of repeating events current, and the reminders.
#include "app/Application.h"

#include "model/EventReminders.h"
#include "model/RecordListLocks.h"
#include "model/RepeatSchedule.h"
#include "model/Store.h"
#include "platform/NotificationCenter.h"
#include "platform/NotificationNames.h"
#include "platform/gui/DBusNotifier.h"

#include <QMutexLocker>
#include <QTimer>

namespace {
constexpr int timerIntervalMs = 3600 * 1000;
}

void Application::startApplicationTimer()
{
    stopApplicationTimer();
    m_repeatingTimer = std::make_unique<QTimer>();
    m_repeatingTimer->setInterval(timerIntervalMs);
    QTimer *timer = m_repeatingTimer.get();
    connect(timer, &QTimer::timeout, this, [this, timer] { timerHandler(timer); });
    m_repeatingTimer->start();
}

void Application::stopApplicationTimer()
{
    if (m_repeatingTimer)
        m_repeatingTimer->stop();
    m_repeatingTimer.reset();
}

void Application::timerHandler(QTimer *timer)
{
    if (!timer || timer != m_repeatingTimer.get())
        return;
    const std::shared_ptr<StoreRoot> model = Store::shared().appData;
    if (!model)
        return;
    bool changed = false;
    {
        // Held for the whole pass, so an event editor can't change the list halfway.
        QMutexLocker lock(&RecordListLocks::events());
        for (const auto &event : listOrEmpty(model->events)) {
            if (!event->repeats)
                continue;
            const QDateTime previous = event->nextDate;
            event->nextDate = RepeatSchedule::GetNextEventInstance(*event);
            // Two missing dates are equal; a missing one differs from any date.
            if (!(previous == event->nextDate))
                changed = true;
        }
    }
    if (changed) {
        NotificationCenter &center = NotificationCenter::defaultCenter();
        center.post(Notifications::EventsSave);
        center.post(Notifications::DashboardEventChange);
    }
}

void Application::installNotifier()
{
    if (Notifier::isInstalled())
        return;
    m_notifier = std::make_unique<DBusNotifier>(DBusNotifier::defaultQueuePath());
    Notifier::setCurrent(m_notifier.get());
}

void Application::startNotifier()
{
    // Reminders of events the data no longer has went with the sweep before.
    if (m_notifier)
        m_notifier->start();
}

void Application::removeOrphanReminders()
{
    // Events of a data file read only in part may still come back from its kept original.
    if (!m_dataLoaded || !m_dataReadWhole || !Store::shared().appData)
        return;
    EventReminders::removeOrphans(Store::shared());
}
