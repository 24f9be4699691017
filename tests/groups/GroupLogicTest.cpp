// The widget-free parts of the grouping screens: the master list, totals, reordering, names
// and the arrow's geometry.
#include "groups/CollectionsScreen.h"
#include "groups/ConnectArrowGeometry.h"
#include "groups/GroupList.h"
#include "groups/GroupNameCheck.h"
#include "groups/GroupTotals.h"
#include "groups/MonthValuesCache.h"
#include "groups/RoomsScreen.h"
#include "model/ItemMonthValue.h"
#include "model/Location.h"
#include "model/MonthlyValues.h"
#include "model/RecordDescription.h"
#include "model/Room.h"
#include "support/StoreFixture.h"

namespace {

// Checks the logic behind the grouping screens without building a widget. The fixture's tests fill
// the model through the store or directly, run list, totals or cache functions on it, and compare
// the outcome with worked figures or with a plainer computation made in the test. Most of the
// totals work hinges on an item's current value, which comes from its first entry in the newest
// month, or from the purchase price when that month has no entry for it. Months are therefore
// given their entries and reordered before values are read. Name checking and arrow geometry need
// no store and run as plain tests on tables of cases.
class GroupLogicTest : public StoreFixture
{
protected:
    // The position is set on the record after insertion, so it replaces whatever the store
    // assigned. Tests that pass no position get rooms that are all at 0.
    static std::shared_ptr<Room> room(const QString &name, int sortOrder = 0,
                                      const QString &desc = QString())
    {
        auto record = store().insertNewRoom(name, desc);
        record->sortOrder = sortOrder;
        return record;
    }
    // The cast is unchecked, so the list may hold rooms only. A null record would be dereferenced.
    static QStringList names(const QList<GroupRecordPtr> &records)
    {
        QStringList list;
        for (const auto &record : records)
            list.append(static_cast<const Room &>(*record).name);
        return list;
    }
    // Reads positions in the order the model lists the rooms, not sorted by them, so a result
    // lines up with the order of insertion. An absent list gives an empty one.
    static QList<int> positions()
    {
        QList<int> list;
        for (const auto &record : listOrEmpty(model().rooms))
            list.append(record->sortOrder);
        return list;
    }
    const GroupRecordAccess access = RoomsScreen::recordAccess();
};

// A single position above zero counts as an existing order and leaves the list alone, even with
// ties, as in 0, 1, 0. Negative positions do not count: 0, -4, 0 becomes 0, 1, 2. An empty list
// has no position above zero either, so the answer is true with nothing to number.
TEST_F(GroupLogicTest, RenumbersOnlyWhenNoRecordHasAPositionAboveZero)
{
    struct Case
    {
        QList<int> before;
        QList<int> after;
        bool renumbered;
    };
    const Case cases[] = {
        {{0, 0, 0}, {0, 1, 2}, true},
        {{0, -4, 0}, {0, 1, 2}, true},
        {{0, 1, 0}, {0, 1, 0}, false},
        {{}, {}, true},
    };
    for (const Case &c : cases) {
        // Drops the rooms of the previous case; otherwise they would be numbered along with the
        // new ones, and their positions would show up in the result.
        model().rooms.reset();
        for (int i = 0; i < c.before.size(); ++i)
            room(QStringLiteral("R%1").arg(i), c.before[i]);
        EXPECT_EQ(GroupList::renumberIfUnnumbered(access, access.records()), c.renumbered);
        EXPECT_EQ(positions(), c.after);
    }
}

// The two flags of sorted() choose by name rather than by position, then ascending rather than
// descending. The names Attic and attic compare equal, so they show what happens to ties.
TEST_F(GroupLogicTest, SortsByNameIgnoringCaseOrByPosition)
{
    room("bedroom", 2);
    room("Attic", 1);
    room("Cellar", 0);
    room("attic", 3);
    const QList<GroupRecordPtr> records = access.records();
    EXPECT_EQ(names(GroupList::sorted(access, records, true, true)),
              (QStringList{"Attic", "attic", "bedroom", "Cellar"}));
    // Descending order is not the ascending list reversed: Attic stays ahead of attic, in the
    // order of the records passed in, while the other names swap ends.
    EXPECT_EQ(names(GroupList::sorted(access, records, true, false)),
              (QStringList{"Cellar", "bedroom", "Attic", "attic"}));
    // By position the names play no part: 0, 1, 2, 3 gives Cellar, Attic, bedroom, attic.
    EXPECT_EQ(names(GroupList::sorted(access, records, false, true)),
              (QStringList{"Cellar", "Attic", "bedroom", "attic"}));
}

// Matching ignores case and accents, so CAFE finds Café. Quotes, percent signs and brackets stand
// for themselves and must not act as wildcards or end a pattern early. Without searchAll only the
// name is looked at, which is why "room" does not bring up the kitchen through its description.
TEST_F(GroupLogicTest, SearchMatchesNamesOrTheWholeRecordLiterally)
{
    room("Living Room");
    room("Bedroom");
    room("Kitchen", 0, "A room with a view");
    room("Café \"Süd\"");
    room("Garage", 0, "50% [off]");
    const QList<GroupRecordPtr> records = access.records();
    struct Case
    {
        QString text;
        bool searchAll;
        QStringList shown;
    };
    const Case cases[] = {
        {"room", false, {"Living Room", "Bedroom"}},
        {"view", false, {}},
        {"view", true, {"Kitchen"}},
        {"CAFE", false, {"Café \"Süd\""}},
        {"\"sud\"", false, {"Café \"Süd\""}},
        {"\"", false, {"Café \"Süd\""}},
        {"%", true, {"Garage"}},
        {"[off]", true, {"Garage"}},
        // The full text names the kind.
        {"KSP_Rooms", true, {"Living Room", "Bedroom", "Kitchen", "Café \"Süd\"", "Garage"}},
        {"nothing", true, {}},
    };
    for (const Case &c : cases) {
        const auto shown = GroupList::filtered(access, records, c.text, c.searchAll);
        // Has to stop the test on failure, because the next line dereferences the optional.
        ASSERT_TRUE(shown.has_value()) << c.text.toStdString();
        EXPECT_EQ(names(*shown), c.shown) << c.text.toStdString();
    }
    // No search text gives no list at all, which callers can tell apart from a search that ran and
    // matched nothing, such as "nothing" above.
    EXPECT_FALSE(GroupList::filtered(access, records, QString(), true).has_value());
    EXPECT_EQ(GroupList::countText(0), "(0)");
    EXPECT_EQ(GroupList::countText(12), "(12)");
}

// The search over whole records reads this kind of text, so a field left out of the description
// could not be found there. The parts are looked for one by one, which leaves their order and
// layout free to change.
TEST_F(GroupLogicTest, DescribesEveryStoredFieldOfARecord)
{
    const auto kitchen = room("Kitchen", 4, "Ground floor");
    const QString text = describe(*kitchen);
    for (const QString &part : {QStringLiteral("KSP_Rooms"), kitchen->ID, QStringLiteral("Kitchen"),
                                QStringLiteral("Ground floor"), QStringLiteral("4")})
        EXPECT_TRUE(text.contains(part)) << text.toStdString();

    const auto home = store().insertNewLocation("Home", QString(), "1 Main Street");
    const QString location = describe(*home);
    EXPECT_TRUE(location.contains("KSPAssetLocation")) << location.toStdString();
    EXPECT_TRUE(location.contains("1 Main Street")) << location.toStdString();
    // A field without a value still appears, written as (null).
    EXPECT_TRUE(location.contains("(null)")) << location.toStdString();
}

// The result is indexed by a record's old place and holds its new position; it is not the new
// order of records. Moving index 0 of five to row 5 gives 4, 0, 1, 2, 3: the first record gets
// position 4 and the others each move up by one. A drop row is a gap counted before the record is
// taken out, so a downward move ends at row - 1, while an upward move ends at the row itself.
TEST_F(GroupLogicTest, ReorderNumbering)
{
    struct Case
    {
        QList<int> positions;
        int from;
        int row;
        // No value means there is nothing to store: the drop changes nothing, or an index is out
        // of range. With three records, index 3 is one too far, and so is row 4, while row 3 would
        // still mean the end.
        std::optional<QList<int>> result;
    };
    const Case cases[] = {
        // Down: index 1 of five onto drop row 3 gives the order 0, 2, 1, 3, 4.
        {{0, 1, 2, 3, 4}, 1, 3, QList<int>{0, 2, 1, 3, 4}},
        // Down to the end.
        {{0, 1, 2, 3, 4}, 0, 5, QList<int>{4, 0, 1, 2, 3}},
        // Up: the record takes the row, those from there on follow.
        {{0, 1, 2, 3, 4}, 3, 1, QList<int>{0, 2, 3, 1, 4}},
        {{0, 1, 2, 3, 4}, 4, 0, QList<int>{1, 2, 3, 4, 0}},
        // Onto its own row counts as up and keeps the order.
        {{0, 1, 2}, 1, 1, QList<int>{0, 1, 2}},
        // Right below itself: nothing changes.
        {{0, 1, 2}, 1, 2, std::nullopt},
        {{0, 1, 2}, 3, 0, std::nullopt},
        {{0, 1, 2}, 0, 4, std::nullopt},
    };
    for (const Case &c : cases)
        EXPECT_EQ(GroupList::reorderNumbering(c.positions, c.from, c.row), c.result)
            << c.from << " -> " << c.row;
}

// The kitchen comes to 900 for the table plus 40 for the chair, 940 in all. The table's price of
// 100 is replaced by the month's value, not added to it, and the chair has no entry and falls back
// to its price. The box has neither, so it counts as one item worth 0.
TEST_F(GroupLogicTest, TotalsCountEveryRecordInOnePassWithCurrentValues)
{
    const auto kitchen = room("Kitchen");
    const auto attic = room("Attic");
    room("Empty");
    auto add = [](const QString &name, const QString &roomID, Number price) {
        auto item = store().insertNewItem(name, QString());
        item->roomID = roomID;
        item->purchasePrice = price;
        return item;
    };
    const auto table = add("Table", kitchen->ID, 100);
    add("Chair", kitchen->ID, 40);
    add("Box", attic->ID, std::nullopt);
    add("Loose", QString(), 7);
    // The newest month values the table; its first entry counts.
    const auto month = store().insertNewMonthlyValues();
    month->year = 2024;
    month->month = 6;
    auto entry = std::make_shared<ItemMonthValue>();
    entry->categoryID = table->ID;
    entry->value = 900;
    auto later = std::make_shared<ItemMonthValue>();
    later->categoryID = table->ID;
    later->value = 1;
    month->assetLogs = QList<std::shared_ptr<ItemMonthValue>>{entry, later};
    // Year and month were filled in after insertion, so the months are put in order again before
    // the newest one is asked for.
    store().reorderMonthlyValues();

    const CurrentItemValues values(store().appData.get());
    // The lookup table must agree with the store's own answer item by item, since totals are built
    // on the former.
    for (const auto &item : listOrEmpty(model().items))
        EXPECT_EQ(values.of(*item), store().getCurrentItemValue(*item))
            << item->Name.toString().toStdString();

    // The same figures are expected from a list and values passed in and from the store's own
    // count.
    for (const auto &totals :
         {GroupTotals::ofAll(listOrEmpty(model().items), &InventoryItem::roomID, values),
          GroupTotals::ofStoreItems(&InventoryItem::roomID)}) {
        // Keys exist only for rooms that have items: the room named Empty gets none, and the loose
        // item, which has no room, creates none.
        EXPECT_EQ(totals.size(), 2);
        EXPECT_EQ(totals.value(kitchen->ID).count, 2);
        EXPECT_EQ(totals.value(kitchen->ID).value, 940);
        EXPECT_EQ(totals.value(attic->ID).count, 1);
        EXPECT_EQ(totals.value(attic->ID).value, 0);
    }
    // Members come back in the order of the item list, so the table precedes the chair.
    const auto members =
        GroupTotals::membersOf(listOrEmpty(model().items), &InventoryItem::roomID, kitchen->ID);
    ASSERT_EQ(members.size(), 2);
    EXPECT_EQ(members[0]->Name, "Table");
    EXPECT_EQ(members[1]->Name, "Chair");
}

// Compares three ways to value an item: the lookup table by identifier, the store's answer for one
// item, and the store's values by position. Each price equals the item's index and each entry's
// value is 1000 more, so a mix-up between items or sources shows in the number.
TEST_F(GroupLogicTest, CurrentValuesMatchTheStoresOverManyItems)
{
    // Enough entries for the table to probe past collisions; some items have no entry, one
    // has an entry without a value, one has no identifier, and entries repeat items.
    QList<std::shared_ptr<ItemMonthValue>> entries;
    for (int i = 0; i < 500; ++i) {
        auto item = store().insertNewItem(QStringLiteral("I%1").arg(i), QString());
        item->purchasePrice = i;
        if (i % 3 == 0)
            continue;
        auto entry = std::make_shared<ItemMonthValue>();
        // A copy of the text, so that nothing is found by sharing its characters.
        entry->categoryID = QString(item->ID.constData(), item->ID.size());
        // Item 7 keeps an entry with no value. That entry still decides the outcome, so the item
        // is worth 0 and not its price of 7.
        if (i != 7)
            entry->value = 1000 + i;
        entries.append(entry);
        // A second entry for the same item, worth -1, which must lose to the first. Item 11 is one
        // of these and is expected at 1011.
        if (i % 10 == 1) {
            auto later = std::make_shared<ItemMonthValue>();
            later->categoryID = item->ID;
            later->value = -1;
            entries.append(later);
        }
    }
    // Item 0 is a multiple of three and so has no entry; clearing its identifier leaves no entry
    // without its item.
    model().items->first()->ID.clear();
    const auto month = store().insertNewMonthlyValues();
    month->year = 2024;
    month->month = 1;
    month->assetLogs = entries;
    store().reorderMonthlyValues();

    const CurrentItemValues values(store().appData.get());
    for (const auto &item : listOrEmpty(model().items))
        ASSERT_EQ(values.of(*item), store().getCurrentItemValue(*item))
            << item->Name.toString().toStdString();
    const auto &items = *model().items;
    const StoreItemValues byPosition = store().currentValuesOfItems();
    // Values by position hold only for the list they were taken from, so the match with the list
    // is established before any index is used.
    ASSERT_TRUE(byPosition.cover(items));
    for (qsizetype i = 0; i < items.size(); ++i)
        ASSERT_EQ(byPosition.of(*items[i], i), store().getCurrentItemValue(*items[i])) << i;
    EXPECT_EQ(values.of(*model().items->at(7)), 0);
    EXPECT_EQ(values.of(*model().items->at(11)), 1011);
}

// An item that lists tag A twice is still one item under A, with a value of 10 rather than 20. It
// counts in full under B as well, so the totals of a list membership can add up to more than the
// items are worth.
TEST_F(GroupLogicTest, ListMembershipCountsAnItemOncePerRecord)
{
    auto item = store().insertNewItem("Lamp", QString());
    item->tags = QStringList{"A", "B", "A", ""};
    item->purchasePrice = 10;
    const auto totals = GroupTotals::ofAll(listOrEmpty(model().items), &InventoryItem::tags,
                                           CurrentItemValues(store().appData.get()));
    EXPECT_EQ(totals.size(), 2);
    EXPECT_EQ(totals.value("A").count, 1);
    EXPECT_EQ(totals.value("A").value, 10);
    EXPECT_EQ(totals.value("B").count, 1);
}

// Floating-point sums depend on the order of the additions, and the comparison below allows no
// tolerance. Adding up a subtotal for each part and then joining the subtotals could differ in the
// last digits, so the totals have to match a single walk from the first item to the last.
TEST_F(GroupLogicTest, TotalsOfAListWalkedInPartsEqualOneWalkInItemOrder)
{
    // Enough items for several parts; identifiers are fresh copies, so that none is found by
    // sharing its characters, and prices whose sums depend on the order they are added in.
    auto &items = ensureList(model().items);
    const auto copy = [](const QString &text) { return QString(text.constData(), text.size()); };
    for (int i = 0; i < 40000; ++i) {
        auto item = std::make_shared<InventoryItem>();
        item->ID = QStringLiteral("I%1").arg(i);
        item->purchasePrice = 0.1 * (i % 97) + 1e-3 * i;
        if (i % 5 != 0)
            item->roomID = copy(QStringLiteral("R%1").arg(i % 7));
        // The same tag is listed on both sides of T9, so a check against only the previous tag
        // would count the item twice.
        if (i % 3 != 0)
            item->tags = QStringList{copy(QStringLiteral("T%1").arg(i % 4)), copy("T9"),
                                     copy(QStringLiteral("T%1").arg(i % 4))};
        items.append(item);
    }
    // The newest month values most items, a few by a second entry too, one by no value.
    const auto month = store().insertNewMonthlyValues();
    month->year = 2024;
    month->month = 3;
    auto &entries = ensureList(month->assetLogs);
    // The step alternates between 1 and 2, giving 0, 1, 3, 4, 6, 7 and so on. Two items in three
    // get an entry and the rest fall back to their price.
    for (int i = 0; i < 40000; i += 1 + i % 3) {
        auto entry = std::make_shared<ItemMonthValue>();
        entry->categoryID = copy(items[i]->ID);
        // An entry without a value, as for item 202, makes the item worth 0 rather than its price.
        if (i % 101 != 0)
            entry->value = 0.5 * i;
        entries.append(entry);
        if (i % 13 == 0) {
            auto again = std::make_shared<ItemMonthValue>();
            again->categoryID = entry->categoryID;
            again->value = -5;
            entries.append(again);
        }
    }
    store().reorderMonthlyValues();
    const CurrentItemValues values(store().appData.get());
    for (const ItemMembership membership :
         {ItemMembership(&InventoryItem::roomID), ItemMembership(&InventoryItem::tags)}) {
        // The reference result, built by one plain loop. Each item's value is added straight to
        // the running total of its group, in item order.
        QHash<QString, GroupTotal> expected;
        for (const auto &item : std::as_const(items)) {
            // Starts empty for each item, so an identifier repeated within one item is counted
            // once, while other items can still add to the same group.
            QStringList seen;
            forEachGroupID(*item, membership, [&](const QString &ID) {
                if (seen.contains(ID))
                    return;
                seen.append(ID);
                ++expected[ID].count;
                expected[ID].value += values.of(*item);
            });
        }
        for (const auto &totals : {GroupTotals::ofAll(items, membership, values),
                                   GroupTotals::ofStoreItems(membership)}) {
            // Equal sizes rule out extra groups, which the loop below would miss because it walks
            // only the expected keys.
            ASSERT_EQ(totals.keys().size(), expected.size());
            for (auto it = expected.constBegin(); it != expected.constEnd(); ++it) {
                EXPECT_EQ(totals.value(it.key()).count, it->count) << it.key().toStdString();
                EXPECT_EQ(totals.value(it.key()).value, it->value) << it.key().toStdString();
            }
        }
    }
}

// The edits build on one another and run in the order listed, each starting from the state the
// last one left. Most of them change records directly without telling the store, so the store's
// count has to notice the change by itself.
TEST_F(GroupLogicTest, TheStoresTotalsSeeEveryEditMadeSinceTheLastCount)
{
    // The store keeps where each item's value lies between counts: each edit, in place or of a
    // list, shows in the next count as in a count made afresh.
    const auto kitchen = room("Kitchen");
    const auto attic = room("Attic");
    QList<std::shared_ptr<InventoryItem>> items;
    for (int i = 0; i < 6; ++i) {
        auto item = store().insertNewItem(QStringLiteral("I%1").arg(i), QString());
        item->roomID = i % 2 ? kitchen->ID : attic->ID;
        item->tags = QStringList{QStringLiteral("T%1").arg(i % 3)};
        item->purchasePrice = 10 * i;
        items.append(item);
    }
    const auto month = store().insertNewMonthlyValues();
    month->year = 2024;
    month->month = 5;
    const auto entryFor = [](const QString &ID, double value) {
        auto entry = std::make_shared<ItemMonthValue>();
        entry->categoryID = ID;
        entry->value = value;
        return entry;
    };
    month->assetLogs = QList<std::shared_ptr<ItemMonthValue>>{entryFor(items[1]->ID, 1000),
                                                              entryFor(items[2]->ID, 2000)};
    store().reorderMonthlyValues();

    // Adds a month later than the first one with an entry for item 0 alone. Once it is the newest,
    // the entries of the earlier month stop counting and the other items go back to their prices.
    const auto later = [&](int year, int monthNumber) {
        auto newer = store().insertNewMonthlyValues();
        newer->year = year;
        newer->month = monthNumber;
        newer->assetLogs = QList<std::shared_ptr<ItemMonthValue>>{entryFor(items[0]->ID, 7)};
        store().reorderMonthlyValues();
    };
    // The order matters: the first two edits reach entries by index, and the later prepend shifts
    // those indexes. That prepend gives item 1 a new first entry, so its value drops from 1500 to
    // 11 although the old entry is still in the list.
    const std::pair<const char *, std::function<void()>> edits[] = {
        {"value", [&] { month->assetLogs->at(0)->value = 1500; }},
        {"value cleared", [&] { month->assetLogs->at(1)->value.reset(); }},
        {"price", [&] { items[3]->purchasePrice = 333; }},
        {"room", [&] { items[1]->roomID = attic->ID; }},
        {"tags",
         [&] {
             items[2]->tags = QStringList{"T0", "T9"};
         }},
        {"entry added", [&] { month->assetLogs->append(entryFor(items[4]->ID, 44)); }},
        {"entry first", [&] { month->assetLogs->prepend(entryFor(items[1]->ID, 11)); }},
        {"item added",
         [&] {
             auto item = store().insertNewItem("New", QString());
             item->roomID = kitchen->ID;
             month->assetLogs->append(entryFor(item->ID, 5));
         }},
        {"item removed", [&] { store().deleteInventoryItem(items[5]); }},
        {"identifier rewritten",
         [&] {
             // Items 3 and 4 now share an identifier, so both are valued by the entry of 44 and
             // item 3 loses its price of 333. The store is told about this edit explicitly.
             items[3]->ID = items[4]->ID;
             store().noteRecordsChanged();
         }},
        {"newer month", [&] { later(2025, 1); }},
    };
    // Every total of rooms and tags, the tags' keys marked.
    const auto shown = [] {
        // Flattened into a sorted list because a hash has no fixed order of iteration; without the
        // sort, two equal states could compare as different.
        QList<std::tuple<QString, int, double>> all;
        for (const ItemMembership membership :
             {ItemMembership(&InventoryItem::roomID), ItemMembership(&InventoryItem::tags)}) {
            const auto totals = GroupTotals::ofStoreItems(membership);
            for (auto it = totals.constBegin(); it != totals.constEnd(); ++it) {
                // The prefix keeps a tag apart from a room that has the same key, so a change in
                // one cannot be hidden by the other.
                const QString key =
                    std::holds_alternative<IdentifierList InventoryItem::*>(membership)
                        ? "tag " + it.key()
                        : it.key();
                all.append({key, it->count, it->value});
            }
        }
        std::sort(all.begin(), all.end());
        return all;
    };
    for (const auto &[name, edit] : edits) {
        // Besides recording the old totals, this makes the store count just before the edit, so
        // that whatever it keeps between counts is in place when the edit happens.
        const auto before = shown();
        edit();
        for (const ItemMembership membership :
             {ItemMembership(&InventoryItem::roomID), ItemMembership(&InventoryItem::tags)}) {
            const auto afresh = GroupTotals::ofAll(listOrEmpty(model().items), membership,
                                                   CurrentItemValues(store().appData.get()));
            const auto kept = GroupTotals::ofStoreItems(membership);
            ASSERT_EQ(kept.keys().size(), afresh.size()) << name;
            for (auto it = afresh.constBegin(); it != afresh.constEnd(); ++it) {
                EXPECT_EQ(kept.value(it.key()).count, it->count) << name;
                EXPECT_EQ(kept.value(it.key()).value, it->value) << name;
            }
        }
        // Each edit changes what the rooms or tags show.
        EXPECT_NE(shown(), before) << name;
    }
}

// The return value is the number of items changed, not of references removed: item A lists T1
// twice, loses both and counts once. Items are changed in place through shared pointers, which is
// why a const list is enough.
TEST_F(GroupLogicTest, ForgettingARecordClearsItFromEveryItem)
{
    auto a = store().insertNewItem("A", QString());
    auto b = store().insertNewItem("B", QString());
    auto c = store().insertNewItem("C", QString());
    a->roomID = "R1";
    b->roomID = "R2";
    c->roomID = "R1";
    a->tags = QStringList{"T1", "T2", "T1"};
    const auto &items = listOrEmpty(model().items);
    EXPECT_EQ(GroupTotals::forgetRecord(items, &InventoryItem::roomID, "R1"), 2);
    EXPECT_TRUE(a->roomID.isNull());
    EXPECT_EQ(b->roomID, "R2");
    EXPECT_TRUE(c->roomID.isNull());
    EXPECT_EQ(GroupTotals::forgetRecord(items, &InventoryItem::tags, "T1"), 1);
    EXPECT_EQ(a->tags, QStringList{"T2"});
    // An item that never had tags keeps no list; it is not given an empty one.
    EXPECT_FALSE(b->tags.has_value());
    // Items A and C have no room by now, yet a null identifier does not match them, and nothing is
    // counted as changed.
    EXPECT_EQ(GroupTotals::forgetRecord(items, &InventoryItem::roomID, QString()), 0);
}

// The typed name is trimmed before it is judged, so blanks alone are Empty. A taken name is a
// duplicate unless the trimmed text equals the original: " Kitchen " for the record Kitchen is
// accepted, since the name found as taken is its own. For a new record the original is null, so a
// taken name is refused.
TEST(GroupNameCheckTest, Cases)
{
    using GroupNameCheck::Result;
    struct Case
    {
        QString typed;
        QString original;
        // Whether the name is in use is worked out by the caller and passed in; the check itself
        // does not look at any records.
        bool taken;
        Result result;
    };
    const Case cases[] = {
        {"   ", QString(), false, Result::Empty},
        {"", "Kitchen", false, Result::Empty},
        {"Kitchen", QString(), true, Result::Duplicate},
        {" Kitchen", QString(), false, Result::Accepted},
        {"Attic", "Kitchen", true, Result::Duplicate},
        {" Kitchen ", "Kitchen", true, Result::Accepted},
        {"Kitchen", "Kitchen", false, Result::Accepted},
    };
    for (const Case &c : cases)
        EXPECT_EQ(GroupNameCheck::check(c.typed, c.original, c.taken), c.result)
            << c.typed.toStdString();
}

// Levels are measured upwards from the bottom. In these cases the bar lies at height - position -
// rowDrop - 95 and the arrow at height - targetDrop - 80: the first gives 700 - 40 - 0 - 95 = 565
// and 700 - 30 - 80 = 590. The second gives 304.4 for the bar, cut to 304.
TEST(ConnectArrowGeometryTest, Cases)
{
    using Segment = ConnectArrowGeometry::Segment;
    struct Case
    {
        double height, position, rowDrop, targetDrop;
        // The riser runs past both levels by 4.5, half the line width of 9, so that the corners
        // are filled. From 565 up to 590 it spans 560.5 to 594.5; when it runs downwards the
        // extensions swap sides, as in 594.5 to 580.5.
        Segment bar, riser, arrow;
    };
    const Case cases[] = {
        // Rooms, the first row: the row lies below the target.
        {700,
         40,
         0,
         30,
         {{405, 565}, {466, 565}, 9, 0, 0},
         {{470.5, 560.5}, {470.5, 594.5}, 9, 0, 0},
         {{475, 590}, {545, 590}, 9, 20, 20}},
        // Collections, a row far down; the row's level is truncated to a whole number.
        {700,
         300.6,
         0,
         35,
         {{405, 304}, {466, 304}, 9, 0, 0},
         {{470.5, 299.5}, {470.5, 589.5}, 9, 0, 0},
         {{475, 585}, {545, 585}, 9, 20, 20}},
        // A row above the target: the riser runs downwards.
        {700,
         -20,
         35,
         35,
         {{405, 590}, {466, 590}, 9, 0, 0},
         {{470.5, 594.5}, {470.5, 580.5}, 9, 0, 0},
         {{475, 585}, {545, 585}, 9, 20, 20}},
    };
    for (const Case &c : cases) {
        const auto geometry =
            ConnectArrowGeometry::compute(c.height, c.position, c.rowDrop, c.targetDrop);
        EXPECT_EQ(geometry.segments[0], c.bar) << c.position;
        EXPECT_EQ(geometry.segments[1], c.riser) << c.position;
        EXPECT_EQ(geometry.segments[2], c.arrow) << c.position;
    }
    // Flips a point into coordinates that run down from the top: 700 - 565 = 135, with x
    // unchanged.
    EXPECT_EQ(ConnectArrowGeometry::topDown({405, 565}, 700), QPointF(405, 135));
}

} // namespace

