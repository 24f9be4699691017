/*
 * Tests a list model that sorts and filters the store's items and answers cell roles for names,
 * values, loans, tags and pictures. The tests change the store's records directly, set filter and
 * sort key on the model, then call reloadData, which is what brings the set of rows up to date.
 * Sorting rewrites the store's own list, whereas filtering only picks which of its items are
 * shown. The arguments of reloadData tell whether the order may be kept and whether records are
 * unchanged, and so what earlier work may be reused. Several tests therefore compare a long-used
 * model with a fresh one or a fresh filter over the same data.
 */
#include "items/InventoryListModel.h"
#include "items/ItemCell.h"
#include "model/Store.h"
#include "platform/LocaleProvider.h"
#include "platform/NotificationCenter.h"
#include "platform/NotificationNames.h"
#include "support/StoreFixture.h"

#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QTimeZone>

#include <functional>
#include <optional>

namespace {

using Cell = ItemCell;

// Items are put into the store's list without any notification, so a test must reload the model
// itself before it can see them.
class InventoryListModelTest : public StoreFixture
{
protected:
    // The ID follows from the name, so "Lamp" becomes "ID-Lamp" and two items of one name share an
    // ID. The returned pointer is the stored record itself: a change made through it is a change
    // in the store.
    std::shared_ptr<InventoryItem> addItem(const QString &name)
    {
        auto item = std::make_shared<InventoryItem>();
        item->ID = QStringLiteral("ID-") + name;
        item->Name = name;
        ensureList(model().items).append(item);
        return item;
    }

    // Reads the store's list and not the model, which makes it visible that a sort reorders the
    // store itself. Items the filter hides are included.
    QStringList storeOrder() const
    {
        QStringList names;
        for (const auto &item : listOrEmpty(model().items))
            names.append(item->Name);
        return names;
    }

    // Asks through data() as a view would, so it covers the shown rows only and sees them in their
    // shown order.
    QStringList rowNames(const InventoryListModel &list) const
    {
        QStringList names;
        for (int row = 0; row < list.rowCount(); ++row)
            names.append(list.data(list.index(row, 0), Cell::NameRole).toString());
        return names;
    }
};

} // namespace

TEST_F(InventoryListModelTest, NoDataGivesNoRowsAndKeepsTheCountText)
{
    InventoryListModel list;
    // The tester follows the model's signals and ends the run at once when they break Qt's rules
    // for models, for example when rows change without being announced.
    const QAbstractItemModelTester rules(&list,
                                         QAbstractItemModelTester::FailureReportingMode::Fatal);
    // Hiding archived items counts as a filter of its own; with them shown and no other condition
    // set, the list is unfiltered.
    list.filter().showArchived = true;
    addItem("Lamp");
    EXPECT_EQ(list.reloadData(), 1);
    EXPECT_EQ(list.countText(), QStringLiteral("(1)"));

    model().items.reset();
    EXPECT_EQ(list.reloadData(), 0);
    // Without an item list the reload returns 0 but leaves the count text of the last load. That
    // differs from a filter that finds nothing, which does write "(0)".
    EXPECT_EQ(list.countText(), QStringLiteral("(1)"));
    EXPECT_EQ(list.itemAt(0), nullptr);

    // One step further: the root record itself is gone, and the reload still has to answer with no
    // rows.
    store().appData.reset();
    EXPECT_EQ(list.reloadData(), 0);
    EXPECT_EQ(list.rowCount(), 0);
}

TEST_F(InventoryListModelTest, ReloadSortsTheStoresOwnArrayAndRenumbersOnce)
{
    // Names and prices give different orders: insertion is cherry, apple, Banana, while by price
    // apple is 1, Banana 2 and cherry 3.
    addItem("cherry")->purchasePrice = 3.0;
    addItem("apple")->purchasePrice = 1.0;
    addItem("Banana")->purchasePrice = 2.0;
    InventoryListModel list;
    const QAbstractItemModelTester rules(&list,
                                         QAbstractItemModelTester::FailureReportingMode::Fatal);
    list.filter().showArchived = true;
    list.setSortInventoryBy(ItemListFilter::SortByName);
    list.reloadData();
    // Case is ignored: a plain comparison of characters would put the capital B of "Banana" before
    // "apple".
    EXPECT_EQ(storeOrder(), (QStringList{"apple", "Banana", "cherry"}));
    // Renumbered in the order the array had before sorting.
    EXPECT_EQ(store().getInventoryFromID("ID-cherry")->sortOrder, 0);
    EXPECT_EQ(store().getInventoryFromID("ID-Banana")->sortOrder, 2);
    // No value here means that nothing is filtered and the rows are the store's whole list.
    EXPECT_FALSE(list.incSearchResultArray().has_value());
    EXPECT_EQ(list.sortToolTip(), QStringLiteral("Sort by inventory item's name"));

    list.setItemsSortOrderAscending(false);
    list.setSortInventoryBy(ItemListFilter::SortByPrice);
    list.reloadData();
    // Descending by price: 3, 2, 1.
    EXPECT_EQ(storeOrder(), (QStringList{"cherry", "Banana", "apple"}));
    EXPECT_EQ(rowNames(list), storeOrder());
    EXPECT_EQ(list.sortToolTip(), QStringLiteral("Sort by inventory item's purchase price"));
    // Already numbered: a later reload does not renumber.
    EXPECT_EQ(store().getInventoryFromID("ID-cherry")->sortOrder, 0);
    // The price sort put apple at index 2, yet its number stays 1, the place it had when the
    // numbers were given.
    EXPECT_EQ(store().getInventoryFromID("ID-apple")->sortOrder, 1);

    // An unknown key keeps the order and the tooltip.
    list.setSortInventoryBy(ItemListFilter::SortKey(9));
    // The direction is turned round as well, to show that with an unknown key it does not reverse
    // the list either.
    list.setItemsSortOrderAscending(true);
    list.reloadData();
    EXPECT_EQ(storeOrder(), (QStringList{"cherry", "Banana", "apple"}));
    EXPECT_EQ(list.sortToolTip(), QStringLiteral("Sort by inventory item's purchase price"));
}

