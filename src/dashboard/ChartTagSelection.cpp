/*
 * Changes one tag's place in the chart filter and writes the resulting list to the user defaults.
 */
#include "dashboard/ChartTagSelection.h"

#include "model/Store.h"
#include "platform/UserDefaults.h"

bool ChartTagSelection::tagRowCheck(int row, bool on)
{
    Store &store = Store::shared();
    if (!store.appData)
        return false;
    const auto &tags = listOrEmpty(store.appData->tags);
    if (row < 0 || row >= tags.size())
        return false;
    // The ID is stored, not the row, so a saved choice still fits after the tag list is reordered.
    const QString ID = tags.at(row)->ID;
    if (on) {
        if (!store.selectedTagIDs.contains(ID))
            store.selectedTagIDs.append(ID);
    } else {
        store.selectedTagIDs.removeAll(ID);
    }
    UserDefaults &defaults = UserDefaults::standard();
    defaults.setObject(KSFilterIDArrayKey, store.selectedTagIDs);
    (void)defaults.synchronize(); // logged inside; the setting still holds for this session
    return true;
}
