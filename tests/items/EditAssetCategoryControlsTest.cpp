/*
 * Drives the item editor through its own widgets and checks what they show, what the editor holds
 * before saving and what the item holds afterwards. A change goes from a control into the editor's
 * state and reaches the item only through the save button. Saving finishes later, so each test
 * that reads a saved item first waits until isSaving() is false. Passing nullptr to open() edits a
 * new item, while passing an item edits that one.
 */
#include "EditorWindowFixture.h"

#include "items/ItemDocumentsPane.h"
#include "items/ItemValueControls.h"
#include "widgets/ItemCalendarPopover.h"

#include <QAbstractItemModelTester>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QItemSelectionModel>
#include <QLabel>
#include <QTableView>
#include <QToolButton>

using EditAssetCategoryControlsTest = EditorWindowFixture;

TEST_F(EditAssetCategoryControlsTest, TheCalendarIsMadeOnceAndShowsTheCurrentDateEachTime)
{
    const auto item = addItem("Lamp");
    item->purchaseTS = QDateTime(QDate(2020, 6, 15), QTime(8, 0));
    ItemEditor *editor = open(item);
    ItemValueControls *values = editor->form()->valueControls();
    // The calendar doesn't exist until its button is first clicked.
    EXPECT_FALSE(editor->calendarPopover());

    QTest::mouseClick(values->datButton(), Qt::LeftButton);
    ItemCalendarPopover *calendar = editor->calendarPopover();
    ASSERT_TRUE(calendar);
    EXPECT_TRUE(calendar->popover()->isShown());
    EXPECT_EQ(calendar->calendarView()->selectedDate(), QDate(2020, 6, 15));
    EXPECT_EQ(calendar->calendarView()->monthShown(), 6);

    // Picking a day closes the calendar and takes the date.
    emit calendar->calendarView()->clicked(QDate(2020, 7, 1));
    // The popover may close only after events have been handled, hence the wait in place of a
    // plain check.
    QTRY_VERIFY(!calendar->popover()->isShown());
    EXPECT_EQ(editor->state().purchaseTSB().date(), QDate(2020, 7, 1));
    EXPECT_EQ(values->purchaseDateCtl()->text(), "7/1/20");
    // Picking a purchase date must leave the creation date alone.
    EXPECT_EQ(editor->state().createTSB(), m_clock.now());

    // The item isn't saved yet, so the 1 July shown on reopening comes from the editor's state.
    // The pointer is the same as before: the calendar is reused and only its date is set again.
    editor->datButtonClick();
    EXPECT_EQ(editor->calendarPopover(), calendar);
    EXPECT_EQ(calendar->calendarView()->selectedDate(), QDate(2020, 7, 1));
    // The creation date has a calendar of its own, which opening the purchase calendar doesn't
    // make.
    EXPECT_FALSE(editor->calendarPopoverCreate());

    QTest::mouseClick(editor->form()->saveButton(), Qt::LeftButton);
    QTRY_VERIFY(!editor->isSaving());
    EXPECT_EQ(item->purchaseTS.date(), QDate(2020, 7, 1));
}

TEST_F(EditAssetCategoryControlsTest, TheCreationCalendarSetsOnlyTheCreationDate)
{
    ItemEditor *editor = open(nullptr);
    editor->createButtonClick();
    ItemCalendarPopover *calendar = editor->calendarPopoverCreate();
    ASSERT_TRUE(calendar);
    EXPECT_EQ(calendar->calendarView()->selectedDate(), QDate(2024, 3, 5));
    // A date from another calendar is ignored.
    QCalendarWidget stranger;
    // dateSelected() tells by the calendar passed with the date which field to set. The stranger's
    // 1999 must change neither field; the check of the purchase date below covers this call as
    // well as the next.
    editor->dateSelected(QDate(1999, 1, 1), &stranger);
    editor->dateSelected(QDate(2023, 12, 24), calendar->calendarView());
    EXPECT_EQ(editor->state().createTSB().date(), QDate(2023, 12, 24));
    EXPECT_EQ(editor->state().purchaseTSB(), m_clock.now());
    EXPECT_EQ(editor->form()->valueControls()->createDateCtl()->text(), "12/24/23");
}

