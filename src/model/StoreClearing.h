#pragma once

class KSData;

namespace StoreClearing {

// What deleting all data does to the records, without its save and notification: empties every
// list and the custom labels and hands every document file to the next save. For a caller that
// saves in the background and tells the screens itself.
void clearAllRecords(KSData &store);

} // namespace StoreClearing
