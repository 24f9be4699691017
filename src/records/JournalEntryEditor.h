#pragma once

#include "model/JournalEntry.h"
#include "model/UnsavedWrites.h"
#include "widgets/EditedFields.h"
#include "widgets/OpenEditor.h"
#include "widgets/TextFields.h"

#include <QWidget>

#include <memory>

class ItemCalendarPopover;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

// The form in which a journal entry of an item is added or edited: name, description, date and
// amount. Save checks every field before it changes anything, inserts a new entry once (a
// second Save after a failed one updates it), saves behind the overlay and posts
// "JournalCategorySave" with the editor as object; Cancel closes the popover, and puts back
// what a failed save wrote.
class JournalEntryEditor : public QWidget, public OpenEditor
{
    Q_OBJECT
public:
    explicit JournalEntryEditor(QWidget *parent = nullptr);

    std::shared_ptr<JournalEntry> objectRecord() const { return m_objectRecord; }
    void setObjectRecord(const std::shared_ptr<JournalEntry> &record) { m_objectRecord = record; }
    QString inventoryItemID() const { return m_inventoryItemID; }
    void setInventoryItemID(const QString &ID) { m_inventoryItemID = ID; }

    void setValues();
    // The fields the user changed since the editor was filled or last saved.
    const EditedFields &editedFields() const { return m_edits; }
    void saveButtonClick();
    void cancelButtonClick();
    void dateEditButtonHandler();
    bool hasUnsavedChanges() const override { return m_edits.anyChanged(); }
    void discardChanges() override { cancelButtonClick(); }
    QString editorKind() const override;
    QString recordName() const override;
    static QString toCurrencyString(double amount, const QString &format = QString());

    QLabel *titleLabel() const { return m_titleLabel; }
    QLineEdit *categoryNameCtl() const { return m_categoryNameCtl; }
    MultiLineField *categoryDescCtl() const { return m_categoryDescCtl; }
    QLineEdit *dateCtl() const { return m_dateCtl; }
    QLineEdit *amountCtl() const { return m_amountCtl; }
    QLabel *errorLabel() const { return m_errorLabel; }
    QPushButton *saveButton() const { return m_saveButton; }
    QToolButton *dateButton() const { return m_dateButton; }
    ItemCalendarPopover *calendarPopover() const { return m_calendarPopover; }

protected:
    void pressSave() override { saveButtonClick(); }
    bool isSaveRunning() const override { return m_saving; }

private:
    void showError(const QString &text);
    void finishSave(const std::optional<QString> &error, const EditedFields::Shown &saved);

    std::shared_ptr<JournalEntry> m_objectRecord;
    QString m_inventoryItemID;
    bool m_saving = false;
    // Save writes back into an existing entry only the fields changed since setValues().
    EditedFields m_edits;
    UnsavedWrites m_unsaved;

    QLabel *m_titleLabel;
    QLineEdit *m_categoryNameCtl;
    MultiLineField *m_categoryDescCtl;
    QLineEdit *m_dateCtl;
    QToolButton *m_dateButton;
    QLineEdit *m_amountCtl;
    QLabel *m_errorLabel;
    QPushButton *m_saveButton;
    QPushButton *m_cancelButton;
    ItemCalendarPopover *m_calendarPopover = nullptr;
};
