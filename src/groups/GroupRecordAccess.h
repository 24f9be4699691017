#pragma once

#include "model/InventoryItem.h"
#include "model/Store.h"
#include "model/StoreRoot.h"

#include <QList>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <variant>

using GroupRecordPtr = std::shared_ptr<Record>;

// How a grouping screen reaches the records of its kind without knowing their class: the
// store's list, the fields it shows, sorts and searches, and the store's delete. Made for a
// record class by `of`, so that the member pointers are checked when it is compiled.
struct GroupRecordAccess
{
    // The store's list in its order; empty when the list is absent.
    std::function<QList<GroupRecordPtr>()> records;
    // Puts the store's list in the given order (the same records, reordered).
    std::function<void(const QList<GroupRecordPtr> &)> setOrder;
    std::function<QString(const Record &)> ID;
    std::function<QString(const Record &)> name;
    std::function<QString(const Record &)> desc;
    // The manual position; kinds without one leave both empty.
    std::function<int(const Record &)> sortOrder;
    std::function<void(Record &, int)> setSortOrder;
    // The store's delete, which also clears the record from the items.
    std::function<void(const GroupRecordPtr &)> deleteRecord;

    bool hasSortOrder() const { return bool(sortOrder); }

    template <typename T, RecordList<T> StoreRoot::*List, StoredText T::*Name, StoredText T::*Desc>
    static GroupRecordAccess of(void (Store::*deleteRecord)(const std::shared_ptr<T> &))
    {
        GroupRecordAccess access;
        access.records = [] {
            QList<GroupRecordPtr> records;
            const auto &model = Store::shared().appData;
            if (!model)
                return records;
            const auto &list = listOrEmpty((*model).*List);
            records.reserve(list.size());
            for (const auto &record : list)
                records.append(record);
            return records;
        };
        access.setOrder = [](const QList<GroupRecordPtr> &order) {
            const auto &model = Store::shared().appData;
            if (!model || !((*model).*List))
                return;
            auto &list = *((*model).*List);
            list.clear();
            for (const auto &record : order)
                list.append(std::static_pointer_cast<T>(record));
        };
        access.ID = [](const Record &r) { return static_cast<const T &>(r).ID; };
        access.name = [](const Record &r) { return (static_cast<const T &>(r).*Name).toString(); };
        access.desc = [](const Record &r) { return (static_cast<const T &>(r).*Desc).toString(); };
        access.deleteRecord = [deleteRecord](const GroupRecordPtr &record) {
            (Store::shared().*deleteRecord)(std::static_pointer_cast<T>(record));
        };
        return access;
    }

    // The same, for a kind with a manual position.
    template <typename T, RecordList<T> StoreRoot::*List, StoredText T::*Name, StoredText T::*Desc,
              int T::*SortOrder>
    static GroupRecordAccess of(void (Store::*deleteRecord)(const std::shared_ptr<T> &))
    {
        GroupRecordAccess access = of<T, List, Name, Desc>(deleteRecord);
        access.sortOrder = [](const Record &r) { return static_cast<const T &>(r).*SortOrder; };
        access.setSortOrder = [](Record &r, int position) {
            static_cast<T &>(r).*SortOrder = position;
        };
        return access;
    }
};

// The item field that names the records an item belongs to: one identifier (a room, a
// collection, an heir) or a list of them (tags).
using ItemMembership = std::variant<QString InventoryItem::*, IdentifierList InventoryItem::*>;

// Calls `visit` with each record identifier the item belongs to; an unset field names none.
// A list may name a record twice.
template <typename Visit>
void forEachGroupID(const InventoryItem &item, const ItemMembership &membership, Visit visit)
{
    if (const auto *single = std::get_if<QString InventoryItem::*>(&membership)) {
        const QString &ID = item.*(*single);
        if (!ID.isEmpty())
            visit(ID);
        return;
    }
    const IdentifierList &list = item.*std::get<IdentifierList InventoryItem::*>(membership);
    if (!list)
        return;
    for (const QString &ID : *list) {
        if (!ID.isEmpty())
            visit(ID);
    }
}