// The cache hands out a reference to a table it owns, and the same address on a second call shows
// that the table was not built again. The address is compared only while nothing has changed,
// because a later call may replace the table.
TEST_F(GroupLogicTest, TheMonthsValueTableIsTakenAgainUntilTheValuesChange)
{
    auto item = std::make_shared<InventoryItem>();
    item->ID = QStringLiteral("lamp");
    item->purchasePrice = 5;
    ensureList(model().items).append(item);
    const auto valued = [&](double value) {
        const auto month = store().insertNewMonthlyValues();
        auto entry = std::make_shared<ItemMonthValue>();
        entry->categoryID = item->ID;
        entry->value = value;
        month->assetLogs = QList<std::shared_ptr<ItemMonthValue>>{entry};
        store().reorderMonthlyValues();
        return month;
    };
    MonthValuesCache cache;
    const CurrentItemValues *first = &cache.valuesOf(store().appData.get());
    // There is no month yet, so the value is the purchase price.
    EXPECT_EQ(first->of(*item), 5);
    EXPECT_EQ(&cache.valuesOf(store().appData.get()), first);

    // A month with values: another table.
    const auto month = valued(80);
    EXPECT_EQ(cache.valuesOf(store().appData.get()).of(*item), 80);
    // A value changed in place is told by forget().
    listOrEmpty(month->assetLogs).first()->value = 90;
    // The list still holds the same entry object after the edit in place, so the cache is told
    // explicitly before the value is read again.
    cache.forget();
    EXPECT_EQ(cache.valuesOf(store().appData.get()).of(*item), 90);
    // Values added to the month change its list.
    auto more = std::make_shared<ItemMonthValue>();
    more->categoryID = QStringLiteral("other");
    more->value = 1;
    // No forget() follows here, because a list that has grown is a change the cache has to notice
    // by itself. The added entry belongs to another identifier, so the lamp stays at 90.
    ensureList(month->assetLogs).append(more);
    EXPECT_EQ(cache.valuesOf(store().appData.get()).of(*item), 90);
}

