#include "album/AlbumModel.h"

#include "model/KSData.h"
#include "platform/UserDefaults.h"

#include <QCoreApplication>

#include <algorithm>

namespace {

QString albumText(const char *text)
{
    return QCoreApplication::translate("AlbumModel", text);
}

} // namespace

void AlbumModel::loadSearchSettings(const UserDefaults &defaults)
{
    const auto read = [&](const char *key) { return defaults.integerForKey(QLatin1String(key)); };
    m_searchType =
        read("albumIncrementalSearchKey") == 0 ? SearchType::DocumentNames : SearchType::ItemNames;
    const qint64 sorting = read("albumSortingKey");
    m_sortOn = sorting == 0 ? SortOn::None : sorting == 1 ? SortOn::DocumentName : SortOn::ItemName;
    m_sortOrder = read("albumSortingOrderKey") == 0 ? SortOrder::Ascending : SortOrder::Descending;
    m_groupBy = GroupBy(int(read("albumGroupByKey")));
}

bool AlbumModel::isGrouped() const
{
    return m_groupBy == GroupBy::Location || m_groupBy == GroupBy::Room ||
           m_groupBy == GroupBy::Collection;
}

void AlbumModel::loadAllDocumentInformation()
{
    m_documentList.clear();
    m_groups.clear();
    m_keysInOrderMet.clear();
    m_sortedKeys.reset();
    m_locations.clear();
    m_rooms.clear();
    m_collections.clear();
    m_missingLocations.clear();
    m_missingRooms.clear();
    m_missingCollections.clear();

    const KSData &store = KSData::shared();
    if (!store.appData)
        return;
    const QString search = m_incSearchText.value_or(QString());
    const bool searching = !search.isEmpty();
    for (const auto &document : listOrEmpty(store.appData->documents)) {
        std::shared_ptr<DV_InventoryItem> item;
        if (m_searchType == SearchType::ItemNames) {
            item = store.getInventoryFromID(document->itemID);
            if (searching && (!item || !item->Name.contains(search, Qt::CaseInsensitive)))
                continue;
        } else {
            if (searching && !document->name.contains(search, Qt::CaseInsensitive))
                continue;
            item = store.getInventoryFromID(document->itemID);
        }
        if (!item)
            continue;
        DocumentViewItem entry{document->ID, document->name, item->ID, item->Name, document->path};
        cacheGroupRecords(*item);
        switch (m_groupBy) {
        case GroupBy::None:
            m_documentList.append(std::move(entry));
            break;
        case GroupBy::Location:
            listFor(item->locationID).append(std::move(entry));
            break;
        case GroupBy::Room:
            listFor(item->roomID).append(std::move(entry));
            break;
        case GroupBy::Collection:
            listFor(item->collectionID).append(std::move(entry));
            break;
        }
    }

    if (m_groupBy == GroupBy::None)
        sortEntries(m_documentList);
    for (auto &entries : m_groups)
        sortEntries(entries);
    if (isGrouped())
        orderSections();
}

void AlbumModel::cacheGroupRecords(const DV_InventoryItem &item)
{
    const KSData &store = KSData::shared();
    const auto cache = [](const QString &ID, auto &records, QSet<QString> &missing, auto lookup) {
        if (ID.isNull() || records.contains(ID) || missing.contains(ID))
            return;
        if (auto record = lookup(ID))
            records.insert(ID, record);
        else
            missing.insert(ID);
    };
    cache(item.roomID, m_rooms, m_missingRooms,
          [&](const QString &ID) { return store.getRoomFromID(ID); });
    cache(item.collectionID, m_collections, m_missingCollections,
          [&](const QString &ID) { return store.getCollectionFromID(ID); });
    cache(item.locationID, m_locations, m_missingLocations,
          [&](const QString &ID) { return store.getLocationFromID(ID); });
}

QList<DocumentViewItem> &AlbumModel::listFor(const QString &identifier)
{
    // An absent identifier has a key of its own; an empty one is a key too.
    const QString key = identifier.isNull() ? undefinedKey() : identifier;
    auto found = m_groups.find(key);
    if (found == m_groups.end()) {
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
                         const QString &left = byDocument ? a.documentName : a.itemName;
                         const QString &right = byDocument ? b.documentName : b.itemName;
                         const int order = left.compare(right, Qt::CaseInsensitive);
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
        if (const auto record = m_locations.value(key))
            return record->name;
        break;
    case GroupBy::Room:
        if (const auto record = m_rooms.value(key))
            return record->name;
        break;
    case GroupBy::Collection:
        if (const auto record = m_collections.value(key))
            return record->name;
        break;
    case GroupBy::None:
        break;
    }
    return std::nullopt;
}

int AlbumModel::numberOfSections() const
{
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
    if (!m_sortedKeys || section < 0 || section >= m_sortedKeys->size())
        return albumText("(Untagged)");
    if (const auto name = cachedName(m_sortedKeys->at(section)))
        return *name;
    switch (m_groupBy) {
    case GroupBy::Location:
        return albumText("(Location not specified)");
    case GroupBy::Room:
        return albumText("(Room not specified)");
    default:
        return albumText("(Collection not specified)");
    }
}
