// The monthly value editor in its window: opening, moving the edit with Tab, the period lists,
// and saving with its notifications and errors.
#include "EntryFixture.h"

#include "dashboard/MonthlyValuesEditor.h"
#include "dashboard/MonthlyValuesForm.h"
#include "dashboard/MonthlyValuesTableModel.h"
#include "platform/NotificationCenter.h"
#include "platform/NotificationNames.h"
#include "support/TypeText.h"
#include "support/TypedAmountCases.h"
#include "support/UnsavedChangesAnswerer.h"
#include "widgets/BoxedTextField.h"
#include "widgets/MonthlyValueDelegate.h"
#include "widgets/TableTextField.h"
#include "widgets/ThumbnailEditTableView.h"
#include "widgets/UnsavedChangesQuestion.h"

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>

namespace {

// Drives the monthly value editor through its real window and checks what it shows, posts and
// stores. A test adds items or records, calls open, which builds the editor and waits for it to
// become active, then types into a row and saves. The observer set up for each test collects the
// two notifications of interest in m_posted; save waits for that list to grow or for the error
// label, so the checks after it see a finished attempt. Amounts, the note and the period are then
// compared with the record in the model.
class MonthlyValuesEditorTest : public EntryFixture
{
protected:
    void SetUp() override
    {
        EntryFixture::SetUp();
        // Every notification the editor posts, in order.
        NotificationCenter::defaultCenter().addObserver(
            &m_observer, NotificationName(), [this](const Notification &n) {
                // The observer is registered without a name, so the names are sorted out here.
                // Other notifications must not enter the list, because save watches its size and
                // the tests compare its contents.
                if (n.name() == QLatin1String("dataReFetched") ||
                    n.name() == QLatin1String("ksRecordSave"))
                    m_posted.append(n.name());
            });
    }
    // The editor goes first, while the fixture's data still stands and the observer can still
    // receive what it posts. The observer is removed before the test object is destroyed, because
    // its callback uses this object.
    void TearDown() override
    {
        editor.reset();
        NotificationCenter::defaultCenter().removeObserver(&m_observer);
        EntryFixture::TearDown();
    }

    // A null record opens a new entry. When an editor is already open, the new one is built before
    // the old one is destroyed.
    void open(const std::shared_ptr<MonthlyValues> &record = nullptr)
    {
        editor = std::make_unique<MonthlyValuesEditor>();
        // The list may be null or empty; either way there is no previous entry.
        editor->setPreviousEntry(model().monthlyValues && !model().monthlyValues->isEmpty()
                                     ? model().monthlyValues->first()
                                     : nullptr);
        editor->setValuesForKSLog(record, 0, 0);
        editor->show();
        // The tests find the edit field through the application's focus widget, so the window has
        // to be active before they type. A failed wait ends only this helper, not the test that
        // called it.
        QApplication::setActiveWindow(editor.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(editor.get()));
    }
    ThumbnailEditTableView *table() const { return editor->assetsTableView(); }
    // Null when the focus is elsewhere or on another kind of widget, so check it before use.
    TableTextField *field() const
    {
        return qobject_cast<TableTextField *>(QApplication::focusWidget());
    }
    // Starts editing `row` and types `text` over its value.
    TableTextField *type(int row, const QString &text)
    {
        // Leaves the edit open: the text is not ended with Return or Tab, which lets a test save
        // in the middle of typing. Returns null if no field took the focus.
        table()->startEditModeForRow(row);
        TableTextField *typing = field();
        if (typing) {
            // Delete is pressed even when the text is empty, so typing nothing leaves an empty
            // field and not the old value.
            typing->selectAll();
            QTest::keyClick(typing, Qt::Key_Delete);
            typeText(typing, text);
        }
        return typing;
    }
    // Reads the model's text for the row, not what stands in an open field.
    QString shownValue(int row) const
    {
        return table()->model()->index(row, 0).data(MonthlyValueDelegate::ValueRole).toString();
    }
    // Gives -1 when no row is selected.
    int selectedRow(QAbstractItemView *list) const
    {
        const QModelIndexList rows = list->selectionModel()->selectedRows();
        return rows.isEmpty() ? -1 : rows.first().row();
    }
    // Presses Save without the click's own move of the focus, which would end an edit first.
    void save()
    {
        // Taken before the press, so posts from an earlier save don't count. The wait ends on
        // success or refusal, whichever shows first.
        const qsizetype before = m_posted.size();
        editor->saveButtonHandler();
        QTRY_VERIFY(m_posted.size() > before || editor->errorLabel()->isVisible());
    }
    // A list that was never created counts as no records.
    qsizetype records() const { return model().monthlyValues ? model().monthlyValues->size() : 0; }

