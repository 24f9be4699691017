/*
 * Checks that sorting items by kept ranks gives the same order as a plain sort, for five keys in
 * both directions. One helper builds a list with ties, gaps and a null record, and another runs
 * the keys against each other on one filter and one list, so ranks kept from one sort serve the
 * next. The tests differ in where the ranks come from: earlier sorts, a background ranking that
 * must follow later moves, or a fresh start after the records changed. The last one tries the
 * counting sort on bare rank lists.
 */
#include "items/ItemListFilter.h"

#include <gtest/gtest.h>

#include <QDateTime>

#include <functional>
#include <optional>

namespace {

using ItemPtr = ItemListFilter::ItemPtr;
using ItemList = ItemListFilter::ItemList;
using Records = ItemListFilter::Records;

// The helper pairs each key with each key in two directions, so one call compares 5 x 5 x 2 = 50
// sorts.
constexpr ItemListFilter::SortKey kKeys[] = {
    ItemListFilter::SortByName, ItemListFilter::SortByPrice, ItemListFilter::SortByPurchaseDate,
    ItemListFilter::SortByCreateDate, ItemListFilter::SortByMake};

// Ties, null and empty texts, case and accents, missing prices and dates, a missing record.
ItemList household()
{
    // A null pointer leaves the text a null QString while "" makes it empty, and both occur. Day 0
    // leaves the date unset, and nullopt leaves the price missing.
    const struct
    {
        const char *name;
        const char *make;
        std::optional<double> price;
        int purchaseDay;
        int createDay;
    } rows[] = {
        {"lamp", "Acme", 20.0, 3, 1},       {"Lamp", "acme", 20.0, 0, 1},
        {"Élan", nullptr, std::nullopt, 5, 2}, {"elan", "", 5.0, 5, 0},
        {"", "Zeta", 1.0, 1, 3},            {nullptr, "Émile", 1.0, 0, 3},
        {"apple", "émile", 7.5, 9, 2},      {"Apple", "Acme", 7.5, 9, 4},
        {"Äpfel", "zeta", 0.0, 2, 0},       {"zebra", nullptr, std::nullopt, 0, 5},
    };
    ItemList items;
    int n = 0;
    for (const auto &row : rows) {
        auto item = std::make_shared<InventoryItem>();
        // The IDs run from ID-0 to ID-9 in row order. They tell items apart where the sort fields
        // tie, so a swap of two equal items shows up.
        item->ID = QStringLiteral("ID-%1").arg(n++);
        if (row.name)
            item->Name = QString::fromUtf8(row.name);
        if (row.make)
            item->make = QString::fromUtf8(row.make);
        item->purchasePrice = row.price;
        if (row.purchaseDay > 0)
            item->purchaseTS = QDateTime(QDate(2020, 1, row.purchaseDay), QTime(12, 0));
        if (row.createDay > 0)
            item->createTS = QDateTime(QDate(2019, 1, row.createDay), QTime(12, 0));
        items.append(item);
    }
    // The null record lands between ID-3 and ID-4 and makes 11 entries. Sorting has to give it a
    // place without reading its fields.
    items.insert(4, nullptr);
    return items;
}

QStringList IDs(const ItemList &items)
{
    QStringList result;
    for (const ItemPtr &item : items)
        result.append(item ? item->ID : QStringLiteral("none"));
    return result;
}

// A sort by kept ranks against a plain sort of the same list, for every key and direction and
// from the order every other sort leaves.
void expectEverySortAsAPlainOne(ItemListFilter &filter, ItemList &items)
{
    for (const auto before : kKeys) {
        for (const auto key : kKeys) {
            for (const bool ascending : {true, false}) {
                SCOPED_TRACE(testing::Message() << "after key " << before << ", key " << key
                                                << " ascending " << ascending);
                // Puts the list in the order left by another key, in the opposite direction.
                // Records::Unchanged tells the filter that the ranks it holds are still true.
                ASSERT_TRUE(filter.sort(items, before, !ascending, nullptr, Records::Unchanged));
                // Copied after that first sort, so both sorts start from the same order. Tied
                // items must then come out alike, which a copy taken earlier would not show.
                ItemList plain = items;
                ASSERT_TRUE(ItemListFilter::sortItems(plain, key, ascending));
                std::vector<int> moved;
                ASSERT_TRUE(filter.sort(items, key, ascending, &moved, Records::Unchanged));
                EXPECT_TRUE(filter.sortRanks().has(key));
                EXPECT_EQ(IDs(items), IDs(plain));
            }
        }
    }
}

} // namespace