TEST_F(InventoryListModelTest, FilteredRowsAloneAnswerTheSelectionLookups)
{
    addItem("Lamp")->locationID = "L1";
    addItem("Sofa")->locationID = "L2";
    addItem("Clock")->locationID = "L1";
    addItem("Vase")->archived = true;
    InventoryListModel list;
    const QAbstractItemModelTester rules(&list,
                                         QAbstractItemModelTester::FailureReportingMode::Fatal);
    // A key the sort does not know leaves the insertion order, so the expected rows can be read
    // off the lines above.
    list.setSortInventoryBy(ItemListFilter::SortKey(9));

    // Archived items hidden: the list is filtered even without any other filter.
    EXPECT_EQ(list.reloadData(), 3);
    // A value here means the rows come from a filtered selection and not from the store's list
    // directly.
    ASSERT_TRUE(list.incSearchResultArray().has_value());
    EXPECT_EQ(list.countText(), QStringLiteral("(3)"));

    list.filter().filterLocationID = "L1";
    EXPECT_EQ(list.reloadData(), 2);
    // Lamp and Clock stand at 0 and 2 in the store's list but become rows 0 and 1.
    EXPECT_EQ(rowNames(list), (QStringList{"Lamp", "Clock"}));
    EXPECT_EQ(list.countText(), QStringLiteral("(2)"));
    EXPECT_EQ(list.itemAt(1)->Name, QStringLiteral("Clock"));
    // Row 2 exists in the store's array (Clock is its third item), not among the shown rows.
    EXPECT_EQ(list.itemAt(2), nullptr);
    EXPECT_EQ(list.itemAt(-1), nullptr);
    // Lookups count in shown rows: Clock answers 1, not its store position 2, and the filtered-out
    // Sofa answers -1 although the store has it.
    EXPECT_EQ(list.rowOfItemID("ID-Clock"), 1);
    EXPECT_EQ(list.rowOfItemID("ID-Sofa"), -1);

    list.filter().filterLocationID = "nowhere";
    EXPECT_EQ(list.reloadData(), 0);
    EXPECT_EQ(list.countText(), QStringLiteral("(0)"));

    // A null location lifts that condition; with archived items shown too, no filter is left and
    // all four items return.
    list.filter().filterLocationID = QString();
    list.filter().showArchived = true;
    EXPECT_EQ(list.reloadData(), 4);
    EXPECT_FALSE(list.incSearchResultArray().has_value());
    EXPECT_EQ(list.itemAt(3)->Name, QStringLiteral("Vase"));
}

TEST_F(InventoryListModelTest, RowsStayAsLoadedUntilTheNextReload)
{
    addItem("Lamp");
    InventoryListModel list;
    const QAbstractItemModelTester rules(&list,
                                         QAbstractItemModelTester::FailureReportingMode::Fatal);
    list.filter().showArchived = true;
    list.reloadData();
    addItem("Sofa");
    EXPECT_EQ(list.rowCount(), 1);
    // The store already has a second item, but the model answers for the rows it announced. A view
    // would otherwise meet a row it was never told about.
    EXPECT_EQ(list.itemAt(1), nullptr);
    list.reloadData();
    EXPECT_EQ(list.rowCount(), 2);
}

TEST_F(InventoryListModelTest, ValueColumnFollowsTheSortKey)
{
    // Fixes language and currency so that texts such as "$1,234" do not depend on the machine. The
    // provider is declared before the scope object that refers to it and so outlives it.
    const FakeLocaleProvider locale(QLocale(QStringLiteral("en_US")), QStringLiteral("USD"));
    const ScopedLocaleProvider scoped(locale);
    auto item = addItem("Lamp");
    // The fraction is there on purpose: the column shows whole units, so 1234.4 reads "$1,234".
    item->purchasePrice = 1234.4;
    item->purchaseTS = QDateTime(QDate(2021, 3, 4), QTime(10, 0), Qt::UTC);
    item->createTS = QDateTime(QDate(2022, 11, 30), QTime(10, 0), Qt::UTC);
    item->make = "Acme";
    struct Case
    {
        // Kept as a plain number so that the table can also hold 7, for which both the value and
        // its tooltip are empty.
        int key;
        QString value;
        QString toolTip;
    };
    const Case cases[] = {
        {0, "$1,234", "Item's purchase price"},
        {1, "$1,234", "Item's purchase price"},
        {2, "3/4/21", "Item's purchase date"},
        {3, "11/30/22", "Item's create date"},
        {4, "Acme", "Item's make"},
        {7, "", ""},
    };
    InventoryListModel list;
    const QAbstractItemModelTester rules(&list,
                                         QAbstractItemModelTester::FailureReportingMode::Fatal);
    list.filter().showArchived = true;
    for (const Case &c : cases) {
        // The key decides more than the order: it also picks which field the value column shows.
        // Keys 0 and 1 both show the price.
        list.setSortInventoryBy(ItemListFilter::SortKey(c.key));
        list.reloadData();
        const QModelIndex index = list.index(0, 0);
        EXPECT_EQ(index.data(Cell::ValueRole).toString(), c.value) << c.key;
        EXPECT_EQ(index.data(Cell::ValueToolTipRole).toString(), c.toolTip) << c.key;
    }
    // No price is shown as nothing bought for: zero.
    item->purchasePrice.reset();
    list.setSortInventoryBy(ItemListFilter::SortByPrice);
    list.reloadData();
    EXPECT_EQ(list.index(0, 0).data(Cell::ValueRole).toString(), QStringLiteral("$0"));
}

