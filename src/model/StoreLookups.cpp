#include "model/Store.h"

#include "platform/Clock.h"

#include <algorithm>

// Lookups by identifier go through the index (recordWithID); lookups by name or other fields
// walk the list from the start, so the first match wins.
namespace {

template <typename T, typename Predicate>
std::shared_ptr<T> first(const RecordList<T> &list, Predicate matches)
{
    for (const auto &record : listOrEmpty(list)) {
        if (matches(*record))
            return record;
    }
    return nullptr;
}

template <typename T> std::shared_ptr<T> byName(const RecordList<T> &list, const QString &name)
{
    return first(list, [&](const T &r) { return r.name == name; });
}

std::shared_ptr<InventoryItem> byItemName(const RecordList<InventoryItem> &list,
                                          const QString &name)
{
    return first(list, [&](const InventoryItem &r) { return r.Name == name; });
}

template <typename T> QString idOf(const std::shared_ptr<T> &record)
{
    return record ? record->ID : QString();
}

QString nameOf(const std::shared_ptr<InventoryItem> &item)
{
    return item ? item->Name.toString() : QString();
}

// The root record, or an empty one before the first load.
const StoreRoot &orEmpty(const std::shared_ptr<StoreRoot> &model)
{
    static const StoreRoot empty;
    return model ? *model : empty;
}

} // namespace

RecordIndex *Store::indexFor(const void *list) const
{
    const StoreRoot *root = appData.get();
    const auto at = quintptr(list);
    if (!root || at < quintptr(root) || at >= quintptr(root) + sizeof(StoreRoot))
        return nullptr;
    // A root record at the address of one since freed is a new one too.
    if (root != m_indexedRoot || m_indexedRootLife.expired()) {
        m_indexes.clear();
        m_indexedRoot = root;
        m_indexedRootLife = appData;
    }
    return &m_indexes[list];
}

std::shared_ptr<InventoryItem> Store::getInventoryFromID(const QString &ID) const
{
    return recordWithID(orEmpty(appData).items, ID);
}

std::shared_ptr<Contact> Store::getHeirFromID(const QString &ID) const
{
    return recordWithID(orEmpty(appData).contacts, ID);
}

std::shared_ptr<Contact> Store::getContactFromID(const QString &ID) const
{
    return recordWithID(orEmpty(appData).contacts, ID);
}

std::shared_ptr<Contact> Store::getHeirFromName(const QString &name) const
{
    return byName(orEmpty(appData).contacts, name);
}

std::shared_ptr<ItemDocument> Store::getDocumentfromID(const QString &ID) const
{
    return recordWithID(orEmpty(appData).documents, ID);
}

std::shared_ptr<InsurancePolicy> Store::getInsuranceFromID(const QString &ID) const
{
    return recordWithID(orEmpty(appData).insurance, ID);
}

std::shared_ptr<Claim> Store::getClaimFromID(const QString &ID) const
{
    return recordWithID(orEmpty(appData).claims, ID);
}

std::shared_ptr<Room> Store::getRoomFromID(const QString &ID) const
{
    return recordWithID(orEmpty(appData).rooms, ID);
}

std::shared_ptr<Room> Store::getRoomFromName(const QString &name) const
{
    return byName(orEmpty(appData).rooms, name);
}

std::shared_ptr<Collection> Store::getCollectionFromID(const QString &ID) const
{
    return recordWithID(orEmpty(appData).collections, ID);
}

std::shared_ptr<Collection> Store::getCollectionFromName(const QString &name) const
{
    return byName(orEmpty(appData).collections, name);
}

std::shared_ptr<Location> Store::getLocationFromID(const QString &ID) const
{
    return recordWithID(orEmpty(appData).locations, ID);
}

std::shared_ptr<Location> Store::getLocationFromName(const QString &name) const
{
    return byName(orEmpty(appData).locations, name);
}

std::shared_ptr<Tag> Store::getTagFromID(const QString &ID) const
{
    return recordWithID(orEmpty(appData).tags, ID);
}

std::shared_ptr<Tag> Store::getTagFromName(const QString &name) const
{
    return byName(orEmpty(appData).tags, name);
}

std::shared_ptr<PackingList> Store::getPackingListInfo(const QString &ID) const
{
    return recordWithID(orEmpty(appData).packing, ID);
}

std::shared_ptr<InsurancePolicy> Store::findInsurance(const QString &policyNo) const
{
    return first(orEmpty(appData).insurance,
                 [&](const InsurancePolicy &p) { return p.policyNo == policyNo; });
}

QString Store::getItemIdFromName(const QString &name) const
{
    return idOf(byItemName(orEmpty(appData).items, name));
}

