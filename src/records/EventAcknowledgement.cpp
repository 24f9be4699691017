#include "records/EventAcknowledgement.h"

#include "model/ICLScheduleHelper.h"
#include "model/KSData.h"
#include "model/KSP_Event.h"

namespace EventAcknowledgement {

void acknowledge(KSP_Event &event)
{
    if (!event.repeats) {
        event.acked = !event.acked;
        return;
    }
    event.nextDate = ICLScheduleHelper::getNextEventInstanceFromACKDate(
        event.date, intValue(event.repeatPeriod), event.repeats);
    event.date = event.nextDate;
    if (!event.createNotification)
        return;
    QString itemName = QStringLiteral("");
    if (!event.itemID.isEmpty()) {
        if (const auto item = KSData::shared().getInventoryFromID(event.itemID))
            itemName = item->Name.toString();
    }
    event.scheduleSystemNotificationForItem(itemName);
}

} // namespace EventAcknowledgement
