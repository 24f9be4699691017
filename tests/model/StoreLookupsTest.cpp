/*
 * Checks how the store finds records by identifier, name and relation, and that identifier lookups
 * stay right while the lists change. One fixture fills a store with a few linked records, and each
 * test queries or alters that store. The later tests first make a lookup so that an index exists,
 * then change the lists through the store, directly, by reordering or by replacing the root, and
 * look again. Where positions matter, the expected answer comes from a plain walk of the list, so
 * the first of several equal identifiers is the right one.
 */
#include "support/StoreFixture.h"

#include "platform/Clock.h"

#include <algorithm>

namespace {

// A small fixture: two items, rooms with a duplicate name, tags, documents, loans and lists.
class StoreLookups : public StoreFixture
{
protected:
    // The base SetUp runs before the first insert. Insertion order matters: lamp goes in before
    // the second item named Lamp, and kitchen before its duplicate, so the first-match checks can
    // tell the two apart by pointer or identifier.
    void SetUp() override
    {
        StoreFixture::SetUp();
        lamp = store().insertNewItem(QStringLiteral("Lamp"), QString());
        chair = store().insertNewItem(QStringLiteral("Chair"), QString());
        store().insertNewItem(QStringLiteral("Lamp"), QStringLiteral("second lamp"));
        // A liability category has the same record type as an item, but a search for items by name
        // does not find it.
        debt = store().insertNewLiabilityCategory(QStringLiteral("Mortgage"), QString());
        kitchen = store().insertNewRoom(QStringLiteral("Kitchen"), QString());
        store().insertNewRoom(QStringLiteral("Kitchen"), QStringLiteral("duplicate"));
        tagA = store().insertNewTag(QStringLiteral("A"), QString(), QStringLiteral("RED"));
        tagB = store().insertNewTag(QStringLiteral("B"), QString(), QStringLiteral("BLUE"));
        chair->tags = QStringList{tagB->ID};
        debt->tags = QStringList{tagA->ID};
        photo = store().insertNewInventoryDocument(QStringLiteral("Photo"), QString(), QString(),
                                                   QString(), QDateTime());
        // The link to the item is set by hand after the insert. The chair gets no document, which
        // the fallback test needs.
        photo->itemID = lamp->ID;
        locDoc = store().insertNewLocationDocument(QStringLiteral("Deed"), QString(), QString(),
                                                   QString(), QDateTime());
        policy = store().insertNewInsurance(lamp->ID);
        policy->policyNo = QStringLiteral("P-1");
        list = store().insertNewPackingList(QStringLiteral("Trip"), QString());
        // Four entries with one identifier that no item has and one repeat, so that skipping and
        // repeating can be seen in a single list.
        list->itemList = QStringList{chair->ID, QStringLiteral("DELETED"), lamp->ID, chair->ID};
    }

    // These pointers share ownership with the store's lists, so a record stays readable here after
    // it has been taken out of its list.
    std::shared_ptr<InventoryItem> lamp, chair, debt;
    std::shared_ptr<Room> kitchen;
    std::shared_ptr<Tag> tagA, tagB;
    std::shared_ptr<ItemDocument> photo, locDoc;
    std::shared_ptr<InsurancePolicy> policy;
    std::shared_ptr<PackingList> list;
};

} // namespace

