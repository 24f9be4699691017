#pragma once

#include "album/DocumentViewItem.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

class UserDefaults;
class InventoryItem;
class Location;
class Room;
class Collection;
class ItemDocument;

// The album's entries: the documents of the store's items, searched, sorted and grouped by the
// item's location, room or collection. Knows nothing of widgets.
class AlbumModel
{
public:
    enum class SearchType { DocumentNames = 0, ItemNames = 1 };
    enum class SortOn { None = 0, DocumentName = 1, ItemName = 2 };
    enum class SortOrder { Ascending = 0, Descending = 1 };
    // Stored as the settings hold it; a value past Collection places no entry anywhere.
    enum class GroupBy : int { None = 0, Location = 1, Room = 2, Collection = 3 };

    static QString undefinedKey() { return QStringLiteral("undefined"); }

    // Reads the four settings the options popover writes; an absent key reads as 0.
    void loadSearchSettings(const UserDefaults &defaults);
    void setSearchText(const std::optional<QString> &text) { m_incSearchText = text; }
    void setSearchType(SearchType type) { m_searchType = type; }
    void setSortOn(SortOn sortOn) { m_sortOn = sortOn; }
    void setSortOrder(SortOrder order) { m_sortOrder = order; }
    void setGroupBy(GroupBy groupBy) { m_groupBy = groupBy; }
    SearchType searchType() const { return m_searchType; }
    SortOn sortOn() const { return m_sortOn; }
    SortOrder sortOrder() const { return m_sortOrder; }
    GroupBy groupBy() const { return m_groupBy; }

    // Rebuilds every entry, group and cache from the store.
    void loadAllDocumentInformation();
    // The same in steps: beginLoad() forgets the entries, each loadSome() takes up to `count`
    // documents more and says whether all are taken, the entries then sorted and grouped. A
    // store whose document list changed between two steps is read again from its start.
    void beginLoad();
    bool loadSome(qsizetype count);
    // The documents in the store, taken or not.
    qsizetype documentCount() const;
    // A model without entries with the same search, sort and grouping settings.
    AlbumModel withSettingsOnly() const;

    // Grouped by location, room or collection: sections have headers and footers.
    bool isGrouped() const;
    int numberOfSections() const;
    int numberOfItems(int section) const;
    QString headerTitle(int section) const;
    // Null when there is no such entry.
    const DocumentViewItem *entryAt(int section, int index) const;
    const std::optional<QStringList> &sortedKeys() const { return m_sortedKeys; }

private:
    void takeDocument(const ItemDocument &document);
    void finishLoad();
    void cacheGroupRecords(const InventoryItem &item);
    QList<DocumentViewItem> &listFor(const QString &key);
    void sortEntries(QList<DocumentViewItem> &entries) const;
    void orderSections();
    // The name of the record cached for a group key of the active grouping, if any.
    std::optional<QString> cachedName(const QString &key) const;
    const QList<DocumentViewItem> *sectionList(int section) const;

    QList<DocumentViewItem> m_documentList;
    QHash<QString, QList<DocumentViewItem>> m_groups;
    QStringList m_keysInOrderMet;
    std::optional<QStringList> m_sortedKeys;
    QHash<QString, std::shared_ptr<Location>> m_locations;
    QHash<QString, std::shared_ptr<Room>> m_rooms;
    QHash<QString, std::shared_ptr<Collection>> m_collections;
    // Identifiers asked for in this build that name no record, so none is asked twice.
    QSet<QString> m_missingLocations, m_missingRooms, m_missingCollections;

    // The next document to take, and the store's list it was counted in.
    qsizetype m_cursor = 0;
    const void *m_takenFrom = nullptr;
    qsizetype m_takenSize = 0;
    // Within one step, the item of the document taken last: an item's documents mostly
    // follow each other.
    const InventoryItem *m_lastItem = nullptr;

    std::optional<QString> m_incSearchText;
    SearchType m_searchType = SearchType::DocumentNames;
    SortOn m_sortOn = SortOn::None;
    SortOrder m_sortOrder = SortOrder::Ascending;
    GroupBy m_groupBy = GroupBy::None;
};
