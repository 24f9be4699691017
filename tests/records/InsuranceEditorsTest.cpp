// The policy and claim editors and the tabs that open them: what the editors refuse and
// store, the claim's policy list, and the tabs' saves and deletes.
#include "records/RecordTabFixture.h"

#include "platform/Clock.h"
#include "platform/NotificationCenter.h"
#include "platform/NotificationNames.h"
#include "platform/UserDefaults.h"
#include "records/ClaimEditor.h"
#include "records/ClaimsTab.h"
#include "records/InsuranceTab.h"
#include "records/PolicyEditor.h"
#include "records/RecordTableModel.h"
#include "support/TypeText.h"
#include "support/TypedAmountCases.h"
#include "widgets/ConfirmationDialog.h"
#include "widgets/ItemCalendarPopover.h"
#include "widgets/ItemNumberText.h"
#include "widgets/Popover.h"
#include "widgets/RecordSelectionPopover.h"
#include "widgets/TableView.h"
#include "widgets/TitleBarButton.h"

#include <QCalendarWidget>
#include <QCheckBox>
#include <QItemSelectionModel>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

namespace {

// Runs the policy and claim editors, alone and inside their tabs, against the fixture's store, and
// checks the records, the error labels and the notifications that come of it. One observer listens
// to three notification names and notes each name and its sender, so a test can tell what was
// sent, in which order and by whom. An editor is first given an owner or an existing record, then
// setValues fills the form, then the test changes fields and saves. A refusal shows in the error
// label during the click itself, while a successful save is known by its notification, which save
// waits for.
class InsuranceEditorsTest : public RecordTabFixture
{
protected:
    void SetUp() override
    {
        // The base fixture is set up first and torn down last, so the observer is registered only
        // while the fixture's store and model are in place.
        RecordTabFixture::SetUp();
        NotificationCenter &center = NotificationCenter::defaultCenter();
        // The block captures this and writes to the two lists, so the registrations must not
        // outlive the test object; TearDown ends them.
        for (const NotificationName name : {Notifications::InsuranceSave, Notifications::ClaimSave,
                                            Notifications::DashboardInsuranceChange})
            center.addObserver(&m_observer, name, [this](const Notification &n) {
                // Both lists grow in the same call, so entry i of m_senders belongs to entry i of
                // m_heard.
                m_heard.append(n.name());
                m_senders.append(n.objectIdentity());
            });
    }
    void TearDown() override
    {
        NotificationCenter::defaultCenter().removeObserver(&m_observer);
        RecordTabFixture::TearDown();
    }

    // Saves and waits for the answer: a notification or an error.
    void save(RecordEditor &editor)
    {
        // Counted before the click, so an answer that comes during the click still ends the wait.
        // Earlier entries in m_heard do not count as one.
        const qsizetype before = m_heard.size();
        editor.saveButtonClick();
        // isHidden and not isVisible, because many tests never show the editor and a child of an
        // unshown window is never visible. An error left over from an earlier save would end the
        // wait at once if the click did not hide it first.
        QTRY_VERIFY(m_heard.size() > before || !editor.errorLabel()->isHidden());
    }
    // The log's size is read at the call, so this waits for a save logged from now on. Where the
    // save may be logged before the wait starts, take the size earlier and call waitForSaveAfter.
    static void waitForSave() { waitForSaveAfter(store().lastSaveLog.size()); }
    std::shared_ptr<InsurancePolicy> policy(const QString &owner, const QString &company,
                                            const QString &number, Number limit)
    {
        // The record goes straight into the store without an editor, so a test can set up policies
        // and still find m_heard empty. Pass Number() for a policy without a limit.
        auto record = store().insertNewInsurance(owner);
        record->company = company;
        record->policyNo = number;
        record->policyLimit = limit;
        return record;
    }
    // listOrEmpty lets a list that does not exist yet count as 0.
    static qsizetype policies() { return listOrEmpty(model().insurance).size(); }
    static qsizetype claims() { return listOrEmpty(model().claims).size(); }
    static void selectRow(RecordTab &tab, int row)
    {
        // Replaces any former selection and takes the whole row, as the tabs' edit and delete
        // commands work on the selected record.
        tab.table()->selectionModel()->select(tab.model()->index(row, 0),
                                              QItemSelectionModel::ClearAndSelect |
                                                  QItemSelectionModel::Rows);
    }