TEST_F(StoreLookups, ByIdentifierAndNameFirstMatchWinsCaseSensitively)
{
    // One row for each lookup: the outcome reduced to a bool, the value wanted, and a text that
    // names the row when it fails.
    struct Case
    {
        const char *what;
        bool found;
        bool expected;
    };
    // The lookups run while this array is being built; the loop below only compares the stored
    // results.
    const Case cases[] = {
        {"item by id", store().getInventoryFromID(chair->ID) == chair, true},
        {"item name by id", store().getInventoryItemNameFromID(chair->ID) == QLatin1String("Chair"),
         true},
        {"first item named Lamp", store().getItemIdFromName(QStringLiteral("Lamp")) == lamp->ID,
         true},
        {"first room named Kitchen", store().getRoomFromName(QStringLiteral("Kitchen")) == kitchen,
         true},
        {"room names are case-sensitive", store().haveRoomWithName(QStringLiteral("kitchen")),
         false},
        {"no trimming", store().haveRoomWithName(QStringLiteral("Kitchen ")), false},
        {"have room", store().haveRoomWithName(QStringLiteral("Kitchen")), true},
        {"tag by name", store().getTagFromName(QStringLiteral("B")) == tagB, true},
        {"location documents are not item documents",
         store().getDocumentfromID(locDoc->ID) == nullptr, true},
        {"item document", store().getDocumentfromID(photo->ID) == photo, true},
        {"policy by number", store().findInsurance(QStringLiteral("P-1")) == policy, true},
        {"liability by name",
         store().getLiabilityCategoryIdFromCategoryName(QStringLiteral("Mortgage")) == debt->ID,
         true},
        {"liability is no item", store().haveItemWithName(QStringLiteral("Mortgage")), false},
        {"missing contacts", store().getHeirFromID(QStringLiteral("X")) == nullptr, true},
        {"missing collections", store().haveCollectionWithName(QStringLiteral("X")), false},
        {"missing loans", store().haveLoanWithUser(QStringLiteral("C"), lamp->ID), false},
        {"unknown id", store().getInventoryFromID(QStringLiteral("nope")) == nullptr, true},
    };
    for (const Case &c : cases)
        EXPECT_EQ(c.found, c.expected) << c.what;
    EXPECT_TRUE(store().getLocationFromName(QStringLiteral("X")) == nullptr);
    // An unknown identifier gives a null string, which isNull tells apart from a name that is
    // merely empty.
    EXPECT_TRUE(store().getInventoryItemNameFromID(QStringLiteral("nope")).isNull());
}

TEST_F(StoreLookups, MainDocumentFallsBackToTheItemsFirstDocument)
{
    EXPECT_EQ(store().getAnyOrMainDocumentForItemID(lamp->ID, photo->ID), photo);
    // An identifier that matches no document falls back to the lamp's first document, the photo.
    EXPECT_EQ(store().getAnyOrMainDocumentForItemID(lamp->ID, QStringLiteral("GONE")), photo);
    // The chair has no document to fall back to, so the result is null.
    EXPECT_EQ(store().getAnyOrMainDocumentForItemID(chair->ID, QStringLiteral("GONE")), nullptr);
    // The main document is found whichever item it belongs to.
    EXPECT_EQ(store().getAnyOrMainDocumentForItemID(chair->ID, photo->ID), photo);
}

TEST_F(StoreLookups, TagQueries)
{
    // The names come out sorted and not in the order asked for: B, A gives (A,B).
    EXPECT_EQ(store().getTagNames({tagB->ID, tagA->ID}), QStringLiteral("(A,B)"));
    // A repeated tag is named twice, and an identifier without a tag adds nothing.
    EXPECT_EQ(store().getTagNames({tagA->ID, tagA->ID, QStringLiteral("X")}),
              QStringLiteral("(A,A)"));
    EXPECT_EQ(store().getTagNames({}), QStringLiteral("()"));
    // A tag with an empty name is left out altogether, without a stray comma before B.
    tagA->name = QStringLiteral("");
    EXPECT_EQ(store().getTagNames({tagA->ID, tagB->ID}), QStringLiteral("(B)"));

    // One shared tag is enough: the chair carries only B, and A being asked for as well does no
    // harm.
    EXPECT_TRUE(store().isItemTagged(chair->ID, {tagA->ID, tagB->ID}));
    // Liability categories are searched too, not just items.
    EXPECT_TRUE(store().isItemTagged(debt->ID, {tagA->ID}));
    EXPECT_FALSE(store().isItemTagged(chair->ID, {tagA->ID}));
    // With no tags asked for, nothing matches, even for an item that has tags.
    EXPECT_FALSE(store().isItemTagged(chair->ID, {}));
    EXPECT_FALSE(store().isItemTagged(lamp->ID, {tagB->ID}));
}

