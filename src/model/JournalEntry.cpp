/*
 * Maps a journal entry to its stored fields, with `item_id` linking it to its item.
 */
#include "model/JournalEntry.h"

using namespace RecordFields;

const RecordClass &JournalEntry::staticClass()
{
    // The initializer runs once even if several threads make the first call together, and the
    // object is never deleted.
    static const RecordClass &cls = *new RecordClass(
        "KSP_Journal", []() -> std::shared_ptr<Record> { return std::make_shared<JournalEntry>(); },
        {
            field<&JournalEntry::ID, FieldKind::Identifier>("ID"),
            field<&JournalEntry::itemID, FieldKind::Identifier>("item_id"),
            field<&JournalEntry::name, FieldKind::Text>("name"),
            field<&JournalEntry::desc, FieldKind::Text>("desc"),
            field<&JournalEntry::date, FieldKind::Date>("date"),
            field<&JournalEntry::amount, FieldKind::Amount>("amount"),
        });
    return cls;
}