    // Only its address matters: it is the key under which the registrations are made and removed.
    QObject m_observer;
    QStringList m_heard;
    // Senders are kept as bare addresses, to be compared with an editor's address and not to be
    // followed.
    QList<const void *> m_senders;
};

TEST_F(InsuranceEditorsTest, PolicyEditorRefusesBlankNamesAndUnreadableAmounts)
{
    // Each case sets all three fields, so nothing carries over from the case before although one
    // editor serves them all.
    struct Case
    {
        const char *company;
        const char *number;
        const char *liability;
        const char *error;
    };
    // White space alone counts as blank, tabs included. The first two rows leave the liability
    // empty, so only the name can stop them; the last has good names, so only the amount can.
    const Case cases[] = {
        {" \t ", "P-1", "", "Insurance company and policy cannot be empty!"},
        {"Acme", "  ", "", "Insurance company and policy cannot be empty!"},
        {"Acme", "P-1", "lots", "The liability \"lots\" could not be read."},
    };
    PolicyEditor editor;
    editor.setInventoryItemID(item->ID);
    editor.setValues();
    for (const Case &c : cases) {
        editor.categoryNameCtl()->setText(QString::fromUtf8(c.company));
        editor.fldPolicy()->setText(QString::fromUtf8(c.number));
        editor.fldLiability()->setText(QString::fromUtf8(c.liability));
        // Clicked directly and not through save: the label is read on the next line, so the
        // refusal has to come within the click.
        editor.saveButtonClick();
        EXPECT_FALSE(editor.errorLabel()->isHidden());
        EXPECT_TRUE(editor.errorLabel()->text().startsWith(QString::fromUtf8(c.error)))
            << qPrintable(editor.errorLabel()->text());
        // The editor must not hold a half-made record after a refusal, or the next click would
        // count as an edit of it.
        EXPECT_EQ(editor.objectRecord(), nullptr);
    }
    // Checked after all cases: no record was added in memory, and the next line shows that no
    // write was logged either.
    EXPECT_EQ(policies(), 0);
    EXPECT_TRUE(store().lastSaveLog.isEmpty());
}

TEST_F(InsuranceEditorsTest, ClaimEditorRefusesBlankNamesAndUnreadableAmounts)
{
    struct Case
    {
        const char *title;
        const char *number;
        const char *paid;
        const char *error;
    };
    // The last text begins with a readable 12, so a reader that stopped at the second point would
    // accept it. It has to be refused as a whole.
    const Case cases[] = {
        {"\n ", "P-1", "", "Claim title and policy cannot be empty!"},
        {"Flood", " ", "", "Claim title and policy cannot be empty!"},
        {"Flood", "P-1", "12..5", "The paid amount \"12..5\" could not be read."},
    };
    ClaimEditor editor;
    editor.setInventoryItemID(item->ID);
    editor.setValues();
    for (const Case &c : cases) {
        editor.categoryNameCtl()->setText(QString::fromUtf8(c.title));
        editor.fldPolicy()->setText(QString::fromUtf8(c.number));
        editor.fldPaidAmount()->setText(QString::fromUtf8(c.paid));
        editor.saveButtonClick();
        // Only the beginning is compared, so a hint that follows the quoted text may change
        // without breaking the case.
        EXPECT_TRUE(editor.errorLabel()->text().startsWith(QString::fromUtf8(c.error)))
            << qPrintable(editor.errorLabel()->text());
    }
    EXPECT_EQ(claims(), 0);
    EXPECT_TRUE(store().lastSaveLog.isEmpty());
}

TEST_F(InsuranceEditorsTest, NewPolicyKeepsWhatWasTypedAndTheMomentOfFilling)
{
    const QDateTime filled(QDate(2025, 2, 3), QTime(9, 15, 30));
    // Declared before scopedClock and so destroyed after it: the clock in use is put back while
    // this one still exists.
    FakeClock clock(filled);
    const ScopedClock scopedClock(clock);
    PolicyEditor editor;
    // A location's identifier is an owner like any other.
    editor.setInventoryItemID(QStringLiteral("LOC-7"));
    editor.setInventoryItemName(QStringLiteral("Lake house"));
    editor.setValues();
    EXPECT_EQ(editor.titleLabel()->text(), QStringLiteral("Add a new insurance entry"));
    EXPECT_EQ(editor.inventoryItem()->text(), QStringLiteral("Lake house"));
    EXPECT_EQ(editor.dateCtl()->text(), QStringLiteral("2/3/2025"));
    // Ten minutes pass between filling and saving. The dates are still expected at 9:15:30 and not
    // 9:25:30, so setValues fixes the moment and the save does not ask the clock again.
    clock.setNow(filled.addSecs(600));
    // Spaces around a name matter only for the blank check. The text is stored with them, as the
    // expectations below show.
    editor.categoryNameCtl()->setText(QStringLiteral("  Acme  "));
    editor.fldPolicy()->setText(QStringLiteral(" P-1 "));
    editor.fldWeb()->setText(QStringLiteral("acme.example"));
    save(editor);
    ASSERT_EQ(policies(), 1);
    const auto saved = model().insurance->first();
    // The same object, not a copy: the editor holds on to the record it inserted, which is what
    // makes a later save in it an edit.
    EXPECT_EQ(saved, editor.objectRecord());
    EXPECT_EQ(saved->itemID, QStringLiteral("LOC-7"));
    EXPECT_EQ(saved->company, QStringLiteral("  Acme  "));
    EXPECT_EQ(saved->policyNo, QStringLiteral(" P-1 "));
    EXPECT_EQ(saved->web, QStringLiteral("acme.example"));
    // Amounts nobody typed are stored as 0, not as a Number() without a value.
    for (const Number &amount :
         {saved->policyLimit, saved->liability, saved->policyDeductible, saved->policyPremium})
        EXPECT_EQ(amount, Number(0.0));
    // The field shows only the day, 2/3/2025, yet the stored dates keep the time to the second.
    EXPECT_EQ(saved->dateFrom, filled);
    EXPECT_EQ(saved->dateTo, filled);
    // save waits for one notification only, so this also expects the second to follow closely, and
    // the editor's own name to come before the dashboard's.
    EXPECT_EQ(m_heard, (QStringList{QStringLiteral("InsuranceSave"),
                                    QStringLiteral("DashboardInsuranceChange")}));
    EXPECT_EQ(m_senders.first(), &editor);
}

TEST_F(InsuranceEditorsTest, PolicyEditKeepsTheFieldsItDoesNotShow)
{
    auto existing = policy(item->ID, QStringLiteral("Acme"), QStringLiteral("P-1"), 5000.0);
    // These four values are checked again after the save. A save that built the record anew from
    // the form's fields would lose them.
    existing->payPeriod = 12.0;
    existing->isCanceled = true;
    existing->liabilityPremium = 30.0;
    existing->liabilityDeductible = 250.0;
    existing->dateFrom = QDate(2024, 6, 1).startOfDay();
    existing->dateTo = QDate(2025, 6, 1).startOfDay();
    PolicyEditor editor;
    // Set before setValues, which then fills the form from the record and gives it the title for
    // editing.
    editor.setObjectRecord(existing);
    editor.setValues();
    EXPECT_EQ(editor.titleLabel()->text(), QStringLiteral("Edit insurance entry"));
    EXPECT_EQ(editor.fldAmount()->text(), QStringLiteral("$5,000.00"));
    // Typed with currency sign and grouping comma, as the form itself shows amounts, and read as
    // 1234.5.
    editor.fldPremium()->setText(QStringLiteral("$1,234.50"));

    // An end picked before the start is taken as it is.
    editor.dateExpireEditButtonHandler();
    ASSERT_NE(editor.calendarPopoverExpire(), nullptr);
    EXPECT_EQ(editor.calendarPopoverExpire()->calendarView()->selectedDate(), QDate(2025, 6, 1));
    // The signal stands in for a click on a day. The popover exists only after the handler has
    // opened it, hence the check for null above.
    emit editor.calendarPopoverExpire()->dateSelected(
        QDate(2024, 1, 15), editor.calendarPopoverExpire()->calendarView());
    EXPECT_EQ(editor.dateExpireCtl()->text(), QStringLiteral("1/15/2024"));
    save(editor);
    ASSERT_TRUE(editor.errorLabel()->isHidden()) << qPrintable(editor.errorLabel()->text());
    EXPECT_EQ(policies(), 1);
    EXPECT_EQ(existing->policyPremium, Number(1234.5));
    EXPECT_EQ(existing->policyLimit, Number(5000.0));
    EXPECT_EQ(existing->dateFrom, QDate(2024, 6, 1).startOfDay());
    // The end now lies before the start of 1 June 2024. It is stored as the start of the picked
    // day.
    EXPECT_EQ(existing->dateTo, QDate(2024, 1, 15).startOfDay());
    EXPECT_EQ(existing->payPeriod, Number(12.0));
    EXPECT_TRUE(existing->isCanceled);
    EXPECT_EQ(existing->liabilityPremium, Number(30.0));
    EXPECT_EQ(existing->liabilityDeductible, Number(250.0));
}

// The object anywhere in `value` that has `key` set to `text`.
QJsonObject findObject(const QJsonValue &value, const QString &key, const QString &text)
{
    // Searches depth first and tests an object before its members, so the outermost match on a
    // path wins. The text looked for should occur once in the file.
    if (value.isObject()) {
        const QJsonObject object = value.toObject();
        // A missing key reads as an empty string, so `text` must not be empty, or the first object
        // without the key would match.
        if (object.value(key).toString() == text)
            return object;
        for (const QJsonValue &member : object) {
            // An empty object means not found. A real match is never empty, since it holds at
            // least `key`.
            if (const QJsonObject found = findObject(member, key, text); !found.isEmpty())
                return found;
        }
    } else if (value.isArray()) {
        for (const QJsonValue &element : value.toArray()) {
            if (const QJsonObject found = findObject(element, key, text); !found.isEmpty())
                return found;
        }
    }
    // Reached by plain values and by containers in which nothing matched.
    return {};
}

// The form shows amounts rounded to cents; saving after a change elsewhere must not write
// the rounded text back.
TEST_F(InsuranceEditorsTest, PolicyEditedInItsCompanyOnlyKeepsItsAmountsInTheDataFile)
{
    // All four amounts have more than two decimals, so writing back the shown text would change
    // each of them: 1234.567 would become 1234.57, and 99.999 would become 100.
    auto existing = policy(item->ID, QStringLiteral("Acme"), QStringLiteral("P-9"), 1234.567);
    existing->liability = 0.125;
    existing->policyDeductible = -3.3333;
    existing->policyPremium = 99.999;
    PolicyEditor editor;
    editor.setObjectRecord(existing);
    editor.setValues();
    EXPECT_EQ(editor.fldAmount()->text(), QStringLiteral("$1,234.57"));
    editor.categoryNameCtl()->setText(QStringLiteral("Acme Mutual"));
    // Taken before the save, because the write may already be logged when save returns.
    const qsizetype saves = store().lastSaveLog.size();
    save(editor);
    ASSERT_TRUE(editor.errorLabel()->isHidden()) << qPrintable(editor.errorLabel()->text());
    // The file is read next, so the logged write is awaited here and not just the editor's answer.
    waitForSaveAfter(saves);
    EXPECT_EQ(existing->company, QStringLiteral("Acme Mutual"));

    // Read back from the disk, so the check covers what was written and not only the record in
    // memory.
    const QJsonObject saved =
        findObject(QJsonDocument::fromJson(readFile(store().dataFilePath())).object(),
                   QStringLiteral("policy_no"), QStringLiteral("P-9"));
    ASSERT_FALSE(saved.isEmpty());
    EXPECT_EQ(saved.value(QStringLiteral("company")).toString(), QStringLiteral("Acme Mutual"));
    EXPECT_EQ(saved.value(QStringLiteral("policy_limit")).toDouble(), 1234.567);
    EXPECT_EQ(saved.value(QStringLiteral("policy_premium")).toDouble(), 99.999);
    EXPECT_EQ(existing->liability, Number(0.125));
    EXPECT_EQ(existing->policyDeductible, Number(-3.3333));

    // A field the user changed is read as typed, even back to the shown text's value.
    editor.setValues();
    // The field shows $1,234.57 and now gets 1234.57: the same value in another text. That counts
    // as a change, so the stored 1234.567 gives way to 1234.57.
    editor.fldAmount()->setText(QStringLiteral("1234.57"));
    save(editor);
    EXPECT_EQ(existing->policyLimit, Number(1234.57));
}

TEST_F(InsuranceEditorsTest, ClaimEditedInItsTitleOnlyKeepsItsAmounts)
{
    auto claim = store().insertNewClaim(item->ID);
    claim->title = QStringLiteral("Flood");
    claim->policyNo = QStringLiteral("P-1");
    // Neither amount survives rounding to cents: 1234.567 would turn into 1234.57, and -0.005 into
    // -0.01 or 0.
    claim->claimAmount = 1234.567;
    claim->paidAmount = -0.005;
    ClaimEditor editor;
    editor.setObjectRecord(claim);
    editor.setValues();
    editor.categoryNameCtl()->setText(QStringLiteral("Flood in the cellar"));
    save(editor);
    ASSERT_TRUE(editor.errorLabel()->isHidden()) << qPrintable(editor.errorLabel()->text());
    EXPECT_EQ(claim->title, QStringLiteral("Flood in the cellar"));
    EXPECT_EQ(claim->claimAmount, Number(1234.567));
    EXPECT_EQ(claim->paidAmount, Number(-0.005));
}

TEST_F(InsuranceEditorsTest, APickedPolicysLimitIsClaimedWithAllItsDecimals)
{
    policy(item->ID, QStringLiteral("Zeta"), QStringLiteral("Z-9"), 1234.567);
    ClaimEditor editor;
    editor.setInventoryItemID(item->ID);
    editor.setValues();
    // The policy list opens as a popover over the editor, so the editor's window has to be on
    // screen first.
    editor.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&editor));
    editor.categoryNameCtl()->setText(QStringLiteral("Flood"));
    editor.selectPolicyHandler();
    Popover *popover = editor.selectPolicyPopover();
    ASSERT_TRUE(popover && popover->isShown());
    // This local name hides the fixture's policies() for the rest of the test.
    TableView *policies =
        qobject_cast<RecordSelectionPopover *>(popover->contentWidget())->mainTableView();
    // Selecting the row picks nothing yet; the Return key on the next line does.
    policies->selectRow(0);
    QTest::keyClick(policies, Qt::Key_Return);
    EXPECT_EQ(editor.fldClaimedAmount()->text(), QStringLiteral("$1,234.57"));
    save(editor);
    // A refused save would leave no record, and the next line would follow a null pointer. The
    // assertion stops the test first and prints the editor's message.
    ASSERT_NE(editor.objectRecord(), nullptr) << qPrintable(editor.errorLabel()->text());
    // The field shows the limit rounded, yet the claim gets 1234.567: a picked amount nobody
    // retyped is stored from the policy's value, not from the text.
    EXPECT_EQ(editor.objectRecord()->claimAmount, Number(1234.567));
}