TEST_F(InventoryListModelTest, LoanMarksFollowTheLoansAsTheStoreAnswers)
{
    auto lamp = addItem("Lamp");
    auto sofa = addItem("Sofa");
    auto ann = store().insertNewContact("Ann", "");
    auto bob = store().insertNewContact("Bob", "");
    const QDateTime when = QDateTime::currentDateTimeUtc();
    // The first loan of an item decides, returned or not.
    auto returned = store().insertNewLoan("Ann", "", when, lamp->ID, 1.0);
    returned->loanedToID = ann->ID;
    returned->returned = true;
    // Lamp now has two loans, a returned one to Ann and an open one to Bob. The tooltip must name
    // Ann, because the earlier loan counts.
    store().insertNewLoan("Bob", "", when, lamp->ID, 1.0)->loanedToID = bob->ID;

    InventoryListModel list;
    list.reloadData();
    // Both helpers ask the model anew on each call, so they see what it answers at that moment and
    // not an earlier result.
    const auto tip = [&list](int row) {
        return list.index(row, 0).data(Cell::LoanToolTipRole).toString();
    };
    const auto loaned = [&list](int row) {
        return list.index(row, 0).data(Cell::LoanedRole).toBool();
    };
    ASSERT_EQ(rowNames(list), (QStringList{"Lamp", "Sofa"}));
    EXPECT_EQ(tip(0), QStringLiteral("Item loaned to Ann"));
    EXPECT_FALSE(loaned(1));
    for (int row = 0; row < 2; ++row) {
        const QString ID = list.itemAt(row)->ID;
        // The model's mark is held against the store's own answer, so the two ways of finding a
        // loan cannot drift apart.
        EXPECT_EQ(loaned(row), !store().loanedTo(ID).isNull()) << row;
    }

    // A loan added without a word is seen: the loan list is no longer the one looked at.
    auto sofaLoan = store().insertNewLoan("Bob", "", when, sofa->ID, 1.0);
    sofaLoan->loanedToID = bob->ID;
    // Neither a reload nor a notification came before this: adding to the loan list is enough for
    // the model to look again.
    EXPECT_EQ(tip(1), QStringLiteral("Item loaned to Bob"));

    // A loan changed in place is seen once its save is told, and the rows are redrawn.
    QSignalSpy changed(&list, &QAbstractItemModel::dataChanged);
    // Only a field inside an existing loan changes here. The list of loans looks the same as
    // before, so the notification is what tells the model that its answer is out of date.
    returned->loanedToID = bob->ID;
    NotificationCenter::defaultCenter().post(Notifications::LoanCategorySave);
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(tip(0), QStringLiteral("Item loaned to Bob"));

    // The deletion is followed by its notification; after it Sofa has no loan left, so mark and
    // tooltip both go.
    store().deleteLoan(sofaLoan);
    NotificationCenter::defaultCenter().post(Notifications::LoanDeleted);
    EXPECT_FALSE(loaned(1));
    EXPECT_TRUE(tip(1).isEmpty());

    // Data read anew: another root record whose loan list has as many loans, told only by the
    // reload. The old root record is gone, so its memory may serve the new one.
    auto reread = std::make_shared<StoreRoot>(model());
    reread->loans = *model().loans;
    for (auto &loan : *reread->loans) {
        // Each loan is copied before it is changed, so the old root's records stay as they are and
        // the new list differs in its objects while its length is the same.
        loan = std::make_shared<Loan>(*loan);
        loan->loanedToID = ann->ID;
    }
    store().appData = reread;
    NotificationCenter::defaultCenter().post(Notifications::dataReFetched);
    list.reloadData();
    // Row 0 last answered Bob, so Ann can only come from the new records. An answer remembered by
    // list length or by the root's address could wrongly still say Bob.
    EXPECT_EQ(tip(0), QStringLiteral("Item loaned to Ann"));
}

TEST_F(InventoryListModelTest, CellRolesCarryTagsLoanAndThumbnail)
{
    auto tagA = store().insertNewTag("Kitchen", "", "RED");
    auto tagB = store().insertNewTag("Gift", "", "BLUE");
    auto item = addItem("Lamp");
    item->desc = "Brass";
    item->archived = true;
    // The item's own tag order is Gift, an ID that no tag has, then Kitchen. The roles keep this
    // order and pass over the unknown ID, which leaves two tags.
    item->tags = QStringList{tagB->ID, "GONE", tagA->ID};
    auto other = addItem("Sofa");

    auto friendContact = store().insertNewContact("Ann", "");
    auto loan = store().insertNewLoan("Ann", "", QDateTime::currentDateTimeUtc(), item->ID, 1.0);
    loan->loanedToID = friendContact->ID;
    auto orphanLoan =
        store().insertNewLoan("?", "", QDateTime::currentDateTimeUtc(), other->ID, 1.0);
    // This contact does not exist: the item still counts as loaned, but there is no name to put in
    // a tooltip.
    orphanLoan->loanedToID = "NO-CONTACT";

    // This document comes first but has no thumbnail, so the picture search for Sofa must pass
    // over it and take the next one.
    auto noThumb = store().insertNewInventoryDocument("a", "", "/x/a.pdf", "", {});
    noThumb->itemID = other->ID;
    auto first = store().insertNewInventoryDocument("b", "", "/x/b.jpg", "/x/b_t.jpg", {});
    first->itemID = other->ID;
    auto second = store().insertNewInventoryDocument("c", "", "/x/c.jpg", "/x/c_t.jpg", {});
    second->itemID = other->ID;
    auto own = store().insertNewInventoryDocument("d", "", "/x/d.jpg", "/x/d_t.jpg", {});
    own->itemID = item->ID;
    // Lamp does have a document with a thumbnail, yet the main document named here cannot be
    // found. That separates a missing main document from none being named.
    item->PrimaryDocumentID = "MISSING";

    InventoryListModel list;
    const QAbstractItemModelTester rules(&list,
                                         QAbstractItemModelTester::FailureReportingMode::Fatal);
    list.filter().showArchived = true;
    // Keeps the insertion order, so Lamp is row 0 and Sofa row 1.
    list.setSortInventoryBy(ItemListFilter::SortKey(9));
    list.reloadData();
    const QModelIndex lamp = list.index(0, 0);
    const QModelIndex sofa = list.index(1, 0);
    EXPECT_EQ(lamp.data(Cell::NameRole).toString(), QStringLiteral("Lamp"));
    EXPECT_TRUE(lamp.data(Cell::ArchivedRole).toBool());
    EXPECT_EQ(lamp.data(Cell::DescRole).toString(), QStringLiteral("Brass"));
    EXPECT_EQ(lamp.data(Cell::TagNamesRole).toStringList(), (QStringList{"Gift", "Kitchen"}));
    const auto records = lamp.data(Cell::TagRecordsRole).value<QList<std::shared_ptr<Tag>>>();
    ASSERT_EQ(records.size(), 2);
    // The role hands out the store's own tag object: comparing shared pointers compares identity,
    // not content.
    EXPECT_EQ(records[0], tagB);
    EXPECT_TRUE(lamp.data(Cell::LoanedRole).toBool());
    EXPECT_EQ(lamp.data(Cell::LoanToolTipRole).toString(), QStringLiteral("Item loaned to Ann"));
    EXPECT_TRUE(sofa.data(Cell::LoanedRole).toBool());
    EXPECT_TRUE(sofa.data(Cell::LoanToolTipRole).toString().isEmpty());

    // A main document that does not exist shows no picture, even with other documents.
    EXPECT_TRUE(lamp.data(Cell::PicturePathsRole).toStringList().isEmpty());
    // Without a main document: the first document of the item that has a thumbnail; its
    // thumbnail file is tried first, then its own file.
    EXPECT_EQ(sofa.data(Cell::PicturePathsRole).toStringList(),
              (QStringList{"/x/b_t.jpg", "/x/b.jpg"}));
    // No reload follows, and the same index must already give the new paths: the main document is
    // looked up when the role is asked for.
    item->PrimaryDocumentID = own->ID;
    EXPECT_EQ(lamp.data(Cell::PicturePathsRole).toStringList(),
              (QStringList{"/x/d_t.jpg", "/x/d.jpg"}));
    EXPECT_EQ(list.headerData(0, Qt::Horizontal, Qt::DisplayRole).toString(),
              QStringLiteral("CategoryCell"));
}

