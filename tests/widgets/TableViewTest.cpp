#include "widgets/TableView.h"
#include "widgets/HoverEditTableView.h"
#include "widgets/HoverTableView.h"
#include "widgets/OutlineView.h"
#include "widgets/RowDelegate.h"
#include "widgets/TableTextField.h"
#include "widgets/ThumbnailEditTableView.h"

#include "ListTestSupport.h"
#include "QtPrinters.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QContextMenuEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTest>

#include <memory>

using listtest::near;

namespace {

// A screen that answers the table keys it is told to implement.
class KeyOwner : public QObject, public TableViewListener
{
public:
    explicit KeyOwner(Methods methods) : m_methods(methods) {}
    Methods implementedMethods() const override { return m_methods; }
    void deleteSelectionFromTableView(QAbstractItemView *) override { ++deletes; }
    void goLeftFromTableView(QAbstractItemView *) override { ++lefts; }
    void goRightFromTableView(QAbstractItemView *) override { ++rights; }

    int deletes = 0;
    int lefts = 0;
    int rights = 0;

private:
    Methods m_methods;
};

// The parent of a table: sees the keys the table leaves to its parents.
class KeyCatcher : public QWidget
{
public:
    QList<int> keys;

protected:
    void keyPressEvent(QKeyEvent *event) override { keys.append(event->key()); }
};

// Cells whose left 20 pixels are a thumbnail.
class ThumbnailDelegate : public RowDelegate
{
public:
    using RowDelegate::RowDelegate;
    QRect thumbnailRect(const QStyleOptionViewItem &option, const QModelIndex &) const override
    {
        return QRect(option.rect.topLeft(), QSize(20, option.rect.height()));
    }
};

template <typename Table> struct TableWindow
{
    explicit TableWindow(int rows)
    {
        table = new Table(&window);
        model = new listtest::TextModel(rows, &window);
        table->setModel(model);
        table->setFrameShape(QFrame::NoFrame);
        table->horizontalHeader()->hide();
        table->setSelectionMode(QAbstractItemView::ExtendedSelection);
        table->setGeometry(0, 0, 300, 240);
        window.resize(300, 240);
        window.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
    }

    QPoint rowPoint(int row, int x = 150) const { return QPoint(x, row * 24 + 12); }
    QList<int> selectedRows() const
    {
        QList<int> rows;
        const QModelIndexList selected = table->selectionModel()->selectedRows();
        for (const QModelIndex &index : selected)
            rows.append(index.row());
        std::sort(rows.begin(), rows.end());
        return rows;
    }
    void rightClick(int row)
    {
        const QPoint pos = rowPoint(row);
        QTest::mousePress(table->viewport(), Qt::RightButton, {}, pos);
        QContextMenuEvent menuEvent(QContextMenuEvent::Mouse, pos,
                                    table->viewport()->mapToGlobal(pos));
        QCoreApplication::sendEvent(table->viewport(), &menuEvent);
        QTest::mouseRelease(table->viewport(), Qt::RightButton, {}, pos);
    }

    KeyCatcher window;
    Table *table = nullptr;
    listtest::TextModel *model = nullptr;
};

} // namespace

TEST(TableViewKeys, DeleteWithoutSelectionDoesNotReachTheDelegate)
{
    TableWindow<TableView> w(5);
    KeyOwner owner(TableViewListener::DeleteSelection);
    w.table->setTableListener(&owner);

    for (const Qt::Key key : {Qt::Key_Delete, Qt::Key_Backspace}) {
        QTest::keyClick(w.table, key);
        EXPECT_EQ(owner.deletes, 0);
    }
    // Taken by the table (it beeps): nothing reaches the parent either.
    EXPECT_TRUE(w.window.keys.isEmpty());

    w.table->selectRow(2);
    QTest::keyClick(w.table, Qt::Key_Delete);
    EXPECT_EQ(owner.deletes, 1);
    // Modifiers are not looked at.
    QTest::keyClick(w.table, Qt::Key_Delete, Qt::ShiftModifier);
    EXPECT_EQ(owner.deletes, 2);
}

TEST(TableViewKeys, KeysTheDelegateDoesNotImplementKeepTheViewsHandling)
{
    TableWindow<TableView> w(5);
    KeyOwner owner(TableViewListener::GoLeft);
    w.table->setTableListener(&owner);
    w.table->selectRow(1);

    QTest::keyClick(w.table, Qt::Key_Left);
    EXPECT_EQ(owner.lefts, 1);
    QTest::keyClick(w.table, Qt::Key_Right);
    EXPECT_EQ(owner.rights, 0);
    // The view ignores Delete, so it travels on to the parent.
    QTest::keyClick(w.table, Qt::Key_Delete);
    EXPECT_EQ(owner.deletes, 0);
    EXPECT_TRUE(w.window.keys.contains(Qt::Key_Delete));
    // The arrow keys still move through the rows.
    QTest::keyClick(w.table, Qt::Key_Down);
    EXPECT_EQ(w.selectedRows(), QList<int>({2}));
}

