#pragma once

#include "groups/GroupRecordAccess.h"
#include "model/UnsavedWrites.h"
#include "platform/NotificationName.h"
#include "widgets/EditedFields.h"
#include "widgets/OpenEditor.h"
#include "widgets/TextFields.h"

#include <QWidget>

#include <functional>
#include <optional>

class QFormLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QVBoxLayout;

// The editor of a grouping record (a room, a collection, ...): its name and description. The
// screen makes a fresh editor for every opening, sets objectRecord (null for a new record)
// and CanReorder, and calls setValues() as the popover is about to show. Save refuses an empty
// name and one that another record of the kind already has, inserts a new record through the
// store, writes the fields as typed and saves behind the "Saving ..." overlay; the error of a
// failed save stays in the editor, a successful one posts "dataReFetched" and the kind's save
// notification. The editor never closes itself after a save. Cancel after a failed save puts
// the records back as they were, a new one taken out again, and posts the same two.
class GroupRecordEditor : public QWidget, public OpenEditor
{
    Q_OBJECT
public:
    struct Texts
    {
        QString addTitle;
        QString editTitle;
        QString emptyName;
        QString duplicateName;
    };

    GroupRecordPtr objectRecord() const { return m_objectRecord; }
    void setObjectRecord(const GroupRecordPtr &record) { m_objectRecord = record; }
    // Null for a new record.
    QString originalCategoryName() const { return m_originalCategoryName; }
    bool CanReorder() const { return m_canReorder; }
    void setCanReorder(bool canReorder) { m_canReorder = canReorder; }

    virtual void setValues();
    void saveButtonClick();
    void cancelButtonClick();
    bool hasUnsavedChanges() const override { return m_edits.anyChanged(); }
    void discardChanges() override { cancelButtonClick(); }
    QString editorKind() const override;
    QString recordName() const override;
    // True from Save until its background save has ended.
    bool isSaving() const { return m_saving; }

    // The fields the user changed since the editor was filled or last saved.
    const EditedFields &editedFields() const { return m_edits; }

    QLabel *titleLabel() const { return m_titleLabel; }
    QLineEdit *categoryNameCtl() const { return m_categoryNameCtl; }
    MultiLineField *categoryDescCtl() const { return m_categoryDescCtl; }
    QLabel *errorLabel() const { return m_errorLabel; }
    QPushButton *saveButton() const { return m_saveButton; }
    QPushButton *cancelButton() const { return m_cancelButton; }

protected:
    // `insert` makes a new record in the store's list with a name and description.
    GroupRecordEditor(GroupRecordAccess access, Texts texts,
                      std::function<GroupRecordPtr(const QString &, const QString &)> insert,
                      std::function<void(Record &, const QString &, const QString &)> setFields,
                      NotificationName saveNotification, QWidget *parent);

    void pressSave() override { saveButtonClick(); }
    bool isSaveRunning() const override { return m_saving; }

    // The rows of the form, for a kind's further fields below the description.
    QFormLayout *formLayout() const { return m_formLayout; }
    // The column of title, form, error and buttons.
    QVBoxLayout *contentLayout() const { return m_content; }
    // The fields changed since setValues(): Save writes back into an existing record only
    // those. The name and the description are tracked; kinds track their further fields.
    EditedFields &edits() { return m_edits; }
    // Whether Save writes `field`: for a new record always, else when it was changed.
    bool isEdited(const QWidget *field) const
    {
        return !m_objectRecord || m_isNew || m_edits.isChanged(field);
    }
    // Hooks of kinds with more fields than a name and a description.
    // Runs at the end of setValues(), with the record being edited (null for a new one).
    virtual void fillFields(const GroupRecordPtr &record) { Q_UNUSED(record) }
    // Runs in a save that passed its checks, after the name and description are written.
    virtual void writeFields(Record &record) { Q_UNUSED(record) }
    // Runs after the name checks and before anything is written: the error text of a further
    // field that does not read, so that a refused save changes nothing.
    [[nodiscard]] virtual std::optional<QString> checkFields() const { return std::nullopt; }
    // Announces a successful save: by default "dataReFetched" and the kind's notification.
    virtual void announceSave(const GroupRecordPtr &record);

private:
    bool nameTakenByAnother(const QString &typed) const;
    void showError(const QString &text);

    GroupRecordAccess m_access;
    Texts m_texts;
    std::function<GroupRecordPtr(const QString &, const QString &)> m_insert;
    std::function<void(Record &, const QString &, const QString &)> m_setFields;
    NotificationName m_saveNotification;

    GroupRecordPtr m_objectRecord;
    QString m_originalCategoryName;
    bool m_canReorder = false;
    bool m_saving = false;
    // True from setValues() for a new record until its first save has written it.
    bool m_isNew = true;
    EditedFields m_edits;
    UnsavedWrites m_unsaved;

    QLabel *m_titleLabel;
    QLineEdit *m_categoryNameCtl;
    MultiLineField *m_categoryDescCtl;
    QFormLayout *m_formLayout;
    QLabel *m_errorLabel;
    QPushButton *m_saveButton;
    QPushButton *m_cancelButton;
    QVBoxLayout *m_content;
};