// Each typed text in each session, through the policy editor's premium field: stored as the
// value it stands for, 0 when empty, or refused with the editor's message.
TEST_F(InsuranceEditorsTest, TypedAmountsAreStoredExactlyOrRefusedInEverySession)
{
    using namespace TypedAmounts;
    auto existing = policy(item->ID, QStringLiteral("Acme"), QStringLiteral("P-1"), 5000.0);
    PolicyEditor editor;
    editor.setObjectRecord(existing);
    editor.show();
    for (int s = 0; s < sessionCount; ++s) {
        // Lives for one round of the outer loop, so filling, typing, saving and the expected
        // message all run under the same session settings.
        const ScopedSession session(sessions[s]);
        ASSERT_TRUE(session.applied()) << sessions[s].cLibraryLocale;
        for (const Case &c : cases) {
            // Reset for each case and loaded into the form by setValues. A refused text must leave
            // this 7 in place, and no case sees the result of the one before.
            existing->policyPremium = 7.0;
            editor.setValues();
            editor.fldPremium()->setFocus();
            editor.fldPremium()->selectAll();
            QTest::keyClick(editor.fldPremium(), Qt::Key_Delete);
            // Typed key by key after the old text is deleted, so that the field's handling of
            // single keys is tested along with the reading of the whole text.
            typeText(editor.fldPremium(), typedText(c));
            // Had the field dropped or changed a character, the case would go on to test some
            // other text, so the test stops here.
            ASSERT_EQ(editor.fldPremium()->text(), typedText(c));
            m_heard.clear();
            save(editor);
            const std::optional<double> expected = storedValue(c, s);
            // No expected value means that the text must be refused: nothing sent, the old premium
            // kept, and a message quoting the trimmed text with 12.5 as an example in the
            // session's own notation.
            if (!expected) {
                EXPECT_TRUE(m_heard.isEmpty()) << describe(c, s);
                EXPECT_EQ(editor.errorLabel()->text(),
                          QStringLiteral("The premium \"%1\" could not be read. Type a number "
                                         "such as %2.")
                              .arg(typedText(c).trimmed(), ItemNumberText::exampleNumber(12.5)))
                    << describe(c, s);
                EXPECT_EQ(existing->policyPremium, Number(7.0)) << describe(c, s);
                continue;
            }
            EXPECT_TRUE(editor.errorLabel()->isHidden())
                << describe(c, s) << " " << editor.errorLabel()->text().toStdString();
            EXPECT_EQ(existing->policyPremium, Number(*expected)) << describe(c, s);
            // The other amounts were left as shown.
            EXPECT_EQ(existing->policyLimit, Number(5000.0)) << describe(c, s);
        }
    }
}