TEST_F(StoreLookups, PackingListItemsSkipDeletedAndKeepRepeats)
{
    const auto items = store().itemsInPackingList(list->ID);
    // Chair, DELETED, lamp, chair: the entry without an item drops out, and the other three keep
    // their order.
    ASSERT_EQ(items.size(), 3);
    EXPECT_EQ(items[0], chair);
    EXPECT_EQ(items[1], lamp);
    EXPECT_EQ(items[2], chair);
    EXPECT_TRUE(store().itemsInPackingList(QStringLiteral("none")).isEmpty());
}

TEST_F(StoreLookups, LoanQueries)
{
    // A fixed time makes the due dates below independent of the day the test is run.
    const QDateTime now(QDate(2024, 5, 10), QTime(12, 0));
    FakeClock clock(now);
    ScopedClock useClock(clock);
    // Before the first loan is made, the result is an empty optional and not an empty list.
    EXPECT_FALSE(store().getAllLoanedItems(false).has_value());

    // Makes a loan and sets the fields the queries look at. The borrower's identifier is derived
    // from the item's, so a loan of X goes to C-X.
    auto loan = [&](const QString &item, bool returned, bool dateSet, const QDateTime &due) {
        auto l = store().insertNewLoan(QString(), QString(), now, item, std::nullopt);
        l->loanedToID = QStringLiteral("C-") + item;
        l->returned = returned;
        l->returnDateSet = dateSet;
        l->returnDate = due;
        return l;
    };
    // Due at 11:00 with the clock at 12:00, so a loan counts as overdue within the same day.
    const auto dueEarlierToday = loan(lamp->ID, false, true, now.addSecs(-3600));
    // The date lies 30 days back, but returnDateSet is false, so it must not count as a due date.
    const auto noDate = loan(chair->ID, false, false, now.addDays(-30));
    const auto returned = loan(QStringLiteral("X"), true, true, now.addDays(-30));
    const auto future = loan(QStringLiteral("Y"), false, true, now.addDays(1));

    const auto open = store().getAllLoanedItems(false);
    ASSERT_TRUE(open.has_value());
    // With false, every loan not yet returned is listed in the order of insertion, whatever its
    // due date.
    EXPECT_EQ(*open, (QList<std::shared_ptr<Loan>>{dueEarlierToday, noDate, future}));
    // With true, only open loans whose set date has passed remain. That drops noDate, which has no
    // set date, and future, which is due tomorrow.
    EXPECT_EQ(*store().getAllLoanedItems(true), QList<std::shared_ptr<Loan>>{dueEarlierToday});
    // The loan of X has been returned, yet the borrower is still reported: these two queries do
    // not filter on the returned flag.
    EXPECT_EQ(store().loanedTo(QStringLiteral("X")), QStringLiteral("C-X"));
    EXPECT_TRUE(store().haveLoanWithUser(QStringLiteral("C-X"), QStringLiteral("X")));
    EXPECT_TRUE(store().loanedTo(QStringLiteral("none")).isNull());
}

TEST_F(StoreLookups, InsertsAppendWithNewIdentifiers)
{
    const auto first = store().insertNewRoom(QStringLiteral("Hall"), QStringLiteral("d"));
    const auto second = store().insertNewRoom(QStringLiteral("Attic"), QString());
    EXPECT_NE(first->ID, second->ID);
    // New records go to the end of the list, which the first-match lookups depend on when a name
    // is used twice.
    EXPECT_EQ(model().rooms->last(), second);
    EXPECT_EQ(first->sortOrder, 0);
    EXPECT_EQ(first->desc, QStringLiteral("d"));
    const auto contact = store().insertNewContact(QStringLiteral("Ann"), QStringLiteral("notes"));
    EXPECT_EQ(contact->notes, QStringLiteral("notes"));
    EXPECT_TRUE(list->itemList.has_value());
}

