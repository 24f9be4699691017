/*
 * Runs the list filter over items built in memory, with no window or store behind them. Most tests
 * are tables: a case sets options on a fresh ItemListFilter, the filter is applied to a list
 * shared by the whole table, and the names that remain are compared with the expected ones. Names
 * stand in for the items in these comparisons, so the order of the result counts as much as its
 * members. Sorting, renumbering and folding are called as statics on the same class and need no
 * filter object.
 */
#include "items/ItemListFilter.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QTimeZone>

#include <functional>

namespace {

using ItemPtr = ItemListFilter::ItemPtr;
using ItemList = ItemListFilter::ItemList;

// The name is stored before setUp runs, so a callback can still replace it; the search test uses
// this to get an item with a null name.
ItemPtr makeItem(const QString &name, const std::function<void(InventoryItem &)> &setUp = {})
{
    auto item = std::make_shared<InventoryItem>();
    item->ID = QStringLiteral("ID-") + name;
    item->Name = name;
    // With the default argument setUp is empty, and calling an empty std::function would throw.
    if (setUp)
        setUp(*item);
    return item;
}

// Every entry is dereferenced, so the list must not hold a null item.
QStringList names(const ItemList &items)
{
    QStringList result;
    for (const auto &item : items)
        result.append(item->Name);
    return result;
}

QDateTime day(int year, int month, int dayOfMonth)
{
    // Noon in a fixed zone keeps the dates comparable in the same way whatever time zone the
    // machine runs in.
    return QDateTime(QDate(year, month, dayOfMonth), QTime(12, 0), Qt::UTC);
}

// Five items that differ in every field a filter looks at.
ItemList sampleItems()
{
    // What is left unset matters as much as what is set. Vase has no location, room or tags at
    // all, while Chair has a room and a tag list that are present but empty. The cases for missing
    // and for empty values rely on that difference.
    return {
        makeItem("Lamp",
                 [](InventoryItem &i) {
                     i.locationID = "L1";
                     i.roomID = "R1";
                     i.collectionID = "C1";
                     i.tags = QStringList{"TA"};
                     i.desc = "Brass desk lamp";
                 }),
        makeItem("Sofa",
                 [](InventoryItem &i) {
                     i.locationID = "L1";
                     i.roomID = "R2";
                     i.tags = QStringList{"TA", "TB"};
                     i.desc = "Three seats";
                 }),
        makeItem("Clock",
                 [](InventoryItem &i) {
                     i.locationID = "L2";
                     i.roomID = "R1";
                     i.collectionID = "C1";
                     i.tags = QStringList{"TB"};
                     // Clock is the one archived item, so its presence in a result shows whether
                     // archived items were let through.
                     i.archived = true;
                 }),
        makeItem("Chair",
                 [](InventoryItem &i) {
                     i.locationID = "L2";
                     i.roomID = "";
                     i.tags = QStringList();
                 }),
        makeItem("Vase", [](InventoryItem &i) { i.collectionID = "C2"; }),
    };
}

} // namespace

TEST(ItemFilterLogicTest, ActiveOnlyWhenSomethingNarrowsTheList)
{
    struct Case
    {
        const char *what;
        std::function<void(ItemListFilter &)> set;
        bool active;
    };
    // An empty room identifier is a condition of its own and makes the filter active, unlike one
    // that was never set. The tag relationship only says how chosen tags combine, so without a tag
    // it narrows nothing.
    const Case cases[] = {
        {"archived shown, nothing else", [](ItemListFilter &) {}, false},
        {"archived hidden", [](ItemListFilter &f) { f.showArchived = false; }, true},
        {"location", [](ItemListFilter &f) { f.filterLocationID = "L1"; }, true},
        {"empty room identifier", [](ItemListFilter &f) { f.filterRoomID = ""; }, true},
        {"collection", [](ItemListFilter &f) { f.filterCollectionID = "C1"; }, true},
        {"tags", [](ItemListFilter &f) { f.filterTagID = "TA"; }, true},
        {"search", [](ItemListFilter &f) { f.incSearchText = "a"; }, true},
        {"only missing", [](ItemListFilter &f) { f.onlyShowMissingOption = true; }, true},
        {"tag relationship alone", [](ItemListFilter &f) { f.isTagRelationship_AND = true; },
         false},
    };
    for (const Case &c : cases) {
        ItemListFilter filter;
        // A new filter hides archived items, which already counts as narrowing. Showing them first
        // gives a neutral start, so that the result depends on the case's own setting.
        filter.showArchived = true;
        c.set(filter);
        EXPECT_EQ(filter.isActive(), c.active) << c.what;
    }
}