TEST_F(InsuranceEditorsTest, RetryAfterAFailedSaveKeepsOneRecord)
{
    PolicyEditor policyEditor;
    policyEditor.setInventoryItemID(item->ID);
    policyEditor.setValues();
    policyEditor.categoryNameCtl()->setText(QStringLiteral("Acme"));
    policyEditor.fldPolicy()->setText(QStringLiteral("P-1"));
    ClaimEditor claimEditor;
    claimEditor.setInventoryItemID(item->ID);
    claimEditor.setValues();
    claimEditor.categoryNameCtl()->setText(QStringLiteral("Flood"));
    claimEditor.fldPolicy()->setText(QStringLiteral("P-1"));

    // Both editors go through the same steps by way of their base class; the casts give the list
    // one element type.
    for (RecordEditor *editor :
         {static_cast<RecordEditor *>(&policyEditor), static_cast<RecordEditor *>(&claimEditor)}) {
        blockSaving();
        // The write fails after the record has been made. The editor must keep that record, so
        // that the second save updates it and does not insert another.
        save(*editor);
        EXPECT_FALSE(editor->errorLabel()->isHidden());
        EXPECT_TRUE(m_heard.isEmpty());
        allowSaving();
        save(*editor);
        EXPECT_TRUE(editor->errorLabel()->isHidden());
        // A successful save sends two of the observed notifications, for the claim as for the
        // policy.
        EXPECT_EQ(m_heard.size(), 2);
        // Emptied so that the claim editor's round can again expect silence after its failed save.
        m_heard.clear();
    }
    EXPECT_EQ(policies(), 1);
    EXPECT_EQ(claims(), 1);
}

