/*
 * Edits a record's name and description and carries them through a background save. setValues
 * fills the fields and makes that the unchanged state; saveButtonClick runs its checks, registers
 * the record with m_unsaved, writes the fields and starts the save, whose callback either drops
 * m_unsaved or leaves it for another try or for Cancel. The first save of a new record sets
 * m_objectRecord, so later presses work on that record, and m_saving keeps a second save from
 * starting while one runs.
 */
#include "groups/GroupRecordEditor.h"

#include "groups/GroupNameCheck.h"
#include "platform/NotificationCenter.h"
#include "platform/NotificationNames.h"
#include "widgets/DataSaver.h"
#include "widgets/EditGiveUp.h"
#include "widgets/ErrorLabel.h"
#include "widgets/GoneRecordRefusal.h"
#include "widgets/Popover.h"
#include "widgets/TextFields.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

GroupRecordEditor::GroupRecordEditor(
    GroupRecordAccess access, Texts texts,
    std::function<GroupRecordPtr(const QString &, const QString &)> insert,
    std::function<void(Record &, const QString &, const QString &)> setFields,
    NotificationName saveNotification, QWidget *parent)
    : QWidget(parent), m_access(std::move(access)), m_texts(std::move(texts)),
      m_insert(std::move(insert)), m_setFields(std::move(setFields)),
      m_saveNotification(saveNotification), m_titleLabel(new QLabel(this)),
      m_categoryNameCtl(TextFields::lineEdit(this)), m_categoryDescCtl(new MultiLineField(this)),
      m_formLayout(new QFormLayout), m_errorLabel(new ErrorLabel(this)),
      m_content(new QVBoxLayout(this))
{
    QFont titleFont = m_titleLabel->font();
    titleFont.setBold(true);
    titleFont.setPointSizeF(titleFont.pointSizeF() * 1.15);
    m_titleLabel->setFont(titleFont);
    m_categoryNameCtl->setObjectName(QStringLiteral("categoryNameCtl"));
    m_categoryDescCtl->setObjectName(QStringLiteral("categoryDescCtl"));
    m_errorLabel->setObjectName(QStringLiteral("errorLabel"));
    m_edits.track({m_categoryNameCtl, m_categoryDescCtl});

    m_formLayout->addRow(tr("Name:"), m_categoryNameCtl);
    m_formLayout->addRow(tr("Description:"), m_categoryDescCtl);

    auto *buttons = new QDialogButtonBox(this);
    m_saveButton = buttons->addButton(tr("Save"), QDialogButtonBox::AcceptRole);
    m_cancelButton = buttons->addButton(tr("Cancel"), QDialogButtonBox::RejectRole);
    m_saveButton->setDefault(true);
    connect(m_saveButton, &QPushButton::clicked, this, &GroupRecordEditor::saveButtonClick);
    connect(m_cancelButton, &QPushButton::clicked, this, &GroupRecordEditor::cancelButtonClick);

    QVBoxLayout *layout = m_content;
    layout->setContentsMargins(18, 14, 18, 14);
    layout->addWidget(m_titleLabel);
    // The form layout was made without a parent; adding it here gives it to the column, which
    // already belongs to the widget.
    layout->addLayout(m_formLayout);
    layout->addWidget(m_errorLabel);
    layout->addWidget(buttons);
    setMinimumWidth(380);
    answerKeys(this);
}

void GroupRecordEditor::setValues()
{
    m_errorLabel->hide();
    if (m_objectRecord) {
        m_titleLabel->setText(m_texts.editTitle);
        m_categoryNameCtl->setText(m_access.name(*m_objectRecord));
        m_categoryDescCtl->setText(m_access.desc(*m_objectRecord));
        m_originalCategoryName = m_access.name(*m_objectRecord);
        // Long texts show from their start.
        m_categoryNameCtl->setCursorPosition(0);
        m_categoryDescCtl->moveCursor(QTextCursor::Start);
    } else {
        m_titleLabel->setText(m_texts.addTitle);
        m_categoryNameCtl->clear();
        m_categoryDescCtl->clear();
        // Null, not just empty: GroupNameCheck takes a null original name as a record that has no
        // name of its own to keep.
        m_originalCategoryName = QString();
    }
    m_isNew = !m_objectRecord;
    // The hook runs before setUnchanged, so the values it puts into tracked fields count as
    // unchanged too.
    fillFields(m_objectRecord);
    m_edits.setUnchanged();
}

bool GroupRecordEditor::nameTakenByAnother(const QString &typed) const
{
    // The record itself does not count: after a failed save a new record is already listed.
    for (const GroupRecordPtr &record : m_access.records()) {
        if (record != m_objectRecord && m_access.name(*record) == typed)
            return true;
    }
    return false;
}

void GroupRecordEditor::showError(const QString &text)
{
    m_errorLabel->setText(text);
    m_errorLabel->show();
}