TEST_F(InventoryListModelTest, TypingKeepsTheOrderUntilTheStoreChangesTheList)
{
    InventoryListModel list;
    list.filter().showArchived = true;
    addItem("b");
    addItem("a");
    list.reloadData();
    EXPECT_EQ(storeOrder(), (QStringList{"a", "b"}));

    // A record changed in place waits for the reload its change brings.
    listOrEmpty(model().items).first()->Name = QStringLiteral("c");
    // The item in front was just renamed from "a" to "c", so the store's order is now c, b, which
    // is out of order on purpose.
    list.filter().incSearchText = QStringLiteral("b");
    // Keeping the order spares a sort while somebody types, but the filter is applied all the
    // same.
    EXPECT_EQ(list.reloadData(InventoryListModel::Order::Keep), 1);
    list.filter().incSearchText.clear();
    list.reloadData(InventoryListModel::Order::Keep);
    // Clearing the text brings back c before b; a sort here would have swapped them and made rows
    // jump during typing.
    EXPECT_EQ(rowNames(list), (QStringList{"c", "b"}));

    // A list the store changed is put in order again.
    addItem("a");
    // The same call as before, but the list has gained an item, so the request to keep the order
    // gives way to a full sort. That also puts the renamed "c" in its place.
    list.reloadData(InventoryListModel::Order::Keep);
    EXPECT_EQ(rowNames(list), (QStringList{"a", "b", "c"}));
}

TEST_F(InventoryListModelTest, TypingFindsWhatAFreshSearchFinds)
{
    // The texts sit at the start, in the middle and at the end of names, so that "lamp" finds
    // Lamp, Table lamp and Clamp, while "lan" finds only Lantern.
    for (const char *name : {"Lamp", "Table lamp", "Clamp", "Lantern", "Mixer", "Palm", "Llama"})
        addItem(QLatin1String(name));
    addItem("Lava lamp")->archived = true;
    InventoryListModel list;
    list.reloadData();
    // Narrowing, widening again, a text met before, a text beside the others, and another
    // condition with a text already searched.
    const char *typed[] = {"l",  "la",  "lam", "lamp", "lam", "la",   "l", "",
                           "am", "amp", "m",   "lan",  "LA",  "LAMP", "p", ""};
    // The second pass repeats the same texts with archived items shown. "Lava lamp" now belongs to
    // the rows for "lamp", so a result remembered from the first pass would be one short.
    for (const bool archived : {false, true}) {
        list.filter().showArchived = archived;
        for (const char *text : typed) {
            list.filter().incSearchText = QLatin1String(text);
            list.reloadData(InventoryListModel::Order::Keep);
            // A filter made new for each text has no earlier search to lean on, which makes it the
            // yardstick. It works on the store's list as it stands, so the order is compared too.
            ItemListFilter fresh;
            fresh.showArchived = archived;
            fresh.incSearchText = QLatin1String(text);
            QStringList expected;
            for (const auto &item : fresh.apply(listOrEmpty(model().items)))
                expected.append(item->Name);
            EXPECT_EQ(rowNames(list), expected) << text << " archived " << archived;
        }
    }
}

