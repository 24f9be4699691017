/*
 * Checks a searchable record list in its two modes through real clicks and keys. In single
 * selection, picking a row stores the record and posts a notification at once; in multiple
 * selection, rows are only ticked and the Select button stores and posts them together. Records
 * are shared pointers, so a tick made through the list shows in the records the test holds.
 * Searching narrows the model's rows but not the list's records, so a row number and a record
 * number can differ, and several tests are built around that difference. Notifications are watched
 * per sending list.
 */
#include "widgets/RecordSelectionPopover.h"
#include "widgets/GenericSelectionModel.h"
#include "widgets/Popover.h"
#include "widgets/RecordSelectionDelegate.h"
#include "widgets/TableView.h"

#include "ListTestSupport.h"
#include "QtPrinters.h"

#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <memory>

using listtest::Posted;
using RecordList = RecordSelectionPopover::RecordList;

namespace {

constexpr NotificationName kSelected = RecordSelectionPopover::GenericSelectSelected;
constexpr NotificationName kClosed = RecordSelectionPopover::GenericSelectClosed;

RecordList makeRecords(const QStringList &names)
{
    RecordList records;
    for (const QString &name : names) {
        auto record = std::make_shared<GenericSelectionRecord>();
        record->ID = QStringLiteral("id-") + name;
        record->name = name;
        record->subtitle = name + QStringLiteral("@example.org");
        records.append(record);
    }
    return records;
}

QStringList namesOf(const RecordList &records)
{
    QStringList names;
    for (const auto &record : records)
        names.append(record->name);
    return names;
}

// Reads through the model, so it gives the rows as filtered, while namesOf() reads a plain list of
// records.
QStringList rowNames(const GenericSelectionModel &model)
{
    QStringList names;
    for (int row = 0; row < model.rowCount(); ++row)
        names.append(model.recordAt(row)->name);
    return names;
}

// A shown selection list, filled as an opener fills it.
class SelectionFixture : public ::testing::Test
{
protected:
    // The settings take effect with reloadData(), so they all come before it. The function returns
    // void because ASSERT_TRUE needs that. A null image name, the default, leaves the avatars on.
    void open(bool multiSelect, const QStringList &names, const QString &imageName = {})
    {
        list = std::make_unique<RecordSelectionPopover>();
        // Attached before the records are set, so it also watches the model being filled. In Fatal
        // mode a broken model rule ends the test program at the spot.
        rules = std::make_unique<QAbstractItemModelTester>(
            list->model(), QAbstractItemModelTester::FailureReportingMode::Fatal);
        list->setSelectionRecords(makeRecords(names));
        list->setMultiSelect(multiSelect);
        list->setUnknownImageName(imageName);
        list->setViewTitle(QStringLiteral("Select a contact"));
        list->reloadData();
        list->show();
        // Clicks are aimed at row rectangles, which need a list that is laid out and shown.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(list.get()));
    }

    QWidget *viewport() const { return list->mainTableView()->viewport(); }
    // Near the right end of the row at mid height, where a click counts for the row and not for
    // its check box.
    QPoint rowPoint(int row) const
    {
        const QRect cell = list->mainTableView()->visualRect(list->model()->index(row));
        return QPoint(cell.right() - 20, cell.center().y());
    }
    // Takes the place from the delegate that lays out the cell, so the clicks follow if the layout
    // changes.
    QPoint checkBoxPoint(int row) const
    {
        const QRect cell = list->mainTableView()->visualRect(list->model()->index(row));
        return list->cellView()->checkBoxRect(cell).center();
    }
    void click(const QPoint &pos) { QTest::mouseClick(viewport(), Qt::LeftButton, {}, pos); }
    // A real double click arrives as an ordinary click followed by a double-click event, so both
    // are sent.
    void doubleClick(const QPoint &pos)
    {
        QTest::mouseClick(viewport(), Qt::LeftButton, {}, pos);
        QTest::mouseDClick(viewport(), Qt::LeftButton, {}, pos);
    }
    // setText() emits textChanged but not textEdited, so these searches work without typed keys.
    void search(const QString &text) { list->searchField()->setText(text); }