TEST(ItemFilterLogicTest, ConditionsAreOneConjunctionAndKeepTheOrder)
{
    struct Case
    {
        const char *what;
        std::function<void(ItemListFilter &)> set;
        QStringList expected;
    };
    const Case cases[] = {
        {"archived shown",
         [](ItemListFilter &f) { f.showArchived = true; },
         {"Lamp", "Sofa", "Clock", "Chair", "Vase"}},
        {"archived hidden", [](ItemListFilter &) {}, {"Lamp", "Sofa", "Chair", "Vase"}},
        {"location", [](ItemListFilter &f) { f.filterLocationID = "L1"; }, {"Lamp", "Sofa"}},
        {"location and room",
         [](ItemListFilter &f) {
             // Clock is the only item in both L2 and R1 and it is archived, so without this line
             // the result would be empty, as the next case shows.
             f.showArchived = true;
             f.filterLocationID = "L2";
             f.filterRoomID = "R1";
         },
         {"Clock"}},
        {"location, room and hidden archived",
         [](ItemListFilter &f) {
             f.filterLocationID = "L2";
             f.filterRoomID = "R1";
         },
         {}},
        {"collection and room",
         [](ItemListFilter &f) {
             // Lamp and Clock match both identifiers; Clock then drops out because archived items
             // are hidden by default.
             f.filterCollectionID = "C1";
             f.filterRoomID = "R1";
         },
         {"Lamp"}},
        {"empty room identifier keeps only empty rooms, not missing ones",
         [](ItemListFilter &f) { f.filterRoomID = ""; },
         {"Chair"}},
        {"unknown location", [](ItemListFilter &f) { f.filterLocationID = "L9"; }, {}},
        {"missing room: none or empty",
         [](ItemListFilter &f) {
             // Chair's room is an empty string and Vase's was never set. Both count as missing
             // here, whereas the filter for an empty room identifier above accepts Chair alone.
             f.onlyShowMissingOption = true;
             f.onlyShowMissingSelection = ItemListFilter::MissingRoom;
         },
         {"Chair", "Vase"}},
        {"missing tags: none or empty",
         [](ItemListFilter &f) {
             f.onlyShowMissingOption = true;
             f.onlyShowMissingSelection = ItemListFilter::MissingTags;
         },
         {"Chair", "Vase"}},
        {"missing collection",
         [](ItemListFilter &f) {
             f.onlyShowMissingOption = true;
             f.onlyShowMissingSelection = ItemListFilter::MissingCollection;
         },
         {"Sofa", "Chair"}},
        {"missing location with a room filter",
         [](ItemListFilter &f) {
             f.onlyShowMissingOption = true;
             f.onlyShowMissingSelection = ItemListFilter::MissingLocation;
             f.filterCollectionID = "C2";
         },
         {"Vase"}},
        {"missing selection outside 0..3 adds no condition",
         [](ItemListFilter &f) {
             // The option is on, but 7 names no kind of missing value, so every item that is not
             // archived stays.
             f.onlyShowMissingOption = true;
             f.onlyShowMissingSelection = 7;
         },
         {"Lamp", "Sofa", "Chair", "Vase"}},
        {"search and location",
         [](ItemListFilter &f) {
             // Lamp, Sofa, Chair and Vase all have an "a" in their names, so the location does the
             // narrowing: of these only Chair is in L2.
             f.incSearchText = "a";
             f.filterLocationID = "L2";
         },
         {"Chair"}},
    };
    // One list serves all cases and its items are shared by pointer, so a pass that altered an
    // item would disturb the cases after it.
    const ItemList items = sampleItems();
    for (const Case &c : cases) {
        ItemListFilter filter;
        c.set(filter);
        EXPECT_EQ(names(filter.apply(items)), c.expected) << c.what;
    }
}

