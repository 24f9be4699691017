// The dashboard's list rules without a window: the total line, the events order, the policy
// window, warranty expiry and the loans, all against the fake clock (15 March 2024, 10:00).
#include "EntryFixture.h"

#include "dashboard/DashboardLists.h"

#include <QStringList>

namespace {

// Checks the static DashboardLists functions by filling the fixture's store and comparing the
// rows, totals and texts that come back. The add helpers insert an entry and return its shared
// pointer, so a test can set further fields after insertion. The name helpers flatten returned
// rows to string lists, which lets one comparison check both which rows appear and in what order.
// Entries stay in the store until a test ends, so the order in which a test adds and queries them
// matters.
class DashboardListsTest : public EntryFixture
{
protected:
    QDateTime now() const { return m_clock.now(); }
    // Written out as a constant so that static code can use it; it has to stay the same day as the
    // fixture's clock, or the window tests compare two different days.
    static QDate today() { return QDate(2024, 3, 15); }

    // Leaves nextDate unset, so the event sorts by its stored date unless the caller assigns one
    // through the returned pointer.
    static std::shared_ptr<ItemEvent> addEvent(const QString &name, const QDateTime &date,
                                               bool repeats = false)
    {
        auto event = store().insertNewEvent(name, QString(), date, QString());
        event->repeats = repeats;
        event->repeatPeriod = 0.0;
        return event;
    }
    // An invalid `end` makes a policy without an end date.
    static std::shared_ptr<InsurancePolicy> addPolicy(const QString &company, const QDateTime &end)
    {
        auto policy = store().insertNewInsurance(QString());
        policy->company = company;
        policy->dateTo = end;
        return policy;
    }
    static QStringList eventNames(const QList<std::shared_ptr<ItemEvent>> &rows)
    {
        QStringList names;
        for (const auto &event : rows)
            names.append(event->name);
        return names;
    }
    static QStringList companies(const QList<std::shared_ptr<InsurancePolicy>> &rows)
    {
        QStringList names;
        for (const auto &policy : rows)
            names.append(policy->company);
        return names;
    }
    static QStringList warrantyNames(int days)
    {
        QStringList names;
        for (const ExpireWarrantyClass &row : DashboardLists::expiringWarranties(store(), days))
            names.append(row.inventoryName);
        return names;
    }
    // An item whose warranty of `months` months, bought on `purchased`, ends on `purchased`
    // plus that many months.
    static std::shared_ptr<InventoryItem> addWarranty(const QString &name, QDate purchased,
                                                      int months = 1)
    {
        return addItem(name, [=](InventoryItem &item) {
            // Bought at 15:30 on purpose: the expected ends are at midnight, so a time of day
            // carried over from the purchase would show up in the results.
            item.purchaseTS = QDateTime(purchased, QTime(15, 30));
            item.warrantyTerm = double(months);
        });
    }
};

TEST_F(DashboardListsTest, EmptyStoreShowsZeroForNoItems)
{
    const DashboardTotal total = DashboardLists::inventoryTotal(store());
    EXPECT_EQ(total.totalAssets, 0.0);
    EXPECT_EQ(total.totalItems, 0);
    QString amount;
    EXPECT_EQ(DashboardLists::totalsText(0, 0, &amount), QStringLiteral("$0 (for 0 items)"));
    EXPECT_EQ(amount, QStringLiteral("$0"));
    // Takes the model away altogether, which is a different case from a model with empty lists.
    // Each function must then return nothing rather than dereference it. Nothing after this line
    // may use model().
    store().appData.reset();
    EXPECT_EQ(DashboardLists::inventoryTotal(store()).totalItems, 0);
    EXPECT_TRUE(DashboardLists::eventRows(store(), false).isEmpty());
    EXPECT_TRUE(DashboardLists::expiringPolicies(store(), 90, false).isEmpty());
    EXPECT_TRUE(DashboardLists::expiringWarranties(store(), 30).isEmpty());
    EXPECT_TRUE(DashboardLists::loanRows(store(), false).isEmpty());
}

TEST_F(DashboardListsTest, TotalTakesTheNewestRecordOverPurchasePrices)
{
    // With no value record yet, purchase prices decide: A gives 100, the archived B is left out
    // and the unpriced item adds nothing, so the total is 100.
    auto a = addItem(QStringLiteral("A"), [](InventoryItem &i) { i.purchasePrice = 100.0; });
    auto b = addItem(QStringLiteral("B"), [](InventoryItem &i) {
        i.purchasePrice = 50.0;
        i.archived = true;
    });
    addItem(QStringLiteral("Unpriced"));
    EXPECT_EQ(DashboardLists::inventoryTotal(store()).totalAssets, 100.0);

    addRecord(2024, 1, {{a, 10.0}});
    addRecord(2024, 2, {{a, 80.0}, {b, 30.0}});
    // A value of an item the store no longer knows still counts.
    auto gone = std::make_shared<InventoryItem>();
    gone->ID = QStringLiteral("GONE");
    // Added last but dated December 2023, so it must not be taken for the newest record; its 1000
    // stays out of the total.
    addRecord(2023, 12, {{gone, 1000.0}});
    const DashboardTotal total = DashboardLists::inventoryTotal(store());
    // February is the newest record: 80 for A plus 30 for B. Being archived only excludes B's
    // purchase price, not a value recorded for it. The item count is 3 because it includes the
    // archived and the unpriced item.
    EXPECT_EQ(total.totalAssets, 110.0);
    EXPECT_EQ(total.totalItems, 3);

    // March becomes the newest record and holds only the unknown item's 5. A has no value there
    // and falls back to its purchase price of 100, not to February's 80, while the archived B adds
    // nothing: 105.
    addRecord(2024, 3, {{gone, 5.0}});
    EXPECT_EQ(DashboardLists::inventoryTotal(store()).totalAssets, 105.0);
}

TEST_F(DashboardListsTest, TotalCountsEachIdentifierOnce)
{
    const auto priced = [](double price, bool archived = false) {
        // Captures by value because the returned lambda outlives the parameters of the call that
        // made it.
        return [=](InventoryItem &item) {
            item.purchasePrice = price;
            item.archived = archived;
        };
    };
    auto valued = addItem(QStringLiteral("Valued"), priced(100));
    auto unvalued = addItem(QStringLiteral("Unvalued"), priced(7));
    // A second item of the same identifier counts no more.
    addItem(QStringLiteral("Unvalued again"), priced(9))->ID = unvalued->ID;
    // An archived item's price does not count, its namesake's does.
    auto archived = addItem(QStringLiteral("Archived"), priced(5, true));
    addItem(QStringLiteral("Namesake"), priced(3))->ID = archived->ID;
    // Has neither a recorded value nor an unarchived namesake, so its 50 must not appear in the
    // sum.
    addItem(QStringLiteral("Archived alone"), priced(50, true));
    auto gone = std::make_shared<InventoryItem>();
    gone->ID = QStringLiteral("GONE");
    // The last of an identifier's values counts: 20 and 1.
    addRecord(2024, 2, {{valued, 10.0}, {gone, 1000.0}, {valued, 20.0}, {gone, 1.0}});

    const DashboardTotal total = DashboardLists::summarizeItems(store(), 30).total;
    // In order: Valued's last recorded value instead of its price of 100, the first price of the
    // shared identifier (7, not 9), the namesake's 3 in place of the archived 5, and the unknown
    // item's last value. That makes 31.
    EXPECT_EQ(total.totalAssets, 20.0 + 7.0 + 3.0 + 1.0);
    // Items are counted one by one, so the two pairs that share an identifier count as four.
    EXPECT_EQ(total.totalItems, 6);
    EXPECT_EQ(DashboardLists::inventoryTotal(store()).totalAssets, total.totalAssets);
}

TEST_F(DashboardListsTest, TotalOfAListWalkedInPartsEqualsOneWalk)
{
    // Enough items for several parts. Identifiers in the record are fresh copies, so that
    // none is found by sharing its characters; whole prices add up alike in any order.
    auto &items = ensureList(model().items);
    auto record = store().insertNewMonthlyValues();
    record->year = 2024;
    record->month = 2;
    auto &entries = ensureList(record->assetLogs);
    QHash<QString, double> expected;
    for (int i = 0; i < 40000; ++i) {
        auto item = std::make_shared<InventoryItem>();
        // The last 1000 items repeat the identifiers I0 to I999, far away from their first use, so
        // duplicates have to be recognised across parts and not just within one.
        item->ID = QStringLiteral("I%1").arg(i % 39000);
        item->purchasePrice = double(i % 101);
        item->archived = i % 7 == 0;
        items.append(item);
        // The first unarchived item of an identifier sets its price. Item 0 is archived, so I0
        // takes its price from item 39000, which is 39000 % 101 = 14.
        if (!item->archived && !expected.contains(item->ID))
            expected.insert(item->ID, *item->purchasePrice);
        // Every third item gets no entry in the record and has to fall back to its purchase price.
        if (i % 3 == 0)
            continue;
        auto entry = std::make_shared<ItemMonthValue>();
        entry->categoryID = QString(item->ID.constData(), item->ID.size());
        // An entry without a value counts as 0 and still displaces the price. Item 1100 costs 90,
        // but its entry is left without a value, so I1100 adds nothing.
        if (i % 11 != 0)
            entry->value = double(1000 + i % 13);
        entries.append(entry);
    }
    // Runs after the prices are in, because insert replaces: a recorded value overrides a price,
    // and the last entry of an identifier overrides earlier ones. I11 has no value at first, then
    // gets 1011 from item 39011.
    for (const auto &entry : std::as_const(entries))
        expected.insert(entry->categoryID, entry->value.value_or(0));
    store().reorderMonthlyValues();

    double sum = 0;
    for (const double value : std::as_const(expected))
        sum += value;
    const DashboardTotal total = DashboardLists::summarizeItems(store(), 30).total;
    EXPECT_EQ(total.totalAssets, sum);
    // All 40000 items are counted, although there are only 39000 different identifiers.
    EXPECT_EQ(total.totalItems, 40000);
}

TEST_F(DashboardListsTest, ValueRowTexts)
{
    // The text shows the first amount less the second: 1200 - 1500 is -300, written in parentheses
    // instead of with a minus sign. The next check drops the cents and groups the thousands.
    EXPECT_EQ(DashboardLists::netValueText(1200, 1500), QStringLiteral("($300)"));
    EXPECT_EQ(DashboardLists::netValueText(1500.4, 0), QStringLiteral("$1,500"));
    EXPECT_EQ(DashboardLists::upperMonth(QDate(2021, 3, 1)), QStringLiteral("MAR"));
    EXPECT_EQ(DashboardLists::monthAbbreviation(2021, 3), QStringLiteral("Mar"));
}

TEST_F(DashboardListsTest, EventsSortByNextDateInTheStoreAndHideAcknowledged)
{
    // A monthly event of 10 March whose next date the hourly timer moved to 10 April sorts
    // after the one-off of 1 April, though its stored date is earlier.
    addEvent(QStringLiteral("monthly"), QDateTime(QDate(2024, 3, 10), QTime()), true)->nextDate =
        QDateTime(QDate(2024, 4, 10), QTime());
    auto oneOff = addEvent(QStringLiteral("one-off"), QDateTime(QDate(2024, 4, 1), QTime()));
    auto acked = addEvent(QStringLiteral("acked"), QDateTime(QDate(2024, 3, 1), QTime()));
    acked->acked = true;
    addEvent(QStringLiteral("undated"), QDateTime());

    // The events were inserted in exactly the reverse of this order, so no row is in place by
    // chance. An event without a date comes first.
    EXPECT_EQ(eventNames(DashboardLists::eventRows(store(), false)),
              (QStringList{"undated", "acked", "one-off", "monthly"}));
    // eventRows sorts the store's own list, not just the rows it returns, so the model now shows
    // the same order.
    EXPECT_EQ(eventNames(*model().events), (QStringList{"undated", "acked", "one-off", "monthly"}));
    EXPECT_EQ(eventNames(DashboardLists::eventRows(store(), true)),
              (QStringList{"undated", "one-off", "monthly"}));
    // Hiding acknowledged events filters the returned rows only; the store keeps all four.
    EXPECT_EQ(model().events->size(), 4);
    // Sorting moves no event's next date.
    EXPECT_FALSE(oneOff->nextDate.isValid());
}

TEST_F(DashboardListsTest, PolicyWindow)
{
    // The window is measured in seconds from the current time, not in calendar days, so the first
    // two policies can sit one second either side of its end.
    const qint64 window = 90 * 86400;
    addPolicy(QStringLiteral("inside"), now().addSecs(window - 1));
    addPolicy(QStringLiteral("one second past"), now().addSecs(window + 1));
    addPolicy(QStringLiteral("ended"), now().addYears(-2));
    addPolicy(QStringLiteral("no end"), QDateTime());
    addPolicy(QStringLiteral("next week"), now().addDays(7));

    // Rows come by end date, the earliest first. A policy that ended two years ago is still listed
    // while ended ones are not hidden; one without an end date is never listed here.
    EXPECT_EQ(companies(DashboardLists::expiringPolicies(store(), 90, false)),
              (QStringList{"ended", "next week", "inside"}));
    EXPECT_EQ(companies(DashboardLists::expiringPolicies(store(), 90, true)),
              (QStringList{"next week", "inside"}));
    // A window of no days closes at the current moment, and the policy that had already ended is
    // hidden, so nothing remains.
    EXPECT_EQ(companies(DashboardLists::expiringPolicies(store(), 0, true)), QStringList());

    // These policies also go into the store, so they are added only after the list checks above. A
    // policy ending exactly now has not ended yet, and one without an end date has not either.
    EXPECT_TRUE(DashboardLists::policyEnded(*addPolicy(QString(), now().addSecs(-1))));
    EXPECT_FALSE(DashboardLists::policyEnded(*addPolicy(QString(), now())));
    EXPECT_FALSE(DashboardLists::policyEnded(*addPolicy(QString(), QDateTime())));
}

TEST_F(DashboardListsTest, WarrantyExpiryClampsToTheMonthEnd)
{
    const struct
    {
        QDate purchased;
        int months;
        QDate expires;
    } cases[] = {
        {{2024, 1, 31}, 1, {2024, 2, 29}},
        {{2024, 1, 31}, 13, {2025, 2, 28}},
        {{2023, 3, 31}, 1, {2023, 4, 30}},
        {{2024, 2, 29}, 12, {2025, 2, 28}},
    };
    // The term is added to the purchase day in one step and the day is then cut to the month's
    // length: 31 January plus 13 months is 28 February 2025. The 18:45 of the purchase gives way
    // to midnight.
    for (const auto &c : cases) {
        InventoryItem item;
        item.purchaseTS = QDateTime(c.purchased, QTime(18, 45));
        item.warrantyTerm = double(c.months);
        EXPECT_EQ(DashboardLists::warrantyExpiry(item), QDateTime(c.expires, QTime(0, 0)))
            << qPrintable(c.purchased.toString(Qt::ISODate)) << " + " << c.months;
    }
    // An expiry needs both parts. This item first has a term without a purchase date, then a
    // purchase date with a term of zero; each gives an invalid date.
    InventoryItem item;
    item.warrantyTerm = 12.0;
    EXPECT_FALSE(DashboardLists::warrantyExpiry(item).isValid());
    item.purchaseTS = now();
    item.warrantyTerm = 0.0;
    EXPECT_FALSE(DashboardLists::warrantyExpiry(item).isValid());
}

TEST_F(DashboardListsTest, WarrantyWindowCountsFromNow)
{
    // Each ends one month after its purchase day.
    addWarranty(QStringLiteral("today"), today().addMonths(-1));
    // The window of 30 days from 15 March ends during 14 April. This warranty ends at midnight on
    // 15 April and falls outside; the "day 30" one ends at midnight on 14 April and falls inside.
    // The one called "today" ended at midnight, ten hours before the clock's time, so it is
    // already over.
    addWarranty(QStringLiteral("day 31"), today().addDays(31).addMonths(-1));
    addWarranty(QStringLiteral("day 30"), today().addDays(30).addMonths(-1));
    addWarranty(QStringLiteral("tomorrow"), today().addDays(1).addMonths(-1));
    auto archived = addWarranty(QStringLiteral("archived"), today().addDays(7).addMonths(-1));
    // Archiving does not take an item off the warranty list, unlike its price in the total.
    archived->archived = true;
    addItem(QStringLiteral("no term"), [&](InventoryItem &i) { i.purchaseTS = now(); });

    EXPECT_EQ(warrantyNames(30), (QStringList{"tomorrow", "archived", "day 30"}));
    EXPECT_EQ(warrantyNames(1), (QStringList{"tomorrow"}));

    const ExpireWarrantyClass row = DashboardLists::expiringWarranties(store(), 30).first();
    // The item was given only a purchase date and a term, so the info text is reduced to its bare
    // separator.
    EXPECT_EQ(row.warrantyInfo, QStringLiteral(" - "));
    EXPECT_EQ(row.expireTS, QDateTime(today().addDays(1), QTime(0, 0)));
}

TEST_F(DashboardListsTest, WarrantyRowsMatchEachItemsExactEnd)
{
    // Purchase days around each term's boundary, month ends and both ends of the day
    // included, enough items for several parts; terms beyond a century too. The rows must be
    // exactly those whose end, counted item by item, falls after now and by the window's end.
    const QList<int> terms{1, 2, 11, 12, 13, 59, 60, 1300};
    for (const int term : terms) {
        // Day 0 is a purchase whose warranty ends about today; for 1300 months that is 15 November
        // 1915. Negative days give warranties already over, and 1100 days reach well beyond the
        // longest window tested.
        const QDate around = today().addMonths(-term);
        for (int day = -40; day <= 1100; ++day) {
            // Both times of one day end at the same midnight, so the rows contain many ties.
            for (const QTime time : {QTime(0, 30), QTime(23, 30)}) {
                auto item = std::make_shared<InventoryItem>();
                item->ID = Store::GetUUID();
                // Term, day and hour make up the name, so a mismatch tells which purchase caused
                // it.
                item->Name = QStringLiteral("%1/%2/%3").arg(term).arg(day).arg(time.hour());
                item->purchaseTS = QDateTime(around.addDays(day), time);
                item->warrantyTerm = double(term);
                ensureList(model().items).append(item);
            }
        }
    }
    // With 0 days no end can be both after now and no later than now, so the expected list is
    // empty.
    for (const int days : {0, 1, 30, 31, 365}) {
        const QDateTime end = now().addSecs(qint64(days) * 86400);
        QList<std::pair<QDateTime, QString>> expected;
        for (const auto &item : listOrEmpty(model().items)) {
            const QDateTime expiry = DashboardLists::warrantyExpiry(*item);
            if (expiry.isValid() && expiry > now() && expiry <= end)
                expected.append({expiry, item->Name});
        }
        // A stable sort keeps warranties with the same end in store order, and the rows under test
        // must break ties the same way.
        std::stable_sort(expected.begin(), expected.end(),
                         [](const auto &a, const auto &b) { return a.first < b.first; });
        QStringList expectedNames;
        for (const auto &[expiry, name] : std::as_const(expected))
            expectedNames.append(name);
        EXPECT_EQ(warrantyNames(days), expectedNames) << days;
        // summarizeItems must give the same warranty rows as the function that lists warranties
        // alone.
        QStringList summarized;
        for (const ExpireWarrantyClass &row :
             DashboardLists::summarizeItems(store(), days).warranties)
            summarized.append(row.inventoryName);
        EXPECT_EQ(summarized, expectedNames) << days;
    }
}

TEST_F(DashboardListsTest, LoansOverdueAndReturned)
{
    auto item = addItem(QStringLiteral("Drill"));
    auto open =
        store().insertNewLoan(QStringLiteral("Ann"), QString(), now().addDays(-9), item->ID, 1.0);
    // The borrowed item is not in the store, yet the loan must still be listed.
    auto overdue = store().insertNewLoan(QStringLiteral("Bob"), QString(), now().addDays(-9),
                                         QStringLiteral("DELETED"), 1.0);
    overdue->returnDateSet = true;
    overdue->returnDate = now().addDays(-1);
    auto dueLater = store().insertNewLoan(QStringLiteral("Cy"), QString(), now(), item->ID, 1.0);
    dueLater->returnDateSet = true;
    dueLater->returnDate = now().addDays(1);

    // Only a return date that has passed makes a loan overdue. Ann's is nine days old but has no
    // return date, and Cy's is due tomorrow.
    EXPECT_EQ(DashboardLists::loanRows(store(), true), (QList{overdue}));
    EXPECT_EQ(DashboardLists::loanRows(store(), false), (QList{open, overdue, dueLater}));

    // The result tells whether the call changed the loan, so marking the same loan a second time
    // gives false. A returned loan then leaves the rows.
    EXPECT_TRUE(DashboardLists::markReturned(*open));
    EXPECT_FALSE(DashboardLists::markReturned(*open));
    EXPECT_EQ(DashboardLists::loanRows(store(), false), (QList{overdue, dueLater}));
}

TEST_F(DashboardListsTest, LoanThumbnailPrefersThePrimaryDocument)
{
    auto plain = addItem(QStringLiteral("Plain"));
    auto primary = addItem(QStringLiteral("Primary"));
    auto missing = addItem(QStringLiteral("Missing primary"));
    auto filesOnly = addItem(QStringLiteral("Files only"));
    const auto document = [&](const std::shared_ptr<InventoryItem> &item, const QString &thumbnail,
                              const QString &path = QString()) {
        auto d = store().insertNewInventoryDocument(QString(), QString(), path, thumbnail, now());
        d->itemID = item->ID;
        return d;
    };
    document(plain, QString());
    // The first document has neither a thumbnail nor a file, so the search has to go on to this
    // one.
    auto plainThumb = document(plain, QStringLiteral("/t/plain.png"));
    document(primary, QStringLiteral("/t/other.png"));
    auto main = document(primary, QString());
    // The primary document is chosen even without a thumbnail, although another document of the
    // item has one.
    primary->PrimaryDocumentID = main->ID;
    document(missing, QStringLiteral("/t/unused.png"));
    // A primary document that cannot be found leaves the item without an entry; there is no
    // fallback to its other document.
    missing->PrimaryDocumentID = QStringLiteral("NO-SUCH-DOCUMENT");
    // Without a thumbnail file anywhere, the first document with a file of its own.
    auto firstFile = document(filesOnly, QString(), QStringLiteral("/d/first.jpg"));
    document(filesOnly, QString(), QStringLiteral("/d/second.jpg"));

    QList<std::shared_ptr<Loan>> loans;
    for (const auto &item : {plain, primary, missing, filesOnly})
        loans.append(store().insertNewLoan(QString(), QString(), now(), item->ID, 1.0));
    // This loan's item is not in the store, so it must add no entry.
    loans.append(store().insertNewLoan(QString(), QString(), now(), QStringLiteral("X"), 1.0));

    const auto thumbnails = DashboardLists::loanThumbnails(store(), loans);
    EXPECT_EQ(thumbnails.value(plain->ID), plainThumb);
    EXPECT_EQ(thumbnails.value(primary->ID), main);
    EXPECT_FALSE(thumbnails.contains(missing->ID));
    EXPECT_EQ(thumbnails.value(filesOnly->ID), firstFile);
    // The result is keyed by item identifier and holds entries only for the plain, primary and
    // files-only items; the other two loans have none.
    EXPECT_EQ(thumbnails.size(), 3);
}

} // namespace
