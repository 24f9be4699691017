/*
 * Checks the store's lookups, queries and inserts against one small set of records, which SetUp
 * adds anew before each test. Several records are there to be mistaken for one another: duplicate
 * names, a liability beside the assets, a location document beside an item document. Comparing
 * shared_ptr values shows that a lookup returns the stored record itself and not an equal copy.
 */
#include "support/StoreFixture.h"

#include "platform/Clock.h"

namespace {

// A small fixture: two items, rooms with a duplicate name, tags, documents, loans and lists.
class KSDataLookups : public StoreFixture
{
protected:
    // The order of insertion matters: lamp and kitchen go in before their namesakes, so a
    // first-match lookup has to return them. The base SetUp runs before the store is used.
    void SetUp() override
    {
        StoreFixture::SetUp();
        lamp = store().insertNewAssetCategory(QStringLiteral("Lamp"), QString());
        chair = store().insertNewAssetCategory(QStringLiteral("Chair"), QString());
        store().insertNewAssetCategory(QStringLiteral("Lamp"), QStringLiteral("second lamp"));
        debt = store().insertNewLiabilityCategory(QStringLiteral("Mortgage"), QString());
        kitchen = store().insertNewRoom(QStringLiteral("Kitchen"), QString());
        store().insertNewRoom(QStringLiteral("Kitchen"), QStringLiteral("duplicate"));
        tagA = store().insertNewTag(QStringLiteral("A"), QString(), QStringLiteral("RED"));
        tagB = store().insertNewTag(QStringLiteral("B"), QString(), QStringLiteral("BLUE"));
        // The tag queries rely on this split: chair carries only B, debt only A, and lamp is given
        // none.
        chair->tags = QStringList{tagB->ID};
        debt->tags = QStringList{tagA->ID};
        photo = store().insertNewInventoryDocument(QStringLiteral("Photo"), QString(), QString(),
                                                   QString(), QDateTime());
        photo->itemID = lamp->ID;
        locDoc = store().insertNewLocationDocument(QStringLiteral("Deed"), QString(), QString(),
                                                   QString(), QDateTime());
        policy = store().insertNewInsurance(lamp->ID);
        policy->policyNo = QStringLiteral("P-1");
        list = store().insertNewPackingList(QStringLiteral("Trip"), QString());
        // Of these four IDs one matches no item and chair comes twice, so the listing has three
        // entries.
        list->itemList = QStringList{chair->ID, QStringLiteral("DELETED"), lamp->ID, chair->ID};
    }

    std::shared_ptr<DV_InventoryItem> lamp, chair, debt;
    std::shared_ptr<KSP_Rooms> kitchen;
    std::shared_ptr<KSP_Tags> tagA, tagB;
    std::shared_ptr<KSP_InventoryDocument> photo, locDoc;
    std::shared_ptr<KSP_Insurance> policy;
    std::shared_ptr<KSP_PackingList> list;
};

} // namespace