TEST_F(InsuranceEditorsTest, ClaimPolicyListOffersTheOwnersPoliciesInStoreOrder)
{
    // Inserted with Zeta before Acme and another owner's policy between them, so sorting by name
    // or skipping the owner check would change the expected lists.
    policy(item->ID, QStringLiteral("Zeta"), QStringLiteral("Z-9"), 5000.0);
    policy(QStringLiteral("LOC-1"), QStringLiteral("Home"), QStringLiteral("H-1"), 90000.0);
    // A policy without a limit is still offered.
    policy(item->ID, QStringLiteral("Acme"), QStringLiteral("A-1"), Number());
    struct Case
    {
        QString owner;
        QStringList numbers;
    };
    // An empty owner gets no policies, not those of everybody.
    const Case cases[] = {{item->ID, {QStringLiteral("Z-9"), QStringLiteral("A-1")}},
                          {QStringLiteral("LOC-1"), {QStringLiteral("H-1")}},
                          {QString(), {}}};
    for (const Case &c : cases) {
        ClaimEditor editor;
        editor.setInventoryItemID(c.owner);
        QStringList numbers;
        for (const auto &row : editor.getPolicyList())
            numbers.append(row->subtitle);
        EXPECT_EQ(numbers, c.numbers) << qPrintable(c.owner);
    }
}