TEST_F(StoreLookups, NewLiabilityIsZeroInEveryRecordedMonth)
{
    // The months are recorded after SetUp made its Mortgage category, so they start without any
    // liability values.
    for (int month : {1, 2, 3}) {
        auto log = std::make_shared<MonthlyValues>();
        log->year = 2020;
        log->month = month;
        ensureList(model().monthlyValues).append(log);
    }
    const auto debt2 = store().insertNewLiabilityCategory(QStringLiteral("Loan"), QString());
    for (const auto &log : *model().monthlyValues) {
        ASSERT_TRUE(log->liabilityLogs);
        // The new category's value is the last entry of each month, and it carries that month's
        // own month and year.
        const auto &value = log->liabilityLogs->last();
        EXPECT_EQ(value->categoryID, debt2->ID);
        EXPECT_EQ(value->value, 0.0);
        EXPECT_EQ(value->month, log->month);
        EXPECT_EQ(value->year, 2020.0);
    }
    // Just the new category has an entry: inserting it does not fill in values for the older
    // Mortgage category.
    EXPECT_EQ(model().monthlyValues->first()->liabilityLogs->size(), 1);
}

TEST_F(StoreLookups, IdentifierLookupsFollowInsertsDeletesAndChangesMadeToTheListsDirectly)
{
    // Every lookup below runs after the index has been built by an earlier one.
    ASSERT_EQ(store().getInventoryFromID(lamp->ID), lamp);

    const auto stool = store().insertNewItem(QStringLiteral("Stool"), QString());
    EXPECT_EQ(store().getInventoryFromID(stool->ID), stool);

    // Appended to the list itself, bypassing the store's insert and without a call to
    // noteRecordsChanged.
    auto direct = std::make_shared<InventoryItem>();
    direct->ID = QStringLiteral("DIRECT");
    model().items->append(direct);
    EXPECT_EQ(store().getInventoryFromID(QStringLiteral("DIRECT")), direct);

    store().deleteInventoryItem(lamp);
    EXPECT_EQ(store().getInventoryFromID(lamp->ID), nullptr);
    EXPECT_EQ(store().getInventoryFromID(chair->ID), chair); // moved up one place

    // The local pointer keeps the chair alive, so its identifier can still be read for the lookup
    // after the removal.
    model().items->removeOne(chair);
    EXPECT_EQ(store().getInventoryFromID(chair->ID), nullptr);

    // A removal and an append that leave the size as it was.
    auto swapped = std::make_shared<InventoryItem>();
    swapped->ID = QStringLiteral("SWAPPED");
    model().items->removeOne(stool);
    model().items->append(swapped);
    EXPECT_EQ(store().getInventoryFromID(stool->ID), nullptr);
    EXPECT_EQ(store().getInventoryFromID(QStringLiteral("SWAPPED")), swapped);

    // Size and set of records stay the same and only the places change, so a remembered position
    // has to be checked against the record found there.
    std::reverse(model().items->begin(), model().items->end());
    EXPECT_EQ(store().getInventoryFromID(QStringLiteral("DIRECT")), direct);
    EXPECT_EQ(store().getInventoryFromID(QStringLiteral("SWAPPED")), swapped);

    // A list replaced as a whole, then missing.
    auto attic = std::make_shared<Room>();
    // The new room takes over the kitchen's identifier, so only the pointer returned tells which
    // list was searched.
    attic->ID = kitchen->ID;
    ASSERT_EQ(store().getRoomFromID(kitchen->ID), kitchen);
    model().rooms = QList<std::shared_ptr<Room>>{attic};
    EXPECT_EQ(store().getRoomFromID(kitchen->ID), attic);
    // Resetting the optional leaves no list at all, and the lookup must answer null.
    model().rooms.reset();
    EXPECT_EQ(store().getRoomFromID(kitchen->ID), nullptr);
}

