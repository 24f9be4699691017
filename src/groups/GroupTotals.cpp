#include "groups/GroupTotals.h"

#include "model/KSP_CategoryLog.h"
#include "model/KSP_KSLog.h"
#include "model/KSP_Model.h"
#include "model/RecordIndex.h"

#include <QVarLengthArray>
#include <QtConcurrent/QtConcurrentMap>

#include <algorithm>
#include <numeric>
#include <unordered_map>

#include <cstring>

namespace {

bool sameText(const QChar *data, qint32 size, QStringView other)
{
    // Identifiers read or copied from one another usually share their characters.
    return size == other.size() && (data == other.data() || QStringView(data, size) == other);
}

} // namespace

quint32 CurrentItemValues::hashOf(QStringView ID)
{
    return RecordIndex::hashOf(ID);
}

CurrentItemValues::CurrentItemValues(const KSP_Model *model)
{
    const auto newest = model ? model->currentLog() : nullptr;
    if (!newest)
        return;
    m_month = newest;
    const auto &entries = listOrEmpty(newest->assetLogs);
    size_t capacity = 16;
    while (capacity < size_t(entries.size()) * 2)
        capacity *= 2;
    m_slots.resize(capacity);
    m_mask = capacity - 1;
    // In batches, the entries and their texts asked for ahead of their use (see ofAll).
    constexpr qsizetype kBatch = 64;
    quint32 hashes[kBatch];
    const qsizetype count = entries.size();
    for (qsizetype base = 0; base < count; base += kBatch) {
        const qsizetype end = std::min(count, base + kBatch);
        for (qsizetype i = base; i < end; ++i)
            __builtin_prefetch(entries[i].get());
        for (qsizetype i = base; i < end; ++i)
            __builtin_prefetch(entries[i]->categoryID.constData());
        for (qsizetype i = base; i < end; ++i) {
            hashes[i - base] = hashOf(entries[i]->categoryID);
            __builtin_prefetch(&m_slots[hashes[i - base] & m_mask]);
        }
        for (qsizetype i = base; i < end; ++i) {
            const KSP_CategoryLog &entry = *entries[i];
            const QString &ID = entry.categoryID;
            const quint32 hash = hashes[i - base];
            for (size_t slotIndex = hash & m_mask;; slotIndex = (slotIndex + 1) & m_mask) {
                Slot &slot = m_slots[slotIndex];
                if (slot.size < 0) {
                    slot = {ID.constData(), hash, qint32(ID.size()), entry.value.value_or(0),
                            entry.value.has_value()};
                    break;
                }
                // A later entry of the same item does not count.
                if (slot.hash == hash && sameText(slot.ID, slot.size, ID))
                    break;
            }
        }
    }
}

const CurrentItemValues::Slot *CurrentItemValues::find(QStringView ID, quint32 hash) const
{
    for (size_t i = hash & m_mask;; i = (i + 1) & m_mask) {
        const Slot &slot = m_slots[i];
        if (slot.size < 0)
            return nullptr;
        if (slot.hash == hash && sameText(slot.ID, slot.size, ID))
            return &slot;
    }
}

void CurrentItemValues::prefetch(quint32 hash) const
{
    if (!m_slots.empty())
        __builtin_prefetch(&m_slots[hash & m_mask]);
}

double CurrentItemValues::of(const DV_InventoryItem &item, quint32 hash) const
{
    if (!item.ID.isEmpty() && !m_slots.empty()) {
        if (const Slot *slot = find(item.ID, hash))
            return slot->hasValue ? slot->value : 0;
    }
    return item.purchasePrice.value_or(0);
}

double CurrentItemValues::of(const DV_InventoryItem &item) const
{
    return of(item, hashOf(item.ID));
}

namespace GroupTotals {

namespace {

// What one part of the pass found: the records its items belong to, each named once by its
// first identifier, and for each membership in item order the record and the item's value.
struct PartFindings
{
    struct IDHash
    {
        std::size_t operator()(QStringView ID) const { return RecordIndex::hashOf(ID); }
    };
    std::unordered_map<QStringView, int, IDHash> placeOf;
    std::vector<const QString *> records;
    std::vector<std::pair<int, double>> memberships;

