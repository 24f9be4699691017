/*
 * Ties a dated event to its stored fields, its editor copy and its system reminder. The repeat
 * fields feed both the schedule comparison and the reminder: the period becomes a number of
 * months, while the day, time and zone come from the series' anchor. Scheduling reads the event as
 * it stands, so it has to run again after a change to the name, date or repeat fields for the
 * reminder to follow.
 */
#include "model/ItemEvent.h"

#include "model/EventSeries.h"
#include "platform/Notifier.h"

#include <QCoreApplication>

using namespace RecordFields;

const RecordClass &ItemEvent::staticClass()
{
    static const RecordClass &cls = *new RecordClass(
        "KSP_Event", []() -> std::shared_ptr<Record> { return std::make_shared<ItemEvent>(); },
        {
            field<&ItemEvent::ID, FieldKind::Identifier>("ID"),
            field<&ItemEvent::itemID, FieldKind::Identifier>("item_id"),
            field<&ItemEvent::name, FieldKind::Text>("name"),
            field<&ItemEvent::desc, FieldKind::Text>("desc"),
            field<&ItemEvent::date, FieldKind::Date>("date"),
            field<&ItemEvent::repeats, FieldKind::Flag>("repeats"),
            field<&ItemEvent::acked, FieldKind::Flag>("acked"),
            field<&ItemEvent::repeatPeriod, FieldKind::WholeNumber>("repeat_period"),
            field<&ItemEvent::numRepeats, FieldKind::WholeNumber>("num_repeats"),
            omittedWhenMissing(field<&ItemEvent::repeatZone, FieldKind::Identifier>("repeat_zone")),
            field<&ItemEvent::repeatDefID, FieldKind::Identifier>("repeat_def_id"),
            field<&ItemEvent::createNotification, FieldKind::Flag>("create_notif"),
        });
    return cls;
}
// `acked` and `nextDate` are not copied and start at their defaults. A field added to the class
// has to be added here too, or the copy loses it.
std::shared_ptr<ItemEvent> ItemEvent::deepCopy() const
{
    auto copy = std::make_shared<ItemEvent>();
    copy->ID = ID;
    copy->itemID = itemID;
    copy->name = name;
    copy->desc = desc;
    copy->date = date;
    copy->repeats = repeats;
    copy->repeatPeriod = repeatPeriod;
    copy->numRepeats = numRepeats;
    copy->repeatZone = repeatZone;
    copy->repeatDefID = repeatDefID;
    copy->createNotification = createNotification;
    return copy;
}

bool ItemEvent::hasScheduleChangedFromEvent(const ItemEvent &other) const
{
    // An invalid date on either side counts as a change, even when both are invalid.
    const bool same = repeats == other.repeats && createNotification == other.createNotification &&
                      intValue(repeatPeriod) == intValue(other.repeatPeriod) &&
                      intValue(numRepeats) == intValue(other.numRepeats) &&
                      repeatZone == other.repeatZone && date.isValid() && other.date.isValid() &&
                      date == other.date;
    return !same;
}

int ItemEvent::reminderRepeatMonths() const
{
    if (!repeats)
        return 0;
    // The series itself treats an unknown period as monthly; its reminder comes once.
    const int period = intValue(repeatPeriod);
    // The range check keeps other periods away from monthsPerPeriod(): 3 is passed on, while 4 or
    // -1 gives 0.
    return period >= 0 && period <= 3 ? EventSeries::monthsPerPeriod(period) : 0;
}

void ItemEvent::scheduleSystemNotificationForItem(const QString &itemName) const
{
    Notifier &notifier = Notifier::current();
    // Removed before the flag is checked, so turning `createNotification` off also cancels the
    // earlier reminder.
    notifier.removeScheduledNotification(ID);
    if (!createNotification)
        return;
    UserNotification notification;
    notification.identifier = ID;
    notification.title = name.toString();
    notification.informativeText = itemName;
    notification.deliveryDate = date;
    notification.repeatMonths = reminderRepeatMonths();
    // Repeats fall on the series' instances, not on the capped day of the pending one.
    const EventSeries::Anchor anchor = EventSeries::anchorOf(*this);
    // For a series on day 31 whose pending date is 28 February, 31 is passed here, so later
    // repeats can return to it.
    notification.repeatDay = anchor.day;
    notification.repeatTime = anchor.time;
    notification.repeatZone = QString::fromLatin1(anchor.zone);
    notification.showsButtons = true;
    notifier.scheduleNotification(notification);
}