TEST_F(InventoryListModelTest, ASortByEachKeyShowsWhatAFreshSortShows)
{
    // Ties, missing and empty texts, case and accents, missing prices and dates.
    const struct
    {
        // A null pointer in these rows stands for a text that was never set, an empty string for
        // one that was set to nothing; the sort has to cope with both.
        const char *name;
        const char *make;
        std::optional<double> price;
        // Zero means no purchase date; other values are days in January 2020.
        int purchaseDay;
        bool archived;
    } rows[] = {
        {"lamp", "Acme", 20.0, 3, false},   {"Lamp", "acme", 20.0, 0, false},
        {"Élan", nullptr, std::nullopt, 5, false}, {"elan", "", 5.0, 5, true},
        {"", "Zeta", 1.0, 1, false},         {"Zebra", "Émile", 1.0, 0, false},
        {"apple", "émile", 7.5, 9, false},   {"Apple", "Acme", 7.5, 9, false},
    };
    for (const auto &row : rows) {
        const auto item = addItem(QString::fromUtf8(row.name));
        // Names here may be empty or differ only in case, so IDs are given by position: the first
        // item is already in the list when its size is read and becomes "ID-1". Distinct IDs show
        // in which order equal items end up.
        item->ID = QStringLiteral("ID-%1").arg(listOrEmpty(model().items).size());
        if (row.make)
            item->make = QString::fromUtf8(row.make);
        item->purchasePrice = row.price;
        if (row.purchaseDay > 0)
            item->purchaseTS = QDateTime(QDate(2020, 1, row.purchaseDay), QTime(12, 0));
        // All the starting items share one creation date, so a sort by that key meets nothing but
        // ties and must leave them in the order they had.
        item->createTS = QDateTime(QDate(2019, 1, 1), QTime(12, 0));
        item->archived = row.archived;
    }
    const auto IDs = [](const QList<std::shared_ptr<InventoryItem>> &items) {
        QStringList IDs;
        for (const auto &item : items)
            IDs.append(item->ID);
        return IDs;
    };
    // Reads the shown rows through the model, while the helper above reads a plain list. Together
    // they check both the display and the order written to the store.
    const auto rowIDs = [](const InventoryListModel &list) {
        QStringList IDs;
        for (int row = 0; row < list.rowCount(); ++row)
            IDs.append(list.itemAt(row)->ID);
        return IDs;
    };
    InventoryListModel list;
    const QAbstractItemModelTester rules(&list,
                                         QAbstractItemModelTester::FailureReportingMode::Fatal);
    // Records changed between the sorts: a new one, one renamed, one taken out.
    const std::function<void()> changes[] = {
        [] {},
        [this] { addItem("lamp")->make = QStringLiteral("ACME"); },
        [this] { listOrEmpty(model().items).at(2)->Name = QStringLiteral("Äpfel"); },
        [this] { model().items->removeAt(1); },
    };
    // The changes are not undone between searches. One adds an item and another takes one out, so
    // each search starts with eight items and the fixed positions used above stay in range.
    for (const char *search : {"", "a", "l"}) {
        list.filter().incSearchText = QString::fromLatin1(search);
        list.reloadData();
        for (const auto &change : changes) {
            change();
            list.reloadData();
            for (int key = ItemListFilter::SortByName; key <= ItemListFilter::SortByMake; ++key) {
                for (const bool ascending : {true, false}) {
                    SCOPED_TRACE(testing::Message() << "search '" << search << "' key " << key
                                                    << " ascending " << ascending);
                    // Sorting rewrites the store's list, and ties depend on the order it started
                    // from. This copy lets the second model sort from exactly the same start.
                    const QList<std::shared_ptr<InventoryItem>> before = listOrEmpty(model().items);
                    list.setSortInventoryBy(ItemListFilter::SortKey(key));
                    list.setItemsSortOrderAscending(ascending);
                    // Asks for a sort outright, so the long-used model may draw on what it knows
                    // from earlier sorts but must still end where a first sort would.
                    list.reloadData(InventoryListModel::Order::Resort);
                    const QStringList shown = rowIDs(list);
                    const QStringList stored = IDs(listOrEmpty(model().items));

                    // The same sort from the same order by a list that never sorted.
                    *model().items = before;
                    // It has no history at all, so a difference from the model under test points
                    // to something that one remembered wrongly.
                    InventoryListModel fresh;
                    fresh.filter().incSearchText = list.filter().incSearchText;
                    fresh.setSortInventoryBy(ItemListFilter::SortKey(key));
                    fresh.setItemsSortOrderAscending(ascending);
                    fresh.reloadData();
                    EXPECT_EQ(shown, rowIDs(fresh));
                    EXPECT_EQ(stored, IDs(listOrEmpty(model().items)));
                    // The store's list was replaced and sorted again behind the first model's
                    // back. This brings that model into step before the next key is tried.
                    list.reloadData(InventoryListModel::Order::Keep);
                }
            }
        }
    }
}

TEST_F(InventoryListModelTest, TypingAfterAChangedItemFindsItsNewText)
{
    addItem("Lamp");
    const auto sofa = addItem("Sofa");
    InventoryListModel list;
    list.filter().showArchived = true;
    // Sofa does not match, so the model now has a result for this text that will be wrong as soon
    // as Sofa is renamed.
    list.filter().incSearchText = QStringLiteral("la");
    list.reloadData(InventoryListModel::Order::Keep);
    ASSERT_EQ(rowNames(list), QStringList{"Lamp"});

    // An edited item brings a reload that puts the list in order, and what was remembered of
    // earlier searches goes with it.
    sofa->Name = QStringLiteral("Lamp shade");
    list.reloadData();
    EXPECT_EQ(rowNames(list), (QStringList{"Lamp", "Lamp shade"}));
    list.filter().incSearchText = QStringLiteral("lam");
    list.reloadData(InventoryListModel::Order::Keep);
    EXPECT_EQ(rowNames(list), (QStringList{"Lamp", "Lamp shade"}));
    // The same text as the very first search. Answering from that result would show Lamp alone.
    list.filter().incSearchText = QStringLiteral("la");
    list.reloadData(InventoryListModel::Order::Keep);
    EXPECT_EQ(rowNames(list), (QStringList{"Lamp", "Lamp shade"}));
}

TEST_F(InventoryListModelTest, AnEditThatKeepsTheOrderIsSearchedAgain)
{
    // A save that changed no sort field reloads with the order kept: the store's list is the
    // same, its records are not, and a search met before must not answer from memory.
    addItem("Lamp");
    const auto sofa = addItem("Sofa");
    InventoryListModel list;
    list.filter().showArchived = true;
    // Two searches, the second narrower than the first, both find nothing; either empty result
    // would be wrong after the edit below.
    for (const char *text : {"wor", "worn"}) {
        list.filter().incSearchText = QString::fromLatin1(text);
        list.reloadData(InventoryListModel::Order::Keep);
    }
    ASSERT_TRUE(rowNames(list).isEmpty());
    // The search also reads the description, so this edit makes Sofa match while its name, and
    // with it the order, stays the same.
    sofa->desc = QStringLiteral("Old and worn");
    // The records argument is left out, which does not promise that records are unchanged, so the
    // items are read again.
    list.reloadData(InventoryListModel::Order::Keep);
    EXPECT_EQ(rowNames(list), QStringList{"Sofa"});
    list.filter().incSearchText = QStringLiteral("wor");
    list.reloadData(InventoryListModel::Order::Keep);
    EXPECT_EQ(rowNames(list), QStringList{"Sofa"});
    // A text not searched before, now with the promise that nothing was edited since the last
    // reload. It is wider than the two before it and must find the item through its new
    // description.
    list.filter().incSearchText = QStringLiteral("wo");
    list.reloadData(InventoryListModel::Order::Keep, ItemListFilter::Records::Unchanged);
    EXPECT_EQ(rowNames(list), QStringList{"Sofa"});
}

