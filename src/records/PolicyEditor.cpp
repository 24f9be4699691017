/*
 * Fills the insurance form from a policy and writes the user's edits back to it. setValues() loads
 * the fields and then marks them unchanged; saveButtonClick() uses those marks to tell which
 * amounts it has to read. A save first checks everything, then inserts a policy if there is none,
 * and only then writes the fields and saves. The two dates are held as values beside their text
 * fields, and the calendar handlers change both through the setters.
 */
#include "records/PolicyEditor.h"

#include "model/RecordListLocks.h"
#include "model/Store.h"
#include "platform/Clock.h"
#include "platform/NotificationNames.h"

#include <QLabel>
#include <QLineEdit>
#include <QMutexLocker>
#include <QToolButton>

#include <array>
#include <tuple>

// Members are initialised in the order the header declares them, not in the order of this list.
// The date buttons are declared before the date fields, so their nullptr is in place before
// addDateRow() is given their addresses; declared after them, it would overwrite the buttons and
// leave the connects below with null.
PolicyEditor::PolicyEditor(QWidget *parent)
    : RecordEditor(QStringLiteral("EditInsuranceCtl"), parent),
      m_categoryNameCtl(addTextRow(tr("Company:"), QStringLiteral("categoryNameCtl"))),
      m_categoryDescCtl(addMultiLineRow(tr("Description:"), QStringLiteral("categoryDescCtl"))),
      m_fldContact(addTextRow(tr("Contact:"), QStringLiteral("fldContact"))),
      m_fldWeb(addTextRow(tr("Web:"), QStringLiteral("fldWeb"))),
      m_fldPolicy(addTextRow(tr("Policy number:"), QStringLiteral("fldPolicy"))),
      m_fldAmount(addAmountRow(tr("Insured amount:"), QStringLiteral("fldAmount"))),
      m_fldLiability(addAmountRow(tr("Liability:"), QStringLiteral("fldLiability"))),
      m_fldDeductible(addAmountRow(tr("Deductible:"), QStringLiteral("fldDeductible"))),
      m_fldPremium(addAmountRow(tr("Premium:"), QStringLiteral("fldPremium"))),
      m_dateCtl(addDateRow(tr("Start of cover:"), QStringLiteral("dateCtl"), &m_dateButton)),
      m_dateExpireCtl(
          addDateRow(tr("Expires:"), QStringLiteral("dateExpireCtl"), &m_dateExpireButton))
{
    connect(m_dateButton, &QToolButton::clicked, this, &PolicyEditor::dateEditButtonHandler);
    connect(m_dateExpireButton, &QToolButton::clicked, this,
            &PolicyEditor::dateExpireEditButtonHandler);
    const QDateTime now = Clock::current().now();
    setDateFrom(now);
    setDateTo(now);
}

// Sets the value and its text together. The text is for display only: saving passes on m_dateFrom
// and does not parse the field.
void PolicyEditor::setDateFrom(const QDateTime &date)
{
    m_dateFrom = date;
    m_dateCtl->setText(dateText(date));
}

void PolicyEditor::setDateTo(const QDateTime &date)
{
    m_dateTo = date;
    m_dateExpireCtl->setText(dateText(date));
}

void PolicyEditor::setValues()
{
    const QDateTime now = Clock::current().now();
    if (!m_objectRecord) {
        showHeading(tr("Add a new insurance entry"));
        m_categoryNameCtl->clear();
        m_categoryDescCtl->clear();
        setDateFrom(now);
        setDateTo(now);
        edits().setUnchanged();
        return;
    }
    const InsurancePolicy &policy = *m_objectRecord;
    showHeading(tr("Edit insurance entry"));
    m_categoryNameCtl->setText(policy.company.toString());
    m_categoryDescCtl->setText(policy.desc.toString());
    m_fldWeb->setText(policy.web.toString());
    m_fldContact->setText(policy.contactInfo.toString());
    m_fldPolicy->setText(policy.policyNo.toString());
    m_fldAmount->setText(amountText(policy.policyLimit));
    m_fldLiability->setText(amountText(policy.liability));
    m_fldDeductible->setText(amountText(policy.policyDeductible));
    m_fldPremium->setText(amountText(policy.policyPremium));
    // A policy without a valid date shows the current one, as the form has no empty state for
    // dates.
    setDateFrom(policy.dateFrom.isValid() ? policy.dateFrom : now);
    setDateTo(policy.dateTo.isValid() ? policy.dateTo : now);
    // Has to follow the last setText(), so that the loaded values are the baseline and only what
    // changes afterwards counts as an edit.
    edits().setUnchanged();
}