TEST_F(InsuranceEditorsTest, PickingAPolicyFillsNumberAndLimit)
{
    policy(item->ID, QStringLiteral("Zeta"), QStringLiteral("Z-9"), 5000.0);
    policy(item->ID, QStringLiteral("Acme"), QStringLiteral("A-1"), Number());
    ClaimEditor editor;
    editor.setInventoryItemID(item->ID);
    editor.setValues();
    editor.resize(editor.sizeHint());
    editor.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&editor));
    // Both amounts are typed beforehand: picking a policy with a limit replaces the claimed 300
    // but leaves the paid 120 alone.
    editor.fldClaimedAmount()->setText(QStringLiteral("300"));
    editor.fldPaidAmount()->setText(QStringLiteral("120"));

    const auto pick = [&editor](int row) {
        editor.selectPolicyHandler();
        Popover *popover = editor.selectPolicyPopover();
        ASSERT_TRUE(popover && popover->isShown());
        EXPECT_EQ(popover->behavior(), 1u);
        auto *list = qobject_cast<RecordSelectionPopover *>(popover->contentWidget());
        EXPECT_EQ(list->ViewTitle(), QStringLiteral("Select a policy"));
        // The arrow keys only move: nothing is picked, the claimed amount stays as typed.
        const QString claimed = editor.fldClaimedAmount()->text();
        // The list opens without a current row, so the first Down lands on row 0 and reaching row
        // n takes n + 1 presses.
        for (int down = 0; down <= row; ++down)
            QTest::keyClick(list->mainTableView(), Qt::Key_Down);
        EXPECT_EQ(list->mainTableView()->currentIndex().row(), row);
        // Still the same open popover, so moving through the rows has not closed it.
        EXPECT_EQ(editor.selectPolicyPopover(), popover);
        EXPECT_EQ(editor.fldClaimedAmount()->text(), claimed);
        // Row 0 is picked with Return and row 1 with Space, so both keys are covered. Either one
        // closes the list.
        QTest::keyClick(list->mainTableView(), row == 0 ? Qt::Key_Return : Qt::Key_Space);
        EXPECT_EQ(editor.selectPolicyPopover(), nullptr);
    };
    pick(0);
    EXPECT_EQ(editor.fldPolicy()->text(), QStringLiteral("Z-9"));
    EXPECT_EQ(editor.fldClaimedAmount()->text(), QStringLiteral("$5,000.00"));
    EXPECT_EQ(editor.fldPaidAmount()->text(), QStringLiteral("120"));
    // This policy has no limit: the number changes to A-1, while the claimed amount stays at the
    // $5,000.00 of the first pick.
    pick(1);
    EXPECT_EQ(editor.fldPolicy()->text(), QStringLiteral("A-1"));
    EXPECT_EQ(editor.fldClaimedAmount()->text(), QStringLiteral("$5,000.00"));

    // Another list's choice is that list's opener's business.
    RecordSelectionPopover other;
    auto record = std::make_shared<GenericSelectionRecord>();
    record->subtitle = QStringLiteral("X-1");
    // If the editor reacted to this list, its fields would turn into X-1 and $1.00.
    record->obj = Number(1.0);
    other.setSelectionRecords({record});
    other.reloadData();
    other.mainTableView()->selectRow(0);
    QTest::keyClick(other.mainTableView(), Qt::Key_Return);
    // Shows that the pick in the other list did take place, so the unchanged fields below mean
    // something.
    ASSERT_FALSE(other.selectedRecords().isEmpty());
    EXPECT_EQ(editor.fldPolicy()->text(), QStringLiteral("A-1"));
    EXPECT_EQ(editor.fldClaimedAmount()->text(), QStringLiteral("$5,000.00"));

    // The list's own close drops it; a claim keeps the number it was saved with.
    editor.selectPolicyHandler();
    auto *list =
        qobject_cast<RecordSelectionPopover *>(editor.selectPolicyPopover()->contentWidget());
    list->closeBtnClick();
    EXPECT_EQ(editor.selectPolicyPopover(), nullptr);
    editor.categoryNameCtl()->setText(QStringLiteral("Flood"));
    save(editor);
    ASSERT_EQ(claims(), 1);
    EXPECT_EQ(model().claims->first()->claimAmount, Number(5000.0));
    EXPECT_EQ(model().claims->first()->paidAmount, Number(120.0));
    // The last policy is Acme's, inserted second. Renumbering it does not reach the claim, which
    // holds the number as its own text and no link to the policy.
    model().insurance->last()->policyNo = QStringLiteral("A-2");
    EXPECT_EQ(model().claims->first()->policyNo, QStringLiteral("A-1"));
}

