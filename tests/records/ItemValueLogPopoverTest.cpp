// The value log of one item: its lines, their texts and closing it.
#include "records/RecordTabFixture.h"

#include "records/ItemValueLogModel.h"
#include "records/ItemValueLogPopover.h"
#include "records/ValueLogDelegate.h"
#include "widgets/Popover.h"
#include "widgets/TableView.h"

#include <QAbstractItemModelTester>
#include <QLabel>
#include <QPushButton>

namespace {

// Checks the popover that lists one item's monthly values. addRecord puts months straight into the
// store, setCategory makes the popover read them for an item, and lines turns the resulting table
// rows into plain texts to compare. The rows are built during setCategory, so records have to be
// in the store before that call.
class ItemValueLogPopoverTest : public RecordTabFixture
{
protected:
    std::shared_ptr<MonthlyValues> addRecord(int year, int month,
                                             const QList<std::pair<QString, double>> &values)
    {
        auto record = store().insertNewMonthlyValues();
        record->year = year;
        record->month = month;
        // The same ID may occur twice in `values`; both logs are then stored, in the order given.
        for (const auto &[ID, value] : values) {
            auto log = std::make_shared<ItemMonthValue>();
            log->categoryID = ID;
            log->year = year;
            log->month = month;
            log->value = value;
            // ensureList makes the list when the first log is added, as a new record may have
            // none.
            ensureList(record->assetLogs).append(log);
        }
        return record;
    }
    QStringList lines(const ItemValueLogPopover &logs) const
    {
        QStringList lines;
        const QAbstractItemModel *model = logs.tableView()->model();
        for (int row = 0; row < model->rowCount(); ++row) {
            const QModelIndex index = model->index(row, 0);
            // Joins the two texts of a row, giving for example "March 2024 | $1,235".
            lines.append(index.data(ItemValueLogModel::LogDateRole).toString() + " | " +
                         index.data(ItemValueLogModel::LogAmountRole).toString());
        }
        return lines;
    }
};

TEST_F(ItemValueLogPopoverTest, ListsALinePerRecordHoldingTheItemInStoreOrder)
{
    const auto other = store().insertNewItem(QStringLiteral("Clock"), QString());
    // Stored order, as it stands: the sheet does not sort.
    addRecord(2024, 3, {{other->ID, 7}, {item->ID, 1234.6}});
    // Holds only the other item's value, so this month gets no line.
    addRecord(2023, 12, {{other->ID, 9}});
    // Two values for the item in one month still make one line, and the first counts: ($12), a
    // negative in brackets, and not $55.
    addRecord(2024, 1, {{item->ID, -12}, {item->ID, 55}});
    // Amounts are shown in whole units, so 0.4 reads $0 just as 1234.6 reads $1,235.
    addRecord(2022, 7, {{item->ID, 0.4}});

    ItemValueLogPopover logs;
    // Watches the model while the rows change below. In this mode a broken model rule is logged as
    // a warning.
    QAbstractItemModelTester tester(logs.tableView()->model(),
                                    QAbstractItemModelTester::FailureReportingMode::Warning);
    EXPECT_TRUE(logs.sortedCategoryLogs().isEmpty());
    logs.setCategory(item, true);
    EXPECT_EQ(logs.categoryNameLbl()->text(), QStringLiteral("Piano"));
    EXPECT_EQ(lines(logs), (QStringList{QStringLiteral("March 2024 | $1,235"),
                                        QStringLiteral("January 2024 | ($12)"),
                                        QStringLiteral("July 2022 | $0")}));
    EXPECT_TRUE(qobject_cast<ValueLogDelegate *>(logs.tableView()->itemDelegate()));
    EXPECT_FALSE(logs.tableView()->model()->flags(logs.tableView()->model()->index(0, 0)) &
                 Qt::ItemIsEditable);

    // Read once: a later record is not followed.
    addRecord(2025, 1, {{item->ID, 1}});
    EXPECT_EQ(logs.tableView()->model()->rowCount(), 3);

    // No item: the list empties, the name stays.
    logs.setCategory(nullptr, true);
    EXPECT_EQ(logs.tableView()->model()->rowCount(), 0);
    EXPECT_EQ(logs.categoryNameLbl()->text(), QStringLiteral("Piano"));
}

TEST_F(ItemValueLogPopoverTest, ItemWithoutValuesShowsAnEmptyListUnderItsName)
{
    // A month exists, but under another ID, so the list is empty because of the item and not
    // because the store is.
    addRecord(2024, 3, {{QStringLiteral("OTHER"), 5}});
    ItemValueLogPopover logs;
    logs.setCategory(item, true);
    EXPECT_EQ(logs.categoryNameLbl()->text(), QStringLiteral("Piano"));
    EXPECT_EQ(logs.tableView()->model()->rowCount(), 0);
}

TEST_F(ItemValueLogPopoverTest, CloseButtonClosesThePopoverWindow)
{
    auto anchor = std::make_unique<QWidget>();
    anchor->resize(400, 300);
    anchor->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(anchor.get()));
    auto *logs = new ItemValueLogPopover;
    Popover popover(logs);
    popover.setAnimates(false);
    // Fills the content just before the popover appears. The name checked after showing proves
    // that the block has run.
    popover.setWillShowBlock([this](Popover *shown) {
        qobject_cast<ItemValueLogPopover *>(shown->contentWidget())->setCategory(item, true);
    });
    popover.showRelativeToRect(QRect(), anchor.get(), TopEdge);
    ASSERT_TRUE(popover.isShown());
    EXPECT_EQ(logs->categoryNameLbl()->text(), QStringLiteral("Piano"));
    // Clicks the real button, so its connection to the popover window is tested too; the closing
    // may take a moment.
    QTest::mouseClick(logs->closeButton(), Qt::LeftButton);
    QTRY_VERIFY(!popover.isShown());
}

} // namespace
