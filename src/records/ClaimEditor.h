#pragma once

#include "model/Claim.h"
#include "records/RecordEditor.h"
#include "widgets/RecordSelectionPopover.h"

#include <QPointer>

#include <memory>

class Notification;
class Popover;

// The form in which a claim of an owner is added or edited. The policy number is typed or
// picked from a list of the owner's policies ("Select a policy"), which also fills the claimed
// amount with the policy's limit. Save refuses a blank title or policy number and an amount it
// cannot read, inserts a new claim once, and posts "ClaimSave" and "DashboardInsuranceChange".
class ClaimEditor : public RecordEditor
{
    Q_OBJECT
public:
    explicit ClaimEditor(QWidget *parent = nullptr);
    ~ClaimEditor() override;

    std::shared_ptr<Claim> objectRecord() const { return m_objectRecord; }
    void setObjectRecord(const std::shared_ptr<Claim> &record) { m_objectRecord = record; }
    QDateTime date() const { return m_date; }
    void setDate(const QDateTime &date);

    void setValues();
    void saveButtonClick() override;
    void dateEditButtonHandler();
    void selectPolicyHandler();
    // The rows of the policy list: the owner's policies in the store's order.
    RecordSelectionPopover::RecordList getPolicyList() const;

    QLineEdit *categoryNameCtl() const { return m_categoryNameCtl; }
    MultiLineField *categoryDescCtl() const { return m_categoryDescCtl; }
    QLineEdit *fldPolicy() const { return m_fldPolicy; }
    QLineEdit *fldClaimedAmount() const { return m_fldClaimedAmount; }
    QLineEdit *fldPaidAmount() const { return m_fldPaidAmount; }
    QLineEdit *dateCtl() const { return m_dateCtl; }
    QToolButton *dateButton() const { return m_dateButton; }
    QToolButton *selectPolicyButton() const { return m_selectPolicyButton; }
    Popover *selectPolicyPopover() const { return m_selectPolicyPopover; }
    ItemCalendarPopover *calendarPopover() const { return m_calendarPopover; }

private:
    void genericSelect_Selected(const Notification &notification);
    void genericSelect_Closed(const Notification &notification);
    void dropPolicyList();

    std::shared_ptr<Claim> m_objectRecord;
    QDateTime m_date;
    // The amount behind the claimed amount's text: the claim's own, or a picked policy's limit.
    Number m_shownClaimedAmount;

    QLineEdit *m_categoryNameCtl;
    MultiLineField *m_categoryDescCtl;
    QLineEdit *m_fldPolicy;
    QToolButton *m_selectPolicyButton;
    QLineEdit *m_fldClaimedAmount;
    QLineEdit *m_fldPaidAmount;
    QToolButton *m_dateButton = nullptr;
    QLineEdit *m_dateCtl;
    ItemCalendarPopover *m_calendarPopover = nullptr;
    QPointer<Popover> m_selectPolicyPopover;
};