TEST(ItemFilterLogicTest, TagFilterNeedsAllTagsWithAndAndAnyTagWithOr)
{
    struct Case
    {
        // Tag identifiers joined by commas, in the form filterTagID takes them.
        const char *tags;
        bool isAnd;
        QStringList expected;
    };
    // Lamp and Sofa carry TA, Sofa and Clock carry TB. With AND "TA,TB" leaves the overlap, Sofa;
    // with OR it leaves all three, in list order. Reversing the identifiers changes nothing, and
    // under OR the unknown TX neither matches nor blocks a match on TB.
    const Case cases[] = {
        {"TA", true, {"Lamp", "Sofa"}},
        {"TA,TB", true, {"Sofa"}},
        {"TA,TB", false, {"Lamp", "Sofa", "Clock"}},
        {"TB,TA", true, {"Sofa"}},
        {"TX", false, {}},
        {"TX,TB", false, {"Sofa", "Clock"}},
    };
    const ItemList items = sampleItems();
    for (const Case &c : cases) {
        ItemListFilter filter;
        // Clock is archived and would otherwise be missing from the rows that expect it for TB.
        filter.showArchived = true;
        filter.filterTagID = QLatin1String(c.tags);
        filter.isTagRelationship_AND = c.isAnd;
        EXPECT_EQ(names(filter.apply(items)), c.expected) << c.tags << (c.isAnd ? " AND" : " OR");
    }
}

TEST(ItemFilterLogicTest, ItemWithoutTagsNeverPassesATagFilter)
{
    ItemListFilter filter;
    filter.showArchived = true;
    // OR is the more lenient mode, since one matching tag is enough; an item that fails here has
    // no tag to match at all.
    filter.isTagRelationship_AND = false;
    filter.filterTagID = "TA";
    // The tags of this item are never assigned, those of the next are assigned an empty list.
    // Neither may pass.
    const ItemPtr bare = makeItem("Bare");
    const ItemPtr empty = makeItem("Empty", [](InventoryItem &i) { i.tags = QStringList(); });
    EXPECT_FALSE(filter.accepts(*bare));
    EXPECT_FALSE(filter.accepts(*empty));
}

TEST(ItemFilterLogicTest, SearchIsLiteralAndIgnoresCaseAndDiacritics)
{
    struct Case
    {
        QString search;
        QStringList expected;
    };
    // The names hold characters that SQL or pattern matching would treat specially. The last item
    // has a null name, so every search also has to get past a missing text without matching it.
    const ItemList items = {
        makeItem("O'Brien's chair"),
        makeItem("100% wool rug"),
        makeItem("Back\\slash box"),
        makeItem("Café table", [](InventoryItem &i) { i.desc = "Solid ÉCRU oak"; }),
        makeItem("Plain", [](InventoryItem &i) { i.desc = "Found in Zürich [1990]"; }),
        makeItem("Named", [](InventoryItem &i) { i.Name = QString(); }),
    };
    // These searches would give other results if read as patterns. As a regular expression "\s"
    // would match any space and "[1990]" would also match the digits of "100% wool rug"; as an SQL
    // wildcard "%" would match every text. "ecru" and "zurich" are found in descriptions, which
    // shows that the search is not limited to names.
    const Case cases[] = {
        {"o'brien", {"O'Brien's chair"}},
        {"'", {"O'Brien's chair"}},
        {"%", {"100% wool rug"}},
        {"\\", {"Back\\slash box"}},
        {"\\s", {"Back\\slash box"}},
        {"*", {}},
        {"' OR '1'='1", {}},
        {"CAFE", {"Café table"}},
        {"café", {"Café table"}},
        {"ecru", {"Café table"}},
        {"zurich", {"Plain"}},
        {"ZÜRICH", {"Plain"}},
        {"[1990]", {"Plain"}},
        {"(", {}},
    };
    for (const Case &c : cases) {
        ItemListFilter filter;
        filter.showArchived = true;
        filter.incSearchText = c.search;
        EXPECT_EQ(names(filter.apply(items)), c.expected) << c.search.toStdString();
    }
}