TEST_F(StoreLookups, IdentifierLookupsFollowANewRootRecord)
{
    ASSERT_EQ(store().getInventoryFromID(lamp->ID), lamp);
    ASSERT_EQ(store().getTagFromID(tagA->ID), tagA);
    // Holding the old root keeps it and its records alive, so that it can be put back further
    // down.
    const std::shared_ptr<StoreRoot> old = store().appData;

    // As a load, restore or import does: a whole new root record with the same identifiers.
    auto root = std::make_shared<StoreRoot>();
    auto newLamp = std::make_shared<InventoryItem>();
    newLamp->ID = lamp->ID;
    root->items = QList<std::shared_ptr<InventoryItem>>{newLamp};
    store().appData = root;
    EXPECT_EQ(store().getInventoryFromID(lamp->ID), newLamp);
    // The new root has a single item and no tags, so anything else found here would come from the
    // index of the old root.
    EXPECT_EQ(store().getInventoryFromID(chair->ID), nullptr);
    EXPECT_EQ(store().getTagFromID(tagA->ID), nullptr);

    // Going back must work as well: what was looked up in the other root may not linger.
    store().appData = old;
    EXPECT_EQ(store().getInventoryFromID(lamp->ID), lamp);
    EXPECT_EQ(store().getTagFromID(tagA->ID), tagA);

    // A root record freed and replaced by one that may reuse its address.
    for (int i = 0; i < 3; ++i) {
        // Nothing in this test holds the root of the previous round once the store lets go of it,
        // so its memory may be used again for a later one.
        auto fresh = std::make_shared<StoreRoot>();
        auto item = std::make_shared<InventoryItem>();
        item->ID = QStringLiteral("ROUND-%1").arg(i);
        fresh->items = QList<std::shared_ptr<InventoryItem>>{item};
        store().appData = fresh;
        EXPECT_EQ(store().getInventoryFromID(item->ID), item) << i;
        // Looks for the item of the round before, which must be gone. In round 0 this asks for
        // ROUND--1, an identifier that never existed.
        EXPECT_EQ(store().getInventoryFromID(QStringLiteral("ROUND-%1").arg(i - 1)), nullptr) << i;
    }
}

TEST_F(StoreLookups, IdentifierLookupsFindTheFirstOfTwinsAndFollowARewrittenIdentifier)
{
    // The twin is appended behind the chair, so the chair stays the first match.
    auto twin = std::make_shared<InventoryItem>();
    twin->ID = chair->ID;
    model().items->append(twin);
    EXPECT_EQ(store().getInventoryFromID(chair->ID), chair);

    ASSERT_EQ(store().getTagFromID(tagB->ID), tagB);
    const QString oldID = tagB->ID;
    // The identifier changes inside the record while the list stays as it was. The old identifier
    // must stop matching at once; the new one is looked up after noteRecordsChanged.
    tagB->ID = QStringLiteral("RENAMED");
    EXPECT_EQ(store().getTagFromID(oldID), nullptr);
    store().noteRecordsChanged();
    EXPECT_EQ(store().getTagFromID(QStringLiteral("RENAMED")), tagB);

    // A list outside the store's root record is walked.
    StoreRoot other;
    // Both lists share the same kitchen record, but this one belongs to a root the store does not
    // hold.
    other.rooms = QList<std::shared_ptr<Room>>{kitchen};
    EXPECT_EQ(store().recordWithID(other.rooms, kitchen->ID), kitchen);
    EXPECT_EQ(store().recordWithID(other.rooms, QStringLiteral("NONE")), nullptr);
}

TEST_F(StoreLookups, ANewLastRecordFoundAfterTheOldOneWasRemoved)
{
    // The last item removed and a new one appended, as deleting and then adding an item does;
    // the new record may well be made where the freed one was.
    lamp.reset();
    chair.reset();
    for (int i = 0; i < 3; ++i) {
        // Copied before the removal, because the record it comes from may be freed.
        const QString lastID = model().items->constLast()->ID;
        ASSERT_NE(store().getInventoryFromID(lastID), nullptr);
        // No variable of the test still holds this record: it is the second lamp in the first
        // round and the previous round's ADDED item after that. Removing it may therefore free its
        // memory for the next one.
        model().items->removeLast();
        auto added = std::make_shared<InventoryItem>();
        added->ID = QStringLiteral("ADDED-%1").arg(i);
        model().items->append(added);
        EXPECT_EQ(store().getInventoryFromID(added->ID), added) << i;
    }
}

