/*
 * Turns the store's documents into entries that are read by section and index. A load is
 * beginLoad(), then loadSome() until it returns true. On the way takeDocument() filters each
 * document and files its entry in the flat list or under a group key, and finishLoad() sorts the
 * entries and orders the sections. The readers use what the load left together with the current
 * grouping, so a changed setting needs a new load before they are asked. An entry pointer holds
 * only until the next load begins.
 */
#include "album/AlbumModel.h"

#include "model/Store.h"
#include "platform/UserDefaults.h"

#include <QCoreApplication>

#include <algorithm>

namespace {

QString albumText(const char *text)
{
    // The model is no QObject and has no tr(), so the translation context is named by hand.
    return QCoreApplication::translate("AlbumModel", text);
}

} // namespace

void AlbumModel::loadSearchSettings(const UserDefaults &defaults)
{
    const auto read = [&](const char *key) { return defaults.integerForKey(QLatin1String(key)); };
    // Zero picks document names; any other stored number means item names.
    m_searchType =
        read("albumIncrementalSearchKey") == 0 ? SearchType::DocumentNames : SearchType::ItemNames;
    const qint64 sorting = read("albumSortingKey");
    // 0 keeps the store's order, 1 sorts by document name, and any other number, 2 and 7 alike,
    // sorts by item name.
    m_sortOn = sorting == 0 ? SortOn::None : sorting == 1 ? SortOn::DocumentName : SortOn::ItemName;
    m_sortOrder = read("albumSortingOrderKey") == 0 ? SortOrder::Ascending : SortOrder::Descending;
    m_groupBy = GroupBy(int(read("albumGroupByKey")));
}

bool AlbumModel::isGrouped() const
{
    // The three groupings are listed rather than tested against None, so a stored 7 counts as
    // ungrouped and gives one empty section.
    return m_groupBy == GroupBy::Location || m_groupBy == GroupBy::Room ||
           m_groupBy == GroupBy::Collection;
}

void AlbumModel::loadAllDocumentInformation()
{
    beginLoad();
    // The count covers the whole list, so this single step gets to finishLoad(), also for an empty
    // list with a count of 0.
    loadSome(documentCount());
}

void AlbumModel::beginLoad()
{
    m_documentList.clear();
    m_groups.clear();
    m_keysInOrderMet.clear();
    // Unset until orderSections() runs; meanwhile numberOfSections() answers 1 and a grouped model
    // gives no entries.
    m_sortedKeys.reset();
    m_locations.clear();
    m_rooms.clear();
    m_collections.clear();
    // Emptied as well, so that a record added to the store since the last load is found this time.
    m_missingLocations.clear();
    m_missingRooms.clear();
    m_missingCollections.clear();
    m_lastItem = nullptr;
    m_cursor = 0;
    const Store &store = Store::shared();
    const auto &documents = store.appData ? listOrEmpty(store.appData->documents)
                                          : QList<std::shared_ptr<ItemDocument>>();
    // Address and length together identify the list to loadSome(). Copies of a QList share their
    // buffer, so the address is the store's even if `documents` is a copy. It is compared but not
    // read through.
    m_takenFrom = documents.constData();
    m_takenSize = documents.size();
}

qsizetype AlbumModel::documentCount() const
{
    const Store &store = Store::shared();
    return store.appData ? listOrEmpty(store.appData->documents).size() : 0;
}

AlbumModel AlbumModel::withSettingsOnly() const
{
    // The new model has taken nothing and its cursor is 0, so it can go straight to loadSome()
    // while this one keeps its entries.
    AlbumModel model;
    model.m_incSearchText = m_incSearchText;
    model.m_searchType = m_searchType;
    model.m_sortOn = m_sortOn;
    model.m_sortOrder = m_sortOrder;
    model.m_groupBy = m_groupBy;
    return model;
}

bool AlbumModel::loadSome(qsizetype count)
{
    const Store &store = Store::shared();
    if (!store.appData) {
        // Without data nothing is left to take: the old entries go and the load counts as done.
        beginLoad();
        return true;
    }
    const auto &documents = listOrEmpty(store.appData->documents);
    // With another address or length, m_cursor no longer counts in this list, and going on could
    // skip or repeat documents. beginLoad() puts it back to 0 and this same step starts over.
    if (documents.constData() != m_takenFrom || documents.size() != m_takenSize)
        beginLoad();
    // A negative count takes nothing. With 250 documents and steps of 100 the ends are 100, 200
    // and 250, and the third call returns true.
    const qsizetype end = std::min(documents.size(), m_cursor + std::max<qsizetype>(count, 0));
    for (; m_cursor < end; ++m_cursor) {
        // A null slot gives no entry but still counts towards the step.
        if (const auto &document = documents.at(m_cursor))
            takeDocument(*document);
    }
    // The store may change before the next step.
    m_lastItem = nullptr;
    if (m_cursor < documents.size())
        return false;
    finishLoad();
    return true;
}