TEST(ItemFilterLogicTest, SearchSeesTextChangedSinceTheLastSearch)
{
    const ItemList items = {makeItem("Lamp"), makeItem("Desk")};
    // The same filter is used for all three passes, so anything it keeps from one search is put to
    // the test by the next.
    ItemListFilter filter;
    filter.showArchived = true;
    filter.incSearchText = "lamp";
    EXPECT_EQ(names(filter.apply(items)), QStringList{"Lamp"});

    // The match moves from one item to the other, and from the name to the description: a result
    // based on the earlier texts would still give Lamp's item.
    items[0]->Name = "Stool";
    items[1]->desc = "with a lamp";
    EXPECT_EQ(names(filter.apply(items)), QStringList{"Desk"});

    // A text of the same length made from the one before.
    QString changed = items[1]->desc;
    // Index 7 is the "l" of "lamp", so the text becomes "with a camp". Its length is unchanged,
    // and comparing lengths alone would miss the edit.
    changed[7] = QLatin1Char('c');
    items[1]->desc = changed;
    EXPECT_TRUE(filter.apply(items).isEmpty());
}

TEST(ItemFilterLogicTest, SortByEachKeyInBothDirections)
{
    // Gaps are deliberate: cherry has no purchase date, and Date has neither a price nor a make.
    const ItemList items = {
        makeItem("banana",
                 [](InventoryItem &i) {
                     i.purchasePrice = 30.0;
                     i.purchaseTS = day(2021, 5, 1);
                     i.createTS = day(2019, 1, 1);
                     i.make = "zeta";
                 }),
        makeItem("Apple",
                 [](InventoryItem &i) {
                     i.purchasePrice = 5.0;
                     i.purchaseTS = day(2020, 1, 1);
                     i.createTS = day(2022, 3, 3);
                     i.make = "Alpha";
                 }),
        makeItem("cherry",
                 [](InventoryItem &i) {
                     i.purchasePrice = 120.5;
                     i.createTS = day(2020, 6, 6);
                     i.make = "beta";
                 }),
        makeItem("Date",
                 [](InventoryItem &i) {
                     i.purchaseTS = day(2023, 2, 2);
                     i.createTS = day(2021, 7, 7);
                 }),
    };
    struct Case
    {
        ItemListFilter::SortKey key;
        QStringList ascending;
    };
    // Case is ignored: by character code "Date" would come before "banana", but here it comes last
    // among the names.
    const Case cases[] = {
        {ItemListFilter::SortByName, {"Apple", "banana", "cherry", "Date"}},
        // Missing values come first.
        {ItemListFilter::SortByPrice, {"Date", "Apple", "banana", "cherry"}},
        {ItemListFilter::SortByPurchaseDate, {"cherry", "Apple", "banana", "Date"}},
        {ItemListFilter::SortByCreateDate, {"banana", "cherry", "Date", "Apple"}},
        {ItemListFilter::SortByMake, {"Date", "Apple", "cherry", "banana"}},
    };
    for (const Case &c : cases) {
        // Copies the pointers only, so each key starts from the original order and the items
        // themselves are shared.
        ItemList sorted = items;
        ASSERT_TRUE(ItemListFilter::sortItems(sorted, c.key, true)) << c.key;
        EXPECT_EQ(names(sorted), c.ascending) << "key " << c.key;
        ASSERT_TRUE(ItemListFilter::sortItems(sorted, c.key, false)) << c.key;
        // An exact reversal can be expected only because no two items share a key; items with
        // equal keys keep their order in both directions.
        QStringList descending = c.ascending;
        std::reverse(descending.begin(), descending.end());
        EXPECT_EQ(names(sorted), descending) << "key " << c.key << " descending";
        EXPECT_FALSE(ItemListFilter::sortToolTip(c.key).isEmpty());
    }
}