    // Declared before the tester, which is therefore destroyed first and does not outlive the
    // model it watches.
    std::unique_ptr<RecordSelectionPopover> list;
    std::unique_ptr<QAbstractItemModelTester> rules;
};

} // namespace

TEST(GenericSelectionMatching, IgnoresCaseAndAccentsAndTakesTheTextLiterally)
{
    struct Case
    {
        const char *name;
        const char *search;
        bool found;
    };
    // A match is a part of the name found anywhere in it, with case and accents ignored on both
    // sides: "BRULEE" is found in "Crème brûlée". Wildcards and query syntax stand for themselves,
    // so "a*" is found in "a*b" but not in "ab". Most such cases come in pairs, one with the
    // character in the name and one without it. A search longer than the name, or any text against
    // an empty name, finds nothing.
    const Case cases[] = {
        {"Café", "cafe", true},
        {"CAFÉ", "café", true},
        {"cafe", "CAFÉ", true},
        {"Crème brûlée", "BRULEE", true},
        {"Ångström", "angstrom", true},
        {"Zoë Smith", "zoe s", true},
        {"O'Brien", "o'b", true},
        {"Say \"hi\"", "\"hi\"", true},
        {"Say hi", "\"hi\"", false},
        {"100% cotton", "0% c", true},
        {"100 cotton", "%", false},
        {"a*b", "a*", true},
        {"ab", "a*", false},
        {"a?c", "?", true},
        {"abc", "a?c", false},
        {"x[cd]", "[cd]", true},
        {"x", "[cd]", false},
        {"Anything", "ANY", true},
        {"any", "name LIKE 'a'", false},
        {"back\\slash", "\\s", true},
        {"abc", "abcd", false},
        {"", "a", false},
    };
    for (const Case &test : cases) {
        // The table holds the names as UTF-8, so they are decoded explicitly before accents can be
        // compared.
        EXPECT_EQ(GenericSelectionModel::matches(QString::fromUtf8(test.name),
                                                 QString::fromUtf8(test.search)),
                  test.found)
            << test.name << " / " << test.search;
    }
}

TEST_F(SelectionFixture, SearchFiltersByNameAndAnEmptySearchListsEverything)
{
    open(false, {QStringLiteral("Café Nord"), QStringLiteral("Tea 'n' Cake"),
                 QStringLiteral("50% off"), QStringLiteral("cafeteria")});
    EXPECT_EQ(list->model()->rowCount(), 4);
    EXPECT_FALSE(list->model()->isFiltered());

    // Finds "Café Nord" despite its accent and "cafeteria" as a longer word, and keeps them in
    // list order.
    search(QStringLiteral("cafe"));
    EXPECT_EQ(list->searchText(), QStringLiteral("cafe"));
    EXPECT_EQ(rowNames(*list->model()),
              QStringList({QStringLiteral("Café Nord"), QStringLiteral("cafeteria")}));
    search(QStringLiteral("'n'"));
    EXPECT_EQ(rowNames(*list->model()), QStringList({QStringLiteral("Tea 'n' Cake")}));
    search(QStringLiteral("%"));
    EXPECT_EQ(rowNames(*list->model()), QStringList({QStringLiteral("50% off")}));
    search(QStringLiteral("@example")); // subtitles are not searched
    EXPECT_EQ(list->model()->rowCount(), 0);
    // All four rows return without a reload, so filtering must not drop records.
    search(QString());
    EXPECT_EQ(list->model()->rowCount(), 4);
    EXPECT_FALSE(list->model()->isFiltered());
}