TEST_F(InventoryListModelTest, ANarrowedSearchJudgesAgainWhatAChangedRecordNoLongerPasses)
{
    // A narrower text judges only the search among the rows an earlier one left: the other
    // conditions are judged again once a record changed.
    const auto lamp = addItem("Lamp");
    const auto shade = addItem("Lamp shade");
    InventoryListModel list;
    // Archived items stay hidden in this test, which gives the filter a second condition that can
    // change without the text changing.
    list.filter().incSearchText = QStringLiteral("la");
    list.reloadData(InventoryListModel::Order::Keep);
    ASSERT_EQ(rowNames(list), (QStringList{"Lamp", "Lamp shade"}));
    list.filter().incSearchText = QStringLiteral("lam");
    // With records unchanged, what "lam" finds must lie within what "la" found, so looking through
    // those rows alone is enough.
    list.reloadData(InventoryListModel::Order::Keep, ItemListFilter::Records::Unchanged);
    ASSERT_EQ(rowNames(list), (QStringList{"Lamp", "Lamp shade"}));

    // Lamp still matches the text but no longer passes the archive condition, so only a full check
    // of the record can drop it.
    lamp->archived = true;
    list.reloadData(InventoryListModel::Order::Keep);
    EXPECT_EQ(rowNames(list), QStringList{"Lamp shade"});
    list.filter().incSearchText = QStringLiteral("lamp");
    // Narrowing goes on from a result without Lamp. Starting from the rows found before the
    // archiving would bring it back.
    list.reloadData(InventoryListModel::Order::Keep, ItemListFilter::Records::Unchanged);
    EXPECT_EQ(rowNames(list), QStringList{"Lamp shade"});
    // This text was searched while Lamp was still shown; that old result must not be used again.
    list.filter().incSearchText = QStringLiteral("la");
    list.reloadData(InventoryListModel::Order::Keep, ItemListFilter::Records::Unchanged);
    EXPECT_EQ(rowNames(list), QStringList{"Lamp shade"});

    // Texts changed in place are read again, the name's and the description's, null or not.
    shade->Name = QStringLiteral("Shade");
    shade->desc = QStringLiteral("for a lamp");
    list.reloadData(InventoryListModel::Order::Keep);
    // The name no longer contains "la" but the description "for a lamp" does, so the row stays.
    EXPECT_EQ(rowNames(list), QStringList{"Shade"});
    list.filter().incSearchText = QStringLiteral("lam");
    list.reloadData(InventoryListModel::Order::Keep, ItemListFilter::Records::Unchanged);
    EXPECT_EQ(rowNames(list), QStringList{"Shade"});
    // A null description must count as text without a match. With the name now "Shade", nothing is
    // left to find.
    shade->desc = QString();
    list.reloadData(InventoryListModel::Order::Keep);
    EXPECT_TRUE(rowNames(list).isEmpty());
    shade->Name = QStringLiteral("Lamp");
    list.reloadData(InventoryListModel::Order::Keep);
    list.filter().incSearchText = QStringLiteral("lamp");
    list.reloadData(InventoryListModel::Order::Keep, ItemListFilter::Records::Unchanged);
    // Both items are called Lamp by now, but the first is archived, so the single row is the
    // renamed one.
    EXPECT_EQ(rowNames(list), QStringList{"Lamp"});
}

TEST_F(InventoryListModelTest, AReloadKeepsTheRowsAndTellsOnlyWhatChanged)
{
    for (const char *name : {"Apple", "Bread", "Cheese", "Dates"})
        addItem(QLatin1String(name));
    InventoryListModel list;
    const QAbstractItemModelTester rules(&list,
                                         QAbstractItemModelTester::FailureReportingMode::Fatal);
    list.filter().showArchived = true;
    list.reloadData();
    // Each kind of signal is counted separately, because a view keeps its selection and scroll
    // position only if rows are moved, inserted or removed and not reset.
    QSignalSpy resets(&list, &QAbstractItemModel::modelReset);
    QSignalSpy changes(&list, &QAbstractItemModel::dataChanged);
    QSignalSpy inserts(&list, &QAbstractItemModel::rowsInserted);
    QSignalSpy removals(&list, &QAbstractItemModel::rowsRemoved);
    QSignalSpy moves(&list, &QAbstractItemModel::rowsMoved);
    // Qt keeps a persistent index on its item through moves, inserts and removals, while a reset
    // makes it invalid. Its row shows whether the model reports correctly what it does.
    QPersistentModelIndex cheese(list.index(2, 0));

    // An item edited in place: the same rows, their texts read again.
    const auto dates = listOrEmpty(model().items).at(3);
    dates->desc = QStringLiteral("dried");
    list.reloadData();
    EXPECT_EQ(changes.size(), 1);
    EXPECT_EQ(list.data(list.index(3, 0), Cell::DescRole).toString(), QStringLiteral("dried"));
    // Reloaded with the order kept, as after a save, and with a search that finds the same rows.
    dates->desc = QStringLiteral("sweet");
    list.reloadData(InventoryListModel::Order::Keep);
    // All four names contain an "e", so the filter is on but the rows are the same ones.
    list.filter().incSearchText = QStringLiteral("e");
    dates->desc = QStringLiteral("sweeter");
    list.reloadData(InventoryListModel::Order::Keep);
    // One signal for each of the three reloads, though the rows did not change: the model has to
    // tell views to read the texts again.
    EXPECT_EQ(changes.size(), 3);
    EXPECT_EQ(rowNames(list), (QStringList{"Apple", "Bread", "Cheese", "Dates"}));
    EXPECT_EQ(list.data(list.index(3, 0), Cell::DescRole).toString(), QStringLiteral("sweeter"));
    list.filter().incSearchText.clear();

    // Renamed, it moves to its new place.
    dates->Name = QStringLiteral("Avocado");
    list.reloadData();
    // Dates goes from row 3 to row 1 as Avocado, reported as one move; Bread and Cheese slide down
    // without moves of their own, which puts Cheese at row 3.
    EXPECT_EQ(moves.size(), 1);
    EXPECT_EQ(rowNames(list), (QStringList{"Apple", "Avocado", "Bread", "Cheese"}));
    EXPECT_EQ(cheese.row(), 3);

    addItem("Eggs");
    list.reloadData();
    EXPECT_EQ(inserts.size(), 1);
    ensureList(model().items).removeAt(0);
    list.reloadData();
    // Taking out Apple is reported as one removal, with no signal for the rows that only slide up.
    EXPECT_EQ(removals.size(), 1);
    EXPECT_EQ(rowNames(list), (QStringList{"Avocado", "Bread", "Cheese", "Eggs"}));

    // Another order moves the kept rows all at once.
    list.setItemsSortOrderAscending(false);
    list.reloadData();
    EXPECT_EQ(rowNames(list), (QStringList{"Eggs", "Cheese", "Bread", "Avocado"}));
    // Cheese was at row 2 of four and is at row 1 once the order is turned round; the persistent
    // index follows even when the whole order changes.
    EXPECT_EQ(cheese.row(), 1);
    EXPECT_EQ(resets.size(), 0);
}