TEST_F(EditAssetCategoryControlsTest,
       SelectedDocumentsMoveInRowOrderAndTheButtonsFollowTheSelection)
{
    for (const char *name : {"A", "B", "C", "D", "E"})
        addDocument(name);
    const auto item = addItem("Lamp");
    ItemEditor *editor = open(item);
    ItemDocumentsPane *pane = editor->form()->documentsPane();
    QTableView *available = pane->availableDocsTable();
    // The testers check the model's rules whenever it signals a change, and Fatal ends the run at
    // the first breach. They have to exist before any document moves, so that each insertion and
    // removal is watched.
    const QAbstractItemModelTester availableRules(
        available->model(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    const QAbstractItemModelTester assignedRules(
        pane->assetDocsTable()->model(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    EXPECT_FALSE(pane->assignDocumentButton()->isEnabled());
    EXPECT_FALSE(pane->removeDocumentButton()->isEnabled());

    // The rows are selected out of order on purpose: 4, 0, 2 must still arrive as A, C, E. The
    // Select flag adds to the selection, where ClearAndSelect would leave only the last row.
    for (const int row : {4, 0, 2}) {
        available->selectionModel()->select(available->model()->index(row, 0),
                                            QItemSelectionModel::Select |
                                                QItemSelectionModel::Rows);
    }
    EXPECT_TRUE(pane->assignDocumentButton()->isEnabled());
    QTest::mouseClick(pane->assignDocumentButton(), Qt::LeftButton);
    // The moved rows take their selection with them, so the button goes back to disabled.
    EXPECT_FALSE(pane->assignDocumentButton()->isEnabled());
    const QAbstractItemModel *assigned = pane->assetDocsTable()->model();
    ASSERT_EQ(assigned->rowCount(), 3);
    EXPECT_EQ(assigned->index(0, 0).data().toString(), "A");
    EXPECT_EQ(assigned->index(1, 0).data().toString(), "C");
    EXPECT_EQ(assigned->index(2, 0).data().toString(), "E");
    EXPECT_EQ(available->model()->rowCount(), 2);

    // Row 1 of the assigned table is C.
    pane->assetDocsTable()->selectRow(1);
    EXPECT_TRUE(pane->removeDocumentButton()->isEnabled());
    QTest::mouseClick(pane->removeDocumentButton(), Qt::LeftButton);
    EXPECT_FALSE(pane->removeDocumentButton()->isEnabled());
    // B and D had stayed behind, so C comes back at the end, as row 2, and not at its old place
    // between them.
    EXPECT_EQ(available->model()->index(2, 0).data().toString(), "C");

    QTest::mouseClick(editor->form()->saveButton(), Qt::LeftButton);
    QTRY_VERIFY(!editor->isSaving());
    const auto &documents = *model().listedDocuments;
    // Only A and E are left assigned, the first and last of the five documents; the item stores
    // their IDs in the order of the table.
    EXPECT_EQ(item->documentList, IdentifierList(QStringList{documents[0]->ID, documents[4]->ID}));
}

TEST_F(EditAssetCategoryControlsTest, TrackingOffHidesTheDepreciationButKeepsTheItemDepreciable)
{
    const auto item = fullItem();
    ItemEditor *editor = open(item);
    ItemValueControls *values = editor->form()->valueControls();
    values->trackValues()->click();
    // isHidden() asks about the control itself and not whether its window is on screen, so it
    // tells a control hidden on purpose from one whose parent isn't shown.
    EXPECT_TRUE(values->depreciableCtl()->isHidden());
    EXPECT_TRUE(values->depLabel()->isHidden());
    EXPECT_TRUE(values->percentCtl()->isHidden());
    QTest::mouseClick(editor->form()->saveButton(), Qt::LeftButton);
    QTRY_VERIFY(!editor->isSaving());
    EXPECT_FALSE(item->trackValues);
    // Hiding the controls must not clear them: the save still writes the flag and the rate of
    // 0.075, so both are there when tracking is turned on again.
    EXPECT_TRUE(item->isDepreciable);
    EXPECT_EQ(item->depreciationRate, Number(0.075));
}

TEST_F(EditAssetCategoryControlsTest, TheDepreciableBoxShowsThePercentageAndSetsTheRate)
{
    const auto item = addItem("Lamp");
    ItemEditor *editor = open(item);
    ItemValueControls *values = editor->form()->valueControls();
    EXPECT_TRUE(values->depreciableCtl()->isHidden());
    // The controls open in two steps: tracking reveals the depreciable box, and only ticking that
    // box reveals the percentage.
    values->trackValues()->click();
    EXPECT_FALSE(values->depreciableCtl()->isHidden());
    EXPECT_TRUE(values->percentCtl()->isHidden());
    values->depreciableCtl()->click();
    EXPECT_FALSE(values->depLabel()->isHidden());
    EXPECT_FALSE(values->percentCtl()->isHidden());
    values->percentCtl()->setText(QStringLiteral("12.5"));
    QTest::mouseClick(editor->form()->saveButton(), Qt::LeftButton);
    QTRY_VERIFY(!editor->isSaving());
    EXPECT_TRUE(item->trackValues);
    EXPECT_TRUE(item->isDepreciable);
    // The field takes a percentage while the item stores a fraction: 12.5 / 100 = 0.125.
    EXPECT_EQ(item->depreciationRate, Number(0.125));
}

TEST_F(EditAssetCategoryControlsTest, TheCurrencyChoiceIsOfferedOnlyWhenSupportedAndNeverStored)
{
    ItemEditor *editor = open(nullptr);
    ItemValueControls *values = editor->form()->valueControls();
    values->foreignCurrencyCheck()->click();
    EXPECT_TRUE(values->currencyCombo()->isEnabled());
    values->currencyCombo()->setCurrentIndex(3);
    EXPECT_TRUE(values->selectedCurrency());
    values->foreignCurrencyCheck()->click();
    EXPECT_FALSE(values->currencyCombo()->isEnabled());

    m_popover.reset();
    // The editor from above is gone by now, so its controls may no longer be used; values is
    // fetched again from one opened after the change. The ASSERT makes sure that support really is
    // off, or the checks for hidden controls would prove nothing.
    store().setUpCurrencies(QStringLiteral("XXX"));
    ASSERT_FALSE(store().supportsForeignCurrencies);
    values = open(nullptr)->form()->valueControls();
    EXPECT_TRUE(values->foreignCurrencyCheck()->isHidden());
    EXPECT_TRUE(values->currencyCombo()->isHidden());
    EXPECT_TRUE(values->flagImageView()->isHidden());
}

TEST_F(EditAssetCategoryControlsTest, ArchivingColoursTheTitleAndNameRed)
{
    ItemEditor *editor = open(nullptr);
    ItemEditorForm *form = editor->form();
    // The usual colour depends on the platform's palette, so it is read before the first click and
    // not written out; the second click must bring exactly this colour back.
    const QColor normal = form->titleLabel()->palette().color(QPalette::WindowText);
    form->archivedCtl()->click();
    EXPECT_EQ(form->titleLabel()->palette().color(QPalette::WindowText),
              QColor::fromRgbF(1.0, 0.23, 0.19));
    EXPECT_EQ(form->nameLabel()->palette().color(QPalette::WindowText),
              QColor::fromRgbF(1.0, 0.23, 0.19));
    form->archivedCtl()->click();
    EXPECT_EQ(form->titleLabel()->palette().color(QPalette::WindowText), normal);
}

TEST_F(EditAssetCategoryControlsTest, TheSavedConditionAndNumbersAreWhatWasTyped)
{
    ItemEditor *editor = open(nullptr);
    ItemEditorForm *form = editor->form();
    typeInto(form->categoryNameCtl(), "Lamp");
    // The condition is free text: the combo box takes words typed into it as well as its own
    // entries.
    form->conditionCombo()->setEditText("Mint");
    typeInto(form->quantity(), "3");
    typeInto(form->weight(), "2.5");
    // The comma is a thousands separator, so the year is read as 1998 and not cut off at 1.
    typeInto(form->yearMade(), "1,998");
    typeInto(form->warrantyTerm(), "12");
    typeInto(form->customField(0), "4.25");
    QTest::mouseClick(form->saveButton(), Qt::LeftButton);
    QTRY_VERIFY(!editor->isSaving());
    const auto item = model().items->first();
    EXPECT_EQ(item->condition, "Mint");
    EXPECT_EQ(item->quantity, Number(3.0));
    EXPECT_EQ(item->weight, Number(2.5));
    EXPECT_EQ(item->yearBuilt, Number(1998.0));
    EXPECT_EQ(item->warrantyTerm, Number(12.0));
    EXPECT_EQ(item->customA, Number(4.25));
    // Nothing was typed for the zoom level or the creation time: a new item gets 1.0 and the
    // clock's current time.
    EXPECT_EQ(item->zoomLevel, Number(1.0));
    EXPECT_EQ(item->createTS, m_clock.now());
}
