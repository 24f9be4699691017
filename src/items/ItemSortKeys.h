#pragma once

#include "model/Number.h"
#include "model/SortInParts.h"

#include <QDateTime>
#include <QtGlobal>

#include <algorithm>
#include <optional>
#include <vector>

// The keys the item list sorts by and how they are ordered: shared by the sort, which reads the
// records, and the ranking in the background, which reads copies of their values, so that both
// order alike.
namespace ItemSortKeys {

// Sorting works on keys taken once per item, each with the item's position as the last
// tie-break: the result is that of a stable sort, at the speed of an unstable one.
template <typename Key> struct Keyed
{
    Key key;
    int index;
};

// The order that sorts `keys`: for each place, the position of the key to go there; empty when
// they are in order already. `ranks`, when given, receives for each position the rank of its key
// (equal keys one rank, the lowest 0), whichever the direction: what a later sort by the same
// key orders by without reading a record.
template <typename Key, typename Less>
std::vector<int> orderOfKeys(std::vector<Keyed<Key>> &keys, bool ascending, Less less,
                             std::vector<quint32> *ranks = nullptr)
{
    const auto before = [&](const Keyed<Key> &a, const Keyed<Key> &b) {
        if (less(a.key, b.key))
            return ascending;
        if (less(b.key, a.key))
            return !ascending;
        return a.index < b.index;
    };
    // A list already in order, as on every keystroke of the search, stays as it is: one pass
    // over the keys instead of the sort and the moving of every record.
    const bool sorted = std::is_sorted(keys.begin(), keys.end(), before);
    if (!sorted)
        sortInParts(keys, before);
    if (ranks) {
        // The keys lie in order now: a new rank wherever a key differs from the one before.
        ranks->assign(keys.size(), 0);
        quint32 rank = 0;
        for (std::size_t i = 0; i < keys.size(); ++i) {
            if (i > 0 && (ascending ? less(keys[i - 1].key, keys[i].key)
                                    : less(keys[i].key, keys[i - 1].key)))
                ++rank;
            (*ranks)[std::size_t(keys[i].index)] = rank;
        }
        if (!ascending) {
            for (quint32 &r : *ranks)
                r = rank - r;
        }
    }
    if (sorted)
        return {};
    std::vector<int> order;
    order.reserve(keys.size());
    for (const auto &keyed : keys)
        order.push_back(keyed.index);
    return order;
}

// `number(i)` gives the number of the item at position i.
template <typename NumberAt> std::vector<Keyed<Number>> numberKeys(qsizetype count, NumberAt number)
{
    std::vector<Keyed<Number>> keys;
    keys.reserve(std::size_t(count));
    for (qsizetype i = 0; i < count; ++i)
        keys.push_back({number(i), int(i)});
    return keys;
}

// std::optional orders a missing value before every present one.
inline bool numberLess(const Number &a, const Number &b)
{
    return a < b;
}

using DateKey = std::optional<qint64>;

inline bool dateLess(const DateKey &a, const DateKey &b)
{
    return a < b;
}

// Turning a local time into an instant asks the system's time-zone rules for every date,
// which is slow; dates that all share one time spec keep their order as wall-clock times,
// apart from the repeated hour when the clocks go back.
inline DateKey wallClockKey(const QDateTime &date)
{
    if (!date.isValid())
        return std::nullopt;
    return date.date().toJulianDay() * 86400000 + date.time().msecsSinceStartOfDay();
}

// `date(i)` gives the date of the item at position i, null for no item.
template <typename DateAt> std::vector<Keyed<DateKey>> dateKeys(qsizetype count, DateAt date)
{
    std::optional<Qt::TimeSpec> spec;
    int offset = 0;
    bool uniform = true;
    for (qsizetype i = 0; i < count; ++i) {
        const QDateTime *value = date(i);
        if (!value || value->isNull())
            continue;
        const Qt::TimeSpec itemSpec = value->timeSpec();
        const int itemOffset = itemSpec == Qt::OffsetFromUTC ? value->offsetFromUtc() : 0;
        if (!spec) {
            spec = itemSpec;
            offset = itemOffset;
        } else if (*spec != itemSpec || offset != itemOffset || itemSpec == Qt::TimeZone) {
            uniform = false;
            break;
        }
    }
    std::vector<Keyed<DateKey>> keys;
    keys.reserve(std::size_t(count));
    for (qsizetype i = 0; i < count; ++i) {
        const QDateTime *value = date(i);
        DateKey key;
        if (value && uniform)
            key = wallClockKey(*value);
        else if (value && value->isValid())
            key = value->toMSecsSinceEpoch();
        keys.push_back({key, int(i)});
    }
    return keys;
}

} // namespace ItemSortKeys