TEST_F(InventoryListModelTest, AReloadTakesNoReferenceToTheRecords)
{
    for (const char *name : {"Apple", "Bread", "Cheese"})
        addItem(QLatin1String(name));
    InventoryListModel list;
    list.filter().showArchived = true;
    list.reloadData();
    // The loop takes each pointer by reference, since a copy would raise the count itself. A count
    // of 1 means the store's list is the only owner, so taking a record out there really frees it.
    for (const auto &item : listOrEmpty(model().items))
        EXPECT_EQ(item.use_count(), 1) << item->Name.toString().toStdString();
    list.filter().incSearchText = QStringLiteral("e");
    list.reloadData(InventoryListModel::Order::Keep);
    // The same holds after a search, when the model also has a selection of rows to remember.
    for (const auto &item : listOrEmpty(model().items))
        EXPECT_EQ(item.use_count(), 1) << item->Name.toString().toStdString();
}

TEST_F(InventoryListModelTest, ARecordTheStoreLetGoOfAnswersAsNone)
{
    addItem("Apple");
    addItem("Bread");
    InventoryListModel list;
    list.filter().showArchived = true;
    list.reloadData();
    // The list held the only reference, so the record is destroyed here while the model still has
    // a row for it.
    ensureList(model().items).removeAt(0);
    // The number of rows stays as announced until the reload; only what the rows answer changes.
    EXPECT_EQ(list.rowCount(), 2);
    EXPECT_EQ(list.itemAt(0), nullptr);
    // Row 1 stood for Bread, which the store still has. It answers none as well, and the lookup by
    // ID gives -1, until the reload matches rows and records again.
    EXPECT_EQ(list.itemAt(1), nullptr);
    EXPECT_FALSE(list.data(list.index(0, 0), Cell::NameRole).isValid());
    EXPECT_EQ(list.rowOfItemID(QStringLiteral("ID-Bread")), -1);
    list.reloadData();
    EXPECT_EQ(rowNames(list), QStringList{"Bread"});
}

TEST_F(InventoryListModelTest, ASearchLeavingRowsHereAndThereShowsTheRowsAnew)
{
    // Even numbers become Vase and odd ones Lamp, padded to three digits: "Vase 000", "Lamp 001",
    // "Vase 002".
    for (int i = 0; i < 400; ++i)
        addItem(QStringLiteral("%1 %2").arg(i % 2 ? "Lamp" : "Vase").arg(i, 3, 10, QChar(u'0')));
    InventoryListModel list;
    const QAbstractItemModelTester rules(&list,
                                         QAbstractItemModelTester::FailureReportingMode::Fatal);
    list.filter().showArchived = true;
    // None of the items has a creation date, so all are equal and the two names stay alternating.
    // A sort by name would gather the lamps in one block, and the search would then take out a
    // single run.
    list.setSortInventoryBy(ItemListFilter::SortByCreateDate);
    list.reloadData();
    QSignalSpy resets(&list, &QAbstractItemModel::modelReset);
    QSignalSpy removals(&list, &QAbstractItemModel::rowsRemoved);

    // Every other row goes: a reset, not two hundred removals.
    list.filter().incSearchText = QStringLiteral("lamp");
    // The 200 odd numbers stay. Their gaps would need 200 separate removals, which cost a view
    // more than one reset.
    EXPECT_EQ(list.reloadData(InventoryListModel::Order::Keep), 200);
    EXPECT_EQ(resets.size(), 1);
    EXPECT_EQ(removals.size(), 0);
    // A narrower search takes one run away.
    list.filter().incSearchText = QStringLiteral("lamp 3");
    // Only "Lamp 301" to "Lamp 399" have a 3 right after the space, which makes 50 odd numbers.
    // They are the last rows, so the 150 before them go in one removal.
    EXPECT_EQ(list.reloadData(InventoryListModel::Order::Keep), 50);
    EXPECT_EQ(resets.size(), 1);
    EXPECT_EQ(removals.size(), 1);
    EXPECT_EQ(list.data(list.index(0, 0), Cell::NameRole).toString(), QStringLiteral("Lamp 301"));
}

