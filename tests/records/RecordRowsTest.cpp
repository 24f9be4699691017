// Which records a record table lists and in which order, without a window.
#include "records/RecordRows.h"

#include "model/Store.h"
#include "platform/Clock.h"
#include "platform/LocaleProvider.h"
#include "support/StoreFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <numeric>
#include <random>
#include <vector>

namespace {

// Checks how RecordRows picks, searches and sorts the records of one owner, by loading a store by
// hand and calling reload() with a query. Much of it concerns the side effect of a reload: for
// some kinds the store's own list is put in order, for others just a copy. The later tests cover
// the shortcuts taken for documents, namely an order prepared beforehand, a list left untouched
// when already sorted and an index of owners, and compare them with plain sorts and walks of the
// list. Edits have to be made known to the store before the next reload, by noteDocumentsEdited()
// or prepareSave().
const QString kItemA = QStringLiteral("AAAAAAAA-0000-0000-0000-000000000001");
const QString kItemB = QStringLiteral("BBBBBBBB-0000-0000-0000-000000000002");

QDateTime dayStart(int y, int m, int d)
{
    return QDate(y, m, d).startOfDay();
}

// Takes the text field as a member pointer, so one helper reads the name or company of any record
// kind. The order of the records is kept, which is what the sort tests compare.
template <typename T>
QStringList names(const QList<std::shared_ptr<T>> &records, StoredText T::*field)
{
    QStringList out;
    for (const auto &record : records)
        out.append((*record).*field);
    return out;
}

// Fixes the locale to en_US and the store's currency to USD, as the expected totals and texts
// depend on both. The former currency is kept and restored after each test.
class RecordRowsTest : public StoreFixture
{
protected:
    RecordRowsTest()
        : m_locale(QLocale(QStringLiteral("en_US")), QStringLiteral("USD")),
          m_scopedLocale(m_locale)
    {
    }
    void SetUp() override
    {
        StoreFixture::SetUp();
        m_currency = store().localCurrencyCode;
        store().setUpCurrencies(QStringLiteral("USD"));
    }
    void TearDown() override { store().setUpCurrencies(m_currency); }

    // The remaining fields keep their defaults; with those, entries come out by name in ascending
    // order.
    static RecordQuery queryFor(const QString &owner)
    {
        RecordQuery q;
        q.owner = {owner, QStringLiteral("Owner")};
        return q;
    }
    // Entries share one date unless a test gives another, so a date never decides an order by
    // accident.
    std::shared_ptr<JournalEntry> journal(const QString &owner, const QString &name,
                                          const QString &desc, Number amount,
                                          QDateTime date = dayStart(2024, 3, 5))
    {
        return store().insertNewJournalEntry(name, desc, date, owner, amount);
    }

