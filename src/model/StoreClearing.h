#pragma once

#include "model/MonthlyValues.h"
#include "model/StoreRoot.h"

#include <QStringList>

#include <memory>

class Store;

namespace StoreClearing {

// What deleting all data took out of the store: every record, and the chart's months.
struct TakenRecords
{
    StoreRoot records;
    RecordList<MonthlyValues> chartLogs;
};

// Empties every list of the store (a missing list stays missing) and the custom labels, and
// drops the events' reminders in one write of the reminder queue. Each list is handed over
// whole, so the window waits for none of the records: they are read and freed elsewhere.
// Main thread.
std::unique_ptr<TakenRecords> takeAllRecords(Store &store);

// The files the taken item, location and library documents name, path before thumbnail, item
// documents first, library documents last. Reads only what nothing else holds any more: any thread.
QStringList documentFiles(const TakenRecords &taken);

// Frees the taken records a portion at a time, for a worker: unless another holder still holds
// them, which then frees them once it lets go.
void release(std::shared_ptr<TakenRecords> taken);

// What deleting all data does to the records, without its save and notification: empties every
// list and the custom labels and hands every document file to the next save. For a caller that
// saves in the background and tells the screens itself.
void clearAllRecords(Store &store);

} // namespace StoreClearing