void PolicyEditor::saveButtonClick()
{
    if (isSaving())
        return;
    hideError();
    // From here to the insert each refusal returns early, so a refused save leaves no half-filled
    // policy in the store.
    if (refusesGoneRecord(m_objectRecord.get()))
        return;
    // Trimming serves the check only: a company of three blanks is refused, while " Acme " passes
    // and is handed on below with its blanks.
    if (trimWhitespace(m_categoryNameCtl->text()).isEmpty() ||
        trimWhitespace(m_fldPolicy->text()).isEmpty()) {
        showError(tr("Insurance company and policy cannot be empty!"));
        return;
    }
    // Stays null for a new policy even after the insert below sets m_objectRecord. The order of
    // the rows is that of the amounts array, so the deductible, third here, is read back as
    // amounts[2].
    const InsurancePolicy *const stored = m_objectRecord.get();
    const std::array<std::tuple<QString, QLineEdit *, Number>, 4> amountFields{{
        {tr("insured amount"), m_fldAmount, stored ? stored->policyLimit : Number()},
        {tr("liability"), m_fldLiability, stored ? stored->liability : Number()},
        {tr("deductible"), m_fldDeductible, stored ? stored->policyDeductible : Number()},
        {tr("premium"), m_fldPremium, stored ? stored->policyPremium : Number()},
    }};
    std::array<Number, 4> amounts;
    for (std::size_t i = 0; i < amountFields.size(); ++i) {
        const auto &[fieldName, field, storedAmount] = amountFields[i];
        // An untouched amount of an existing policy is not parsed again, so it cannot block the
        // save. Its slot keeps a default Number, which must not reach the policy; the writes below
        // therefore pass the field along with the amount. A new policy has all four read.
        if (stored && !edits().isChanged(field))
            continue;
        const auto read = readAmount(fieldName, field->text(), storedAmount);
        if (const QString *error = std::get_if<QString>(&read)) {
            showError(*error);
            return;
        }
        amounts[i] = std::get<Number>(read);
    }
    // Taken before the insert, which makes m_objectRecord non-null.
    const bool isNew = !m_objectRecord;
    if (isNew) {
        // The lock covers the insert alone and is released at the closing brace, before the fields
        // are written and saved.
        const QMutexLocker lock(&RecordListLocks::insurance());
        m_objectRecord = Store::shared().insertNewInsurance(inventoryItemID());
    }
    // Stands before the first write, while the policy still has its former values.
    keepBeforeWriting(m_objectRecord, isNew, &StoreRoot::insurance);
    InsurancePolicy &policy = *m_objectRecord;
    writeIfEdited(isNew, m_categoryNameCtl, policy.company, m_categoryNameCtl->text());
    writeIfEdited(isNew, m_categoryDescCtl, policy.desc, m_categoryDescCtl->text());
    writeIfEdited(isNew, m_fldWeb, policy.web, m_fldWeb->text());
    writeIfEdited(isNew, m_fldContact, policy.contactInfo, m_fldContact->text());
    writeIfEdited(isNew, m_fldPolicy, policy.policyNo, m_fldPolicy->text());
    writeIfEdited(isNew, m_fldAmount, policy.policyLimit, amounts[0]);
    writeIfEdited(isNew, m_fldLiability, policy.liability, amounts[1]);
    writeIfEdited(isNew, m_fldDeductible, policy.policyDeductible, amounts[2]);
    writeIfEdited(isNew, m_fldPremium, policy.policyPremium, amounts[3]);
    writeIfEdited(isNew, m_dateCtl, policy.dateFrom, m_dateFrom);
    writeIfEdited(isNew, m_dateExpireCtl, policy.dateTo, m_dateTo);
    saveAndPost({Notifications::InsuranceSave, Notifications::DashboardInsuranceChange});
}

void PolicyEditor::dateEditButtonHandler()
{
    // Each date has its own popover pointer, so the two calendars do not share state.
    pickDate(m_calendarPopover, m_dateButton, m_dateFrom,
             [this](const QDateTime &day) { setDateFrom(day); });
}

void PolicyEditor::dateExpireEditButtonHandler()
{
    pickDate(m_calendarPopoverExpire, m_dateExpireButton, m_dateTo,
             [this](const QDateTime &day) { setDateTo(day); });
}