TEST_F(StoreLookups, ARecordPutWhereADeletedOneStoodIsFound)
{
    // A delete, then a record put in the freed place before any lookup: the list has its old
    // size, buffer and ends again.
    store().insertNewRoom(QStringLiteral("Hall"), QString());
    // No copy of the list is held: a copy would make the delete detach it.
    ASSERT_GE(model().rooms->size(), 3);
    // These copy the record pointers, not the list, so the list stays unshared and the deleted
    // room's identifier remains readable.
    const auto firstRoom = model().rooms->constFirst();
    const auto lastRoom = model().rooms->constLast();
    const auto middle = model().rooms->at(1);
    // Makes the lookup before the delete, so that there is an index that could go out of date.
    ASSERT_EQ(store().getRoomFromID(middle->ID), middle);

    store().deleteRoom(middle);
    auto cellar = std::make_shared<Room>();
    cellar->ID = QStringLiteral("CELLAR");
    // Place 1 is where the deleted room stood, between the same two neighbours as before.
    model().rooms->insert(1, cellar);

    EXPECT_EQ(store().getRoomFromID(QStringLiteral("CELLAR")), cellar);
    EXPECT_EQ(store().getRoomFromID(middle->ID), nullptr);
    EXPECT_EQ(store().getRoomFromID(firstRoom->ID), firstRoom);
    EXPECT_EQ(store().getRoomFromID(lastRoom->ID), lastRoom);
}

// Sorting a list in place moves its records; the lookups follow them, and with an identifier
// carried twice still find the first of them in the new order.
TEST_F(StoreLookups, IdentifierLookupsFollowAListPutInOrder)
{
    // With the three items of the fixture this makes 23.
    for (int i = 0; i < 20; ++i)
        store().insertNewItem(QStringLiteral("Item %1").arg(i), QString());
    // A reference to the list inside the optional. It stays good through each reordering, since
    // the swap exchanges contents and not the list object.
    QList<std::shared_ptr<InventoryItem>> &items = *model().items;
    // The callback has to rearrange the list and also return the order it used: order[i] is the
    // old place of the record that now stands at place i. The store relies on that mapping to move
    // its lookups along.
    const auto putInOrder = [&](const std::vector<int> &order) {
        store().reorder(model().items, [&] {
            QList<std::shared_ptr<InventoryItem>> sorted;
            for (const int from : order)
                sorted.append(items.at(from));
            items.swap(sorted);
            return order;
        });
    };
    // Compares the store's position for each item with that of a walk from the start. For an
    // identifier carried twice, both places must therefore give the earlier one.
    const auto expectEveryItemFound = [&](const char *when) {
        for (qsizetype place = 0; place < items.size(); ++place) {
            const QString &ID = items.at(place)->ID;
            EXPECT_EQ(store().positionWithID(model().items, ID),
                      std::find_if(items.cbegin(), items.cend(),
                                   [&ID](const auto &item) { return item->ID == ID; }) -
                          items.cbegin())
                << when << " " << place;
        }
    };
    ASSERT_EQ(store().getInventoryFromID(chair->ID), chair);
    std::vector<int> reversed(std::size_t(items.size()));
    // For 23 items, place 0 takes the record from 22 and place 22 the one from 0.
    for (std::size_t i = 0; i < reversed.size(); ++i)
        reversed[i] = int(reversed.size() - 1 - i);
    putInOrder(reversed);
    expectEveryItemFound("reversed");
    EXPECT_EQ(store().getInventoryFromID(lamp->ID), lamp);

    // Put in order again before any lookup, then with an item appended unseen.
    std::vector<int> rotated(std::size_t(items.size()));
    // Moves everything seven places forward and wraps round: with 23 items, place 0 takes the
    // record from 7 and place 16 the one from 0.
    for (std::size_t i = 0; i < rotated.size(); ++i)
        rotated[i] = int((i + 7) % rotated.size());
    // Two reorderings in a row with no lookup between them, so both mappings have to be applied
    // one after the other.
    putInOrder(rotated);
    putInOrder(reversed);
    auto added = std::make_shared<InventoryItem>();
    added->ID = QStringLiteral("ADDED");
    // Added only after both reorderings, since the order vectors were made for the list without
    // it.
    items.append(added);
    expectEveryItemFound("rotated, reversed and appended");

    // A twin of the chair comes before it once put in order.
    auto twin = std::make_shared<InventoryItem>();
    twin->ID = chair->ID;
    items.append(twin);
    // While the twin still stands last, the chair is the first match.
    ASSERT_EQ(store().getInventoryFromID(chair->ID), chair);
    std::vector<int> twinFirst(std::size_t(items.size()));
    // Brings the last record to the front and moves the others back by one: with 25 items, place 0
    // takes the record from 24 and place 1 the one from 0.
    for (std::size_t i = 0; i < twinFirst.size(); ++i)
        twinFirst[i] = int((i + twinFirst.size() - 1) % twinFirst.size());
    putInOrder(twinFirst);
    EXPECT_EQ(store().getInventoryFromID(chair->ID), twin);
    expectEveryItemFound("twin first");
}

