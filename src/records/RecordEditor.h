#pragma once

#include "model/Record.h"
#include "model/UnsavedWrites.h"
#include "platform/NotificationName.h"
#include "widgets/EditedFields.h"
#include "widgets/OpenEditor.h"
#include "widgets/TextFields.h"

#include <QDateTime>
#include <QWidget>

#include <functional>
#include <initializer_list>
#include <optional>
#include <variant>

class ItemCalendarPopover;
class QFormLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

// What the policy, claim and loan editors share: a title, the owner's name, a form of fields,
// an error label and Save and Cancel. The opener sets the owner and the record, then calls the
// editor's setValues. A save runs behind the overlay and, written, posts the editor's
// notifications with the editor as object, so that only its own opener closes it.
class RecordEditor : public QWidget, public OpenEditor
{
    Q_OBJECT
public:
    QString inventoryItemID() const { return m_inventoryItemID; }
    void setInventoryItemID(const QString &ID) { m_inventoryItemID = ID; }
    QString inventoryItemName() const { return m_inventoryItemName; }
    void setInventoryItemName(const QString &name) { m_inventoryItemName = name; }

    virtual void saveButtonClick() = 0;
    // Closes the editor; what a save that failed wrote into the records goes back.
    void cancelButtonClick();

    bool hasUnsavedChanges() const override { return m_edits.anyChanged(); }
    void discardChanges() override { cancelButtonClick(); }
    QString editorKind() const override;
    // The first text row's text: the record's title, name or company.
    QString recordName() const override;

    // Spaces, tabs and line breaks off both ends.
    static QString trimWhitespace(const QString &text);
    // An amount field's value: 0 when empty, the number or currency text it reads as, else the
    // error text naming the field. A field still showing `stored` as amountText() keeps it.
    static std::variant<QString, Number> readAmount(const QString &fieldName, const QString &text,
                                                    const Number &stored = Number());
    static QString amountText(const Number &amount);
    static QString dateText(const QDateTime &date);

    // The fields the user changed since the editor was filled or last saved.
    const EditedFields &editedFields() const { return m_edits; }

    QLabel *titleLabel() const { return m_titleLabel; }
    QLabel *inventoryItem() const { return m_inventoryItem; }
    QLabel *errorLabel() const { return m_errorLabel; }
    QPushButton *saveButton() const { return m_saveButton; }
    QPushButton *cancelButton() const { return m_cancelButton; }

protected:
    RecordEditor(const QString &objectName, QWidget *parent);

    void pressSave() override { saveButtonClick(); }
    bool isSaveRunning() const override { return m_saving; }

    QLineEdit *addTextRow(const QString &label, const QString &objectName);
    MultiLineField *addMultiLineRow(const QString &label, const QString &objectName);
    QLineEdit *addAmountRow(const QString &label, const QString &objectName);
    // A read-only field showing a date property, with the button that opens its calendar.
    QLineEdit *addDateRow(const QString &label, const QString &objectName, QToolButton **button);
    QFormLayout *form() const { return m_form; }
    // The fields the user changed since setValues(): Save writes back only those into an
    // existing record. Every row added above is tracked.
    EditedFields &edits() { return m_edits; }
    // Writes `value` into `member` when the record is new or `field` was changed.
    template <typename T, typename V>
    void writeIfEdited(bool isNew, const QWidget *field, T &member, const V &value) const
    {
        if (isNew || m_edits.isChanged(field))
            member = value;
    }

    // Shows the title and the owner's name, and hides the error.
    void showHeading(const QString &title);
    void showError(const QString &text);
    void hideError();
    // Shows why `record` cannot be saved when the data no longer holds it; true then.
    bool refusesGoneRecord(const Record *record);
    bool isSaving() const { return m_saving; }
    // Shows `calendar` (made on first use) at `button` with `shown` selected; a picked day
    // goes to `picked`.
    void pickDate(ItemCalendarPopover *&calendar, QToolButton *button, const QDateTime &shown,
                  std::function<void(const QDateTime &)> picked);
    // Before Save writes into `record`: what it held, so that giving the edit up after a failed
    // save puts it back. For a record the save inserted now (`isNew`), `takeOut` removes it.
    void keepBeforeWriting(const std::shared_ptr<Record> &record, bool isNew,
                           std::function<void()> takeOut);
    // The same for a record the save appended to the store's `list`.
    template <typename T>
    void keepBeforeWriting(const std::shared_ptr<T> &record, bool isNew,
                           RecordList<T> StoreRoot::*list)
    {
        if (isNew)
            m_unsaved.keepInserted(record, list);
        else
            m_unsaved.keep(record);
    }
    UnsavedWrites &unsavedWrites() { return m_unsaved; }
    // Runs after a failed save's writes were put back, before the lists are told.
    virtual void putBackDone() {}
    // Puts back the files an edit replaced, before its record writes are taken back (and tells
    // them which fields another route took over since); answers what ends that once the save
    // naming the old files again is on the disk.
    virtual std::function<void()> giveUpFiles() { return {}; }
    // Saves the store; written, runs `saved` (whose error counts as the save's, even with the
    // editor gone), makes the fields as they are now unchanged, posts `names` in order, the
    // first with the editor as object, then runs `afterPosts`. A failed save leaves them
    // changed, and giving the edit up then posts them again, without the editor.
    void saveAndPost(std::initializer_list<NotificationName> names,
                     std::function<void()> afterPosts = {},
                     std::function<std::optional<QString>()> saved = {});

private:
    // The edit is back in memory: the lists show again what the failed save wrote over.
    void tellPutBack();
    void finishSave(const std::optional<QString> &error, const EditedFields::Shown &saved,
                    const QList<NotificationName> &names, const std::function<void()> &afterPosts);

    QString m_inventoryItemID;
    QString m_inventoryItemName;
    bool m_saving = false;
    EditedFields m_edits;
    UnsavedWrites m_unsaved;
    // What the last save posts, for the lists to show the values put back.
    QList<NotificationName> m_savePosts;
    std::function<void()> m_afterSavePosts;

    QLabel *m_titleLabel;
    QLabel *m_inventoryItem;
    QFormLayout *m_form;
    QLabel *m_errorLabel;
    QPushButton *m_saveButton = nullptr;
    QPushButton *m_cancelButton = nullptr;
    QLineEdit *m_nameField = nullptr;
};