TEST(TableViewKeys, AForgottenDelegateIsNoLongerCalled)
{
    TableWindow<TableView> w(3);
    auto owner = std::make_unique<KeyOwner>(TableViewListener::DeleteSelection);
    w.table->setTableListener(owner.get());
    owner.reset();
    w.table->selectRow(0);
    QTest::keyClick(w.table, Qt::Key_Delete);
    EXPECT_EQ(w.table->tableListener(), nullptr);
}

TEST(TableViewKeys, OutlineViewHandsTheSameKeysToItsDelegate)
{
    OutlineView view;
    QStandardItemModel model;
    model.appendRow(new QStandardItem(QStringLiteral("a")));
    view.setModel(&model);
    KeyOwner owner(TableViewListener::DeleteSelection | TableViewListener::GoRight);
    view.setTableListener(&owner);
    QTest::keyClick(&view, Qt::Key_Delete);
    EXPECT_EQ(owner.deletes, 0);
    view.setCurrentIndex(model.index(0, 0));
    QTest::keyClick(&view, Qt::Key_Delete);
    QTest::keyClick(&view, Qt::Key_Right);
    EXPECT_EQ(owner.deletes, 1);
    EXPECT_EQ(owner.rights, 1);
}

TEST(HoverTableViewMenu, RightClickSelectsAnUnselectedRowAloneAndKeepsAMultipleSelection)
{
    TableWindow<HoverTableView> w(6);
    QMenu menu;
    menu.addAction(QStringLiteral("Delete"));
    w.table->setMenu(&menu);

    w.table->selectionModel()->select(w.model->index(1, 0),
                                      QItemSelectionModel::Select | QItemSelectionModel::Rows);
    w.table->selectionModel()->select(w.model->index(2, 0),
                                      QItemSelectionModel::Select | QItemSelectionModel::Rows);
    w.rightClick(2);
    EXPECT_EQ(w.selectedRows(), QList<int>({1, 2}));
    EXPECT_TRUE(menu.isVisible());
    menu.hide();

    w.rightClick(4);
    EXPECT_EQ(w.selectedRows(), QList<int>({4}));
    menu.hide();

    // Below the last row: the selection stays and the table's menu still opens.
    w.rightClick(8);
    EXPECT_EQ(w.selectedRows(), QList<int>({4}));
    EXPECT_TRUE(menu.isVisible());
    menu.hide();
}

TEST(HoverTableViewMenu, KeyboardMenuRequestSelectsNothing)
{
    TableWindow<HoverTableView> w(4);
    EXPECT_EQ(w.table->menuForEvent(w.rowPoint(1), false), nullptr);
    EXPECT_TRUE(w.selectedRows().isEmpty());
    EXPECT_EQ(w.table->menuForEvent(w.rowPoint(1), true), nullptr);
    EXPECT_EQ(w.selectedRows(), QList<int>({1}));
}

TEST(HoverTableViewGrid, LinesBelowTheLastRowEveryRowHeight)
{
    TableWindow<HoverTableView> w(2);
    QPalette palette = w.table->palette();
    palette.setColor(QPalette::Base, Qt::white);
    w.table->setPalette(palette);
    w.table->setItemDelegate(new RowDelegate(RowView::Member::TableRowView, w.table));
    const QImage image = w.table->viewport()->grab().toImage();
    const QColor grey = QColor::fromRgbF(0.8, 0.8, 0.8);

    EXPECT_EQ(w.table->yPositionPastLastRow(), 48);
    // The rows' own separators, then one line a row height below the last row, and on.
    EXPECT_PRED2(near, image.pixelColor(150, 23), grey);
    EXPECT_PRED2(near, image.pixelColor(150, 47), grey);
    for (int y = 72; y < image.height(); y += 24) {
        EXPECT_PRED2(near, image.pixelColor(150, y), grey) << "y " << y;
        EXPECT_PRED2(near, image.pixelColor(150, y - 12), QColor(Qt::white)) << "y " << y;
    }
    EXPECT_PRED2(near, image.pixelColor(150, 71), QColor(Qt::white));
    EXPECT_PRED2(near, image.pixelColor(0, 72), QColor(Qt::white));
}

TEST(HoverTableViewGrid, EmptyTableStartsItsLinesOneRowHeightFromTheTop)
{
    TableWindow<HoverTableView> w(0);
    EXPECT_EQ(w.table->yPositionPastLastRow(), 0);
    const QImage image = w.table->viewport()->grab().toImage();
    const QColor grey = QColor::fromRgbF(0.8, 0.8, 0.8);
    EXPECT_PRED2(near, image.pixelColor(150, 24), grey);
    EXPECT_PRED2(near, image.pixelColor(150, 48), grey);
    EXPECT_FALSE(listtest::nearWithin(image.pixelColor(150, 23), grey, 20));
}