// Opens a tab's editor for adding and for editing, and saves in it.
template <typename Tab, typename Editor>
void checkTabOpensItsEditor(InsuranceEditorsTest *test, Tab &tab, const QString &ownerID,
                            const std::function<void(Editor &)> &fill)
{
    tab.setAddEnabled(true);
    tab.addNewHandler(tab.addButton());
    // ASSERT returns from this helper only, so the calling test goes on to its own checks after a
    // failure here.
    ASSERT_TRUE(tab.editPopover() && tab.editPopover()->isShown());
    EXPECT_EQ(tab.editPopover()->behavior(), 0u);
    Editor *editor = tab.editor();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->inventoryItemID(), ownerID);
    EXPECT_EQ(editor->objectRecord(), nullptr);
    fill(*editor);
    editor->saveButtonClick();
    // The tab closes the popover by itself once the save has succeeded. From here on the editor is
    // asked from the tab again, as the old pointer belongs to the closed popover.
    QTRY_VERIFY(!tab.editPopover());
    ASSERT_EQ(tab.model()->rowCount(), 1);

    // Editing needs a selected row; the table already holds the new record at row 0.
    tab.table()->selectionModel()->select(
        tab.model()->index(0, 0), QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    tab.editClickHandler(tab.editButton());
    ASSERT_TRUE(tab.editPopover() && tab.editPopover()->isShown());
    EXPECT_NE(tab.editor()->objectRecord(), nullptr);
    // A second command closes it unsaved.
    tab.editClickHandler(tab.editButton());
    EXPECT_FALSE(tab.editPopover());
    Q_UNUSED(test)
}

