#pragma once

#include "platform/Notifier.h"

#include <QStringList>

// The identifiers of the reminders `notifier` holds, in order.
inline QStringList scheduledReminderIDs(const Notifier &notifier)
{
    QStringList ids;
    for (const UserNotification &notification : notifier.scheduledNotifications())
        ids.append(notification.identifier);
    return ids;
}
