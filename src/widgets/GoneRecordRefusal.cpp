/*
 * Decides whether an editor's record can still be saved and words the refusal when it cannot.
 * forSave() asks standingIn() how the record stands in the shared store's data, and a stored
 * record gets no refusal. For others it finds the noun of the record's class in a table and puts
 * it, translated, into the message for a deleted or a replaced record.
 */
#include "widgets/GoneRecordRefusal.h"

#include "model/RecordStanding.h"
#include "model/Store.h"

namespace {

// The class is held as a function and called at lookup, so building the table does not call into
// the record classes during static initialisation.
struct Kind
{
    const RecordClass &(*recordClass)();
    // Source text that is marked for translation here and translated by tr() at lookup, in the
    // language then in use. Its context has to stay the class name for tr() to find it.
    const char *noun;
};

// What the refusal calls a record of each class an editor edits.
const Kind kinds[] = {
    {&InventoryItem::staticClass, QT_TRANSLATE_NOOP("GoneRecordRefusal", "item")},
    {&ItemEvent::staticClass, QT_TRANSLATE_NOOP("GoneRecordRefusal", "event")},
    {&InsurancePolicy::staticClass, QT_TRANSLATE_NOOP("GoneRecordRefusal", "insurance policy")},
    {&Claim::staticClass, QT_TRANSLATE_NOOP("GoneRecordRefusal", "claim")},
    {&Loan::staticClass, QT_TRANSLATE_NOOP("GoneRecordRefusal", "loan")},
    {&ItemDocument::staticClass, QT_TRANSLATE_NOOP("GoneRecordRefusal", "document")},
    {&ListedDocument::staticClass, QT_TRANSLATE_NOOP("GoneRecordRefusal", "document")},
    {&JournalEntry::staticClass, QT_TRANSLATE_NOOP("GoneRecordRefusal", "journal entry")},
    {&Contact::staticClass, QT_TRANSLATE_NOOP("GoneRecordRefusal", "contact")},
    {&Location::staticClass, QT_TRANSLATE_NOOP("GoneRecordRefusal", "location")},
    {&Room::staticClass, QT_TRANSLATE_NOOP("GoneRecordRefusal", "room")},
    {&Tag::staticClass, QT_TRANSLATE_NOOP("GoneRecordRefusal", "tag")},
    {&Collection::staticClass, QT_TRANSLATE_NOOP("GoneRecordRefusal", "collection")},
    {&PackingList::staticClass, QT_TRANSLATE_NOOP("GoneRecordRefusal", "packing list")},
    {&MonthlyValues::staticClass, QT_TRANSLATE_NOOP("GoneRecordRefusal", "monthly values record")},
};

} // namespace

std::optional<QString> GoneRecordRefusal::forSave(const Record *record)
{
    if (!record)
        return std::nullopt;
    const RecordStanding standing = standingIn(Store::shared().appData.get(), *record);
    if (standing == RecordStanding::Stored)
        return std::nullopt;
    // Stays in place for a class that is not in the table.
    QString noun = tr("record");
    for (const Kind &kind : kinds) {
        // Compares the addresses of the class objects, so a noun applies to exactly that class.
        if (&kind.recordClass() == &record->recordClass())
            noun = tr(kind.noun);
    }
    if (standing == RecordStanding::Removed) {
        return tr("ERROR: This %1 was deleted while you were editing it, so these changes "
                  "cannot be saved. Copy what you need, then close the editor.")
            .arg(noun);
    }
    return tr("ERROR: This %1 was replaced by other data while you were editing it, so these "
              "changes cannot be saved. Copy what you need, then close the editor.")
        .arg(noun);
}