void AlbumModel::takeDocument(const ItemDocument &document)
{
    const Store &store = Store::shared();
    const QString search = m_incSearchText.value_or(QString());
    const bool searching = !search.isEmpty();
    // By position, not by a reference of its own: a reload right after a save then writes
    // nothing into the records the saving child shares.
    const auto itemOf = [&]() -> const InventoryItem * {
        // Documents of the same item in a row share one lookup. A failed lookup leaves null, so
        // the next document searches again.
        if (!m_lastItem || m_lastItem->ID != document.itemID) {
            const auto &items = listOrEmpty(store.appData->items);
            const qsizetype at = store.positionWithID(store.appData->items, document.itemID);
            m_lastItem = at < 0 ? nullptr : items.at(at).get();
        }
        return m_lastItem;
    };
    const InventoryItem *item = nullptr;
    // Searching item names needs the item before the filter. The other branch tests the document's
    // own name first and spares the lookup for documents that fail.
    if (m_searchType == SearchType::ItemNames) {
        item = itemOf();
        if (searching && (!item || !item->Name.visit([&search](auto name) {
                return name.contains(search, Qt::CaseInsensitive);
            })))
            return;
    } else {
        if (searching && !document.name.visit([&search](auto name) {
                return name.contains(search, Qt::CaseInsensitive);
            }))
            return;
        item = itemOf();
    }
    // A document whose item is not in the store gets no entry, even when nothing is searched.
    if (!item)
        return;
    DocumentViewItem entry{document.ID,   document.name, item->ID,
                           item->Name,    document.path, document.thumbnail};
    switch (m_groupBy) {
    case GroupBy::None:
        m_documentList.append(std::move(entry));
        break;
    case GroupBy::Location:
        cacheGroupRecords(*item);
        listFor(item->locationID).append(std::move(entry));
        break;
    case GroupBy::Room:
        cacheGroupRecords(*item);
        listFor(item->roomID).append(std::move(entry));
        break;
    case GroupBy::Collection:
        cacheGroupRecords(*item);
        listFor(item->collectionID).append(std::move(entry));
        break;
    }
}

void AlbumModel::finishLoad()
{
    if (m_groupBy == GroupBy::None)
        sortEntries(m_documentList);
    // Sorting stays within each group; the order of the groups themselves comes from
    // orderSections().
    for (auto &entries : m_groups)
        sortEntries(entries);
    if (isGrouped())
        orderSections();
}

void AlbumModel::cacheGroupRecords(const InventoryItem &item)
{
    // Only the active grouping's records name sections.
    const Store &store = Store::shared();
    const auto cache = [](const QString &ID, auto &records, QSet<QString> &missing, auto lookup) {
        // A null identifier is filed under undefinedKey() and has no record to find. Others are
        // looked up once per load, since found and missing ones are both remembered.
        if (ID.isNull() || records.contains(ID) || missing.contains(ID))
            return;
        if (auto record = lookup(ID))
            records.insert(ID, record);
        else
            missing.insert(ID);
    };
    switch (m_groupBy) {
    case GroupBy::Room:
        cache(item.roomID, m_rooms, m_missingRooms,
              [&](const QString &ID) { return store.getRoomFromID(ID); });
        break;
    case GroupBy::Collection:
        cache(item.collectionID, m_collections, m_missingCollections,
              [&](const QString &ID) { return store.getCollectionFromID(ID); });
        break;
    case GroupBy::Location:
        cache(item.locationID, m_locations, m_missingLocations,
              [&](const QString &ID) { return store.getLocationFromID(ID); });
        break;
    case GroupBy::None:
        break;
    }
}

QList<DocumentViewItem> &AlbumModel::listFor(const QString &identifier)
{
    // An absent identifier has a key of its own; an empty one is a key too.
    const QString key = identifier.isNull() ? undefinedKey() : identifier;
    // The returned reference points into m_groups, and a later insertion may move the lists.
    // Callers append at once and do not keep it.
    auto found = m_groups.find(key);
    if (found == m_groups.end()) {
        // QHash has no order of its own, so the order of first meeting is kept here;
        // orderSections() falls back on it for ties.
        m_keysInOrderMet.append(key);
        found = m_groups.insert(key, {});
    }
    return *found;
}