void GroupRecordEditor::saveButtonClick()
{
    if (m_saving)
        return;
    m_errorLabel->hide();
    if (const auto refusal = GoneRecordRefusal::forSave(m_objectRecord.get())) {
        showError(*refusal);
        return;
    }
    // Untouched, the name and description are the record's own, whatever the fields show.
    const QString name =
        isEdited(m_categoryNameCtl) ? m_categoryNameCtl->text() : m_access.name(*m_objectRecord);
    // isEdited is true while there is no record, so neither of these two expressions dereferences
    // a null m_objectRecord.
    const QString desc =
        isEdited(m_categoryDescCtl) ? m_categoryDescCtl->text() : m_access.desc(*m_objectRecord);
    // For a new record the original name stays null even after a failed save, so a name that
    // another record holds is refused on the second try as well.
    switch (GroupNameCheck::check(name, m_originalCategoryName, nameTakenByAnother(name))) {
    case GroupNameCheck::Result::Empty:
        showError(m_texts.emptyName);
        return;
    case GroupNameCheck::Result::Duplicate:
        showError(m_texts.duplicateName);
        return;
    case GroupNameCheck::Result::Accepted:
        break;
    }
    if (const std::optional<QString> error = checkFields()) {
        showError(*error);
        return;
    }

    if (!m_objectRecord) {
        m_objectRecord = m_insert(name, desc);
        // The undo steps hold their own copies of the access and the record, so they do not depend
        // on the editor's members.
        m_unsaved.keepInserted(m_objectRecord, [access = m_access, record = m_objectRecord] {
            access.deleteRecord(record);
        });
        if (m_canReorder && m_access.hasSortOrder()) {
            // The new record heads the manual order; taking it out moves the others back.
            QList<std::pair<GroupRecordPtr, int>> places;
            for (const GroupRecordPtr &record : m_access.records()) {
                if (record != m_objectRecord)
                    places.append({record, m_access.sortOrder(*record)});
                // The new record is raised too if it is listed, but is set to 0 after the loop.
                // Others at 0, 1 and 2 move to 1, 2 and 3, while `places` remembers 0, 1 and 2.
                m_access.setSortOrder(*record, m_access.sortOrder(*record) + 1);
            }
            m_access.setSortOrder(*m_objectRecord, 0);
            m_unsaved.keepUndo(m_objectRecord, [access = m_access, places] {
                for (const auto &[record, place] : places)
                    access.setSortOrder(*record, place);
            });
        }
    } else {
        // The record is kept before the fields are written, while it still has its earlier values.
        // A second Save after a failed insert also comes here, so the record is not inserted
        // twice.
        m_unsaved.keep(m_objectRecord);
    }
    m_setFields(*m_objectRecord, name, desc);
    writeFields(*m_objectRecord);
    m_unsaved.noteWritten();
    // Cleared only after writeFields: m_objectRecord is already set by then, and m_isNew alone
    // makes isEdited answer true for each field of a new record.
    m_isNew = false;

    m_saving = true;
    // Cancel can close the window during a save, so the callback may outlive the editor. The
    // guarded pointer is then null, and the notification name is copied for that case.
    QPointer<GroupRecordEditor> self(this);
    const NotificationName saved = m_saveNotification;
    // `shown` is taken as the save starts, and both outcomes are recorded against it, so text
    // typed while the save runs is not taken for saved.
    DataSaver::saveBehindOverlay(
        this, [self, saved, shown = m_edits.shownNow()](const std::optional<QString> &error) {
            if (self)
                self->m_saving = false;
            // m_unsaved is not dropped on this path, so Cancel can still put the records back.
            if (error) {
                // Still changed: quitting asks, and a second Save writes the same fields again.
                if (self) {
                    self->m_edits.saveFailed(shown);
                    self->showError(*error);
                    self->saveEnded(false);
                }
                return;
            }
            if (self) {
                self->m_edits.setUnchanged(shown);
                // The data is saved, so a later Cancel must no longer undo these writes.
                self->m_unsaved.drop();
                self->saveEnded(true);
                self->announceSave(self->m_objectRecord);
                return;
            }
            // With the editor gone, announceSave cannot be called, so the two default
            // notifications are posted directly.
            NotificationCenter &center = NotificationCenter::defaultCenter();
            center.post(Notifications::dataReFetched);
            center.post(saved);
        });
}

void GroupRecordEditor::announceSave(const GroupRecordPtr &record)
{
    Q_UNUSED(record)
    NotificationCenter &center = NotificationCenter::defaultCenter();
    center.post(Notifications::dataReFetched);
    center.post(m_saveNotification);
}

QString GroupRecordEditor::editorKind() const
{
    // The title set by setValues serves as the kind, so it tells adding from editing.
    return m_titleLabel->text();
}

QString GroupRecordEditor::recordName() const
{
    // This is the text now in the field, which may differ from the record's stored name.
    return m_categoryNameCtl->text();
}

void GroupRecordEditor::cancelButtonClick()
{
    // A save still running decides itself what the disk holds.
    if (m_saving) {
        // Only the window closes: nothing is put back, and the callback still handles the result.
        Popover::closeWindowContaining(this);
        return;
    }
    // The callback posts the two notifications itself instead of calling announceSave, so a
    // subclass's announcement of a successful save does not run for a cancel.
    const bool putBack = EditGiveUp::run(*this, m_unsaved, [this] {
        NotificationCenter &center = NotificationCenter::defaultCenter();
        center.post(Notifications::dataReFetched);
        center.post(m_saveNotification);
    });
    if (!putBack)
        Popover::closeWindowContaining(this);
}