TEST(ItemSortRanksTest, SortsByRanksFromEarlierSortsOrderAsAPlainSort)
{
    ItemListFilter filter;
    ItemList items = household();
    expectEverySortAsAPlainOne(filter, items);
}

TEST(ItemSortRanksTest, RanksFoundInTheBackgroundFollowTheSortsMadeMeanwhile)
{
    ItemListFilter filter;
    ItemList items = household();
    ASSERT_TRUE(filter.sort(items, ItemListFilter::SortByName, true));
    filter.rankInBackground(items);
    // Moved and thinned before the ranks are taken up: they follow by position.
    ASSERT_TRUE(filter.sort(items, ItemListFilter::SortByName, false, nullptr, Records::Unchanged));
    // Holds the old positions that stay, in order: 0, 1, 3 and so on up to 10. Position 2 is the
    // one taken out.
    std::vector<int> kept;
    for (int i = 0; i < int(items.size()); ++i) {
        if (i != 2)
            kept.push_back(i);
    }
    items.removeAt(2);
    // The filter does not see the removal itself and has to be told. Without this the ranks would
    // be applied to the wrong positions after the gap.
    filter.followMoves(kept);
    expectEverySortAsAPlainOne(filter, items);
}

TEST(ItemSortRanksTest, ASortOfChangedRecordsDropsRanksAndRankingsUnderWay)
{
    for (const bool background : {false, true}) {
        SCOPED_TRACE(background ? "ranked in the background" : "ranked by sorts");
        ItemListFilter filter;
        ItemList items = household();
        if (background) {
            filter.rankInBackground(items);
        } else {
            for (const auto key : kKeys)
                ASSERT_TRUE(filter.sort(items, key, true));
        }
        // Every record's sort fields change, then a sort that is told so.
        for (const ItemPtr &item : items) {
            if (!item)
                continue;
            // ID-7 becomes the name n07, the price -7 and a date 7 days before 1 January 2001.
            // Names now rise with the number while prices and dates fall, so old ranks would give
            // a wrong order. The padding makes text order equal number order.
            item->Name = QStringLiteral("n") + item->ID.mid(3).rightJustified(2, u'0');
            item->make = item->Name;
            item->purchasePrice = -item->ID.mid(3).toDouble();
            item->purchaseTS = QDateTime(QDate(2001, 1, 1), QTime(0, 0)).addDays(-item->ID.mid(3).toInt());
            item->createTS = item->purchaseTS;
        }
        // Records::Unchanged is not passed here, so the filter must give up the ranks of the other
        // keys and a background ranking under way.
        ASSERT_TRUE(filter.sort(items, ItemListFilter::SortByPrice, true));
        for (const auto key : kKeys)
            EXPECT_EQ(filter.sortRanks().has(key), key == ItemListFilter::SortByPrice);
        expectEverySortAsAPlainOne(filter, items);
    }
}

TEST(ItemSortRanksTest, CountingSortKeepsEqualRanksInTheirOrder)
{
    const std::vector<quint32> ranks = {2, 0, 2, 1, 0};
    // The result lists positions, not ranks. Rank 0 is at 1 and 4, rank 1 at 3, rank 2 at 0 and 2.
    // Descending turns the ranks round but keeps 0 before 2 and 1 before 4.
    EXPECT_EQ(ItemSortRanks::orderByRanks(ranks, true), (std::vector<int>{1, 4, 3, 0, 2}));
    EXPECT_EQ(ItemSortRanks::orderByRanks(ranks, false), (std::vector<int>{0, 2, 3, 1, 4}));
    // Rank 2 is missing between 1 and 3 in this list and the next, and the answer is an empty
    // order. An empty input gives the same.
    EXPECT_TRUE(ItemSortRanks::orderByRanks({0, 0, 1, 3}, true).empty());
    EXPECT_TRUE(ItemSortRanks::orderByRanks({3, 1, 1, 0}, false).empty());
    EXPECT_TRUE(ItemSortRanks::orderByRanks({}, true).empty());
}