TEST_F(KSDataLookups, ByIdentifierAndNameFirstMatchWinsCaseSensitively)
{
    // The conditions run while the array is built, before the first expectation; the loop only
    // compares stored results. A mismatch does not stop the other rows, and what names the one
    // that failed.
    struct Case
    {
        const char *what;
        bool found;
        bool expected;
    };
    const Case cases[] = {
        {"item by id", store().getInventoryFromID(chair->ID) == chair, true},
        {"item name by id", store().getInventoryItemNameFromID(chair->ID) == QLatin1String("Chair"), true},
        {"first item named Lamp", store().getAssetCategoryIdFromCategoryName(QStringLiteral("Lamp")) == lamp->ID, true},
        {"first room named Kitchen", store().getRoomFromName(QStringLiteral("Kitchen")) == kitchen, true},
        {"room names are case-sensitive", store().haveRoomWithName(QStringLiteral("kitchen")), false},
        {"no trimming", store().haveRoomWithName(QStringLiteral("Kitchen ")), false},
        {"have room", store().haveRoomWithName(QStringLiteral("Kitchen")), true},
        {"tag by name", store().getTagFromName(QStringLiteral("B")) == tagB, true},
        {"location documents are not item documents", store().getDocumentfromID(locDoc->ID) == nullptr, true},
        {"item document", store().getDocumentfromID(photo->ID) == photo, true},
        {"policy by number", store().findInsurance(QStringLiteral("P-1")) == policy, true},
        {"liability by name", store().getLiabilityCategoryIdFromCategoryName(QStringLiteral("Mortgage")) == debt->ID, true},
        {"liability is no item", store().haveAssetCategoryWithName(QStringLiteral("Mortgage")), false},
        {"missing contacts", store().getHeirFromID(QStringLiteral("X")) == nullptr, true},
        {"missing collections", store().haveCollectionWithName(QStringLiteral("X")), false},
        {"missing loans", store().haveLoanWithUser(QStringLiteral("C"), lamp->ID), false},
        {"unknown id", store().getInventoryFromID(QStringLiteral("nope")) == nullptr, true},
    };
    for (const Case &c : cases)
        EXPECT_EQ(c.found, c.expected) << c.what;
    EXPECT_TRUE(store().getLocationFromName(QStringLiteral("X")) == nullptr);
    // isNull() is stricter than isEmpty(): an empty but non-null string would fail here.
    EXPECT_TRUE(store().getInventoryItemNameFromID(QStringLiteral("nope")).isNull());
}

TEST_F(KSDataLookups, MainDocumentFallsBackToTheItemsFirstDocument)
{
    EXPECT_EQ(store().getAnyOrMainDocumentForItemID(lamp->ID, photo->ID), photo);
    // GONE matches no document, so the item's own are tried: lamp has photo, while chair has none
    // and gives null.
    EXPECT_EQ(store().getAnyOrMainDocumentForItemID(lamp->ID, QStringLiteral("GONE")), photo);
    EXPECT_EQ(store().getAnyOrMainDocumentForItemID(chair->ID, QStringLiteral("GONE")), nullptr);
    // The main document is found whichever item it belongs to.
    EXPECT_EQ(store().getAnyOrMainDocumentForItemID(chair->ID, photo->ID), photo);
}

TEST_F(KSDataLookups, TagQueries)
{
    // The names do not follow the order asked for: B, A comes back as (A,B). Below, a repeated ID
    // gives its name twice and an unknown one is left out.
    EXPECT_EQ(store().getTagNames({tagB->ID, tagA->ID}), QStringLiteral("(A,B)"));
    EXPECT_EQ(store().getTagNames({tagA->ID, tagA->ID, QStringLiteral("X")}), QStringLiteral("(A,A)"));
    EXPECT_EQ(store().getTagNames({}), QStringLiteral("()"));
    // An empty name is dropped along with its comma. The later checks go by ID, so this change
    // does not affect them.
    tagA->name = QStringLiteral("");
    EXPECT_EQ(store().getTagNames({tagA->ID, tagB->ID}), QStringLiteral("(B)"));

    // One shared tag is enough: chair lacks A but has B. An empty query matches nothing.
    EXPECT_TRUE(store().isCategoryTagged(chair->ID, {tagA->ID, tagB->ID}));
    EXPECT_TRUE(store().isCategoryTagged(debt->ID, {tagA->ID}));
    EXPECT_FALSE(store().isCategoryTagged(chair->ID, {tagA->ID}));
    EXPECT_FALSE(store().isCategoryTagged(chair->ID, {}));
    EXPECT_FALSE(store().isCategoryTagged(lamp->ID, {tagB->ID}));
}

TEST_F(KSDataLookups, PackingListItemsSkipDeletedAndKeepRepeats)
{
    const auto items = store().itemsInPackingList(list->ID);
    ASSERT_EQ(items.size(), 3);
    EXPECT_EQ(items[0], chair);
    EXPECT_EQ(items[1], lamp);
    EXPECT_EQ(items[2], chair);
    EXPECT_TRUE(store().itemsInPackingList(QStringLiteral("none")).isEmpty());
}