TEST(HoverTableViewGrid, FullTableDrawsNoExtraLines)
{
    TableWindow<HoverTableView> w(10);
    // Exactly fills the 240-pixel viewport: nothing lies below the last row.
    EXPECT_EQ(w.table->yPositionPastLastRow(), 240);
    const QImage image = w.table->viewport()->grab().toImage();
    EXPECT_FALSE(listtest::nearWithin(image.pixelColor(150, 12 + 24 * 9),
                                      QColor::fromRgbF(0.8, 0.8, 0.8), 20));
}

TEST(HoverEditTableView, ClickStartsEditingAnEditableRowAndOnlySelectsAnOther)
{
    TableWindow<HoverEditTableView> w(4);
    w.model->editable = {2};
    QApplication::setActiveWindow(&w.window);

    QTest::mouseClick(w.table->viewport(), Qt::LeftButton, {}, w.rowPoint(1));
    EXPECT_EQ(w.selectedRows(), QList<int>({1}));
    EXPECT_EQ(w.table->indexWidget(w.model->index(1, 0)), nullptr);
    EXPECT_EQ(qobject_cast<QLineEdit *>(QApplication::focusWidget()), nullptr);

    QTest::mouseClick(w.table->viewport(), Qt::LeftButton, {}, w.rowPoint(2));
    EXPECT_EQ(w.selectedRows(), QList<int>({2}));
    auto *editor = qobject_cast<QLineEdit *>(w.table->viewport()->focusWidget());
    ASSERT_NE(editor, nullptr);
    EXPECT_TRUE(w.table->viewport()->isAncestorOf(editor));
}

TEST(HoverEditTableView, StartEditModeForRowFocusesTheFieldAndSelectsTheRowAlone)
{
    TableWindow<HoverEditTableView> w(4);
    w.model->editable = {1, 3};
    w.table->selectRow(0);

    w.table->startEditModeForRow(4); // the row count: nothing
    w.table->startEditModeForRow(-1);
    w.table->startEditModeForRow(2); // not editable: nothing
    EXPECT_EQ(w.selectedRows(), QList<int>({0}));
    EXPECT_EQ(w.table->findChild<QLineEdit *>(), nullptr);

    w.table->startEditModeForRow(3);
    EXPECT_EQ(w.selectedRows(), QList<int>({3}));
    auto *editor = w.table->findChild<QLineEdit *>();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(w.table->viewport()->focusWidget(), editor);
    EXPECT_EQ(editor->geometry().top(), 3 * 24);
}

TEST(ThumbnailEditTableView, ThumbnailClickIsReportedBeforeTheFieldIsFocused)
{
    TableWindow<ThumbnailEditTableView> w(3);
    w.model->allEditable = true;
    w.table->setItemDelegate(new ThumbnailDelegate(w.table));
    QSignalSpy thumbnails(w.table, &TableView::thumbnailClicked);

    QTest::mouseClick(w.table->viewport(), Qt::LeftButton, {}, w.rowPoint(1, 10));
    ASSERT_EQ(thumbnails.count(), 1);
    EXPECT_EQ(thumbnails.first().first().toModelIndex().row(), 1);
    EXPECT_NE(w.table->findChild<QLineEdit *>(), nullptr);

    QTest::mouseClick(w.table->viewport(), Qt::LeftButton, {}, w.rowPoint(2, 100));
    EXPECT_EQ(thumbnails.count(), 1);
}

TEST(ThumbnailEditTableView, HasNoGridMenuOrKeyHandling)
{
    ThumbnailEditTableView table;
    EXPECT_FALSE(table.behaviors().testFlag(TableView::KeyPressHandling));
    EXPECT_FALSE(table.behaviors().testFlag(TableView::GridBelowRows));
    EXPECT_FALSE(table.behaviors().testFlag(TableView::RowMenu));
    HoverEditTableView editTable;
    EXPECT_FALSE(editTable.behaviors().testFlag(TableView::ThumbnailClicks));
    EXPECT_TRUE(editTable.behaviors().testFlag(TableView::ClickToEdit));
}

TEST(TableViewScale, AHundredThousandRowsScrollToTheEnd)
{
    TableView table;
    listtest::CountingModel model(100000);
    table.setModel(&model);
    table.setItemDelegate(new RowDelegate(RowView::Member::GenericTableRowView, &table));
    table.resize(400, 300);
    table.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&table));

    EXPECT_EQ(table.verticalHeader()->sectionResizeMode(0), QHeaderView::Fixed);
    table.scrollToBottom();
    table.setHoveredRow(99999);
    table.selectRow(99998);
    const QImage image = table.viewport()->grab().toImage();
    EXPECT_FALSE(image.isNull());
    const int bottom = table.viewport()->height() - 2;
    EXPECT_EQ(table.rowAt(bottom), 99999);
    EXPECT_EQ(table.rowRect(99999).bottom(), table.yPositionPastLastRow() - 1);
}
