/*
 * Cancels scheduled notifications through the current notifier, matching them to events by event
 * ID.
 */
#include "model/EventReminders.h"

#include "model/ItemEvent.h"
#include "model/Store.h"
#include "platform/Notifier.h"

#include <QStringList>

namespace EventReminders {

void removeFor(const QList<std::shared_ptr<ItemEvent>> &events)
{
    QStringList identifiers;
    for (const auto &event : events) {
        if (event && !event->ID.isEmpty())
            identifiers.append(event->ID);
    }
    if (!identifiers.isEmpty())
        Notifier::current().removeScheduledNotifications(identifiers);
}

void removeOrphans(const Store &store)
{
    Notifier::current().removeScheduledNotificationsUnless([&store](const QString &identifier) {
        // Without loaded data this is false for each identifier, so all reminders go; position 0
        // is a match, hence >= 0.
        return store.appData && store.positionWithID(store.appData->events, identifier) >= 0;
    });
}

} // namespace EventReminders
