/*
 * Edits one insurance claim of an inventory item, either new or existing. Values go from the
 * record into the fields, which are then marked unchanged; saving validates them all, inserts a
 * record if there is none, and writes the fields back before posting the change. A policy can be
 * typed or picked from a popover, whose choice comes back as a notification and fills in both the
 * policy number and the claimed amount. The record pointer decides the mode: null means a new
 * claim.
 */
#include "records/ClaimEditor.h"

#include "model/InsurancePolicy.h"
#include "model/RecordListLocks.h"
#include "model/Store.h"
#include "platform/Clock.h"
#include "platform/NotificationCenter.h"
#include "platform/NotificationNames.h"
#include "widgets/FormBuddy.h"
#include "widgets/Popover.h"
#include "widgets/TextFields.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMutexLocker>
#include <QToolButton>

ClaimEditor::ClaimEditor(QWidget *parent)
    : RecordEditor(QStringLiteral("EditClaimCtl"), parent),
      m_categoryNameCtl(addTextRow(tr("Title:"), QStringLiteral("categoryNameCtl"))),
      m_categoryDescCtl(addMultiLineRow(tr("Description:"), QStringLiteral("categoryDescCtl"))),
      m_fldPolicy(TextFields::lineEdit(this, QStringLiteral("fldPolicy"))),
      m_selectPolicyButton(new QToolButton(this)),
      m_fldClaimedAmount(addAmountRow(tr("Claimed amount:"), QStringLiteral("fldClaimedAmount"))),
      m_fldPaidAmount(addAmountRow(tr("Paid amount:"), QStringLiteral("fldPaidAmount"))),
      m_dateCtl(addDateRow(tr("Date:"), QStringLiteral("dateCtl"), &m_dateButton))
{
    // This field is created directly and not by one of the row helpers, so it is registered for
    // edit tracking here; saving asks whether it was edited.
    edits().track(m_fldPolicy);
    m_selectPolicyButton->setObjectName(QStringLiteral("selectPolicyButton"));
    m_selectPolicyButton->setText(tr("Select…"));
    m_selectPolicyButton->setToolTip(tr("Select a policy"));
    auto *policyRow = new QHBoxLayout;
    policyRow->addWidget(m_fldPolicy, 1);
    policyRow->addWidget(m_selectPolicyButton);
    // The other rows were created in the initialiser list, before this body runs, so the policy
    // row is inserted by index to avoid ending up last.
    form()->insertRow(2, tr("Policy number:"), policyRow);
    setRowBuddy(form(), policyRow, m_fldPolicy);
    connect(m_selectPolicyButton, &QToolButton::clicked, this, &ClaimEditor::selectPolicyHandler);
    connect(m_dateButton, &QToolButton::clicked, this, &ClaimEditor::dateEditButtonHandler);
    setDate(Clock::current().now());

    NotificationCenter &center = NotificationCenter::defaultCenter();
    center.addObserver(this, Notifications::GenericSelectSelected,
                       [this](const Notification &n) { genericSelect_Selected(n); });
    center.addObserver(this, Notifications::GenericSelectClosed,
                       [this](const Notification &n) { genericSelect_Closed(n); });
}

ClaimEditor::~ClaimEditor()
{
    // The registered blocks hold this editor's address, so they must not outlive it.
    NotificationCenter::defaultCenter().removeObserver(this);
    dropPolicyList();
}

void ClaimEditor::setDate(const QDateTime &date)
{
    m_date = date;
    m_dateCtl->setText(dateText(date));
}

void ClaimEditor::setValues()
{
    const QDateTime now = Clock::current().now();
    if (!m_objectRecord) {
        showHeading(tr("Add a new claim entry"));
        m_shownClaimedAmount.reset();
        m_categoryNameCtl->clear();
        m_categoryDescCtl->clear();
        setDate(now);
        // Comes after the fields are filled, so that the values just set count as the starting
        // state and not as the user's edits.
        edits().setUnchanged();
        return;
    }
    const Claim &claim = *m_objectRecord;
    showHeading(tr("Edit claim entry"));
    m_categoryNameCtl->setText(claim.title.toString());
    m_categoryDescCtl->setText(claim.desc.toString());
    m_fldPolicy->setText(claim.policyNo.toString());
    m_shownClaimedAmount = claim.claimAmount;
    m_fldClaimedAmount->setText(amountText(claim.claimAmount));
    m_fldPaidAmount->setText(amountText(claim.paidAmount));
    // A claim without a valid date shows the current time, and the call below keeps that from
    // counting as an edit.
    setDate(claim.date.isValid() ? claim.date : now);
    edits().setUnchanged();
}