// Many positions found side by side are those a walk from the start finds: missing
// identifiers, twins and a list changed without the index being told included.
TEST_F(StoreLookups, PositionsFoundTogetherAreTheFirstMatches)
{
    // With the fixture's three items and the twin below, the list has 154 records.
    for (int i = 0; i < 150; ++i)
        store().insertNewItem(QStringLiteral("Item %1").arg(i), QString());
    QList<std::shared_ptr<InventoryItem>> &items = *model().items;
    auto twin = std::make_shared<InventoryItem>();
    twin->ID = items.at(40)->ID;
    items.append(twin);
    const QString missing = QStringLiteral("MISSING");
    // Asks for all identifiers in one call and checks every answer against a walk. The list is
    // read from its end, so the results must follow the order of the question and not that of the
    // list.
    const auto expectFirstMatches = [&](const char *when) {
        // Pointers into the records themselves, so the list and its identifiers must not change
        // until the call has returned.
        std::vector<const QString *> IDs;
        for (qsizetype i = items.size() - 1; i >= 0; --i)
            IDs.push_back(&items.at(i)->ID);
        IDs.push_back(&missing);
        const std::vector<qsizetype> together = store().positionsWithIDs(model().items, IDs);
        ASSERT_EQ(together.size(), IDs.size());
        for (std::size_t i = 0; i < IDs.size(); ++i) {
            const auto first = std::find_if(items.cbegin(), items.cend(),
                                            [&](const auto &item) { return item->ID == *IDs[i]; });
            // An identifier that no record carries gives -1 and does not shift the answers around
            // it.
            EXPECT_EQ(together[i], first == items.cend() ? -1 : first - items.cbegin())
                << when << " " << qPrintable(*IDs[i]);
        }
    };
    expectFirstMatches("as inserted");
    // Asked through the twin, which stands at 153, the answer is still the first record with that
    // identifier, at 40.
    EXPECT_EQ(store().positionsWithIDs(model().items, {&twin->ID}), std::vector<qsizetype>{40});

    // Swapped in place, which the index cannot see.
    std::swap(items[10], items[20]);
    expectFirstMatches("swapped");
    // Every record behind place 5 moves up by one, again without the store being told.
    items.removeAt(5);
    expectFirstMatches("removed");
}