QString Store::getInventoryItemNameFromID(const QString &ID) const
{
    return nameOf(recordWithID(orEmpty(appData).items, ID));
}

QString Store::getLiabilityCategoryIdFromCategoryName(const QString &name) const
{
    return idOf(byItemName(orEmpty(appData).liabilityCategories, name));
}

QString Store::getLiabilityCategoryNameFromCategoryId(const QString &ID) const
{
    return nameOf(recordWithID(orEmpty(appData).liabilityCategories, ID));
}

bool Store::haveTagWithName(const QString &name) const
{
    return byName(orEmpty(appData).tags, name) != nullptr;
}

bool Store::haveLocationWithName(const QString &name) const
{
    return byName(orEmpty(appData).locations, name) != nullptr;
}

bool Store::haveRoomWithName(const QString &name) const
{
    return byName(orEmpty(appData).rooms, name) != nullptr;
}

bool Store::haveContactWithName(const QString &name) const
{
    return byName(orEmpty(appData).contacts, name) != nullptr;
}

bool Store::haveCollectionWithName(const QString &name) const
{
    return byName(orEmpty(appData).collections, name) != nullptr;
}

bool Store::havePackingListWithName(const QString &name) const
{
    return byName(orEmpty(appData).packing, name) != nullptr;
}

bool Store::haveItemWithName(const QString &name) const
{
    return byItemName(orEmpty(appData).items, name) != nullptr;
}

bool Store::haveLiabilityCategoryWithName(const QString &name) const
{
    return byItemName(orEmpty(appData).liabilityCategories, name) != nullptr;
}

bool Store::haveJournalEntryWithName(const QString &name, const QString &inventoryID) const
{
    return first(orEmpty(appData).journal, [&](const JournalEntry &j) {
               return j.name == name && j.itemID == inventoryID;
           }) != nullptr;
}

bool Store::haveLoanWithUser(const QString &user, const QString &inventoryID) const
{
    return first(orEmpty(appData).loans, [&](const Loan &l) {
               return l.loanedToID == user && l.itemID == inventoryID;
           }) != nullptr;
}

std::shared_ptr<ItemDocument> Store::getAnyOrMainDocumentForItemID(const QString &itemID,
                                                                   const QString &mainDocID) const
{
    if (auto main = recordWithID(orEmpty(appData).documents, mainDocID))
        return main;
    return first(orEmpty(appData).documents,
                 [&](const ItemDocument &d) { return d.itemID == itemID; });
}

QString Store::loanedTo(const QString &itemID) const
{
    const auto loan =
        first(orEmpty(appData).loans, [&](const Loan &l) { return l.itemID == itemID; });
    return loan ? loan->loanedToID : QString();
}

std::optional<QList<std::shared_ptr<Loan>>> Store::getAllLoanedItems(bool overdueOnly) const
{
    const auto &loans = orEmpty(appData).loans;
    if (!loans)
        return std::nullopt;
    const QDateTime now = Clock::current().now();
    QList<std::shared_ptr<Loan>> result;
    for (const auto &loan : *loans) {
        if (loan->returned)
            continue;
        if (overdueOnly &&
            !(loan->returnDateSet && loan->returnDate.isValid() && loan->returnDate <= now)) {
            continue;
        }
        result.append(loan);
    }
    return result;
}

bool Store::isItemTagged(const QString &itemID, const QStringList &selectedTagIDs) const
{
    const auto tagged = [&](const std::shared_ptr<InventoryItem> &item) {
        return item && item->tags &&
               std::any_of(selectedTagIDs.cbegin(), selectedTagIDs.cend(),
                           [&](const QString &tag) { return item->tags->contains(tag); });
    };
    return tagged(recordWithID(orEmpty(appData).items, itemID)) ||
           tagged(recordWithID(orEmpty(appData).liabilityCategories, itemID));
}

QString Store::getTagNames(const QStringList &tagIDs) const
{
    QString text = QStringLiteral("(");
    for (const auto &tag : listOrEmpty(orEmpty(appData).tags)) {
        for (const QString &ID : tagIDs) {
            if (tag->ID != ID)
                continue;
            if (text.size() > 1)
                text += QLatin1Char(',');
            text += tag->name.toString();
        }
    }
    return text + QLatin1Char(')');
}

QList<std::shared_ptr<InventoryItem>> Store::itemsInPackingList(const QString &ID) const
{
    QList<std::shared_ptr<InventoryItem>> items;
    const auto list = getPackingListInfo(ID);
    if (!list)
        return items;
    for (const QString &itemID : list->itemList.value_or(QStringList())) {
        if (auto item = getInventoryFromID(itemID))
            items.append(item);
    }
    return items;
}
