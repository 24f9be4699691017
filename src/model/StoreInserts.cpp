#include "model/Store.h"

namespace {

// A new record with a fresh identifier, appended to its list (made when missing).
template <typename T> std::shared_ptr<T> appendNew(RecordList<T> &list)
{
    auto record = std::make_shared<T>();
    record->ID = Store::GetUUID();
    ensureList(list).append(record);
    return record;
}

} // namespace

std::shared_ptr<InventoryItem> Store::insertNewItem(const QString &name, const QString &desc)
{
    auto item = appendNew(appData->items);
    item->Name = name;
    item->desc = desc;
    return item;
}

std::shared_ptr<InventoryItem> Store::insertNewLiabilityCategory(const QString &name,
                                                                 const QString &desc)
{
    auto category = appendNew(appData->liabilityCategories);
    category->Name = name;
    category->desc = desc;
    // A new liability is worth nothing in every month already recorded.
    for (const auto &log : listOrEmpty(appData->monthlyValues)) {
        auto value = std::make_shared<ItemMonthValue>();
        value->value = 0.0;
        value->categoryID = category->ID;
        value->year = double(intValue(log->year));
        value->month = double(intValue(log->month));
        ensureList(log->liabilityLogs).append(value);
    }
    return category;
}

std::shared_ptr<Tag> Store::insertNewTag(const QString &name, const QString &desc,
                                         const QString &colorName)
{
    auto tag = appendNew(appData->tags);
    tag->name = name;
    tag->desc = desc;
    tag->hexColorString = colorName;
    return tag;
}

std::shared_ptr<Location> Store::insertNewLocation(const QString &name, const QString &desc,
                                                   const QString &address)
{
    auto location = appendNew(appData->locations);
    location->name = name;
    location->desc = desc;
    location->address = address;
    return location;
}

std::shared_ptr<Room> Store::insertNewRoom(const QString &name, const QString &desc)
{
    auto room = appendNew(appData->rooms);
    room->name = name;
    room->desc = desc;
    return room;
}

std::shared_ptr<Collection> Store::insertNewCollection(const QString &name, const QString &desc)
{
    auto collection = appendNew(appData->collections);
    collection->name = name;
    collection->desc = desc;
    return collection;
}

std::shared_ptr<Contact> Store::insertNewContact(const QString &name, const QString &desc)
{
    auto contact = appendNew(appData->contacts);
    contact->name = name;
    contact->notes = desc;
    return contact;
}

std::shared_ptr<ItemEvent> Store::insertNewEvent(const QString &name, const QString &desc,
                                                 const QDateTime &date, const QString &inventoryID)
{
    auto event = appendNew(appData->events);
    event->name = name;
    event->desc = desc;
    event->date = date;
    event->itemID = inventoryID;
    return event;
}

std::shared_ptr<JournalEntry> Store::insertNewJournalEntry(const QString &name, const QString &desc,
                                                           const QDateTime &date,
                                                           const QString &inventoryID,
                                                           const Number &amount)
{
    auto entry = appendNew(appData->journal);
    entry->name = name;
    entry->desc = desc;
    entry->date = date;
    entry->itemID = inventoryID;
    entry->amount = amount;
    return entry;
}

std::shared_ptr<Loan> Store::insertNewLoan(const QString &, const QString &desc,
                                           const QDateTime &date, const QString &inventoryID,
                                           const Number &)
{
    // The caller sets the borrower's name, the contact and the counts itself.
    auto loan = appendNew(appData->loans);
    loan->note = desc;
    loan->loanDate = date;
    loan->itemID = inventoryID;
    return loan;
}

std::shared_ptr<InsurancePolicy> Store::insertNewInsurance(const QString &itemID)
{
    auto policy = appendNew(appData->insurance);
    policy->itemID = itemID;
    return policy;
}

std::shared_ptr<Claim> Store::insertNewClaim(const QString &itemID)
{
    auto claim = appendNew(appData->claims);
    claim->itemID = itemID;
    return claim;
}

std::shared_ptr<PackingList> Store::insertNewPackingList(const QString &name, const QString &desc)
{
    auto list = appendNew(appData->packing);
    list->name = name;
    list->note = desc;
    list->itemList = QStringList();
    return list;
}

namespace {
void fillDocument(ItemDocument &doc, const QString &name, const QString &desc, const QString &path,
                  const QString &thumbnail, const QDateTime &dateAdded)
{
    doc.name = name;
    doc.desc = desc;
    doc.path = path;
    doc.thumbnail = thumbnail;
    doc.dateAdded = dateAdded;
}
} // namespace

std::shared_ptr<ItemDocument>
Store::insertNewInventoryDocument(const QString &name, const QString &desc, const QString &path,
                                  const QString &thumbnail, const QDateTime &dateAdded)
{
    auto doc = appendNew(appData->documents);
    fillDocument(*doc, name, desc, path, thumbnail, dateAdded);
    return doc;
}

std::shared_ptr<ItemDocument>
Store::insertNewLocationDocument(const QString &name, const QString &desc, const QString &path,
                                 const QString &thumbnail, const QDateTime &dateAdded)
{
    auto doc = appendNew(appData->locationDocuments);
    fillDocument(*doc, name, desc, path, thumbnail, dateAdded);
    return doc;
}
