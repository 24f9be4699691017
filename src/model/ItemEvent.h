#pragma once

#include "model/Record.h"
#include "model/StoredText.h"

// A dated event of an item, optionally repeating.
class ItemEvent : public Record
{
    STOWBOOK_RECORD

    QString ID;
    QString itemID;
    StoredText name;
    StoredText desc;
    QDateTime date;
    bool repeats = false;
    bool acked = false;
    Number repeatPeriod;
    Number numRepeats;
    // The time zone (IANA name) the series' day and time in `numRepeats` are kept in; missing
    // for an event set before zones were kept, whose anchor is read in the local zone.
    QString repeatZone;
    QString repeatDefID;
    bool createNotification = false;
    // The next occurrence; computed in memory, never stored.
    QDateTime nextDate;

    // A copy for an editor: same identifier and schedule, not acknowledged.
    std::shared_ptr<ItemEvent> deepCopy() const;
    // Whether the schedule (repeat, notification, period, count, date) differs from `other`.
    bool hasScheduleChangedFromEvent(const ItemEvent &other) const;

    // Replaces the event's reminder in the installed notifier: the old one goes, and with
    // `createNotification` a new one is due at `date`, repeating by the period when the event
    // repeats, with the item's name as subtitle.
    void scheduleSystemNotificationForItem(const QString &itemName) const;
    // Months between the reminder's repeats: 1, 12, 6 or 3 by the period; 0 when the event
    // does not repeat or the period is unknown.
    int reminderRepeatMonths() const;
};
