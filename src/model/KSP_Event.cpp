#include "model/KSP_Event.h"

#include "model/EventSeries.h"
#include "platform/Notifier.h"

#include <QCoreApplication>

using namespace RecordFields;

const RecordClass &KSP_Event::staticClass()
{
    static const RecordClass &cls = *new RecordClass(
        "KSP_Event", []() -> std::shared_ptr<Record> { return std::make_shared<KSP_Event>(); },
        {
            field<&KSP_Event::ID, FieldKind::Identifier>("ID"),
            field<&KSP_Event::itemID, FieldKind::Identifier>("item_id"),
            field<&KSP_Event::name, FieldKind::Text>("name"),
            field<&KSP_Event::desc, FieldKind::Text>("desc"),
            field<&KSP_Event::date, FieldKind::Date>("date"),
            field<&KSP_Event::repeats, FieldKind::Flag>("repeats"),
            field<&KSP_Event::acked, FieldKind::Flag>("acked"),
            field<&KSP_Event::repeatPeriod, FieldKind::WholeNumber>("repeat_period"),
            field<&KSP_Event::numRepeats, FieldKind::WholeNumber>("num_repeats"),
            field<&KSP_Event::repeatDefID, FieldKind::Identifier>("repeat_def_id"),
            field<&KSP_Event::createNotification, FieldKind::Flag>("create_notif"),
        });
    return cls;
}
std::shared_ptr<KSP_Event> KSP_Event::deepCopy() const
{
    auto copy = std::make_shared<KSP_Event>();
    copy->ID = ID;
    copy->itemID = itemID;
    copy->name = name;
    copy->desc = desc;
    copy->date = date;
    copy->repeats = repeats;
    copy->repeatPeriod = repeatPeriod;
    copy->numRepeats = numRepeats;
    copy->repeatDefID = repeatDefID;
    copy->createNotification = createNotification;
    return copy;
}

bool KSP_Event::hasScheduleChangedFromEvent(const KSP_Event &other) const
{
    const bool same = repeats == other.repeats && createNotification == other.createNotification &&
                      intValue(repeatPeriod) == intValue(other.repeatPeriod) &&
                      intValue(numRepeats) == intValue(other.numRepeats) && date.isValid() &&
                      other.date.isValid() && date == other.date;
    return !same;
}

int KSP_Event::reminderRepeatMonths() const
{
    if (!repeats)
        return 0;
    // The series itself treats an unknown period as monthly; its reminder comes once.
    const int period = intValue(repeatPeriod);
    return period >= 0 && period <= 3 ? EventSeries::monthsPerPeriod(period) : 0;
}

void KSP_Event::scheduleSystemNotificationForItem(const QString &itemName) const
{
    Notifier &notifier = Notifier::current();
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
    notification.repeatDay = anchor.day;
    notification.repeatTime = anchor.time;
    notification.showsButtons = true;
    notifier.scheduleNotification(notification);
}