    int placeFor(const QString &ID)
    {
        const auto [it, added] = placeOf.try_emplace(QStringView(ID), int(records.size()));
        if (added)
            records.push_back(&ID);
        return it->second;
    }
};

// Lists shorter than two such parts are walked on the calling thread alone.
constexpr qsizetype kParallelPart = 8192;

// The memberships of items [begin, end), in item order. Only reads, so that parts of a long
// list are walked side by side: the walk waits on memory for almost every item.
void collect(const QList<ItemPtr> &items, qsizetype begin, qsizetype end,
             const ItemMembership &membership, const CurrentItemValues &values, PartFindings &found)
{
    const auto *listField = std::get_if<IdentifierList DV_InventoryItem::*>(&membership);
    const auto *singleField = std::get_if<QString DV_InventoryItem::*>(&membership);
    // In batches: the items and their identifiers are asked for ahead of their use, so that
    // the memory fetches overlap instead of following one another.
    constexpr qsizetype kBatch = 64;
    quint32 hashes[kBatch];
    for (qsizetype base = begin; base < end; base += kBatch) {
        const qsizetype last = std::min(end, base + kBatch);
        for (qsizetype i = base; i < last; ++i) {
            const DV_InventoryItem *item = items[i].get();
            __builtin_prefetch(item);
            std::visit([item](auto field) { __builtin_prefetch(&(item->*field)); }, membership);
        }
        for (qsizetype i = base; i < last; ++i) {
            __builtin_prefetch(items[i]->ID.constData());
            if (singleField)
                __builtin_prefetch(((*items[i]).*(*singleField)).constData());
            else if (listField && ((*items[i]).*(*listField)))
                __builtin_prefetch(((*items[i]).*(*listField))->constData());
        }
        if (listField) {
            for (qsizetype i = base; i < last; ++i) {
                if (const IdentifierList &list = (*items[i]).*(*listField)) {
                    for (const QString &ID : *list)
                        __builtin_prefetch(ID.constData());
                }
            }
        }
        for (qsizetype i = base; i < last; ++i) {
            hashes[i - base] = CurrentItemValues::hashOf(items[i]->ID);
            values.prefetch(hashes[i - base]);
        }
        for (qsizetype i = base; i < last; ++i) {
            const DV_InventoryItem &item = *items[i];
            std::optional<double> value;
            // An item listing a record twice belongs to it once.
            QVarLengthArray<int, 8> counted;
            forEachGroupID(item, membership, [&](const QString &ID) {
                const int place = found.placeFor(ID);
                if (counted.contains(place))
                    return;
                counted.append(place);
                if (!value)
                    value = values.of(item, hashes[i - base]);
                found.memberships.emplace_back(place, *value);
            });
        }
    }
}

} // namespace

QHash<QString, GroupTotal> ofAll(const QList<ItemPtr> &items, const ItemMembership &membership,
                                 const CurrentItemValues &values)
{
    // The walk over the items, which waits on memory, is shared out in parts; the sums are
    // then made here in item order, so that they come out as one walk would make them, from
    // what the parts found without reading an item again.
    std::vector<std::pair<qsizetype, qsizetype>> ranges;
    const qsizetype partSize = std::max(kParallelPart, items.size() / 4 + 1);
    for (qsizetype begin = 0; begin < items.size(); begin += partSize)
        ranges.emplace_back(begin, std::min(items.size(), begin + partSize));
    std::vector<PartFindings> parts(ranges.size());
    std::vector<std::size_t> partIndexes(ranges.size());
    std::iota(partIndexes.begin(), partIndexes.end(), std::size_t(0));
    const auto walk = [&](std::size_t part) {
        parts[part].memberships.reserve(std::size_t(ranges[part].second - ranges[part].first));
        collect(items, ranges[part].first, ranges[part].second, membership, values, parts[part]);
    };
    if (ranges.size() > 1)
        QtConcurrent::blockingMap(partIndexes, walk);
    else if (!ranges.empty())
        walk(0);

    // The parts' records become the places of one list of sums, added to in item order.
    std::vector<GroupTotal> sums;
    QHash<QString, int> placeOf;
    std::vector<int> places;
    for (const PartFindings &part : parts) {
        places.clear();
        for (const QString *ID : part.records) {
            const auto known = placeOf.constFind(*ID);
            if (known != placeOf.constEnd()) {
                places.push_back(*known);
            } else {
                places.push_back(int(sums.size()));
                placeOf.insert(*ID, int(sums.size()));
                sums.emplace_back();
            }
        }
        for (const auto &[place, value] : part.memberships) {
            GroupTotal &total = sums[std::size_t(places[std::size_t(place)])];
            ++total.count;
            total.value += value;
        }
    }

    QHash<QString, GroupTotal> totals;
    totals.reserve(placeOf.size());
    for (auto it = placeOf.constBegin(); it != placeOf.constEnd(); ++it)
        totals.insert(it.key(), sums[size_t(it.value())]);
    return totals;
}

QList<ItemPtr> membersOf(const QList<ItemPtr> &items, const ItemMembership &membership,
                         const QString &recordID)
{
    QList<ItemPtr> members;
    if (recordID.isEmpty())
        return members;
    for (const ItemPtr &item : items) {
        bool member = false;
        forEachGroupID(*item, membership, [&](const QString &ID) { member |= ID == recordID; });
        if (member)
            members.append(item);
    }
    return members;
}

int forgetRecord(const QList<ItemPtr> &items, const ItemMembership &membership,
                 const QString &recordID)
{
    if (recordID.isEmpty())
        return 0;
    int changed = 0;
    for (const ItemPtr &item : items) {
        if (const auto *single = std::get_if<QString DV_InventoryItem::*>(&membership)) {
            QString &ID = (*item).*(*single);
            if (ID == recordID) {
                ID = QString();
                ++changed;
            }
            continue;
        }
        IdentifierList &list = (*item).*std::get<IdentifierList DV_InventoryItem::*>(membership);
        if (list && list->removeAll(recordID) > 0)
            ++changed;
    }
    return changed;
}

} // namespace GroupTotals
