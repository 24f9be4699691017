/*
 * Judges a record by its address first and by its identifier only when the address is not found.
 */
#include "model/RecordStanding.h"

#include "model/RootLists.h"

RecordStanding standingIn(const StoreRoot *root, const Record &record)
{
    if (!root)
        return RecordStanding::Removed;
    if (&record == root)
        return RecordStanding::Stored;
    bool stored = false;
    bool sameID = false;
    forEachRootList(*root, [&](const auto &list) {
        using Held = typename std::decay_t<decltype(list)>::value_type::value_type::element_type;
        // Equal classes make the cast below valid; returning ends only this call, so `stored`
        // skips later lists.
        if (stored || &record.recordClass() != &Held::staticClass())
            return;
        const auto &mine = static_cast<const Held &>(record);
        for (const auto &held : listOrEmpty(list)) {
            if (held.get() == &mine) {
                stored = true;
                return;
            }
            if constexpr (requires { held->ID; }) {
                // The search goes on, as the record itself may follow and outweighs a shared
                // identifier.
                if (held && !mine.ID.isEmpty() && held->ID == mine.ID)
                    sameID = true;
            }
        }
    });
    if (stored)
        return RecordStanding::Stored;
    // Another root has taken this one's place.
    if (&record.recordClass() == &StoreRoot::staticClass())
        return RecordStanding::Replaced;
    return sameID ? RecordStanding::Replaced : RecordStanding::Removed;
}
