#include "model/EventReminders.h"

#include "model/KSP_Event.h"
#include "platform/Notifier.h"

#include <QSet>
#include <QStringList>

namespace EventReminders {

void removeFor(const QList<std::shared_ptr<KSP_Event>> &events)
{
    QStringList identifiers;
    for (const auto &event : events) {
        if (event && !event->ID.isEmpty())
            identifiers.append(event->ID);
    }
    if (!identifiers.isEmpty())
        Notifier::current().removeScheduledNotifications(identifiers);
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