// The multiples of 7 below 30000 number 4286, and item 20001 adds one more, as it is not a
// multiple of 7. Its repeated tag must not list it twice. The null at 15000 is not a multiple of 7
// either, so it takes nothing from the count.
TEST_F(GroupLogicTest, MembersOfManyItemsComeInTheirOrderFromEveryPart)
{
    // More items than one part of the walk takes; some without tags, some null, one listing
    // the tag twice.
    auto &items = ensureList(model().items);
    for (int i = 0; i < 30000; ++i) {
        auto item = std::make_shared<InventoryItem>();
        item->ID = QString::number(i);
        if (i % 7 == 0)
            item->tags = QStringList{QStringLiteral("blue"), QStringLiteral("red")};
        else if (i % 5 == 0)
            item->tags = QStringList{QStringLiteral("red")};
        if (i == 20001)
            item->tags = QStringList{QStringLiteral("blue"), QStringLiteral("blue")};
        items.append(i == 15000 ? nullptr : item);
    }
    const auto members =
        GroupTotals::membersOf(items, &InventoryItem::tags, QStringLiteral("blue"));
    // A plain walk gives the reference. Comparing the lists checks that they hold the same objects
    // in the same order, so parts joined out of turn would fail even with the right count.
    QList<std::shared_ptr<InventoryItem>> expected;
    for (const auto &item : std::as_const(items)) {
        if (item && item->tags && item->tags->contains(QStringLiteral("blue")))
            expected.append(item);
    }
    EXPECT_EQ(members.size(), 4286 + 1);
    EXPECT_EQ(members, expected);
}
