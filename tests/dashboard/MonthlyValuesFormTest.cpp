// The monthly value editor without its window: which items it lists, how it pre-fills and
// takes edits, and what it writes into the store.
#include "EntryFixture.h"

#include "dashboard/MonthlyValuesForm.h"

#include <QStringList>

namespace {

// Runs the form against the fixture's store. A test adds items and records, opens the form with
// startNew for a new period or startEdit for a stored record, then reads the rows back through
// assetRecords(). Where a previous record is to feed the pre-fill, setPreviousEntry comes before
// startNew. Edits go through applyEdit by row index and change the rows and totals in the form;
// writeRecord then carries them into the store's shared record objects, which is why tests can
// check the pointers they already hold.
class MonthlyValuesFormTest : public EntryFixture
{
protected:
    static QStringList names(const MonthlyValuesForm &values)
    {
        QStringList names;
        for (const EntryCategoryValue &row : values.assetRecords())
            names.append(row.categoryName);
        return names;
    }
    // Hands back a reference into the form's own rows, so assetRecords() has to return stored rows
    // and not a temporary list. Let the reference go before the form refills its rows or is
    // destroyed.
    static const EntryCategoryValue &row(const MonthlyValuesForm &values, const QString &name)
    {
        for (const EntryCategoryValue &row : values.assetRecords()) {
            if (row.categoryName == name)
                return row;
        }
        // A lookup that fails still has to return a reference, so this empty row lives for the
        // whole program. ADD_FAILURE records the failure and carries on, whereas FAIL cannot be
        // used in a function that returns a value.
        static const EntryCategoryValue none;
        ADD_FAILURE() << "no row " << qPrintable(name);
        return none;
    }
    // Leaving out the date passes an invalid QDate, which leaves purchaseTS untouched and so gives
    // an item with no purchase date. The lambda captures by copy because it runs after this call
    // has returned.
    static std::function<void(InventoryItem &)> depreciable(double price, double rate,
                                                            QDate purchased = {})
    {
        return [=](InventoryItem &item) {
            item.purchasePrice = price;
            item.isDepreciable = true;
            item.depreciationRate = rate;
            if (purchased.isValid())
                item.purchaseTS = purchased.startOfDay();
        };
    }
};

// The list starts at 2024 - 40 = 1984 and holds 80 years, so it ends at 2063. rowOfYear gives the
// index in that list, 2024 - 1984 = 40, and -1 for a year outside it.
TEST_F(MonthlyValuesFormTest, YearListRunsFortyYearsBackAndWidensForARecordOutsideIt)
{
    MonthlyValuesForm values(store(), 2024);
    ASSERT_EQ(values.yearArray().size(), 80);
    EXPECT_EQ(values.yearArray().first(), 1984);
    EXPECT_EQ(values.yearArray().last(), 2063);
    EXPECT_EQ(values.rowOfYear(2024), 40);
    EXPECT_EQ(values.rowOfYear(1983), -1);

    const auto old = addRecord(1950, 6, {});
    // Opening a record from 1950 extends the list downwards without moving its end: 2024 now sits
    // at row 2024 - 1950 = 74. includeYear does the same upwards, and the years in between are
    // filled in, leaving no gap.
    values.startEdit(old);
    EXPECT_EQ(values.rowOfYear(1950), 0);
    EXPECT_EQ(values.rowOfYear(2024), 74);
    EXPECT_EQ(values.yearArray().last(), 2063);
    values.includeYear(2070);
    EXPECT_EQ(values.yearArray().last(), 2070);
    EXPECT_EQ(values.yearArray().size(), 2070 - 1950 + 1);
}

// A new record offers items that are tracked and not archived. Editing adds the items the record
// already holds a value for, even if archived or untracked, while ArchivedBare, which has no value
// there, stays out.
TEST_F(MonthlyValuesFormTest, AddListsTrackedItemsAndEditAlsoThoseTheRecordValues)
{
    addItem(QStringLiteral("Tracked"));
    addItem(QStringLiteral("Untracked"), [](InventoryItem &i) { i.trackValues = false; });
    const auto archivedValued =
        addItem(QStringLiteral("ArchivedValued"), [](InventoryItem &i) { i.archived = true; });
    addItem(QStringLiteral("ArchivedBare"), [](InventoryItem &i) { i.archived = true; });
    const auto untrackedValued =
        addItem(QStringLiteral("UntrackedValued"), [](InventoryItem &i) { i.trackValues = false; });
    // The two values are given in the opposite order to the items' creation, so the order of the
    // edited rows shows which of the two lists decides it.
    const auto record = addRecord(2024, 2, {{untrackedValued, 30}, {archivedValued, 70}});

    MonthlyValuesForm adding(store(), 2024);
    adding.startNew(2024, 3);
    EXPECT_EQ(names(adding), QStringList{QStringLiteral("Tracked")});

    MonthlyValuesForm editing(store(), 2024);
    editing.startEdit(record);
    // Store order, not the record's.
    EXPECT_EQ(names(editing),
              (QStringList{QStringLiteral("Tracked"), QStringLiteral("ArchivedValued"),
                           QStringLiteral("UntrackedValued")}));
    const EntryCategoryValue &archived = row(editing, QStringLiteral("ArchivedValued"));
    EXPECT_TRUE(archived.archivedItem);
    EXPECT_EQ(archived.categoryValue, 70);
    // A tracked item that the record has no value for still gets a row, starting at 0, and adds
    // nothing to the total of 70 + 30.
    EXPECT_EQ(row(editing, QStringLiteral("Tracked")).categoryValue, 0);
    for (const EntryCategoryValue &r : editing.assetRecords())
        EXPECT_FALSE(r.prePopulated) << qPrintable(r.categoryName);
    EXPECT_EQ(editing.totalAssets(), 100);

    // The archived item keeps its value through a save.
    editing.writeRecord(2024, 2, QString());
    // The start value of -1 keeps a log that is missing, or has no value, apart from a real
    // amount. Logs are matched by item ID, so their order in the written record does not matter
    // here.
    double archivedValue = -1;
    for (const auto &log : *record->assetLogs) {
        if (log->categoryID == archivedValued->ID)
            archivedValue = log->value.value_or(-1);
    }
    EXPECT_EQ(archivedValue, 70);
}

// With no previous record, the value is price - price * rate * years since purchase, counted to
// the chosen period. Dated gives 1000 - 1000 * 0.1 * 2 = 800. Floor would give 100 - 120 = -20 and
// stops at 0. Without a date or with a zero rate the price stands unreduced.
TEST_F(MonthlyValuesFormTest, NewRecordWithoutPreviousStartsFromThePurchasePrice)
{
    struct Case
    {
        const char *name;
        std::function<void(InventoryItem &)> setUp;
        double value;
    };
    const Case cases[] = {
        {"Plain", [](InventoryItem &i) { i.purchasePrice = 250.0; }, 250},
        {"NoPrice", {}, 0},
        // Two calendar years at 10 % from March 2022 to March 2024.
        {"Dated", depreciable(1000, 0.1, QDate(2022, 3, 10)), 800},
        {"Undated", depreciable(1000, 0.1), 1000},
        {"RateZero", depreciable(1000, 0.0, QDate(2022, 3, 10)), 1000},
        {"Floor", depreciable(100, 0.6, QDate(2022, 3, 10)), 0},
    };
    // The NoPrice case hands over an empty std::function, so addItem has to accept one; calling it
    // would throw.
    for (const Case &c : cases)
        addItem(QString::fromLatin1(c.name), c.setUp);
    MonthlyValuesForm values(store(), 2024);
    values.startNew(2024, 3);
    // Comparing the sizes first shows that the items without a value have rows too; the lookups by
    // name below would not notice surplus rows.
    ASSERT_EQ(values.assetRecords().size(), std::size(cases));
    for (const Case &c : cases) {
        const EntryCategoryValue &r = row(values, QString::fromLatin1(c.name));
        EXPECT_DOUBLE_EQ(r.categoryValue, c.value) << c.name;
        EXPECT_TRUE(r.prePopulated) << c.name;
        EXPECT_FALSE(r.foreignValue.has_value()) << c.name;
    }
    // NoPrice and Floor add 0 and are left out of the sum, which comes to 3050. As there are no
    // liabilities, the net total equals the assets.
    EXPECT_DOUBLE_EQ(values.totalAssets(), 250 + 800 + 1000 + 1000);
    EXPECT_EQ(values.totalKS(), values.totalAssets());
    EXPECT_EQ(values.totalLiabilities(), 0);
}

// An item found in the previous record continues from its value there, reduced for the months
// since, even when it has an older purchase date. Car loses 1000 * 0.1 * 0.16 = 16. Lamp loses 5 *
// 0.1 * 0.16 = 0.08, which is under one unit and keeps the pre-filled mark. Items without a
// depreciation rate carry the old value, or the purchase price if they had none.
TEST_F(MonthlyValuesFormTest, NewRecordAfterAPreviousOneDepreciatesFromItsMonth)
{
    struct Case
    {
        const char *name;
        std::function<void(InventoryItem &)> setUp;
        std::optional<double> previousValue;
        double value;
        bool prePopulated;
    };
    const Case cases[] = {
        // January to March 2024 is 0.16 years: 1,000 loses 16 and reads as typed.
        {"Car", depreciable(2000, 0.1, QDate(2010, 1, 1)), 1000, 984, false},
        // Less than one whole unit of depreciation still counts as pre-filled.
        {"Lamp", depreciable(9, 0.1, QDate(2010, 1, 1)), 5, 5 - 0.08, true},
        // Not in the previous record: from its purchase date, shown as entered.
        {"Sofa", depreciable(1000, 0.1, QDate(2022, 3, 10)), std::nullopt, 800, false},
        // Not in it and without a date: from the previous record's month.
        {"Desk", depreciable(1000, 0.1), std::nullopt, 984, false},
        {"Plain", [](InventoryItem &i) { i.purchasePrice = 10.0; }, 300, 300, true},
        {"New", [](InventoryItem &i) { i.purchasePrice = 250.0; }, std::nullopt, 250, true},
        // At most 0.01 is not depreciated.
        {"Cent", depreciable(5, 0.5, QDate(2010, 1, 1)), 0.01, 0.01, true},
    };
    QList<std::pair<std::shared_ptr<InventoryItem>, double>> previousValues;
    for (const Case &c : cases) {
        const auto item = addItem(QString::fromLatin1(c.name), c.setUp);
        // Cases without a previous value are left out of the record altogether, because a stored 0
        // would be a value and not a missing one.
        if (c.previousValue)
            previousValues.append({item, *c.previousValue});
    }
    const auto previous = addRecord(2024, 1, previousValues);
    MonthlyValuesForm values(store(), 2024);
    // The previous record must be set before startNew, which computes the rows from it.
    values.setPreviousEntry(previous);
    values.startNew(2024, 3);
    for (const Case &c : cases) {
        const EntryCategoryValue &r = row(values, QString::fromLatin1(c.name));
        // The expected amounts are decimal fractions worked out along another path, so they are
        // compared with a tolerance and not bit for bit.
        EXPECT_NEAR(r.categoryValue, c.value, 1e-9) << c.name;
        EXPECT_EQ(r.prePopulated, c.prePopulated) << c.name;
    }
}

// Records need not follow the store's item order and may name an item twice. The rows must still
// match by ID, with the first entry winning: D takes 4 and not 40.
TEST_F(MonthlyValuesFormTest, AnItemsFirstValueCountsWhateverTheRecordsOrder)
{
    const auto a = addItem(QStringLiteral("A"));
    const auto b = addItem(QStringLiteral("B"), [](InventoryItem &i) { i.archived = true; });
    const auto c = addItem(QStringLiteral("C"));
    const auto d = addItem(QStringLiteral("D"));
    // B is archived and gets no row in the new record, yet its entry sits between others that do.
    // D comes before C, so stepping through both lists side by side would miss one of them.
    const auto previous = addRecord(2024, 1, {{a, 1}, {b, 2}, {d, 4}, {c, 3}, {d, 40}});
    MonthlyValuesForm adding(store(), 2024);
    adding.setPreviousEntry(previous);
    adding.startNew(2024, 3);
    EXPECT_EQ(row(adding, QStringLiteral("A")).categoryValue, 1);
    EXPECT_EQ(row(adding, QStringLiteral("C")).categoryValue, 3);
    EXPECT_EQ(row(adding, QStringLiteral("D")).categoryValue, 4);

    // The same rules apply when a stored record is opened: C comes before A here, and its second
    // value, 300, is ignored. D has no entry and shows 0.
    const auto shuffled = addRecord(2024, 2, {{c, 30}, {a, 10}, {c, 300}});
    MonthlyValuesForm editing(store(), 2024);
    editing.startEdit(shuffled);
    EXPECT_EQ(row(editing, QStringLiteral("A")).categoryValue, 10);
    EXPECT_EQ(row(editing, QStringLiteral("C")).categoryValue, 30);
    EXPECT_EQ(row(editing, QStringLiteral("D")).categoryValue, 0);
}

// periodChanged returns true when it recomputed the rows. Going from 2024 to 2023 leaves one year
// of depreciation, so 800 becomes 900.
TEST_F(MonthlyValuesFormTest, PeriodChangeRefillsOnlyUntilAValueIsEdited)
{
    addItem(QStringLiteral("Dated"), depreciable(1000, 0.1, QDate(2022, 3, 10)));
    MonthlyValuesForm values(store(), 2024);
    values.startNew(2024, 3);
    EXPECT_DOUBLE_EQ(values.assetRecords().first().categoryValue, 800);
    EXPECT_TRUE(values.periodChanged(2023, 3));
    EXPECT_DOUBLE_EQ(values.assetRecords().first().categoryValue, 900);

    (void)values.applyEdit(0, QStringLiteral("950")); // the checks below show whether it took
    EXPECT_TRUE(values.valueEdited());
    // A refill for March 2024 would bring back 800. The typed 950 survives because one edit stops
    // refilling for the whole form.
    EXPECT_FALSE(values.periodChanged(2024, 3));
    EXPECT_DOUBLE_EQ(values.assetRecords().first().categoryValue, 950);
}

// The row starts at 100, and text that stays within one unit of it, such as 100.75, is marked as
// pre-filled, while 1500 is not. Parentheses make an amount negative, spaces and grouping commas
// are skipped, and empty text means 0.
TEST_F(MonthlyValuesFormTest, TypedTextReadsAsAmountAndSetsThePreFilledMark)
{
    struct Case
    {
        const char *typed;
        double value;
        bool prePopulated;
    };
    const Case cases[] = {
        {"1500", 1500, false},    {"$1,234.50", 1234.5, false}, {"$ 1 234.50", 1234.5, false},
        {"100.75", 100.75, true}, {"($12.00)", -12, false},     {"", 0, false},
        {"$100.00", 100, true}, // the shown text passed through
    };
    const auto item = addItem(QStringLiteral("Piano"));
    for (const Case &c : cases) {
        // The distance from the start of the array is the case's index, so the seven records fall
        // in the years 2020 to 2026 and no two share a period.
        const auto record = addRecord(2020 + int(&c - cases), 1, {{item, 100}});
        record->assetLogs->first()->foreignValue = 80.0;
        record->assetLogs->first()->exchangeRate = 1.25;
        MonthlyValuesForm values(store(), 2024);
        values.startEdit(record);
        ASSERT_TRUE(values.applyEdit(0, QString::fromLatin1(c.typed)));
        const EntryCategoryValue &r = values.assetRecords().first();
        EXPECT_DOUBLE_EQ(r.categoryValue, c.value) << c.typed;
        EXPECT_EQ(r.prePopulated, c.prePopulated) << c.typed;
        EXPECT_DOUBLE_EQ(values.totalAssets(), c.value) << c.typed;
        // A changed value drops its foreign amount; the rate stays.
        const bool changed = QString::fromLatin1(c.typed) != QStringLiteral("$100.00");
        // The foreign amount belongs to the old value, so even the small step to 100.75 drops it.
        // The one case that repeats the displayed text leaves it in place.
        EXPECT_EQ(r.foreignValue.has_value(), !changed) << c.typed;
        EXPECT_EQ(r.exchangeRate, Number(1.25)) << c.typed;
    }
    // This form was opened with neither startNew nor startEdit, so it has no row 0, and the edit
    // is refused instead of reaching past the end.
    MonthlyValuesForm values(store(), 2024);
    EXPECT_FALSE(values.applyEdit(0, QStringLiteral("1")));
}

// All five texts go to the same form, so the checks after the loop show that no refusal left a
// trace.
TEST_F(MonthlyValuesFormTest, TextThatReadsAsNoAmountIsRefusedAndTheRowKeepsItsValue)
{
    const auto item = addItem(QStringLiteral("Piano"));
    const auto record = addRecord(2024, 1, {{item, 100}});
    record->assetLogs->first()->foreignValue = 80.0;
    MonthlyValuesForm values(store(), 2024);
    values.startEdit(record);
    // Text that merely begins with a number must fail as a whole, and 12,50 must not turn into
    // 1250 by dropping the comma. The list needs fromUtf8 because the euro sign takes several
    // bytes.
    for (const char *typed : {"twelve", "12abc", "1e3", "12,50", "€12.50"}) {
        EXPECT_FALSE(values.applyEdit(0, QString::fromUtf8(typed))) << typed;
        EXPECT_EQ(MonthlyValuesForm::valueError(QString::fromUtf8(typed)),
                  QStringLiteral("The value \"%1\" could not be read. Type an amount such as "
                                 "$1,234.50.")
                      .arg(QString::fromUtf8(typed)));
    }
    const EntryCategoryValue &row = values.assetRecords().first();
    EXPECT_EQ(row.categoryValue, 100);
    EXPECT_EQ(row.foreignValue, Number(80.0));
    // Refused text does not count as an edit, which matters because an edit stops periodChanged
    // from refilling the rows.
    EXPECT_FALSE(values.valueEdited());
    EXPECT_EQ(values.totalAssets(), 100);
    // Blank text gets no error message, in line with applyEdit taking empty text as 0.
    EXPECT_EQ(MonthlyValuesForm::valueError(QStringLiteral("  ")), std::nullopt);
}

// periodError only answers the question; the caller must ask it before writeRecord. A new record
// clashes with any stored record of its period, an edited one with any except itself.
TEST_F(MonthlyValuesFormTest, DuplicatePeriodIsRefusedAndChangesNothing)
{
    const auto item = addItem(QStringLiteral("Piano"));
    const auto march = addRecord(2024, 3, {{item, 10}});
    const auto february = addRecord(2024, 2, {{item, 20}});
    const QString error =
        QStringLiteral("ERROR: A total value record for this period already exists.");

    MonthlyValuesForm adding(store(), 2024);
    adding.startNew(2024, 3);
    EXPECT_EQ(adding.periodError(2024, 3), error);
    EXPECT_EQ(adding.periodError(2024, 4), std::nullopt);
    // Two records remain, so opening the form for a new period does not put a record into the
    // store yet.
    EXPECT_EQ(model().monthlyValues->size(), 2);

    MonthlyValuesForm editing(store(), 2024);
    editing.startEdit(february);
    // February is the period of the record being edited and therefore free for it, while March
    // belongs to another record.
    EXPECT_EQ(editing.periodError(2024, 2), std::nullopt);
    EXPECT_EQ(editing.periodError(2024, 3), error);
    EXPECT_EQ(intValue(february->month), 2);
    EXPECT_EQ(march->assetLogs->first()->value, Number(10.0));
}

// Editing writes into the existing record object, so the pointers held by the store and by this
// test see the change. Moving January to March must also update the period in its value logs.
TEST_F(MonthlyValuesFormTest, WrittenRecordHoldsTheRowsTotalsAndItsPlaceInBothOrders)
{
    const auto piano = addItem(QStringLiteral("Piano"));
    const auto clock = addItem(QStringLiteral("Clock"));
    const auto january = addRecord(2024, 1, {{piano, 500}, {clock, 40}});
    january->assetLogs->at(1)->foreignValue = 36.0;
    january->assetLogs->at(1)->exchangeRate = 0.9;
    auto liability = std::make_shared<ItemMonthValue>();
    liability->categoryID = QStringLiteral("LOAN");
    liability->value = 300.0;
    ensureList(january->liabilityLogs).append(liability);
    const auto may = addRecord(2024, 5, {{piano, 450}});

    // An edit moved to a free month: its period, its TS and its values' periods follow.
    MonthlyValuesForm editing(store(), 2024);
    editing.startEdit(january);
    // the record written below shows whether it took
    (void)editing.applyEdit(0, QStringLiteral("520"));
    const auto written = editing.writeRecord(2024, 3, QStringLiteral("moved"));
    ASSERT_EQ(written, january);
    EXPECT_EQ(intValue(january->year), 2024);
    EXPECT_EQ(intValue(january->month), 3);
    EXPECT_EQ(january->TS, Number(45350.0));
    EXPECT_EQ(january->note, QStringLiteral("moved"));
    // The total is taken from the rows after the edit, 520 + 40 = 560, not from the amounts the
    // record was created with.
    EXPECT_EQ(january->assets, Number(560.0));
    EXPECT_EQ(january->ks, Number(560.0));
    EXPECT_EQ(january->liabilities, Number(0.0));
    ASSERT_EQ(january->assetLogs->size(), 2);
    const auto &pianoLog = *january->assetLogs->at(0);
    const auto &clockLog = *january->assetLogs->at(1);
    EXPECT_EQ(pianoLog.categoryID, piano->ID);
    EXPECT_EQ(pianoLog.value, Number(520.0));
    EXPECT_EQ(intValue(pianoLog.month), 3);
    EXPECT_EQ(intValue(pianoLog.year), 2024);
    // The Clock row was not edited, so its foreign amount and rate pass through the save
    // unchanged.
    EXPECT_EQ(clockLog.foreignValue, Number(36.0));
    EXPECT_EQ(clockLog.exchangeRate, Number(0.9));
    EXPECT_EQ(intValue(clockLog.month), 3);
    // The liabilities an edit does not show stay as they were.
    ASSERT_EQ(january->liabilityLogs->size(), 1);

    // A new record finds its place among the others.
    MonthlyValuesForm adding(store(), 2024);
    // May lies after the month being added. The previous entry serves as the source for the
    // pre-fill; the new record's place follows from its own period.
    adding.setPreviousEntry(may);
    adding.startNew(2024, 4);
    const auto april = adding.writeRecord(2024, 4, QString());
    EXPECT_TRUE(adding.ksLogRecord() == april);
    EXPECT_TRUE(april->liabilityLogs.has_value() && april->liabilityLogs->isEmpty());
    // The model keeps records newest first and the chart array oldest first, so a write has to
    // place the record in both. January's record now counts as March and comes just before April
    // in the chart.
    const QList<std::shared_ptr<MonthlyValues>> newestFirst{may, april, january};
    EXPECT_EQ(*model().monthlyValues, newestFirst);
    ASSERT_TRUE(store().chartKsLogArray.has_value());
    EXPECT_EQ(*store().chartKsLogArray,
              (QList<std::shared_ptr<MonthlyValues>>{january, april, may}));
}

TEST_F(MonthlyValuesFormTest, MoneyHasTwoDigitsAndParenthesesWhateverTheCallerAsks)
{
    EXPECT_EQ(MonthlyValuesForm::toCurrencyString(1234.5), QStringLiteral("$1,234.50"));
    EXPECT_EQ(MonthlyValuesForm::toCurrencyString(-12), QStringLiteral("($12.00)"));
    // The pattern passed here asks for a minus sign and one decimal, and the result is the same as
    // without it.
    EXPECT_EQ(MonthlyValuesForm::toCurrencyString(-12, QStringLiteral("-\u00a40.0")),
              QStringLiteral("($12.00)"));
}

} // namespace