TEST_F(KSDataLookups, LoanQueries)
{
    const QDateTime now(QDate(2024, 5, 10), QTime(12, 0));
    // Overdue is judged against the clock, so it is fixed at noon to make the one-hour margin
    // below repeatable. It is declared before useClock and so destroyed after it.
    FakeClock clock(now);
    ScopedClock useClock(clock);
    // With no loan on record the answer is an empty optional, not an empty list.
    EXPECT_FALSE(store().getAllLoanedItems(false).has_value());

    auto loan = [&](const QString &item, bool returned, bool dateSet, const QDateTime &due) {
        auto l = store().insertNewLoan(QString(), QString(), now, item, std::nullopt);
        l->loanedToID = QStringLiteral("C-") + item;
        l->returned = returned;
        l->returnDateSet = dateSet;
        l->returnDate = due;
        return l;
    };
    // Due at 11:00 on the current day, this already counts as overdue, so times are compared and
    // not just dates.
    const auto dueEarlierToday = loan(lamp->ID, false, true, now.addSecs(-3600));
    // The date is thirty days past, but with returnDateSet false it is ignored: the loan is open
    // and not overdue.
    const auto noDate = loan(chair->ID, false, false, now.addDays(-30));
    const auto returned = loan(QStringLiteral("X"), true, true, now.addDays(-30));
    const auto future = loan(QStringLiteral("Y"), false, true, now.addDays(1));

    const auto open = store().getAllLoanedItems(false);
    ASSERT_TRUE(open.has_value());
    EXPECT_EQ(*open, (QList<std::shared_ptr<KSP_Loan>>{dueEarlierToday, noDate, future}));
    // Passing true keeps loans that are not returned, have a set date and are past it; the other
    // three each fail one of these.
    EXPECT_EQ(*store().getAllLoanedItems(true), QList<std::shared_ptr<KSP_Loan>>{dueEarlierToday});
    // This loan is marked returned, yet both lookups still find it.
    EXPECT_EQ(store().loanedTo(QStringLiteral("X")), QStringLiteral("C-X"));
    EXPECT_TRUE(store().haveLoanWithUser(QStringLiteral("C-X"), QStringLiteral("X")));
    EXPECT_TRUE(store().loanedTo(QStringLiteral("none")).isNull());
}

TEST_F(KSDataLookups, InsertsAppendWithNewIdentifiers)
{
    const auto first = store().insertNewRoom(QStringLiteral("Hall"), QStringLiteral("d"));
    const auto second = store().insertNewRoom(QStringLiteral("Attic"), QString());
    EXPECT_NE(first->ID, second->ID);
    // New rooms go to the end, behind the two kitchens from SetUp, so an insert does not change
    // which namesake is found first.
    EXPECT_EQ(model().rooms->last(), second);
    EXPECT_EQ(first->sortOrder, 0);
    EXPECT_EQ(first->desc, QStringLiteral("d"));
    const auto contact = store().insertNewContact(QStringLiteral("Ann"), QStringLiteral("notes"));
    EXPECT_EQ(contact->notes, QStringLiteral("notes"));
    EXPECT_TRUE(list->itemList.has_value());
}

TEST_F(KSDataLookups, NewLiabilityIsZeroInEveryRecordedMonth)
{
    for (int month : {1, 2, 3}) {
        auto log = std::make_shared<KSP_KSLog>();
        log->year = 2020;
        log->month = month;
        // The months must exist before the liability is added, since that insert is what writes a
        // zero entry into each log.
        ensureList(model().ksLogArray).append(log);
    }
    const auto debt2 = store().insertNewLiabilityCategory(QStringLiteral("Loan"), QString());
    for (const auto &log : *model().ksLogArray) {
        ASSERT_TRUE(log->liabilityLogs);
        const auto &value = log->liabilityLogs->last();
        EXPECT_EQ(value->categoryID, debt2->ID);
        EXPECT_EQ(value->value, 0.0);
        EXPECT_EQ(value->month, log->month);
        EXPECT_EQ(value->year, 2020.0);
    }
    // debt was added in SetUp, before these logs existed, so the first month holds the entry of
    // debt2 alone.
    EXPECT_EQ(model().ksLogArray->first()->liabilityLogs->size(), 1);
}