TEST_F(InsuranceEditorsTest, TabsOpenTheirEditorsForTheOwner)
{
    InsuranceTab policiesTab;
    show(policiesTab);
    // The policies come first because the claims part needs one: the policy saved here is the
    // single entry its editor offers further down.
    checkTabOpensItsEditor<InsuranceTab, PolicyEditor>(
        this, policiesTab, item->ID, [](PolicyEditor &editor) {
            editor.categoryNameCtl()->setText(QStringLiteral("Acme"));
            editor.fldPolicy()->setText(QStringLiteral("P-1"));
        });
    EXPECT_EQ(model().insurance->first()->itemID, item->ID);

    ClaimsTab claimsTab;
    show(claimsTab);
    checkTabOpensItsEditor<ClaimsTab, ClaimEditor>(
        this, claimsTab, item->ID, [](ClaimEditor &editor) {
            EXPECT_EQ(editor.getPolicyList().size(), 1);
            editor.categoryNameCtl()->setText(QStringLiteral("Flood"));
            editor.fldPolicy()->setText(QStringLiteral("P-1"));
        });
    EXPECT_EQ(model().claims->first()->itemID, item->ID);
}

TEST_F(InsuranceEditorsTest, TabSwitchesLeaveTheLocationScreensKeysAlone)
{
    const QString lc = QStringLiteral("LC");
    InsuranceTab policiesTab;
    ClaimsTab claimsTab;
    for (RecordTab *tab :
         {static_cast<RecordTab *>(&policiesTab), static_cast<RecordTab *>(&claimsTab)}) {
        // The click stores the choice under the tab's own key. The same key with LC appended must
        // stay unwritten.
        tab->searchAllCheck()->click();
        EXPECT_TRUE(UserDefaults::standard().boolForKey(tab->searchAllKey()));
        // Asks for the object and not for a bool, since a missing value and a stored false would
        // both read as false.
        EXPECT_FALSE(UserDefaults::standard().objectForKey(tab->searchAllKey() + lc).isValid());
        // Twice round: the first direction is stored again.
        const bool first = tab->ascending();
        tab->sortOrderButton()->click();
        tab->sortOrderButton()->click();
        EXPECT_EQ(tab->ascending(), first);
        EXPECT_EQ(UserDefaults::standard().boolForKey(tab->directionKey()), first);
        EXPECT_FALSE(UserDefaults::standard().objectForKey(tab->directionKey() + lc).isValid());
    }
    // The full strings are spelled out because settings saved earlier are found by them: a renamed
    // key would lose the user's choice.
    EXPECT_EQ(policiesTab.searchAllKey(),
              QStringLiteral("InventoryViewController_insuranceSearchAllKey"));
    EXPECT_EQ(claimsTab.searchAllKey(),
              QStringLiteral("InventoryViewController_claimSearchAllKey"));
}

TEST_F(InsuranceEditorsTest, OnlyAPolicyDeleteTellsTheDashboard)
{
    policy(item->ID, QStringLiteral("Acme"), QStringLiteral("P-1"), 10.0);
    store().insertNewClaim(item->ID)->title = QStringLiteral("Flood");
    InsuranceTab policiesTab;
    ClaimsTab claimsTab;
    show(policiesTab);
    show(claimsTab);

    // The claim goes first, while the policy still exists, so the counts show that deleting a
    // claim leaves the policy alone.
    selectRow(claimsTab, 0);
    claimsTab.deleteHandler(claimsTab.deleteButton());
    qobject_cast<ConfirmationDialog *>(claimsTab.deletePopover()->contentWidget())->okButtonClick();
    EXPECT_EQ(claims(), 0);
    EXPECT_EQ(policies(), 1);
    // Once the write is logged and the pending events have run, an empty m_heard means that
    // nothing was sent, not that it is still to come.
    waitForSave();
    QCoreApplication::processEvents();
    EXPECT_TRUE(m_heard.isEmpty());

    selectRow(policiesTab, 0);
    policiesTab.deleteHandler(policiesTab.deleteButton());
    qobject_cast<ConfirmationDialog *>(policiesTab.deletePopover()->contentWidget())
        ->okButtonClick();
    // The record leaves the model at once, before the write has ended.
    EXPECT_EQ(policies(), 0);
    // Told once the save has ended.
    EXPECT_TRUE(m_heard.isEmpty());
    // The whole list is compared, so a delete must not send InsuranceSave along with the
    // dashboard's notification.
    QTRY_COMPARE(m_heard, QStringList{QStringLiteral("DashboardInsuranceChange")});
}

} // namespace