    // Only identifies the subscription, so that TearDown can remove it.
    QObject m_observer;
    QStringList m_posted;
    std::unique_ptr<MonthlyValuesEditor> editor;
};

TEST_F(MonthlyValuesEditorTest, AddOpensAtTheCurrentMonthWithPreFilledValues)
{
    addItem(QStringLiteral("Piano"), [](InventoryItem &i) { i.purchasePrice = 1000.0; });
    addItem(QStringLiteral("Clock"), [](InventoryItem &i) { i.purchasePrice = 50.5; });
    open();
    // Fatal mode ends the run as soon as the model breaks a rule of Qt's item models.
    QAbstractItemModelTester tester(table()->model(),
                                    QAbstractItemModelTester::FailureReportingMode::Fatal);
    EXPECT_EQ(editor->titleLabel()->text(), QStringLiteral("NEW"));
    // Rows count from 0, so 2 is March, and row 40 of the 80 years is 2024. The test relies on the
    // current date being in March 2024.
    EXPECT_EQ(selectedRow(editor->monthTableView()), 2);
    EXPECT_EQ(selectedRow(editor->yearTableView()), 40);
    EXPECT_EQ(editor->monthTableView()->model()->index(2, 0).data().toString(),
              QStringLiteral("Mar"));
    EXPECT_EQ(editor->yearTableView()->model()->index(40, 0).data().toString(),
              QStringLiteral("2024"));
    EXPECT_EQ(editor->yearArray().size(), 80);
    EXPECT_EQ(table()->model()->rowCount(), 2);
    EXPECT_EQ(shownValue(0), QStringLiteral("$1,000.00"));
    // Marks a value that was filled in and not typed by the user.
    EXPECT_TRUE(
        table()->model()->index(1, 0).data(MonthlyValueDelegate::IsPrePopulatedRole).toBool());
    EXPECT_EQ(editor->totalAssetLabel()->text(), QStringLiteral("$1,050.50"));
    EXPECT_TRUE(editor->noteLabel()->text().isEmpty());
    EXPECT_TRUE(editor->isObservingEdits());
}

TEST_F(MonthlyValuesEditorTest, EditOpensTheRecordsOwnPeriodAndNote)
{
    const auto piano = addItem(QStringLiteral("Piano"));
    // The record has a log for an archived item. It must still get its row, row 1, and count in
    // the total: 10 - 4 = 6.
    const auto archived =
        addItem(QStringLiteral("Old radio"), [](InventoryItem &i) { i.archived = true; });
    const auto record = addRecord(1950, 7, {{piano, 10}, {archived, -4}});
    record->note = QStringLiteral("attic");
    open(record);
    EXPECT_EQ(editor->titleLabel()->text(), QStringLiteral("EDIT"));
    EXPECT_EQ(editor->noteLabel()->text(), QStringLiteral("attic"));
    EXPECT_EQ(selectedRow(editor->monthTableView()), 6);
    // 1950 has no known row number, so the selected row is looked up. Without this check a -1
    // would go on as an invalid index.
    ASSERT_GE(selectedRow(editor->yearTableView()), 0);
    EXPECT_EQ(editor->yearTableView()
                  ->model()
                  ->index(selectedRow(editor->yearTableView()), 0)
                  .data()
                  .toString(),
              QStringLiteral("1950"));
    // Negative amounts appear in parentheses and in red.
    EXPECT_EQ(shownValue(1), QStringLiteral("($4.00)"));
    EXPECT_EQ(table()->model()->index(1, 0).data(Qt::ForegroundRole).value<QColor>(),
              QColor(Qt::red));
    EXPECT_EQ(editor->totalAssetLabel()->text(), QStringLiteral("$6.00"));

    // Saved with its own year, outside the usual forty years.
    save();
    EXPECT_EQ(intValue(record->year), 1950);
    EXPECT_EQ(intValue(record->month), 7);
}

TEST_F(MonthlyValuesEditorTest, TabWrapsFromLastToFirstAndShiftTabFromFirstToLast)
{
    for (const char *name : {"A", "B", "C"})
        addItem(QString::fromLatin1(name));
    open();
    TableTextField *typing = type(2, QStringLiteral("7"));
    ASSERT_NE(typing, nullptr);
    // Tab stores the text and opens the next row; from the last row that is row 0.
    QTest::keyClick(typing, Qt::Key_Tab);
    EXPECT_EQ(shownValue(2), QStringLiteral("$7.00"));
    ASSERT_NE(field(), nullptr);
    // The edit has moved to another field widget, so the earlier pointer isn't used from here on.
    EXPECT_NE(field(), typing);
    EXPECT_EQ(table()->currentIndex().row(), 0);

    field()->selectAll();
    QTest::keyClicks(field(), QStringLiteral("3"));
    // Qt reports Shift+Tab as the Backtab key. From row 0 the edit goes back to row 2.
    QTest::keyClick(field(), Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(shownValue(0), QStringLiteral("$3.00"));
    ASSERT_NE(field(), nullptr);
    EXPECT_EQ(table()->currentIndex().row(), 2);
    // 3 + 0 + 7: the middle row was never given a value.
    EXPECT_EQ(editor->totalAssetLabel()->text(), QStringLiteral("$10.00"));
}

TEST_F(MonthlyValuesEditorTest, PeriodChangeRefillsUntilTheFirstEdit)
{
    addItem(QStringLiteral("Dated"), [](InventoryItem &i) {
        i.purchasePrice = 1000.0;
        i.isDepreciable = true;
        // The rate takes a tenth of the purchase price for each year. From March 2022 to March
        // 2024 that is 1,000 - 2 × 100 = 800, and one year earlier 900; a rate applied to the
        // remaining value would give 810.
        i.depreciationRate = 0.1;
        i.purchaseTS = QDate(2022, 3, 10).startOfDay();
    });
    open();
    EXPECT_EQ(shownValue(0), QStringLiteral("$800.00"));
    // Row 39 is 2023, one above the current year.
    editor->yearTableView()->selectionModel()->setCurrentIndex(
        editor->yearTableView()->model()->index(39, 0), QItemSelectionModel::ClearAndSelect);
    EXPECT_EQ(shownValue(0), QStringLiteral("$900.00"));

    TableTextField *typing = type(0, QStringLiteral("850"));
    ASSERT_NE(typing, nullptr);
    QTest::keyClick(typing, Qt::Key_Return);
    // Moves to June. The typed 850 must stay, because an edit stops the refilling.
    editor->monthTableView()->selectionModel()->setCurrentIndex(
        editor->monthTableView()->model()->index(5, 0), QItemSelectionModel::ClearAndSelect);
    EXPECT_EQ(shownValue(0), QStringLiteral("$850.00"));
}

TEST_F(MonthlyValuesEditorTest, SaveWritesTheTypedValueAndPostsReloadThenRecordSave)
{
    const auto piano =
        addItem(QStringLiteral("Piano"), [](InventoryItem &i) { i.purchasePrice = 1000.0; });
    open();
    editor->noteLabel()->setText(QStringLiteral("spring"));
    // Still being typed when Save is pressed.
    ASSERT_NE(type(0, QStringLiteral("1234.5")), nullptr);
    save();
    // Compared as a list, so the order counts as well as the number.
    EXPECT_EQ(m_posted,
              (QStringList{QStringLiteral("dataReFetched"), QStringLiteral("ksRecordSave")}));
    ASSERT_EQ(records(), 1);
    const auto record = model().monthlyValues->first();
    // The editor opened without a record; after saving it refers to the same object that the model
    // holds.
    EXPECT_EQ(editor->ksLogRecord(), record);
    EXPECT_EQ(record->note, QStringLiteral("spring"));
    EXPECT_EQ(intValue(record->month), 3);
    EXPECT_EQ(intValue(record->year), 2024);
    EXPECT_EQ(record->assets, Number(1234.5));
    // With no liabilities the overall value equals the assets.
    EXPECT_EQ(record->ks, Number(1234.5));
    EXPECT_EQ(record->liabilities, Number(0.0));
    ASSERT_EQ(record->assetLogs->size(), 1);
    EXPECT_EQ(record->assetLogs->first()->categoryID, piano->ID);
    // The opener closes the editor; it no longer follows edits.
    EXPECT_TRUE(editor->isVisible());
    EXPECT_FALSE(editor->isObservingEdits());
    EXPECT_FALSE(editor->errorLabel()->isVisible());
}

// Each typed text, still being typed when Save is pressed, in each session: the value it
// stands for is saved, an empty field saves 0, and a text that reads as no amount is refused
// with the editor's message and saves nothing.
TEST_F(MonthlyValuesEditorTest, TypedValuesAreSavedExactlyOrRefusedInEverySession)
{
    using namespace TypedAmounts;
    const auto piano = addItem(QStringLiteral("Piano"));
    const auto record = addRecord(2024, 3, {{piano, 100}});
    for (int s = 0; s < sessionCount; ++s) {
        // The session lasts for one pass of the loop. The check below stops the test if it
        // couldn't be set, since the expected values depend on it.
        const ScopedSession session(sessions[s]);
        ASSERT_TRUE(session.applied()) << sessions[s].cLibraryLocale;
        for (const Case &c : cases) {
            // Every case uses the same record, so its value goes back to 100 first. Otherwise a
            // refused text could not be told from one saved by an earlier case.
            record->assetLogs->first()->value = 100.0;
            open(record);
            ASSERT_NE(type(0, typedText(c)), nullptr) << describe(c, s);
            // Cleared after opening and typing, so that only this save's notifications count.
            m_posted.clear();
            save();
            // Empty when the text must be refused.
            const std::optional<double> expected = storedValue(c, s);
            if (!expected) {
                EXPECT_TRUE(m_posted.isEmpty()) << describe(c, s);
                EXPECT_EQ(editor->errorLabel()->text(),
                          *MonthlyValuesForm::valueError(typedText(c)))
                    << describe(c, s);
                EXPECT_EQ(record->assetLogs->first()->value, Number(100.0)) << describe(c, s);
                continue;
            }
            // Two posts mean a completed save. The record keeps its own period, March 2024, which
            // is not taken for a duplicate.
            EXPECT_EQ(m_posted.size(), 2)
                << describe(c, s) << " " << editor->errorLabel()->text().toStdString();
            EXPECT_EQ(record->assetLogs->first()->value, Number(*expected)) << describe(c, s);
        }
    }
}

TEST_F(MonthlyValuesEditorTest, ARefusedValueCanBeTypedAgainAndSaved)
{
    const auto piano = addItem(QStringLiteral("Piano"));
    const auto record = addRecord(2024, 3, {{piano, 100}});
    open(record);
    TableTextField *typing = type(0, QStringLiteral("12abc"));
    ASSERT_NE(typing, nullptr);
    // Tab tries to store "12abc". The refusal shows the error and leaves 100 in the row.
    QTest::keyClick(typing, Qt::Key_Tab);
    EXPECT_TRUE(editor->errorLabel()->isVisible());
    EXPECT_EQ(shownValue(0), QStringLiteral("$100.00"));
    // Starts a fresh edit of the row through type, without reusing the earlier field pointer.
    ASSERT_NE(type(0, QStringLiteral("120")), nullptr);
    save();
    EXPECT_EQ(m_posted.size(), 2);
    EXPECT_EQ(record->assetLogs->first()->value, Number(120.0));
}

TEST_F(MonthlyValuesEditorTest, DuplicatePeriodShowsTheErrorAndWritesNothing)
{
    const auto piano = addItem(QStringLiteral("Piano"));
    // A new entry opens at March 2024, the period taken here, so saving without a change is enough
    // to collide.
    addRecord(2024, 3, {{piano, 5}});
    open();
    save();
    EXPECT_EQ(editor->errorLabel()->text(),
              QStringLiteral("ERROR: A total value record for this period already exists."));
    EXPECT_EQ(records(), 1);
    EXPECT_TRUE(m_posted.isEmpty());
    // After the refusal the editor still follows edits, so the period can be corrected.
    EXPECT_TRUE(editor->isObservingEdits());
}

TEST_F(MonthlyValuesEditorTest, FailedSaveShowsItsTextAndARetryWritesLaterEdits)
{
    addItem(QStringLiteral("Piano"), [](InventoryItem &i) { i.purchasePrice = 10.0; });
    open();
    // Blocked only after opening, so that Save is the first step to fail.
    blockSaving();
    save();
    EXPECT_TRUE(editor->errorLabel()->isVisible());
    EXPECT_FALSE(editor->errorLabel()->text().isEmpty());
    EXPECT_TRUE(m_posted.isEmpty());
    // The failed attempt leaves its record in the model. The retry has to update that one, which
    // is why the count is still 1 at the end.
    ASSERT_EQ(records(), 1);
    // Still editing: Tab and values go on working.
    EXPECT_TRUE(editor->isObservingEdits());
    TableTextField *typing = type(0, QStringLiteral("99"));
    ASSERT_NE(typing, nullptr);
    // With a single row Tab wraps to the same row, so a field must have the focus again.
    QTest::keyClick(typing, Qt::Key_Tab);
    EXPECT_NE(field(), nullptr);

    allowSaving();
    save();
    EXPECT_EQ(m_posted.size(), 2);
    ASSERT_EQ(records(), 1);
    EXPECT_EQ(model().monthlyValues->first()->assets, Number(99.0));
    EXPECT_EQ(model().monthlyValues->first()->assetLogs->first()->value, Number(99.0));
}

TEST_F(MonthlyValuesEditorTest, CancelStopsFollowingEditsAndChangesNothing)
{
    addItem(QStringLiteral("Piano"));
    open();
    // The value is still being typed when Cancel is pressed and must not reach a record.
    ASSERT_NE(type(0, QStringLiteral("5")), nullptr);
    QTest::mouseClick(editor->cancelButton(), Qt::LeftButton);
    EXPECT_FALSE(editor->isObservingEdits());
    EXPECT_EQ(records(), 0);
    EXPECT_TRUE(m_posted.isEmpty());
}

TEST_F(MonthlyValuesEditorTest, OpeningAsksForRatesOnlyWhileTheyAreOutOfDate)
{
    QObject owner;
    int asked = 0;
    NotificationCenter::defaultCenter().addObserver(&owner, Notifications::ExchangeRateFetchAgain,
                                                    [&asked](const Notification &) { ++asked; });
    // The flag belongs to the store, so its value is kept here and put back after the loop.
    const bool upToDate = store().exchangeRateIsUpToDate;
    for (const bool current : {false, true}) {
        store().exchangeRateIsUpToDate = current;
        // Building the editor is enough to ask; it is never shown. Only the pass with the flag at
        // false adds to the count, which gives 1.
        MonthlyValuesEditor opened;
    }
    store().exchangeRateIsUpToDate = upToDate;
    EXPECT_EQ(asked, 1);
}

// Calls static functions only, so it needs neither the fixture nor a window.
TEST(MonthlyValuesEditorFormats, ForeignMoneyPlainRatesAndRoundingUp)
{
    EXPECT_EQ(MonthlyValuesEditor::toDecimalExchRateString(1.2345678, 5),
              QStringLiteral("1.23457"));
    // The second argument is the most decimals shown: 1.5 isn't padded with zeros, and 12345 gets
    // no grouping marks.
    EXPECT_EQ(MonthlyValuesEditor::toDecimalExchRateString(1.5, 5), QStringLiteral("1.5"));
    EXPECT_EQ(MonthlyValuesEditor::toDecimalExchRateString(12345, 2), QStringLiteral("12345"));
    // Rounds toward the larger number: 123.1 hundredths become 124. A value that already fits,
    // such as 1.1, stays, and -12.5 tenths become -12, not -13.
    EXPECT_DOUBLE_EQ(MonthlyValuesEditor::roundUp(1.231, 2), 1.24);
    EXPECT_DOUBLE_EQ(MonthlyValuesEditor::roundUp(1.1, 1), 1.1);
    EXPECT_DOUBLE_EQ(MonthlyValuesEditor::roundUp(-1.25, 1), -1.2);
    EXPECT_TRUE(MonthlyValuesEditor::toForeignCurrencyString(-3, QString(), QStringLiteral("EUR"))
                    .startsWith(QLatin1Char('(')));
}

} // namespace

namespace {

TEST_F(MonthlyValuesEditorTest, ChangesAreAskedAboutBeforeEscapeOrTheProgramEndDropsThem)
{
    addItem(QStringLiteral("Piano"), [](InventoryItem &i) { i.purchasePrice = 1000.0; });
    open();
    // Values filled in at opening are not changes.
    EXPECT_FALSE(editor->hasUnsavedChanges());
    // Picking another month, a value still being typed and a note each count as a change.
    editor->monthTableView()->selectionModel()->setCurrentIndex(
        editor->monthTableView()->model()->index(5, 0), QItemSelectionModel::ClearAndSelect);
    EXPECT_TRUE(editor->hasUnsavedChanges());
    editor->monthTableView()->selectionModel()->setCurrentIndex(
        editor->monthTableView()->model()->index(2, 0), QItemSelectionModel::ClearAndSelect);
    // The period is compared with the one at opening, so going back to March clears the change.
    EXPECT_FALSE(editor->hasUnsavedChanges());
    TableTextField *typing = type(0, QStringLiteral("1234.5"));
    ASSERT_NE(typing, nullptr);
    EXPECT_TRUE(editor->hasUnsavedChanges());
    QTest::keyClick(typing, Qt::Key_Return);
    // Ending the edit with Return stores it in the table, not in a record, so the change is still
    // unsaved.
    EXPECT_TRUE(editor->hasUnsavedChanges());

    {
        // Has to exist before the key press, which brings up the question. The braces end it
        // before the next one with another answer begins.
        UnsavedChangesAnswerer answerer("goBackButton");
        QTest::keyClick(editor->noteLabel(), Qt::Key_Escape);
        EXPECT_EQ(answerer.asked, 1);
        EXPECT_TRUE(editor->isVisible());
    }
    {
        // The program's end: Save writes the record before it may end.
        UnsavedChangesAnswerer answerer("saveChangesButton");
        // True means that the question was settled and the program may end.
        EXPECT_TRUE(UnsavedChangesQuestion::settleBeforeEnd());
        EXPECT_EQ(answerer.asked, 1);
    }
    ASSERT_EQ(records(), 1);
    EXPECT_EQ(model().monthlyValues->first()->assets, Number(1234.5));
    // What was saved becomes the new state to compare with.
    EXPECT_FALSE(editor->hasUnsavedChanges());

    // Discard at Escape closes without writing.
    open(model().monthlyValues->first());
    editor->noteLabel()->setFocus();
    typeText(editor->noteLabel(), QStringLiteral("spring"));
    UnsavedChangesAnswerer answerer("discardChangesButton");
    QTest::keyClick(editor->noteLabel(), Qt::Key_Escape);
    EXPECT_EQ(answerer.asked, 1);
    EXPECT_FALSE(editor->isVisible());
    // The typed note was discarded, so the stored one is still empty.
    EXPECT_EQ(model().monthlyValues->first()->note.toString(), QString());
}

} // namespace