TEST_F(SelectionFixture, SingleSelectionReportsEachChosenRowToItsOwnOpener)
{
    open(false, {QStringLiteral("Anna"), QStringLiteral("Ben"), QStringLiteral("Cleo")});
    // Never shown and never clicked. It serves as a second sender, whose count must stay at zero
    // if notifications carry the right list.
    RecordSelectionPopover other;
    Posted mine(kSelected, list.get());
    Posted others(kSelected, &other);

    click(rowPoint(1));
    // The click itself makes the choice; no Select button is involved in this mode.
    ASSERT_EQ(mine.count(), 1);
    EXPECT_EQ(mine.last().objectIdentity(), list.get());
    EXPECT_EQ(namesOf(list->selectedRecords()), QStringList({QStringLiteral("Ben")}));
    EXPECT_TRUE(list->selectionMade());
    EXPECT_TRUE(list->selectionRecords().at(1)->isSelected);

    // The arrow keys only move; Enter and Space pick the row moved to.
    QTest::keyClick(list->mainTableView(), Qt::Key_Down);
    EXPECT_EQ(mine.count(), 1);
    EXPECT_EQ(list->mainTableView()->currentIndex().row(), 2);
    QTest::keyClick(list->mainTableView(), Qt::Key_Return);
    EXPECT_EQ(mine.count(), 2);
    // Choices add up and are not replaced, so an opener that wants the newest one has to look at
    // the end of the list.
    EXPECT_EQ(namesOf(list->selectedRecords()),
              QStringList({QStringLiteral("Ben"), QStringLiteral("Cleo")}));
    // Moves back from row 2 to row 1, so Space picks Ben again. Choosing a record twice stores it
    // twice.
    QTest::keyClick(list->mainTableView(), Qt::Key_Up);
    QTest::keyClick(list->mainTableView(), Qt::Key_Space);
    EXPECT_EQ(mine.count(), 3);
    EXPECT_EQ(namesOf(list->selectedRecords()),
              QStringList({QStringLiteral("Ben"), QStringLiteral("Cleo"), QStringLiteral("Ben")}));
    EXPECT_EQ(others.count(), 0);
}

