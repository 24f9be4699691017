#include "model/EventReminders.h"

#include "model/KSP_Event.h"
#include "platform/Notifier.h"

#include <QSet>

namespace EventReminders {

void removeFor(const QList<std::shared_ptr<KSP_Event>> &events)
{
    Notifier &notifier = Notifier::current();
    for (const auto &event : events) {
        if (event && !event->ID.isEmpty())
            notifier.removeScheduledNotification(event->ID);
    }
}

void removeOrphans(const QList<std::shared_ptr<KSP_Event>> &events)
{
    QSet<QString> identifiers;
    identifiers.reserve(events.size());
    for (const auto &event : events) {
        if (event)
            identifiers.insert(event->ID);
    }
    Notifier::current().removeScheduledNotificationsUnless(
        [&identifiers](const QString &identifier) { return identifiers.contains(identifier); });
}

} // namespace EventReminders