// A delete takes records out of lists whose lookups were built: the positions follow, those
// of other lists stay good, and with an identifier carried twice the one left is found.
TEST_F(StoreLookups, IdentifierLookupsFollowADelete)
{
    // Each new item gets a document of its own, so deleting items changes the list of documents
    // too.
    for (int i = 0; i < 60; ++i) {
        auto item = store().insertNewItem(QStringLiteral("Item %1").arg(i), QString());
        auto doc = store().insertNewInventoryDocument(QStringLiteral("Doc %1").arg(i), QString(),
                                                      QString(), QString(), QDateTime());
        doc->itemID = item->ID;
    }
    QList<std::shared_ptr<InventoryItem>> &items = *model().items;
    // A twin of an item that goes: it stays, having other content.
    auto twin = std::make_shared<InventoryItem>();
    twin->ID = items.at(30)->ID;
    twin->Name = QStringLiteral("twin");
    items.append(twin);
    // Items are compared with a walk, because one identifier is carried twice. Documents have
    // distinct identifiers, so each must be found at exactly its own place.
    const auto expectAllFound = [&](const char *when) {
        for (qsizetype i = 0; i < items.size(); ++i) {
            const QString &ID = items.at(i)->ID;
            const auto first = std::find_if(items.cbegin(), items.cend(),
                                            [&](const auto &item) { return item->ID == ID; });
            EXPECT_EQ(store().positionWithID(model().items, ID), first - items.cbegin())
                << when << " item " << i;
        }
        const auto &docs = *model().documents;
        for (qsizetype i = 0; i < docs.size(); ++i)
            EXPECT_EQ(store().positionWithID(model().documents, docs.at(i)->ID), i)
                << when << " document " << i;
    };
    expectAllFound("before");
    // Makes the lookup for rooms, a list the delete has no reason to change, so that it can be
    // checked afterwards.
    ASSERT_EQ(store().getRoomFromID(kitchen->ID), kitchen);

    QList<std::shared_ptr<InventoryItem>> doomed;
    QStringList doomedIDs;
    // Covers the first item, two neighbours, the one with a twin at 30, a single one further on,
    // and the last item before the twin.
    for (const int at : {0, 7, 8, 30, 44, 62})
        doomed.append(items.at(at));
    // The identifiers are copied before the delete, for the lookups that follow it.
    for (const auto &item : doomed)
        doomedIDs.append(item->ID);
    // This document belongs to the item at 62, the last of the doomed ones, and is expected to go
    // with it.
    const QString lastDocID = model().documents->constLast()->ID;
    // Lists without lookups of their own change too (each month's values).
    auto month = std::make_shared<MonthlyValues>();
    for (const auto &item : items) {
        auto value = std::make_shared<ItemMonthValue>();
        value->categoryID = item->ID;
        value->value = 5.0;
        ensureList(month->assetLogs).append(value);
    }
    ensureList(model().monthlyValues).append(month);
    store().deleteInventoryItems(doomed);

    // The lookups followed the delete instead of being left to be made again (the items'
    // only once no identifier is carried twice).
    EXPECT_TRUE(store().lookupIsCurrent(model().documents));
    // Asked before any further lookup is made, since a lookup might itself bring an index up to
    // date and hide that the delete had not.
    EXPECT_TRUE(store().lookupIsCurrent(model().rooms));
    expectAllFound("after");
    // Entry 3 is the item from place 30. Its identifier now leads to the twin that was left, which
    // is why the loop below passes over 3.
    EXPECT_EQ(store().getInventoryFromID(doomed.at(3)->ID), twin);
    for (const int gone : {0, 1, 2, 4, 5})
        EXPECT_EQ(store().getInventoryFromID(doomedIDs.at(gone)), nullptr) << gone;
    EXPECT_EQ(store().getDocumentfromID(lastDocID), nullptr);
    EXPECT_EQ(store().getRoomFromID(kitchen->ID), kitchen);

    // A record put in afterwards is found, and a second delete follows the first.
    auto added = std::make_shared<InventoryItem>();
    added->ID = QStringLiteral("ADDED");
    items.append(added);
    EXPECT_EQ(store().getInventoryFromID(QStringLiteral("ADDED")), added);
    // The braces copy both record pointers before the call, so the records outlive their removal
    // from the list.
    store().deleteInventoryItems({items.at(1), items.at(2)});
    // The items' lookup is now expected to be current as well, since the first delete left no
    // identifier carried twice.
    EXPECT_TRUE(store().lookupIsCurrent(model().items));
    EXPECT_TRUE(store().lookupIsCurrent(model().documents));
    EXPECT_TRUE(store().lookupIsCurrent(model().rooms));
    expectAllFound("after another");
    EXPECT_EQ(store().getInventoryFromID(QStringLiteral("ADDED")), added);
}