void ClaimEditor::saveButtonClick()
{
    if (isSaving())
        return;
    hideError();
    if (refusesGoneRecord(m_objectRecord.get()))
        return;
    if (trimWhitespace(m_categoryNameCtl->text()).isEmpty() ||
        trimWhitespace(m_fldPolicy->text()).isEmpty()) {
        showError(tr("Claim title and policy cannot be empty!"));
        return;
    }
    // For an existing claim, an amount the user left alone is taken from the record and not parsed
    // back from its text, so formatting cannot alter the stored number. Either way the result is a
    // number or an error text.
    const Claim *const stored = m_objectRecord.get();
    const auto claimed =
        stored && !edits().isChanged(m_fldClaimedAmount)
            ? std::variant<QString, Number>(stored->claimAmount)
            : readAmount(tr("claimed amount"), m_fldClaimedAmount->text(), m_shownClaimedAmount);
    const auto paid = stored && !edits().isChanged(m_fldPaidAmount)
                          ? std::variant<QString, Number>(stored->paidAmount)
                          : readAmount(tr("paid amount"), m_fldPaidAmount->text(),
                                       stored ? stored->paidAmount : Number());
    // Both amounts are checked before anything is inserted or written, so a mistyped one leaves
    // the store as it was. It also guarantees that the std::get<Number> calls below find a number.
    for (const auto *read : {&claimed, &paid}) {
        if (const QString *error = std::get_if<QString>(read)) {
            showError(*error);
            return;
        }
    }
    // Remembered now, because after the insertion the pointer is set for new claims too.
    const bool isNew = !m_objectRecord;
    if (isNew) {
        // Claims are inserted under the policies' lock, which the policy editor shares.
        const QMutexLocker lock(&RecordListLocks::insurance());
        m_objectRecord = Store::shared().insertNewClaim(inventoryItemID());
    }
    // Has to precede the first write to the claim, while the record still holds its old values.
    keepBeforeWriting(m_objectRecord, isNew, &StoreRoot::claims);
    Claim &claim = *m_objectRecord;
    writeIfEdited(isNew, m_categoryNameCtl, claim.title, m_categoryNameCtl->text());
    writeIfEdited(isNew, m_categoryDescCtl, claim.desc, m_categoryDescCtl->text());
    writeIfEdited(isNew, m_fldPolicy, claim.policyNo, m_fldPolicy->text());
    writeIfEdited(isNew, m_fldClaimedAmount, claim.claimAmount, std::get<Number>(claimed));
    writeIfEdited(isNew, m_fldPaidAmount, claim.paidAmount, std::get<Number>(paid));
    writeIfEdited(isNew, m_dateCtl, claim.date, m_date);
    saveAndPost({Notifications::ClaimSave, Notifications::DashboardInsuranceChange});
}

void ClaimEditor::dateEditButtonHandler()
{
    pickDate(m_calendarPopover, m_dateButton, m_date,
             [this](const QDateTime &day) { setDate(day); });
}

RecordSelectionPopover::RecordList ClaimEditor::getPolicyList() const
{
    RecordSelectionPopover::RecordList rows;
    const auto appData = Store::shared().appData;
    if (inventoryItemID().isEmpty() || !appData || !appData->insurance)
        return rows;
    for (const auto &policy : *appData->insurance) {
        // Offers just the policies of the item this claim belongs to; empty entries in the list
        // are skipped.
        if (!policy || policy->itemID != inventoryItemID())
            continue;
        auto row = std::make_shared<GenericSelectionRecord>();
        row->ID = policy->ID;
        row->name = policy->company.toString();
        row->subtitle = policy->policyNo.toString();
        // The limit travels with the row, so that choosing the policy can propose it as the
        // claimed amount without another lookup.
        row->obj = policy->policyLimit;
        rows.append(row);
    }
    return rows;
}

void ClaimEditor::selectPolicyHandler()
{
    // Closes a list left from an earlier click, so the editor tracks one popover at a time.
    dropPolicyList();
    auto *list = new RecordSelectionPopover;
    auto *popover = new Popover(list, this);
    popover->setForgottenWhenClosed(true);
    popover->setCanBecomeKey(true);
    popover->setFillColor(Qt::white);
    popover->setBehavior(ClosesOnOutsideClick);
    const RecordSelectionPopover::RecordList rows = getPolicyList();
    // The block keeps its own copy of the rows and therefore does not depend on this function's
    // locals when the popover calls it.
    popover->setWillShowBlock([rows](Popover *shown) {
        auto *content = qobject_cast<RecordSelectionPopover *>(shown->contentWidget());
        if (!content)
            return;
        content->setSelectionRecords(rows);
        content->setUnknownImageName(QString(""));
        content->setMultiSelect(false);
        content->setViewTitle(tr("Select a policy"));
        content->reloadData();
    });
    // Stored before the popover is shown, because the notification handlers recognise their list
    // through this pointer.
    m_selectPolicyPopover = popover;
    popover->showRelativeToRect(m_selectPolicyButton->rect(), m_selectPolicyButton, RightEdge);
}

void ClaimEditor::genericSelect_Selected(const Notification &notification)
{
    // Only this editor's own list, while it is shown: other lists report to their openers.
    if (!m_selectPolicyPopover || !m_selectPolicyPopover->isShown() ||
        notification.objectIdentity() != m_selectPolicyPopover->contentWidget())
        return;
    const auto *list =
        qobject_cast<RecordSelectionPopover *>(m_selectPolicyPopover->contentWidget());
    if (list && !list->selectedRecords().isEmpty() && list->selectedRecords().first()) {
        const GenericSelectionRecord &record = *list->selectedRecords().first();
        m_fldPolicy->setText(record.subtitle);
        // The cast yields null unless the row carries exactly a Number. In that case, or when the
        // policy has no limit, the claimed amount stays as it is and just the policy number
        // changes.
        if (const Number *limit = std::any_cast<Number>(&record.obj); limit && limit->has_value()) {
            m_shownClaimedAmount = *limit;
            m_fldClaimedAmount->setText(amountText(*limit));
        }
    }
    // Done last, since the chosen record is read from the list that this closes.
    dropPolicyList();
}

// Handles a list that closes without a choice. After a choice the pointer is already cleared, so a
// later notice from that list is ignored.
void ClaimEditor::genericSelect_Closed(const Notification &notification)
{
    if (m_selectPolicyPopover &&
        notification.objectIdentity() == m_selectPolicyPopover->contentWidget())
        dropPolicyList();
}

void ClaimEditor::dropPolicyList()
{
    if (m_selectPolicyPopover)
        m_selectPolicyPopover->closeAndDeleteLater();
    // Cleared at once although deletion comes later, so the handlers stop matching the old list
    // and a second call does nothing.
    m_selectPolicyPopover.clear();
}
