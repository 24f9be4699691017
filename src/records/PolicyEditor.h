#pragma once

#include "model/InsurancePolicy.h"
#include "records/RecordEditor.h"

#include <memory>

// The form in which a policy of an owner (an item or a location) is added or edited. Save
// refuses a blank company or policy number and an amount it cannot read, inserts a new policy
// once (a second Save after a failed one updates it), and posts "InsuranceSave" and
// "DashboardInsuranceChange". The fields it does not show keep their values.
class PolicyEditor : public RecordEditor
{
    Q_OBJECT
public:
    explicit PolicyEditor(QWidget *parent = nullptr);

    std::shared_ptr<InsurancePolicy> objectRecord() const { return m_objectRecord; }
    void setObjectRecord(const std::shared_ptr<InsurancePolicy> &record)
    {
        m_objectRecord = record;
    }
    QDateTime dateFrom() const { return m_dateFrom; }
    void setDateFrom(const QDateTime &date);
    QDateTime dateTo() const { return m_dateTo; }
    void setDateTo(const QDateTime &date);

    void setValues();
    void saveButtonClick() override;
    void dateEditButtonHandler();
    void dateExpireEditButtonHandler();

    QLineEdit *categoryNameCtl() const { return m_categoryNameCtl; }
    MultiLineField *categoryDescCtl() const { return m_categoryDescCtl; }
    QLineEdit *fldContact() const { return m_fldContact; }
    QLineEdit *fldWeb() const { return m_fldWeb; }
    QLineEdit *fldPolicy() const { return m_fldPolicy; }
    QLineEdit *fldAmount() const { return m_fldAmount; }
    QLineEdit *fldLiability() const { return m_fldLiability; }
    QLineEdit *fldDeductible() const { return m_fldDeductible; }
    QLineEdit *fldPremium() const { return m_fldPremium; }
    QLineEdit *dateCtl() const { return m_dateCtl; }
    QLineEdit *dateExpireCtl() const { return m_dateExpireCtl; }
    QToolButton *dateButton() const { return m_dateButton; }
    QToolButton *dateExpireButton() const { return m_dateExpireButton; }
    ItemCalendarPopover *calendarPopover() const { return m_calendarPopover; }
    ItemCalendarPopover *calendarPopoverExpire() const { return m_calendarPopoverExpire; }

private:
    std::shared_ptr<InsurancePolicy> m_objectRecord;
    QDateTime m_dateFrom;
    QDateTime m_dateTo;

    QLineEdit *m_categoryNameCtl;
    MultiLineField *m_categoryDescCtl;
    QLineEdit *m_fldContact;
    QLineEdit *m_fldWeb;
    QLineEdit *m_fldPolicy;
    QLineEdit *m_fldAmount;
    QLineEdit *m_fldLiability;
    QLineEdit *m_fldDeductible;
    QLineEdit *m_fldPremium;
    QToolButton *m_dateButton = nullptr;
    QToolButton *m_dateExpireButton = nullptr;
    QLineEdit *m_dateCtl;
    QLineEdit *m_dateExpireCtl;
    ItemCalendarPopover *m_calendarPopover = nullptr;
    ItemCalendarPopover *m_calendarPopoverExpire = nullptr;
};