    FakeLocaleProvider m_locale;
    ScopedLocaleProvider m_scopedLocale;
    QString m_currency;
};

TEST_F(RecordRowsTest, ListsOnlyTheOwnersEntriesAndTotalsTheirAmounts)
{
    // The two owners' entries alternate in the store, so a reload has to pick them out of a mixed
    // list. The totals are 10 + 20 + 30 = 60 and 100 + 200 + 300 = 600.
    for (int i = 1; i <= 3; ++i) {
        journal(kItemA, QStringLiteral("A%1").arg(i), QString(), 10.0 * i);
        journal(kItemB, QStringLiteral("B%1").arg(i), QString(), 100.0 * i);
    }
    RecordRows<JournalEntry> rows;
    rows.reload(&model(), queryFor(kItemA));
    EXPECT_EQ(names(rows.rows(), &JournalEntry::name),
              (QStringList{QStringLiteral("A1"), QStringLiteral("A2"), QStringLiteral("A3")}));
    EXPECT_EQ(RecordRowsTexts::journalTotal(rows.rows()),
              QStringLiteral("Total amount paid:    $60"));
    rows.reload(&model(), queryFor(kItemB));
    EXPECT_EQ(names(rows.rows(), &JournalEntry::name),
              (QStringList{QStringLiteral("B1"), QStringLiteral("B2"), QStringLiteral("B3")}));
    EXPECT_EQ(RecordRowsTexts::journalTotal(rows.rows()),
              QStringLiteral("Total amount paid:    $600"));
    // With three rows the valid positions are 0 to 2; one past either end gives null instead of a
    // record.
    EXPECT_EQ(rows.at(3), nullptr);
    EXPECT_EQ(rows.at(-1), nullptr);

    // No owner, or no store: nothing.
    rows.reload(&model(), RecordQuery());
    EXPECT_EQ(rows.count(), 0);
    rows.reload(nullptr, queryFor(kItemA));
    EXPECT_EQ(rows.count(), 0);
}

TEST_F(RecordRowsTest, JournalTotalInTheUsersCurrency)
{
    journal(kItemA, QStringLiteral("Repair"), QString(), 1234.4);
    // An amount that is missing adds nothing to the total, and the entry is still listed.
    journal(kItemA, QStringLiteral("Unreadable amount"), QString(), Number());
    RecordRows<JournalEntry> rows;
    rows.reload(&model(), queryFor(kItemA));
    EXPECT_EQ(RecordRowsTexts::journalTotal(rows.rows()),
              QStringLiteral("Total amount paid:    $1,234"));
    // The total of no entries is written as zero, not left out.
    EXPECT_EQ(RecordRowsTexts::journalTotal({}), QStringLiteral("Total amount paid:    $0"));

    // The locale and the currency are changed separately: the first gives the grouping point in
    // 1.234, the second the sign. The rows are not reloaded, since the total is formatted anew on
    // each call.
    m_locale.setLocale(QLocale(QStringLiteral("de_DE")));
    m_locale.setCurrencyCode(QStringLiteral("EUR"));
    store().setUpCurrencies(QStringLiteral("EUR"));
    const QString total = RecordRowsTexts::journalTotal(rows.rows());
    // The text is checked in two pieces, which leaves open what kind of space stands before the
    // currency sign.
    EXPECT_TRUE(total.startsWith(QStringLiteral("Total amount paid:    1.234")))
        << qPrintable(total);
    EXPECT_TRUE(total.contains(QStringLiteral("€"))) << qPrintable(total);
}

TEST_F(RecordRowsTest, SearchIsLiteralAndFollowsSearchAll)
{
    journal(kItemA, QStringLiteral("Café repair"), QStringLiteral("chair leg"), 1.0);
    journal(kItemA, QStringLiteral("It's 50% off"), QString(), 1.0);
    journal(kItemA, QStringLiteral("C:\\path [x]"), QStringLiteral("note"), 1.0);
    journal(kItemA, QStringLiteral("Plain"), QStringLiteral("Needle"), 1.0);
    struct Case
    {
        const char *search;
        bool all;
        QStringList expected;
    };
    // Case and accents are ignored in both directions, so "cafe" and "CAFÉ" find the same entry.
    // Characters that are wildcards elsewhere stand for themselves: "%" finds the one name
    // containing it and "*" finds nothing. "needle" occurs in a description alone and needs
    // search-all.
    const Case cases[] = {
        {"cafe", false, {QStringLiteral("Café repair")}},
        {"CAFÉ", false, {QStringLiteral("Café repair")}},
        {"'s 50%", false, {QStringLiteral("It's 50% off")}},
        {"%", false, {QStringLiteral("It's 50% off")}},
        {"\\path [", false, {QStringLiteral("C:\\path [x]")}},
        {"*", false, {}},
        {"needle", false, {}},
        {"needle", true, {QStringLiteral("Plain")}},
        {"leg", true, {QStringLiteral("Café repair")}},
    };
    RecordRows<JournalEntry> rows;
    for (const Case &c : cases) {
        RecordQuery q = queryFor(kItemA);
        q.searchText = QString::fromUtf8(c.search);
        q.searchAll = c.all;
        rows.reload(&model(), q);
        EXPECT_EQ(names(rows.rows(), &JournalEntry::name), c.expected) << c.search;
    }
}

// Gives one record of each kind a word that is not in its main text, then looks for it with and
// without search-all.
TEST_F(RecordRowsTest, SearchAllFieldsOfEachKind)
{
    auto policy = store().insertNewInsurance(kItemA);
    policy->company = QStringLiteral("Acme");
    policy->policyNo = QStringLiteral("PN-778");
    auto claim = store().insertNewClaim(kItemA);
    claim->title = QStringLiteral("Flood");
    claim->desc = QStringLiteral("basement water");
    auto loan = store().insertNewLoan(QString(), QStringLiteral("back by May"), dayStart(2024, 1, 1),
                                      kItemA, Number());
    loan->name = QStringLiteral("Ann");
    auto document = store().insertNewInventoryDocument(
        QStringLiteral("Receipt"), QStringLiteral("scan"), QString(), QString(), dayStart(2024, 1, 1));
    document->itemID = kItemA;
    auto event = store().insertNewEvent(QStringLiteral("Service"), QStringLiteral("yearly oil"),
                                        dayStart(2024, 1, 1), kItemA);
    // The rows object is passed by value and its type decides which list is read, so each call
    // starts from an empty one.
    const auto count = [this](auto rows, const char *text, bool all) {
        RecordQuery q = queryFor(kItemA);
        q.searchText = QString::fromLatin1(text);
        q.searchAll = all;
        rows.reload(&model(), q);
        return rows.count();
    };
    // 778 is part of the policy number, while the company is what is searched without search-all.
    EXPECT_EQ(count(RecordRows<InsurancePolicy>(), "778", false), 0);
    EXPECT_EQ(count(RecordRows<InsurancePolicy>(), "778", true), 1);
    EXPECT_EQ(count(RecordRows<Claim>(), "water", false), 0);
    EXPECT_EQ(count(RecordRows<Claim>(), "water", true), 1);
    EXPECT_EQ(count(RecordRows<Loan>(), "may", false), 0);
    EXPECT_EQ(count(RecordRows<Loan>(), "may", true), 1);
    EXPECT_EQ(count(RecordRows<ItemEvent>(), "oil", true), 1);
    // The documents table searches the name only, search-all or not.
    EXPECT_EQ(count(RecordRows<ItemDocument>(), "scan", true), 0);
    EXPECT_EQ(count(RecordRows<ItemDocument>(), "rec", false), 1);
}

// The same query is run twice with one flag changed, so the returned loan is seen to be there
// before it is left out.
TEST_F(RecordRowsTest, HideReturnedLeavesReturnedLoansOut)
{
    auto open = store().insertNewLoan(QString(), QString(), dayStart(2024, 1, 1), kItemA, Number());
    open->name = QStringLiteral("Open");
    auto back = store().insertNewLoan(QString(), QString(), dayStart(2024, 2, 1), kItemA, Number());
    back->name = QStringLiteral("Back");
    back->returned = true;
    RecordRows<Loan> rows;
    RecordQuery q = queryFor(kItemA);
    rows.reload(&model(), q);
    EXPECT_EQ(rows.count(), 2);
    q.hideReturned = true;
    rows.reload(&model(), q);
    EXPECT_EQ(names(rows.rows(), &Loan::name), QStringList{QStringLiteral("Open")});
}

TEST_F(RecordRowsTest, InStoreSortsReorderTheStoresListCopySortsDoNot)
{
    journal(kItemA, QStringLiteral("beta"), QString(), 30.0, dayStart(2024, 1, 2));
    journal(kItemB, QStringLiteral("Zulu"), QString(), 5.0, dayStart(2020, 1, 1));
    journal(kItemA, QStringLiteral("Alpha"), QString(), Number(), dayStart(2024, 1, 3));
    // This entry has no date and the one before it has no amount, so each of the two sort keys
    // meets a missing value.
    journal(kItemA, QStringLiteral("gamma"), QString(), 10.0, QDateTime());
    struct Case
    {
        int key;
        bool ascending;
        QStringList rows;
    };
    // Key 0 sorts by name ignoring case, 1 by date and 2 by amount. Key 7 does not exist and falls
    // back to the amount: descending gives 30, then 10, then the missing one.
    const Case cases[] = {
        {0, true, {"Alpha", "beta", "gamma"}},
        {0, false, {"gamma", "beta", "Alpha"}},
        // Missing values first when ascending, last when descending.
        {1, true, {"gamma", "beta", "Alpha"}},
        {1, false, {"Alpha", "beta", "gamma"}},
        {2, true, {"Alpha", "gamma", "beta"}},
        {7, false, {"beta", "gamma", "Alpha"}},
    };
    RecordRows<JournalEntry> rows;
    for (const Case &c : cases) {
        RecordQuery q = queryFor(kItemA);
        q.sortKey = c.key;
        q.ascending = c.ascending;
        rows.reload(&model(), q);
        EXPECT_EQ(names(rows.rows(), &JournalEntry::name), c.rows) << c.key << c.ascending;
        // The store's own list is in the same order, the other item's entry included.
        QStringList stored = names(*model().journal, &JournalEntry::name);
        // The other item's entry is sorted in among these in the store's list. Taking it out
        // leaves an order that can be compared with the rows.
        stored.removeAll(QStringLiteral("Zulu"));
        EXPECT_EQ(stored, c.rows);
    }

    // Loans sort their own copy only.
    for (const char *name : {"Cid", "Abe", "Bea"}) {
        auto loan = store().insertNewLoan(QString(), QString(), QDateTime(), kItemA, Number());
        loan->name = QString::fromLatin1(name);
    }
    RecordRows<Loan> loans;
    loans.reload(&model(), queryFor(kItemA));
    EXPECT_EQ(names(loans.rows(), &Loan::name), (QStringList{"Abe", "Bea", "Cid"}));
    EXPECT_EQ(names(*model().loans, &Loan::name), (QStringList{"Cid", "Abe", "Bea"}));
}

// Several names begin with the same four letters, so the comparison has to look beyond them, and
// some differ in case alone. A space sorts before a letter, which puts "LAMP base" and "Lamp
// shade" ahead of "Lampe".
TEST_F(RecordRowsTest, TextsSharingTheirFirstLettersSortByTheWholeTextIgnoringCase)
{
    const QString eclair = QStringLiteral("\u00e9clair");
    const QString emile = QStringLiteral("\u00c9mile");
    for (const QString &name :
         {QStringLiteral("Lampe"), emile, QStringLiteral("lamp"), QStringLiteral("LAMP base"),
          QStringLiteral("La"), eclair, QStringLiteral("Lamp"), QStringLiteral("Lamp shade")})
        journal(kItemA, name, QString(), 1.0);
    RecordRows<JournalEntry> rows;
    RecordQuery q = queryFor(kItemA);
    q.sortKey = 0;
    for (const bool ascending : {true, false}) {
        q.ascending = ascending;
        rows.reload(&model(), q);
        // Equal texts keep the order they had; folded accented letters come after "z".
        QStringList expected{"La",         "lamp",  "Lamp", "LAMP base",
                             "Lamp shade", "Lampe", eclair, emile};
        if (!ascending) {
            std::reverse(expected.begin(), expected.end());
            // Reversing the list also turned round the equal pair "lamp" and "Lamp". A stable sort
            // keeps equal texts in their former order in both directions, so the two, now at
            // positions 5 and 6, are swapped back.
            std::swap(expected[5], expected[6]);
        }
        EXPECT_EQ(names(rows.rows(), &JournalEntry::name), expected) << ascending;
    }
}

namespace {

// Many texts alike in their first letters, of lengths around the four-unit steps the sort
// takes, against a plain stable sort of the same texts.
void checkFoldedTextSort(qsizetype count)
{
    // A fixed seed gives the same texts on each run, so a failure can be repeated.
    std::mt19937 random(7);
    std::vector<char16_t> buffer;
    std::vector<RecordRowsDetail::FoldedText> texts;
    for (qsizetype i = 0; i < count; ++i) {
        const auto offset = quint32(buffer.size());
        // Lengths run from 0 to 13, which includes empty texts and lengths just below, at and
        // above 4, 8 and 12.
        const int length = int(random() % 14);
        for (int u = 0; u < length; ++u)
            buffer.push_back(u"ab\u00e9 "[random() % 4]);
        // A text is described by its offset and length in the buffer and by its original position;
        // those positions are what the sort hands back.
        texts.push_back({offset, quint32(buffer.size() - offset), i});
    }
    for (const bool ascending : {true, false}) {
        std::vector<qsizetype> expected(texts.size());
        std::iota(expected.begin(), expected.end(), 0);
        std::stable_sort(expected.begin(), expected.end(), [&](qsizetype a, qsizetype b) {
            const QStringView textA(buffer.data() + texts[a].offset, texts[a].length);
            const QStringView textB(buffer.data() + texts[b].offset, texts[b].length);
            const int c = textA.compare(textB);
            // Descending turns the comparison round instead of reversing the result, so equal
            // texts stay in their original order here too.
            return ascending ? c < 0 : c > 0;
        });
        EXPECT_EQ(RecordRowsDetail::sortFoldedTexts(texts, buffer, ascending), expected)
            << count << ascending;
    }
}

} // namespace

TEST(FoldedTextSort, OrdersAsAStableSortOfTheWholeTexts)
{
    // Long enough to be sorted in parts side by side as well.
    for (const qsizetype count : {3000, 70000})
        checkFoldedTextSort(count);
}

// An order made by prepareOrder() belongs to one state of the list and one direction. The first
// loop uses it as intended; the later steps change something between preparing and reloading, and
// the rows must then follow the present list.
TEST_F(RecordRowsTest, AnOrderPreparedAfterLoadingServesOnlyTheListAsItWas)
{
    // Appends straight to the store's list and tells the store nothing, so an added record has to
    // be noticed from the list itself.
    const auto add = [this](const QString &name) {
        auto document = std::make_shared<ItemDocument>();
        document->ID = Store::GetUUID();
        document->itemID = kItemA;
        document->name = name;
        document->dateAdded = dayStart(2024, 1, 1);
        ensureList(model().documents).append(document);
        return document;
    };
    const QStringList loaded{"delta", "Alpha", QString(), "charlie", "Bravo"};
    for (const QString &name : loaded)
        add(name);
    using Rows = RecordRows<ItemDocument>;
    RecordQuery q = queryFor(kItemA);
    q.sortKey = 0;
    // The document without a name comes first when ascending, and case is ignored, so Alpha and
    // Bravo stand before charlie.
    const QStringList ascending{QString(), "Alpha", "Bravo", "charlie", "delta"};

    // Made for the list as it is, in the direction the table then asks for.
    Rows rows;
    for (const bool up : {true, false}) {
        Rows::prepareOrder(&model(), 0, up);
        q.ascending = up;
        rows.reload(&model(), q);
        QStringList expected = ascending;
        if (!up)
            std::reverse(expected.begin(), expected.end());
        // The reload puts the store's own list in this order as well, not just the rows.
        EXPECT_EQ(names(*model().documents, &ItemDocument::name), expected) << up;
        EXPECT_EQ(names(rows.rows(), &ItemDocument::name), expected) << up;
    }

    // Another direction, a record added or a text changed and noted since: the reload sorts
    // the list as it is now.
    Rows::prepareOrder(&model(), 0, true);
    // The order was prepared ascending and is asked for descending, so it must not be used as it
    // stands.
    q.ascending = false;
    rows.reload(&model(), q);
    EXPECT_EQ(names(rows.rows(), &ItemDocument::name).first(), QStringLiteral("delta"));

    Rows::prepareOrder(&model(), 0, true);
    add(QStringLiteral("able"));
    q.ascending = true;
    rows.reload(&model(), q);
    EXPECT_EQ(names(rows.rows(), &ItemDocument::name),
              (QStringList{QString(), "able", "Alpha", "Bravo", "charlie", "delta"}));

    Rows::prepareOrder(&model(), 0, true);
    model().documents->last()->name = QStringLiteral("zulu");
    // A changed text leaves the list itself the same length and in the same memory, so the store
    // has to be told of it.
    store().noteDocumentsEdited();
    rows.reload(&model(), q);
    EXPECT_EQ(names(rows.rows(), &ItemDocument::name).last(), QStringLiteral("zulu"));
}

// The lookups by identifier hold while the list keeps its buffer.
TEST_F(RecordRowsTest, AListAlreadyInOrderKeepsItsBuffer)
{
    for (const char *name : {"Alpha", "Bravo", "charlie"}) {
        auto document = std::make_shared<ItemDocument>();
        document->ID = Store::GetUUID();
        document->itemID = kItemA;
        document->name = QString::fromLatin1(name);
        ensureList(model().documents).append(document);
    }
    using Rows = RecordRows<ItemDocument>;
    RecordQuery q = queryFor(kItemA);
    q.sortKey = 0;
    Rows rows;
    rows.reload(&model(), q);
    // The address of the list's buffer serves as its identity. constData() is used for reading it
    // because it does not make the list detach, which would itself change the address.
    const void *ordered = model().documents->constData();
    // Read again as saved: the order made for it finds nothing to move.
    store().prepareSave();
    Rows::prepareOrder(&model(), 0, true);
    rows.reload(&model(), q);
    EXPECT_EQ(model().documents->constData(), ordered);

    // The first name becomes the last one, so now a record does have to move: keeping the buffer
    // must not turn into skipping a sort that is needed.
    model().documents->first()->name = QStringLiteral("zulu");
    store().noteDocumentsEdited();
    Rows::prepareOrder(&model(), 0, true);
    rows.reload(&model(), q);
    EXPECT_EQ(model().documents->last()->name, QStringLiteral("zulu"));
}

TEST_F(RecordRowsTest, ALongListIsCheckedAndCollectedAsAWhole)
{
    // Long enough to be walked in several parts; one pair out of order at, or near, each place
    // where a part may end.
    constexpr qsizetype kCount = 50000;
    // The number is padded to seven digits, so the order of the texts is the order of the numbers;
    // the largest here, 499990, fits.
    const auto numbered = [](qsizetype n) {
        return QStringLiteral("doc%1").arg(n, 7, 10, QLatin1Char('0'));
    };
    using Rows = RecordRows<ItemDocument>;
    RecordQuery q = queryFor(kItemA);
    q.sortKey = 0;
    // Zero stands for a list with nothing out of order. The other values name the record that is
    // moved, among them 16384 and its neighbour, 32768 and the very last.
    for (const qsizetype swapped : {qsizetype(0), qsizetype(1), qsizetype(12501),
                                    qsizetype(16384), qsizetype(16385), qsizetype(32768),
                                    kCount - 1}) {
        QList<std::shared_ptr<ItemDocument>> documents;
        documents.reserve(kCount);
        for (qsizetype i = 0; i < kCount; ++i) {
            auto document = std::make_shared<ItemDocument>();
            document->ID = QString::number(i);
            // Each seventh record, starting with position 3, belongs to the owner asked for, so
            // the wanted rows are spread over the whole list.
            document->itemID = i % 7 == 3 ? kItemA : kItemB;
            document->name = numbered(i * 10);
            documents.append(document);
        }
        // Sorts between the two records before it: only this pair is out of order.
        if (swapped > 0)
            documents[swapped]->name =
                swapped > 1 ? numbered((swapped - 1) * 10 - 5) : QStringLiteral("doc");
        model().documents = documents;
        // The list was replaced and filled without the store's help, so the save comes before the
        // reload to mark the change.
        store().prepareSave();
        Rows rows;
        rows.reload(&model(), q);

        const QStringList stored = names(*model().documents, &ItemDocument::name);
        EXPECT_TRUE(std::is_sorted(stored.begin(), stored.end())) << swapped;
        QStringList expected;
        // The expected rows are read from the store's list after the sort, so rows and list must
        // agree in order as well as in content.
        for (const auto &document : std::as_const(*model().documents)) {
            if (document->itemID == kItemA)
                expected.append(document->name.toString());
        }
        EXPECT_EQ(names(rows.rows(), &ItemDocument::name), expected) << swapped;
        // Counts the positions 3, 10, 17 and so on below 50000: (50000 + 3) / 7 rounds down to
        // 7143.
        EXPECT_EQ(rows.rows().size(), (kCount + 3) / 7) << swapped;
    }
}

TEST_F(RecordRowsTest, AnEditedEntryIsSortedAgainOnceItIsSaved)
{
    journal(kItemA, QStringLiteral("b"), QString(), 1.0);
    const auto renamed = journal(kItemA, QStringLiteral("c"), QString(), 1.0);
    RecordRows<JournalEntry> rows;
    rows.reload(&model(), queryFor(kItemA));
    EXPECT_EQ(names(rows.rows(), &JournalEntry::name), (QStringList{"b", "c"}));
    // Every change is followed by a save, which the next reload notices.
    renamed->name = QStringLiteral("a");
    store().prepareSave();
    rows.reload(&model(), queryFor(kItemA));
    EXPECT_EQ(names(rows.rows(), &JournalEntry::name), (QStringList{"a", "b"}));
    EXPECT_EQ(model().journal->first(), renamed);
}

TEST_F(RecordRowsTest, InsuranceAndClaimKeysBeyondTheMenuLeaveTheOrder)
{
    for (const char *company : {"Zeta", "Alpha"}) {
        auto policy = store().insertNewInsurance(kItemA);
        policy->company = QString::fromLatin1(company);
    }
    RecordRows<InsurancePolicy> rows;
    RecordQuery q = queryFor(kItemA);
    // Key 2 is beyond the policy sort keys, so Zeta stays before Alpha as inserted, and the
    // tooltip for it is null.
    q.sortKey = 2;
    rows.reload(&model(), q);
    EXPECT_EQ(names(rows.rows(), &InsurancePolicy::company), (QStringList{"Zeta", "Alpha"}));
    EXPECT_TRUE(RecordRowsTexts::insuranceSortToolTip(2).isNull());
    EXPECT_TRUE(RecordRowsTexts::claimSortToolTip(5).isNull());
    // Journal entries treat an unknown key differently: it means the amount, in the tooltip as in
    // the sort.
    EXPECT_EQ(RecordRowsTexts::journalSortToolTip(9), QStringLiteral("Sort by amount"));
    EXPECT_EQ(RecordRowsTexts::documentSortToolTip(3),
              QStringLiteral("Sort by 'document added' date"));
}

// A reload fills in missing next dates before it sorts by them. This reaches the events of the
// other item too, although the query does not list them.
TEST_F(RecordRowsTest, EventsGetMissingNextDatesAndSortByThem)
{
    // A monthly event and one-off events, one of another item: every next date is filled.
    auto monthly =
        store().insertNewEvent(QStringLiteral("Monthly"), QString(), dayStart(2030, 6, 15), kItemA);
    monthly->repeats = true;
    monthly->repeatPeriod = 0.0;
    auto early =
        store().insertNewEvent(QStringLiteral("Early"), QString(), dayStart(2030, 1, 1), kItemA);
    auto other =
        store().insertNewEvent(QStringLiteral("Other"), QString(), dayStart(2030, 1, 1), kItemB);
    RecordRows<ItemEvent> rows;
    RecordQuery q = queryFor(kItemA);
    q.sortKey = 1;
    rows.reload(&model(), q);
    EXPECT_TRUE(other->nextDate.isValid());
    EXPECT_TRUE(monthly->nextDate.isValid());
    // An event that does not repeat gets its own date as the next one.
    EXPECT_EQ(early->nextDate, dayStart(2030, 1, 1));
    EXPECT_EQ(names(rows.rows(), &ItemEvent::name), (QStringList{"Early", "Monthly"}));
    // Events are sorted in a copy, so the store keeps them as they were inserted.
    EXPECT_EQ(names(*model().events, &ItemEvent::name), (QStringList{"Monthly", "Early", "Other"}));
}

// A documents table finds its rows through an index of owners kept while the documents stay as
// they were: after each kind of edit it lists what a walk of the whole list gives.
TEST_F(RecordRowsTest, DocumentRowsAfterEachKindOfEditAreThoseOfAFullReload)
{
    using Document = ItemDocument;
    using Rows = RecordRows<Document>;
    // The owner is set after the insert, so the store is told once more; an index made from the
    // list before that would have the document under no owner.
    const auto add = [this](const QString &owner, const QString &name, const QDateTime &date) {
        auto document =
            store().insertNewInventoryDocument(name, QString(), QString(), QString(), date);
        document->itemID = owner;
        store().noteDocumentsEdited();
        return document;
    };
    // Collects an owner's documents by walking the current list, without the index under test.
    // Reading through std::as_const keeps the walk from detaching the list.
    const auto ownedBy = [this](const QString &owner) {
        QList<std::shared_ptr<Document>> owned;
        for (const auto &document : std::as_const(*model().documents)) {
            if (document->itemID == owner)
                owned.append(document);
        }
        return owned;
    };
    // Gives the expected rows by sorting what ownedBy() finds. Equal records keep the order of the
    // store's list, which a reload may have changed, so it has to be called after the reload it is
    // compared with.
    const auto fullReload = [&](const RecordQuery &q) {
        QList<std::shared_ptr<Document>> owned = ownedBy(q.owner.ID);
        const SortField<Document> field = *RecordTraits<Document>::sortField(q.sortKey);
        std::stable_sort(owned.begin(), owned.end(), [&](const auto &a, const auto &b) {
            return Rows::compare(field, *a, *b, q.ascending) < 0;
        });
        return owned;
    };
    // The list has been sorted by a reload when the edits run, so for the first owner this is
    // Bravo by name as well as by date, and for the second it is Alpha.
    const auto firstOf = [&](const QString &owner) { return ownedBy(owner).first(); };
    struct Case
    {
        const char *edit;
        std::function<void()> apply;
    };
    const Case cases[] = {
        {"moved to the owner",
         [&] {
             firstOf(kItemB)->itemID = kItemA;
             store().noteDocumentsEdited();
         }},
        {"moved away",
         [&] {
             firstOf(kItemA)->itemID = kItemB;
             store().noteDocumentsEdited();
         }},
        {"renamed",
         [&] {
             firstOf(kItemA)->name = QStringLiteral("zulu");
             store().noteDocumentsEdited();
         }},
        {"dated anew",
         [&] {
             firstOf(kItemA)->dateAdded = dayStart(2030, 1, 1);
             store().noteDocumentsEdited();
         }},
        {"added", [&] { add(kItemA, QStringLiteral("able"), dayStart(2020, 1, 1)); }},
        {"deleted", [&] { store().deleteInventoryDocument(firstOf(kItemA)); }},
        // As many documents as before, perhaps in the same memory.
        {"deleted and another added",
         [&] {
             // The last of the owner's documents is delta. One goes and one comes, so the length
             // of the list cannot show that anything changed.
             store().deleteInventoryDocument(ownedBy(kItemA).last());
             add(kItemA, QStringLiteral("baker"), dayStart(2019, 1, 1));
         }},
        {"read anew",
         [&] {
             // Replaces the whole root with copies, as a fresh read would. All documents now
             // belong to the first owner, who then lists five, while the second must list none.
             auto reread = std::make_shared<StoreRoot>();
             for (const auto &document : std::as_const(*model().documents)) {
                 auto copy = std::make_shared<Document>(*document);
                 if (copy->itemID == kItemB)
                     copy->itemID = kItemA;
                 ensureList(reread->documents).append(copy);
             }
             store().appData = reread;
         }},
        {"saved without a document changed", [&] { store().prepareSave(); }},
    };
    for (const Case &c : cases) {
        for (const int key : {0, 1}) {
            // The edits change records and lists, so each combination of edit and sort key starts
            // from an empty root and the same five documents.
            store().appData = std::make_shared<StoreRoot>();
            add(kItemA, QStringLiteral("delta"), dayStart(2024, 1, 4));
            add(kItemB, QStringLiteral("Alpha"), dayStart(2024, 1, 1));
            add(kItemA, QStringLiteral("charlie"), dayStart(2024, 1, 3));
            add(kItemB, QStringLiteral("echo"), dayStart(2024, 1, 5));
            add(kItemA, QStringLiteral("Bravo"), dayStart(2024, 1, 2));
            RecordQuery q = queryFor(kItemA);
            q.sortKey = key;
            Rows rows;
            // The second reload reads the index the first one made.
            rows.reload(&model(), q);
            rows.reload(&model(), q);
            ASSERT_EQ(rows.rows(), fullReload(q)) << c.edit << key;
            c.apply();
            // Both owners are looked up, since moving a document takes a row from one and gives it
            // to the other.
            for (const QString &owner : {kItemA, kItemB}) {
                q.owner.ID = owner;
                rows.reload(&model(), q);
                EXPECT_EQ(rows.rows(), fullReload(q)) << c.edit << " " << key << " "
                                                      << qPrintable(owner);
            }
        }
    }
}

TEST_F(RecordRowsTest, DocumentsWithoutDateGetTheMomentTheyAreListed)
{
    // The clock stands still while the test runs, so the date filled in by the reload can be
    // compared exactly.
    const FakeClock clock(QDateTime(QDate(2025, 4, 9), QTime(10, 30)));
    const ScopedClock scopedClock(clock);
    auto undated = store().insertNewInventoryDocument(QStringLiteral("Scan"), QString(), QString(),
                                                      QString(), QDateTime());
    undated->itemID = kItemA;
    RecordRows<ItemDocument> rows;
    rows.reload(&model(), queryFor(kItemA));
    EXPECT_EQ(undated->dateAdded, clock.now());
}

// The former selection is kept if it belongs to the owner now shown. One of another owner, or none
// at all, gives way to the first row, and with no rows the result is null.
TEST_F(RecordRowsTest, DocumentSelectionKeepsTheOwnersDocumentElseTakesTheFirstRow)
{
    auto mine = std::make_shared<ItemDocument>();
    mine->itemID = kItemA;
    auto first = std::make_shared<ItemDocument>();
    first->itemID = kItemA;
    auto foreign = std::make_shared<ItemDocument>();
    foreign->itemID = kItemB;
    EXPECT_EQ(selectedDocumentAfterReload(mine, kItemA, {first, mine}), mine);
    EXPECT_EQ(selectedDocumentAfterReload(foreign, kItemA, {first, mine}), first);
    EXPECT_EQ(selectedDocumentAfterReload(nullptr, kItemA, {first}), first);
    EXPECT_EQ(selectedDocumentAfterReload(foreign, kItemA, {}), nullptr);
}

} // namespace
