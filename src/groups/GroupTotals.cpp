#include "groups/GroupTotals.h"

#include "model/PrefetchedWalk.h"
#include "model/RecordIndex.h"
#include "model/StoreItemValues.h"
#include "model/WalkInParts.h"

#include <algorithm>
#include <limits>
#include <unordered_map>

namespace GroupTotals {

namespace {

// What one part of the pass found: the records its items belong to, each named once by its
// first identifier, and in item order the value of each item that belongs to a record and
// the places of its records, the first of each item's marked by being stored as ~place.
struct PartFindings
{
    struct IDHash
    {
        std::size_t operator()(QStringView ID) const { return RecordIndex::hashOf(ID); }
    };
    std::unordered_map<QStringView, int, IDHash> placeOf;
    std::vector<const QString *> records;
    std::vector<double> values;
    std::vector<qint32> places;

    // Empties it for another pass, keeping its arrays.
    void reset()
    {
        placeOf.clear();
        records.clear();
        values.clear();
        places.clear();
        std::fill(byAddress.begin(), byAddress.end(), Address());
        addressCount = 0;
    }

    int placeFor(const QString &ID)
    {
        // Items given a record from the store's list share its identifier's characters: such
        // an identifier seen before is known by its address, without hashing its text. The
        // texts stay put and unchanged during the pass.
        const QChar *data = ID.constData();
        std::size_t slot = addressSlot(data);
        for (;; slot = (slot + 1) & addressMask) {
            const Address &known = byAddress[slot];
            if (known.ID == data && known.size == ID.size())
                return known.place;
            if (!known.ID)
                return placeOfNewAddress(ID, slot);
        }
    }

private:
    struct Address
    {
        const QChar *ID = nullptr;
        qint32 size = 0;
        qint32 place = -1;
    };

    // Out of line: most identifiers of a pass are known by their addresses.
    [[gnu::noinline]] int placeOfNewAddress(const QString &ID, std::size_t slot)
    {
        const auto [it, added] = placeOf.try_emplace(QStringView(ID), int(records.size()));
        if (added)
            records.push_back(&ID);
        // Texts that are not shared fill the table with addresses seen once: it stops growing.
        // A text too long for the table's size field is always looked up by its characters.
        if (addressCount < kMostAddresses && ID.size() <= std::numeric_limits<qint32>::max()) {
            byAddress[slot] = {ID.constData(), qint32(ID.size()), it->second};
            if (++addressCount * 2 > byAddress.size())
                growAddresses();
        }
        return it->second;
    }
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

// The parts' arrays, kept by the calling thread between passes: made anew on every reload,
// megabytes would be mapped and cleared page by page each time.
std::vector<PartFindings> &spareFindings()
{
    thread_local std::vector<PartFindings> spare;
    return spare;
}

// Lists shorter than two such parts are walked on the calling thread alone. More parts than
// threads, so that a thread that wakes late finds work and the sums are made while parts are
// still walked.
constexpr qsizetype kParallelPart = 8192;
constexpr int kMostParts = 8;

// Values items by looking their identifiers up: the identifier and its characters are read.
class ByIdentifier
{
public:
    explicit ByIdentifier(const CurrentItemValues &values) : m_values(values) {}

    void ask(const InventoryItem &item, qsizetype) const { prefetchMember(item.ID); }
    // Once the item's line has come: the identifier's characters are hashed.
    void askMore(const InventoryItem &item) const { __builtin_prefetch(item.ID.constData()); }
    void value(const InventoryItem *const *items, const qsizetype *, qsizetype count,
               double *worth) const
    {
        QStringView IDs[CurrentItemValues::kBatch];
        qint32 entries[CurrentItemValues::kBatch];
        for (qsizetype v = 0; v < count; ++v)
            IDs[v] = items[v]->ID;
        m_values.findBatch(IDs, count, entries);
        for (qsizetype v = 0; v < count; ++v)
            worth[v] = m_values.of(*items[v], entries[v]);
    }

private:
    const CurrentItemValues &m_values;
};

// Values the store's items by their positions: only the value itself is read.
class ByPosition
{
public:
    explicit ByPosition(const StoreItemValues &values) : m_values(values) {}

