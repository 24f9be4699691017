#include "groups/GroupTotals.h"

#include "model/RecordIndex.h"
#include "model/WalkInParts.h"

#include <QVarLengthArray>

#include <algorithm>
#include <unordered_map>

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
        // Items given a record from the store's list share its identifier's characters: such
        // an identifier seen before is known by its address, without hashing its text. The
        // texts stay put and unchanged during the pass.
        const QChar *data = ID.constData();
        std::size_t slot = addressSlot(data);
        for (;; slot = (slot + 1) & addressMask) {
            const Address &known = byAddress[slot];
            if (!known.ID)
                break;
            if (known.ID == data && known.size == ID.size())
                return known.place;
        }
        const auto [it, added] = placeOf.try_emplace(QStringView(ID), int(records.size()));
        if (added)
            records.push_back(&ID);
        // Texts that are not shared fill the table with addresses seen once: it stops growing.
        if (addressCount < kMostAddresses) {
            byAddress[slot] = {data, ID.size(), it->second};
            if (++addressCount * 2 > byAddress.size())
                growAddresses();
        }
        return it->second;
    }

private:
    struct Address
    {
        const QChar *ID = nullptr;
        qsizetype size = 0;
        int place = -1;
    };
    static constexpr std::size_t kMostAddresses = 8192;

    std::size_t addressSlot(const QChar *data) const
    {
        return std::size_t((quint64(quintptr(data)) * 0x9E3779B97F4A7C15ull) >> 40) & addressMask;
    }
    void growAddresses()
    {
        std::vector<Address> old(byAddress.size() * 2);
        old.swap(byAddress);
        addressMask = byAddress.size() - 1;
        for (const Address &known : old) {
            if (!known.ID)
                continue;
            std::size_t slot = addressSlot(known.ID);
            while (byAddress[slot].ID)
                slot = (slot + 1) & addressMask;
            byAddress[slot] = known;
        }
    }

    std::vector<Address> byAddress = std::vector<Address>(256);
    std::size_t addressMask = 255;
    std::size_t addressCount = 0;
};

// The parts' arrays of memberships, kept by the calling thread between passes: made anew on
// every reload, megabytes would be mapped and cleared page by page each time.
std::vector<std::vector<std::pair<int, double>>> &spareMemberships()
{
    thread_local std::vector<std::vector<std::pair<int, double>>> spare;
    return spare;
}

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
    constexpr qsizetype kBatch = CurrentItemValues::kBatch;
    QStringView IDs[kBatch];
    qint32 entries[kBatch];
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
        // Only the items that belong to a record are valued.
        qsizetype valued = 0;
        qsizetype entryOf[kBatch];
        for (qsizetype i = base; i < last; ++i) {
            bool belongs = false;
            forEachGroupID(*items[i], membership, [&](const QString &) { belongs = true; });
            entryOf[i - base] = belongs ? valued : -1;
            if (belongs)
                IDs[valued++] = items[i]->ID;
        }
        values.findBatch(IDs, valued, entries);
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
                    value = values.of(item, entries[entryOf[i - base]]);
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
    const std::vector<PartRange> ranges = partsOf(items.size(), kParallelPart);
    std::vector<PartFindings> parts(ranges.size());
    auto &spare = spareMemberships();
    for (std::size_t i = 0; i < parts.size() && i < spare.size(); ++i) {
        parts[i].memberships = std::move(spare[i]);
        parts[i].memberships.clear();
    }
    // Lists such as tags name a few records an item.
    const std::size_t perItem =
        std::holds_alternative<IdentifierList DV_InventoryItem::*>(membership) ? 3 : 1;
    walkParts(ranges, [&](std::size_t index, const PartRange &range) {
        parts[index].memberships.reserve(perItem * std::size_t(range.end - range.begin));
        collect(items, range.begin, range.end, membership, values, parts[index]);
    });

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

    spare.resize(std::max(spare.size(), parts.size()));
    for (std::size_t i = 0; i < parts.size(); ++i)
        spare[i] = std::move(parts[i].memberships);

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