void AlbumModel::sortEntries(QList<DocumentViewItem> &entries) const
{
    if (m_sortOn == SortOn::None)
        return;
    const bool byDocument = m_sortOn == SortOn::DocumentName;
    const bool ascending = m_sortOrder == SortOrder::Ascending;
    std::stable_sort(entries.begin(), entries.end(),
                     [&](const DocumentViewItem &a, const DocumentViewItem &b) {
                         const StoredText &left = byDocument ? a.documentName : a.itemName;
                         const StoredText &right = byDocument ? b.documentName : b.itemName;
                         const int order = left.compare(right, Qt::CaseInsensitive);
                         // Descending turns the test round instead of reversing the list, so equal
                         // names keep the store's order both ways: "b", "A", "a" becomes "A", "a",
                         // "b" ascending and "b", "A", "a" descending.
                         return ascending ? order < 0 : order > 0;
                     });
}

void AlbumModel::orderSections()
{
    struct Keyed
    {
        QString key;
        std::optional<QString> name;
    };
    QList<Keyed> keyed;
    keyed.reserve(m_keysInOrderMet.size());
    for (const QString &key : std::as_const(m_keysInOrderMet))
        keyed.append({key, cachedName(key)});
    // Keys without a record first; records by name, case-sensitively, whatever the sort order.
    std::stable_sort(keyed.begin(), keyed.end(), [](const Keyed &a, const Keyed &b) {
        // Two keys without a record compare as equal and stay in the order met. Keys named "Shed",
        // nothing and "Attic" end up as nothing, "Attic", "Shed".
        if (!a.name || !b.name)
            return !a.name && b.name;
        return QString::compare(*a.name, *b.name, Qt::CaseSensitive) < 0;
    });
    QStringList keys;
    keys.reserve(keyed.size());
    for (const Keyed &entry : std::as_const(keyed))
        keys.append(entry.key);
    m_sortedKeys = std::move(keys);
}

std::optional<QString> AlbumModel::cachedName(const QString &key) const
{
    switch (m_groupBy) {
    case GroupBy::Location:
        // value() gives a null pointer for a key that was not cached, and the function then ends
        // at nullopt.
        if (const auto record = m_locations.value(key))
            return record->name.toString();
        break;
    case GroupBy::Room:
        if (const auto record = m_rooms.value(key))
            return record->name.toString();
        break;
    case GroupBy::Collection:
        if (const auto record = m_collections.value(key))
            return record->name.toString();
        break;
    case GroupBy::None:
        break;
    }
    return std::nullopt;
}

int AlbumModel::numberOfSections() const
{
    // A grouped album without entries still has one section, with 0 items and the title
    // "(Untagged)".
    if (isGrouped() && m_sortedKeys && !m_sortedKeys->isEmpty())
        return int(m_sortedKeys->size());
    return 1;
}

const QList<DocumentViewItem> *AlbumModel::sectionList(int section) const
{
    if (!isGrouped())
        return section == 0 ? &m_documentList : nullptr;
    if (!m_sortedKeys || section < 0 || section >= m_sortedKeys->size())
        return nullptr;
    // The iterator leads to the stored list, whose address can be returned; value() would give a
    // temporary copy.
    const auto found = m_groups.constFind(m_sortedKeys->at(section));
    return found == m_groups.constEnd() ? nullptr : &*found;
}

int AlbumModel::numberOfItems(int section) const
{
    const auto *entries = sectionList(section);
    return entries ? int(entries->size()) : 0;
}

const DocumentViewItem *AlbumModel::entryAt(int section, int index) const
{
    const auto *entries = sectionList(section);
    if (!entries || index < 0 || index >= entries->size())
        return nullptr;
    return &entries->at(index);
}

QString AlbumModel::headerTitle(int section) const
{
    // After an ungrouped load m_sortedKeys is unset, so the title is this one.
    if (!m_sortedKeys || section < 0 || section >= m_sortedKeys->size())
        return albumText("(Untagged)");
    if (const auto name = cachedName(m_sortedKeys->at(section)))
        return *name;
    // Reached for items without an identifier and for identifiers that name no record. These have
    // separate keys, so two sections can bear the same title.
    switch (m_groupBy) {
    case GroupBy::Location:
        return albumText("(Location not specified)");
    case GroupBy::Room:
        return albumText("(Room not specified)");
    default:
        return albumText("(Collection not specified)");
    }
}
