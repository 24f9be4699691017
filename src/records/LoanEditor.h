#pragma once

#include "model/Loan.h"
#include "records/RecordEditor.h"
#include "widgets/RecordSelectionPopover.h"

#include <QPointer>

#include <memory>

class Contact;
class AvatarImageView;
class Notification;
class QCheckBox;
class QVariantAnimation;
class RowImageLoader;
class Popover;

// The form in which a loan of an item to a contact is added or edited: the borrower picked
// from the contacts ("Select the borrower"), the loan date, an optional return-by date, whether
// the item came back and a note. Save refuses a loan without a borrower's name, inserts a new
// loan once, and posts "LoanCategorySave" and "LoansUpdated" with the loan.
class LoanEditor : public RecordEditor
{
    Q_OBJECT
public:
    explicit LoanEditor(QWidget *parent = nullptr);
    ~LoanEditor() override;

    // The borrower's name.
    QString recordName() const override;

    std::shared_ptr<Loan> objectRecord() const { return m_objectRecord; }
    void setObjectRecord(const std::shared_ptr<Loan> &record) { m_objectRecord = record; }
    QString borrowerID() const { return m_borrowerID; }
    QDateTime loanTSB() const { return m_loanTSB; }
    void setLoanTSB(const QDateTime &date);
    QDateTime returnTSB() const { return m_returnTSB; }
    void setReturnTSB(const QDateTime &date);
    // Off: the photo's click spring is skipped and the picker opens at once.
    void setAnimates(bool animates) { m_animates = animates; }

    void setValues();
    void saveButtonClick() override;
    // The click on the photo or the name: a short spring of the photo, then the picker.
    void imageClick();
    void selectBorrower(QWidget *sender);
    void deleteImageClick();
    void dateEditButtonHandler();
    void returnDateEditButtonHandler();
    void returnByCheckChanged();
    // The picker's rows: the store's contacts, first sorted in place by name ignoring case.
    static RecordSelectionPopover::RecordList contactRows();

    QPushButton *nameButton() const { return m_nameButton; }
    AvatarImageView *photoCtl() const { return m_photoCtl; }
    QToolButton *deleteImageButton() const { return m_deleteImageButton; }
    MultiLineField *categoryDescCtl() const { return m_categoryDescCtl; }
    QLineEdit *dateCtl() const { return m_dateCtl; }
    QToolButton *dateButton() const { return m_dateButton; }
    QCheckBox *returnByCheck() const { return m_returnByCheck; }
    QLineEdit *returnByDateCtl() const { return m_returnByDateCtl; }
    QToolButton *returnDateCalendarIcon() const { return m_returnDateCalendarIcon; }
    QCheckBox *itemReturnedCtl() const { return m_itemReturnedCtl; }
    Popover *selectContactPopover() const { return m_selectContactPopover; }
    ItemCalendarPopover *calendarPopover() const { return m_calendarPopover; }
    ItemCalendarPopover *calendarReturnPopover() const { return m_calendarReturnPopover; }
    qreal photoScale() const { return m_photoScale; }

private:
    void showPhoto(const QImage &image);
    // Shows the contact's photo once decoded, the placeholder meanwhile and without one.
    void showBorrowerPhoto(const std::shared_ptr<Contact> &contact);
    void updateBorrowerPhoto();
    void genericSelect_Selected(const Notification &notification);
    void genericSelect_Closed(const Notification &notification);
    void dropPicker();

    std::shared_ptr<Loan> m_objectRecord;
    QString m_borrowerID;
    QDateTime m_loanTSB;
    QDateTime m_returnTSB;
    bool m_animates = true;
    qreal m_photoScale = 1.0;

    AvatarImageView *m_photoCtl;
    QPushButton *m_nameButton;
    QToolButton *m_deleteImageButton;
    MultiLineField *m_categoryDescCtl;
    QToolButton *m_dateButton = nullptr;
    QToolButton *m_returnDateCalendarIcon = nullptr;
    QLineEdit *m_dateCtl;
    QCheckBox *m_returnByCheck;
    QLineEdit *m_returnByDateCtl;
    QCheckBox *m_itemReturnedCtl;
    ItemCalendarPopover *m_calendarPopover = nullptr;
    ItemCalendarPopover *m_calendarReturnPopover = nullptr;
    QPointer<Popover> m_selectContactPopover;
    RowImageLoader *m_photos;
    std::shared_ptr<Contact> m_photoContact;
    QPointer<QVariantAnimation> m_spring;
};