TEST_F(InventoryListModelTest, ItemsTakenOutLeaveAListThatSortsAndSearchesAsAFreshOne)
{
    // Sorted, the positions are Anvil 0, Bell 1, Drum 2, Gong 3, Harp 4, Lute 5, Oboe 6 and Zither
    // 7.
    const QStringList names{"Oboe", "Anvil", "Harp", "Zither", "Bell", "Lute", "Drum", "Gong"};
    // Which sorted positions go, then which remaining item is renamed to what.
    struct Case
    {
        QList<int> removed;
        int renamed;
        const char *to;
    };
    // The cases take out the first item, the last, several from the middle, and all but one. In
    // the third, Bell, Drum and Lute go, which leaves Harp at position 2 to be renamed "Carp".
    const Case cases[] = {
        {{0}, 0, "Zzz"}, {{7}, 6, "Aaa"}, {{1, 2, 5}, 2, "Carp"}, {{0, 1, 2, 3, 4, 5, 6}, 0, "X"},
    };
    for (const Case &c : cases) {
        ensureList(model().items).clear();
        for (const QString &name : names)
            addItem(name);
        InventoryListModel list;
        list.filter().showArchived = true;
        list.reloadData();
        QList<std::shared_ptr<InventoryItem>> &items = *model().items;
        // Runs from the highest position down, so that a removal does not shift the positions
        // still to be taken out.
        for (int i = int(c.removed.size()) - 1; i >= 0; --i)
            items.removeAt(c.removed.at(i));
        // Lets the model take in the removals by themselves first. The rename then meets whatever
        // it kept for sorting the shorter list.
        list.reloadData(InventoryListModel::Order::Keep);
        items.at(c.renamed)->Name = QLatin1String(c.to);
        list.reloadData();
        QStringList expected = storeOrder();
        // A plain character sort is a fair yardstick here because these names are plain letters
        // that each start with a capital.
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(rowNames(list), expected) << c.to;
        // Searches in lower case for the new name, which no other item contains, so exactly the
        // renamed item must be found.
        list.filter().incSearchText = QString::fromLatin1(c.to).toLower();
        list.reloadData(InventoryListModel::Order::Keep);
        EXPECT_EQ(rowNames(list), QStringList{QLatin1String(c.to)}) << c.to;
    }
}

// A few records added to a sorted list of unchanged records go where a sort of the whole list
// puts them: after equal keys, a missing key first when ascending; the rows shown follow, and
// an added record shows only when it passes the filter.
TEST_F(InventoryListModelTest, RecordsAddedToASortedListGoWhereASortPutsThem)
{
    using Key = ItemListFilter::SortKey;
    for (const Key key : {ItemListFilter::SortByName, ItemListFilter::SortByMake,
                          ItemListFilter::SortByPrice, ItemListFilter::SortByPurchaseDate}) {
        for (const bool ascending : {true, false}) {
            SCOPED_TRACE(testing::Message() << "key " << key << " ascending " << ascending);
            // Each key and direction starts without an item list; the first item added creates it
            // again.
            model().items.reset();
            const auto add = [this](const QString &name, const QString &make,
                                    std::optional<double> price, int day) {
                auto item = addItem(name);
                item->make = make;
                // A missing price or a day of 0 leaves the field unset, which is a different sort
                // key from a price of zero or an early date.
                if (price)
                    item->purchasePrice = *price;
                if (day > 0)
                    item->purchaseTS =
                        QDateTime(QDate(2024, 1, day), QTime(12, 0), QTimeZone::utc());
                return item;
            };
            add("Lamp", "Acme", 20.0, 3);
            add("chair", "", 5.0, 1);
            add("Äpfel", "Zeta", std::nullopt, 0);
            add("desk", "acme", 20.0, 3);
            add("Stool", "Bolt", 7.5, 2);
            InventoryListModel list;
            list.setSortInventoryBy(key);
            list.setItemsSortOrderAscending(ascending);
            // Of the five items Lamp, Äpfel and Stool contain an "l"; chair and desk are in the
            // sorted list but not shown.
            list.filter().incSearchText = QStringLiteral("l");
            list.reloadData();

            // Equal keys to records there, a missing key, and one that the search leaves out.
            add("Lamp (copy)", "Acme", 20.0, 3);
            add("Shelf", "", std::nullopt, 0);
            // Has no "l", so it must take its sorted place in the store's list without appearing
            // as a row.
            add("Box", "Bolt", 1.0, 28);
            // The copy still has the three new records at its end, so a sort of the whole of it
            // gives the order the model must reach.
            ItemListFilter::ItemList expected = listOrEmpty(model().items);
            ASSERT_TRUE(ItemListFilter::sortItems(expected, key, ascending));
            // Promises only that the records already there were not edited. The order is asked to
            // be kept, yet the new records must move from the end to their sorted places.
            list.reloadData(InventoryListModel::Order::Keep, ItemListFilter::Records::Unchanged);

            // Compares the pointers, so Lamp, desk and the copy, which tie by make, price and
            // date, must be in exactly the expected order.
            EXPECT_EQ(listOrEmpty(model().items), expected);
            // Sorts the list that is already in order, so ties stay where they are and its rows
            // can be compared one by one.
            InventoryListModel fresh;
            fresh.setSortInventoryBy(key);
            fresh.setItemsSortOrderAscending(ascending);
            fresh.filter().incSearchText = QStringLiteral("l");
            fresh.reloadData();
            EXPECT_EQ(rowNames(list), rowNames(fresh));
            EXPECT_TRUE(rowNames(list).contains("Shelf"));
            EXPECT_FALSE(rowNames(list).contains("Box"));
            // Typing on finds the same as a fresh search.
            list.filter().incSearchText = fresh.filter().incSearchText = QStringLiteral("la");
            // Narrows from "l" to "la", which leaves Lamp and its copy: the added record must also
            // be part of the result that the narrower search starts from.
            list.reloadData(InventoryListModel::Order::Keep, ItemListFilter::Records::Unchanged);
            fresh.reloadData(InventoryListModel::Order::Keep, ItemListFilter::Records::Unchanged);
            EXPECT_EQ(rowNames(list), rowNames(fresh));
        }
    }
}