TEST_F(SelectionFixture, ArrowKeysStartAtTheEndsOfAnUnselectedList)
{
    open(false, {QStringLiteral("Anna"), QStringLiteral("Ben"), QStringLiteral("Cleo")});
    Posted mine(kSelected, list.get());
    list->mainTableView()->setFocus();
    // With nothing selected, Down starts at the first row instead of skipping to the second.
    QTest::keyClick(list->mainTableView(), Qt::Key_Down);
    EXPECT_EQ(list->mainTableView()->currentIndex().row(), 0);
    list->mainTableView()->clearSelection();
    // In Qt, clearing the selection leaves the current index at row 0, from where Up could go no
    // further. Landing on row 2 shows that the start depends on the selection and not on the
    // current index.
    QTest::keyClick(list->mainTableView(), Qt::Key_Up);
    EXPECT_EQ(list->mainTableView()->currentIndex().row(), 2);
    EXPECT_EQ(mine.count(), 0);
    // Enter on the number pad is a key of its own in Qt, apart from Key_Return, and has to pick as
    // well.
    QTest::keyClick(list->mainTableView(), Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(namesOf(list->selectedRecords()), QStringList({QStringLiteral("Cleo")}));
}

TEST_F(SelectionFixture, SingleSelectionDoubleClickReportsTwice)
{
    open(false, {QStringLiteral("Anna"), QStringLiteral("Ben")});
    Posted mine(kSelected, list.get());
    doubleClick(rowPoint(0));
    // One report comes from the first click and one from the double click, and each adds the
    // record again.
    EXPECT_EQ(mine.count(), 2);
    EXPECT_EQ(namesOf(list->selectedRecords()),
              QStringList({QStringLiteral("Anna"), QStringLiteral("Anna")}));
}

TEST_F(SelectionFixture, SingleSelectionInAFilteredListPicksTheShownRecord)
{
    open(false, {QStringLiteral("Anna"), QStringLiteral("Ben"), QStringLiteral("Bente")});
    Posted mine(kSelected, list.get());
    search(QStringLiteral("ben"));
    // The search leaves Ben in row 0 and Bente in row 1. In the full list number 1 is Ben, so
    // using the row number on the unfiltered records would pick the wrong one.
    click(rowPoint(1));
    EXPECT_EQ(namesOf(list->selectedRecords()), QStringList({QStringLiteral("Bente")}));
    EXPECT_FALSE(list->selectionRecords().at(1)->isSelected);
}

TEST_F(SelectionFixture, MultipleSelectionTogglesOnClicksCheckBoxesEnterAndSpace)
{
    open(true, {QStringLiteral("Red"), QStringLiteral("Green"), QStringLiteral("Blue")});
    Posted mine(kSelected, list.get());
    // The pointers are shared with the model, so the flags can be read here after each action
    // without fetching the records again.
    const RecordList &records = list->selectionRecords();

    click(rowPoint(0));
    EXPECT_TRUE(records[0]->isSelected);
    click(rowPoint(0)); // every click toggles, on the same row too
    EXPECT_FALSE(records[0]->isSelected);
    click(checkBoxPoint(0)); // and so does its check box
    EXPECT_TRUE(records[0]->isSelected);

    click(checkBoxPoint(2)); // a check box leaves the selected row as it is
    EXPECT_TRUE(records[2]->isSelected);
    // Only the tick changed. The current row stays at 0, where the earlier row clicks had put it.
    EXPECT_EQ(list->mainTableView()->currentIndex().row(), 0);

    doubleClick(rowPoint(1)); // ticked once, by its first click
    EXPECT_TRUE(records[1]->isSelected);

    // The arrow keys move past rows without ticking them; Space and Enter tick.
    QTest::keyClick(list->mainTableView(), Qt::Key_Up);
    // The double click had moved the current row to 1, so Up leads to row 0 with the ticks
    // unchanged.
    EXPECT_EQ(list->mainTableView()->currentIndex().row(), 0);
    EXPECT_TRUE(records[0]->isSelected);
    EXPECT_TRUE(records[1]->isSelected);
    QTest::keyClick(list->mainTableView(), Qt::Key_Space);
    EXPECT_FALSE(records[0]->isSelected);
    QTest::keyClick(list->mainTableView(), Qt::Key_Down);
    QTest::keyClick(list->mainTableView(), Qt::Key_Return);
    EXPECT_FALSE(records[1]->isSelected);
    EXPECT_TRUE(records[2]->isSelected);
    // Ticking reports nothing and stores nothing in this mode; both wait for the Select button.
    EXPECT_EQ(mine.count(), 0);
    EXPECT_TRUE(list->selectedRecords().isEmpty());
}

TEST_F(SelectionFixture, SelectAppendsTheTickedRecordsInListOrderEachTime)
{
    open(true, {QStringLiteral("Red"), QStringLiteral("Green"), QStringLiteral("Blue")});
    Posted mine(kSelected, list.get());
    // Blue is ticked before Red on purpose. The result below is Red, Blue, so the order of the
    // list counts and not the order of the ticks.
    click(checkBoxPoint(2));
    click(checkBoxPoint(0));
    ASSERT_TRUE(list->selectBtn()->isVisible());

    QTest::mouseClick(list->selectBtn(), Qt::LeftButton);
    ASSERT_EQ(mine.count(), 1);
    EXPECT_EQ(mine.last().objectIdentity(), list.get());
    EXPECT_EQ(namesOf(list->selectedRecords()),
              QStringList({QStringLiteral("Red"), QStringLiteral("Blue")}));
    // The ticks survive the first press, so the second one adds the same two records again and
    // makes four.
    QTest::mouseClick(list->selectBtn(), Qt::LeftButton);
    EXPECT_EQ(namesOf(list->selectedRecords()),
              QStringList({QStringLiteral("Red"), QStringLiteral("Blue"), QStringLiteral("Red"),
                           QStringLiteral("Blue")}));
    // Stays false even after Select, unlike in single selection, where a picked row sets it.
    EXPECT_FALSE(list->selectionMade());
}

TEST_F(SelectionFixture, FilteredCheckBoxTicksTheShownRecord)
{
    open(true, {QStringLiteral("Red"), QStringLiteral("Green"), QStringLiteral("Grey")});
    search(QStringLiteral("gre"));
    // The search leaves Green and Grey, so row 1 is Grey, record 2 in the full list. Record 1,
    // Green, must stay unticked.
    click(checkBoxPoint(1));
    EXPECT_TRUE(list->selectionRecords().at(2)->isSelected);
    EXPECT_FALSE(list->selectionRecords().at(1)->isSelected);
}

TEST_F(SelectionFixture, CloseButtonsFollowTheModeAndReportClosing)
{
    open(false, {QStringLiteral("Anna")});
    EXPECT_EQ(list->titleLabel()->text(), QStringLiteral("Select a contact"));
    // Each mode has its own close button: closeBtn2 without a Select button in single selection,
    // closeBtn in multiple selection.
    EXPECT_TRUE(list->closeBtn2()->isVisible());
    EXPECT_FALSE(list->closeBtn()->isVisible());
    EXPECT_FALSE(list->selectBtn()->isVisible());
    Posted closed(kClosed, list.get());
    QTest::mouseClick(list->closeBtn2(), Qt::LeftButton);
    ASSERT_EQ(closed.count(), 1);
    EXPECT_EQ(closed.last().objectIdentity(), list.get());

    // The buttons are checked only after reloadData(), in the same order of calls as in open().
    list->setMultiSelect(true);
    list->reloadData();
    EXPECT_FALSE(list->closeBtn2()->isVisible());
    // Visible although the other close button was already pressed, so pressing it only reports and
    // does not hide the list.
    EXPECT_TRUE(list->closeBtn()->isVisible());
    QTest::mouseClick(list->closeBtn(), Qt::LeftButton);
    EXPECT_EQ(closed.count(), 2);
}

TEST_F(SelectionFixture, EmptyImageNameHidesTheAvatarsAndAnyOtherShowsThem)
{
    // The name "Empty" acts as a switch that turns the avatars off, and is not looked up as a
    // picture.
    open(false, {QStringLiteral("Anna")}, QStringLiteral("Empty"));
    // The delegate works out its rectangles from the cell it is given, so a made-up cell is enough
    // here. Without an avatar the text starts 8 pixels from the left.
    const QRect cell(0, 0, 300, 44);
    EXPECT_TRUE(list->cellView()->avatarRect(cell).isEmpty());
    EXPECT_EQ(list->cellView()->textRect(cell).left(), 8);

    list->setUnknownImageName(QString());
    list->reloadData();
    EXPECT_FALSE(list->cellView()->avatarRect(cell).isEmpty());
    EXPECT_GT(list->cellView()->textRect(cell).left(), list->cellView()->avatarRect(cell).right());

    // The avatar's border is drawn even without any image.
    const QImage image = viewport()->grab().toImage();
    const QRect avatar =
        list->cellView()->avatarRect(list->mainTableView()->visualRect(list->model()->index(0)));
    // Samples the left edge of the avatar at mid height. Red has to exceed blue by more than 40,
    // which white, grey or a bluish selection colour would not meet, so the border is told apart
    // without fixing its exact colour.
    const QColor border = image.pixelColor(avatar.left(), avatar.center().y());
    EXPECT_GT(border.red(), border.blue() + 40);
}

TEST_F(SelectionFixture, ShownInAPopoverTheListTakesTheArrowKeysAtOnce)
{
    QWidget window;
    window.resize(700, 600);
    auto *button = new QPushButton(QStringLiteral("Borrower"), &window);
    button->setGeometry(300, 20, 100, 24);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

    auto *content = new RecordSelectionPopover;
    Popover popover(content);
    // Without animation the popover is open as soon as the show call returns, so the test need not
    // wait.
    popover.setAnimates(false);
    // Lets the popover take the keyboard focus, which the arrow keys below rely on.
    popover.setCanBecomeKey(true);
    // Fills the list just before it appears, the way an opener does, so the first key already
    // finds rows.
    popover.setWillShowBlock([content](Popover *) {
        content->setSelectionRecords(makeRecords({QStringLiteral("Anna"), QStringLiteral("Ben")}));
        content->setViewTitle(QStringLiteral("Select a borrower"));
        content->reloadData();
    });
    Posted mine(kSelected, content);
    popover.showRelativeToRect(button->rect(), button, BottomEdge);
    ASSERT_TRUE(popover.isShown());
    // Asked of the opener's window, so the popover's table has to take the focus within that same
    // window.
    EXPECT_EQ(window.focusWidget(), content->mainTableView());
    QTest::keyClick(content->mainTableView(), Qt::Key_Down);
    EXPECT_EQ(mine.count(), 0);
    // Down went to row 0 without reporting, so Return picks Anna.
    QTest::keyClick(content->mainTableView(), Qt::Key_Return);
    EXPECT_EQ(mine.count(), 1);
    EXPECT_EQ(namesOf(content->selectedRecords()), QStringList({QStringLiteral("Anna")}));
}