    void ask(const InventoryItem &item, qsizetype position) const
    {
        m_values.prefetch(item, position);
    }
    void askMore(const InventoryItem &) const {}
    void value(const InventoryItem *const *items, const qsizetype *positions, qsizetype count,
               double *worth) const
    {
        for (qsizetype v = 0; v < count; ++v)
            worth[v] = m_values.of(*items[v], positions[v]);
    }

private:
    const StoreItemValues &m_values;
};

// Items [begin, end), in item order. Only reads, so that parts of a long list are walked side
// by side: the walk waits on memory for almost every item.
template <typename Valuer>
void collect(const QList<ItemPtr> &items, qsizetype begin, qsizetype end,
             const ItemMembership &membership, const Valuer &valuer, PartFindings &found)
{
    const auto *listField = std::get_if<IdentifierList InventoryItem::*>(&membership);
    const auto *singleField = std::get_if<QString InventoryItem::*>(&membership);
    // In batches: the items' fields and what values them, then the lists' arrays, are asked
    // for ahead of their use, so that the memory fetches overlap instead of following one
    // another.
    constexpr qsizetype kBatch = CurrentItemValues::kBatch;
    const InventoryItem *batch[kBatch];
    const InventoryItem *valued[kBatch];
    qsizetype positions[kBatch];
    for (qsizetype base = begin; base < end; base += kBatch) {
        const qsizetype count = std::min(end, base + kBatch) - base;
        for (qsizetype i = 0; i < count; ++i) {
            const InventoryItem *item = items[base + i].get();
            batch[i] = item;
            valuer.ask(*item, base + i);
            if (singleField)
                prefetchMember(item->*(*singleField));
            else
                prefetchMember(item->*(*listField));
        }
        for (qsizetype i = 0; i < count; ++i) {
            valuer.askMore(*batch[i]);
            if (!listField)
                continue;
            const IdentifierList &list = batch[i]->*(*listField);
            if (list && !list->isEmpty()) {
                prefetchSpan(list->constData(), list->constData() + list->size());
            }
        }
        // Only the items that belong to a record are valued.
        qsizetype valuedCount = 0;
        for (qsizetype i = 0; i < count; ++i) {
            bool belongs = false;
            forEachGroupID(*batch[i], membership, [&](const QString &) { belongs = true; });
            if (belongs) {
                positions[valuedCount] = base + i;
                valued[valuedCount++] = batch[i];
            }
        }
        // Valued last, to give the values asked for at the start of the batch time to come.
        const std::size_t valuesBase = found.values.size();
        found.values.resize(valuesBase + std::size_t(valuedCount));
        for (qsizetype v = 0; v < valuedCount; ++v) {
            // An item listing a record twice belongs to it once.
            const std::size_t first = found.places.size();
            forEachGroupID(*valued[v], membership, [&](const QString &ID) {
                const qint32 place = found.placeFor(ID);
                for (std::size_t p = first; p < found.places.size(); ++p) {
                    if (found.places[p] == place || found.places[p] == ~place)
                        return;
                }
                found.places.push_back(found.places.size() == first ? ~place : place);
            });
        }
        valuer.value(valued, positions, valuedCount, found.values.data() + valuesBase);
    }
}

template <typename Valuer>
QHash<QString, GroupTotal> totalsOf(const QList<ItemPtr> &items, const ItemMembership &membership,
                                    const Valuer &valuer)
{
    // The walk over the items, which waits on memory, is shared out in parts; the sums are
    // made here in item order, part by part, so that they come out as one walk would make
    // them, from what the parts found without reading an item again.
    const std::vector<PartRange> ranges = partsOf(items.size(), kParallelPart, kMostParts);
    std::vector<PartFindings> &parts = spareFindings();
    if (parts.size() < ranges.size())
        parts.resize(ranges.size());
    // Lists such as tags name a few records an item.
    const std::size_t perItem =
        std::holds_alternative<IdentifierList InventoryItem::*>(membership) ? 3 : 1;

    // The parts' records become the places of one list of sums, added to in item order.
    std::vector<GroupTotal> sums;
    QHash<QString, int> placeOf;
    std::vector<int> places;
    const auto addUp = [&](std::size_t index) {
        const PartFindings &part = parts[index];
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
        double value = 0;
        auto nextValue = part.values.cbegin();
        for (qint32 place : part.places) {
            if (place < 0) {
                place = ~place;
                value = *nextValue++;
            }
            GroupTotal &total = sums[std::size_t(places[std::size_t(place)])];
            ++total.count;
            total.value += value;
        }
    };
    walkParts(
        ranges,
        [&](std::size_t index, const PartRange &range) {
            PartFindings &part = parts[index];
            part.reset();
            part.values.reserve(std::size_t(range.end - range.begin));
            part.places.reserve(perItem * std::size_t(range.end - range.begin));
            collect(items, range.begin, range.end, membership, valuer, part);
        },
        addUp);

    QHash<QString, GroupTotal> totals;
    totals.reserve(placeOf.size());
    for (auto it = placeOf.constBegin(); it != placeOf.constEnd(); ++it)
        totals.insert(it.key(), sums[size_t(it.value())]);
    return totals;
}

} // namespace

QHash<QString, GroupTotal> ofAll(const QList<ItemPtr> &items, const ItemMembership &membership,
                                 const CurrentItemValues &values)
{
    return totalsOf(items, membership, ByIdentifier(values));
}

QHash<QString, GroupTotal> ofStoreItems(const ItemMembership &membership)
{
    const Store &store = Store::shared();
    if (!store.appData)
        return {};
    const QList<ItemPtr> &items = listOrEmpty(store.appData->items);
    const StoreItemValues values = store.currentValuesOfItems();
    if (!values.cover(items))
        return ofAll(items, membership, CurrentItemValues(store.appData.get()));
    return totalsOf(items, membership, ByPosition(values));
}

std::vector<qsizetype> memberPositions(const QList<ItemPtr> &items,
                                       const ItemMembership &membership, const QString &recordID)
{
    std::vector<qsizetype> members;
    if (recordID.isEmpty())
        return members;
    // A selection's walk over every item waits on memory: shared out in parts walked side by
    // side, each part prefetched, and the members taken here in item order.
    const auto membershipOf = [&membership](const InventoryItem &item) -> const void * {
        if (const auto *single = std::get_if<QString InventoryItem::*>(&membership))
            return &(item.*(*single));
        return &(item.*std::get<IdentifierList InventoryItem::*>(membership));
    };
    const std::vector<PartRange> ranges = partsOf(items.size(), kParallelPart, kMostParts);
    std::vector<std::vector<qsizetype>> found(ranges.size());
    walkParts(
        ranges,
        [&](std::size_t index, const PartRange &part) {
            walkPrefetched(items, part.begin, part.end, membershipOf,
                           [&](const InventoryItem &item, qsizetype position) {
                               bool member = false;
                               forEachGroupID(item, membership,
                                              [&](const QString &ID) { member |= ID == recordID; });
                               if (member)
                                   found[index].push_back(position);
                           });
        },
        [&](std::size_t index) {
            members.insert(members.end(), found[index].cbegin(), found[index].cend());
        });
    return members;
}

QList<ItemPtr> membersOf(const QList<ItemPtr> &items, const ItemMembership &membership,
                         const QString &recordID)
{
    QList<ItemPtr> members;
    for (const qsizetype position : memberPositions(items, membership, recordID))
        members.append(items.at(position));
    return members;
}

int forgetRecord(const QList<ItemPtr> &items, const ItemMembership &membership,
                 const QString &recordID)
{
    if (recordID.isEmpty())
        return 0;
    int changed = 0;
    for (const ItemPtr &item : items) {
        if (const auto *single = std::get_if<QString InventoryItem::*>(&membership)) {
            QString &ID = (*item).*(*single);
            if (ID == recordID) {
                ID = QString();
                ++changed;
            }
            continue;
        }
        IdentifierList &list = (*item).*std::get<IdentifierList InventoryItem::*>(membership);
        if (list && list->removeAll(recordID) > 0)
            ++changed;
    }
    return changed;
}

} // namespace GroupTotals