TEST(ItemFilterLogicTest, SortKeepsTheOrderOfEqualKeysAndIgnoresUnknownKeys)
{
    // The makes differ only in case and so count as equal. Breaking ties by name would move "a" to
    // the front.
    ItemList items = {makeItem("b1", [](InventoryItem &i) { i.make = "X"; }),
                      makeItem("a", [](InventoryItem &i) { i.make = "x"; }),
                      makeItem("b2", [](InventoryItem &i) { i.make = "X"; })};
    ASSERT_TRUE(ItemListFilter::sortItems(items, ItemListFilter::SortByMake, true));
    EXPECT_EQ(names(items), (QStringList{"b1", "a", "b2"}));
    // Turning the direction round must not turn round the ties, so sorting ascending and then
    // reversing the list would fail here.
    ASSERT_TRUE(ItemListFilter::sortItems(items, ItemListFilter::SortByMake, false));
    EXPECT_EQ(names(items), (QStringList{"b1", "a", "b2"}));

    for (const int unknown : {-1, 5, 42}) {
        const auto key = ItemListFilter::SortKey(unknown);
        EXPECT_FALSE(ItemListFilter::sortItems(items, key, true));
        EXPECT_EQ(names(items), (QStringList{"b1", "a", "b2"}));
        // Null, not merely empty, marks a key that has no tool tip.
        EXPECT_TRUE(ItemListFilter::sortToolTip(key).isNull());
    }
}

TEST(ItemFilterLogicTest, RenumbersOnlyWhileNoItemHasAnOrder)
{
    // No order is set on these items, so they are numbered from 0 by position. The list is const,
    // but the items it points to are written.
    const ItemList fresh = {makeItem("a"), makeItem("b"), makeItem("c")};
    EXPECT_TRUE(ItemListFilter::renumberSortOrders(fresh));
    EXPECT_EQ(fresh[0]->sortOrder, 0);
    EXPECT_EQ(fresh[1]->sortOrder, 1);
    EXPECT_EQ(fresh[2]->sortOrder, 2);

    // One order other than 0 is enough to leave the whole list alone: b keeps 5 and its neighbours
    // stay at 0 instead of becoming 0 and 2.
    const ItemList ordered = {
        makeItem("a"), makeItem("b", [](InventoryItem &i) { i.sortOrder = 5; }), makeItem("c")};
    EXPECT_FALSE(ItemListFilter::renumberSortOrders(ordered));
    EXPECT_EQ(ordered[0]->sortOrder, 0);
    EXPECT_EQ(ordered[1]->sortOrder, 5);
    EXPECT_EQ(ordered[2]->sortOrder, 0);
}

TEST(ItemFilterLogicTest, FoldingDropsCaseAndMarks)
{
    EXPECT_EQ(ItemListFilter::foldForSearch(QStringLiteral("ÀÉÎÕÜ çñ")),
              QStringLiteral("aeiou cn"));
    EXPECT_EQ(ItemListFilter::foldForSearch(QStringLiteral("Mixed CASE")),
              QStringLiteral("mixed case"));
    // A null string is accepted as input and folds to an empty result.
    EXPECT_TRUE(ItemListFilter::foldForSearch(QString()).isEmpty());
}
