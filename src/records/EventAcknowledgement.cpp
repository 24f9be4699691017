#include "records/EventAcknowledgement.h"

#include "model/EventSeries.h"
#include "model/ItemEvent.h"
#include "model/RepeatSchedule.h"
#include "model/Store.h"

namespace EventAcknowledgement {

void acknowledge(ItemEvent &event)
{
    if (!event.repeats) {
        event.acked = !event.acked;
        return;
    }
    // The series' anchor is kept with the event, so that a short month does not cut the day
    // of every later instance.
    const EventSeries::Anchor anchor = EventSeries::anchorOf(event);
    event.nextDate = RepeatSchedule::getNextEventInstanceFromACKDate(event);
    event.date = event.nextDate;
    EventSeries::keepAnchor(event, anchor);
    if (!event.createNotification)
        return;
    QString itemName = QStringLiteral("");
    if (!event.itemID.isEmpty()) {
        if (const auto item = Store::shared().getInventoryFromID(event.itemID))
            itemName = item->Name.toString();
    }
    event.scheduleSystemNotificationForItem(itemName);
}

} // namespace EventAcknowledgement
