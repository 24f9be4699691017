/*
 * Edits one journal entry, or adds one when no record is set. setValues fills the fields and marks
 * them unchanged; Save checks and reads them, writes the edited ones to the record in memory and
 * then starts a save that ends in finishSave. m_saving blocks Save and Cancel in between. m_edits
 * knows which fields differ from what was shown, and m_unsaved follows the record until the save
 * succeeds or the edit is given up.
 */
#include "records/JournalEntryEditor.h"

#include "model/DateUtilities.h"
#include "model/Store.h"
#include "platform/Clock.h"
#include "platform/NotificationCenter.h"
#include "platform/NotificationNames.h"
#include "records/JournalEntryForm.h"
#include "widgets/DataSaver.h"
#include "widgets/EditGiveUp.h"
#include "widgets/ErrorLabel.h"
#include "widgets/FormBuddy.h"
#include "widgets/GoneRecordRefusal.h"
#include "widgets/ItemCalendarPopover.h"
#include "widgets/ItemNumberText.h"
#include "widgets/Popover.h"
#include "widgets/TextFields.h"

#include <QCalendarWidget>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

JournalEntryEditor::JournalEntryEditor(QWidget *parent)
    : QWidget(parent), m_titleLabel(new QLabel(this)),
      m_categoryNameCtl(TextFields::lineEdit(this)), m_categoryDescCtl(new MultiLineField(this)),
      m_dateCtl(TextFields::lineEdit(this)), m_dateButton(new QToolButton(this)),
      m_amountCtl(new QLineEdit(this)), m_errorLabel(new ErrorLabel(this))
{
    setObjectName(QStringLiteral("EditJournalCtl"));
    QFont titleFont = m_titleLabel->font();
    titleFont.setBold(true);
    titleFont.setPointSizeF(titleFont.pointSizeF() * 1.15);
    m_titleLabel->setFont(titleFont);
    m_categoryNameCtl->setObjectName(QStringLiteral("categoryNameCtl"));
    m_categoryDescCtl->setObjectName(QStringLiteral("categoryDescCtl"));
    m_dateCtl->setObjectName(QStringLiteral("dateCtl"));
    m_amountCtl->setObjectName(QStringLiteral("amountCtl"));
    m_amountCtl->setAlignment(Qt::AlignRight);
    m_dateButton->setText(tr("Calendar"));
    m_dateButton->setToolTip(tr("Pick the date in a calendar"));
    connect(m_dateButton, &QToolButton::clicked, this, &JournalEntryEditor::dateEditButtonHandler);
    m_errorLabel->setObjectName(QStringLiteral("errorLabel"));
    // The names used here are the ones isChanged is later asked about, so a new input field has to
    // be added to this list too.
    m_edits.track({m_categoryNameCtl, m_categoryDescCtl, m_dateCtl, m_amountCtl});

    auto *dateRow = new QHBoxLayout;
    dateRow->addWidget(m_dateCtl, 1);
    dateRow->addWidget(m_dateButton);
    auto *form = new QFormLayout;
    form->addRow(tr("Name:"), m_categoryNameCtl);
    form->addRow(tr("Description:"), m_categoryDescCtl);
    form->addRow(tr("Date:"), dateRow);
    // QFormLayout sets a label's buddy for a widget but not for a layout, so this row has to name
    // its field.
    setRowBuddy(form, dateRow, m_dateCtl);
    form->addRow(tr("Amount:"), m_amountCtl);

    auto *buttons = new QDialogButtonBox(this);
    m_saveButton = buttons->addButton(tr("Save"), QDialogButtonBox::AcceptRole);
    m_cancelButton = buttons->addButton(tr("Cancel"), QDialogButtonBox::RejectRole);
    m_saveButton->setDefault(true);
    connect(m_saveButton, &QPushButton::clicked, this, &JournalEntryEditor::saveButtonClick);
    connect(m_cancelButton, &QPushButton::clicked, this, &JournalEntryEditor::cancelButtonClick);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(18, 14, 18, 14);
    layout->addWidget(m_titleLabel);
    layout->addLayout(form);
    layout->addWidget(m_errorLabel);
    layout->addWidget(buttons);
    setMinimumWidth(380);
    answerKeys(this);
}

QString JournalEntryEditor::toCurrencyString(double amount, const QString &format)
{
    return ItemNumberText::currencyText(amount, format);
}

void JournalEntryEditor::setValues()
{
    m_errorLabel->hide();
    const QDateTime now = Clock::current().now();
    if (m_objectRecord) {
        m_titleLabel->setText(tr("Edit journal entry"));
        m_categoryNameCtl->setText(m_objectRecord->name.toString());
        m_categoryDescCtl->setText(m_objectRecord->desc.toString());
        // An entry without a date shows today. That is only a suggestion: an untouched field is
        // not written back.
        m_dateCtl->setText(JournalEntryForm::dateText(
            m_objectRecord->date.isValid() ? m_objectRecord->date : now));
    } else {
        m_titleLabel->setText(tr("Add a new journal entry"));
        m_categoryNameCtl->clear();
        m_categoryDescCtl->clear();
        m_dateCtl->setText(JournalEntryForm::dateText(now));
    }
    m_amountCtl->setText(
        JournalEntryForm::amountText(m_objectRecord ? m_objectRecord->amount : Number()));
    // Has to come after all fields are filled, or the filling itself would count as an edit.
    m_edits.setUnchanged();
}

void JournalEntryEditor::showError(const QString &text)
{
    m_errorLabel->setText(text);
    m_errorLabel->show();
}

void JournalEntryEditor::saveButtonClick()
{
    if (m_saving)
        return;
    m_errorLabel->hide();
    // Checked before the fields are read and before anything is written, so a refused save leaves
    // the record as it was.
    if (const auto refusal = GoneRecordRefusal::forSave(m_objectRecord.get())) {
        showError(*refusal);
        return;
    }
    const auto read = JournalEntryForm::read(m_categoryNameCtl->text(), m_categoryDescCtl->text(),
                                             m_dateCtl->text(), m_amountCtl->text(),
                                             m_objectRecord ? m_objectRecord->amount : Number());
    if (const QString *error = std::get_if<QString>(&read)) {
        showError(*error);
        return;
    }
    const JournalEntryForm::Values &values = std::get<JournalEntryForm::Values>(read);
    // The field shows the day only: the entry keeps its time of day, and a day left as shown
    // keeps the very instant.
    const QDateTime stored = m_objectRecord ? m_objectRecord->date : QDateTime();
    // For an entry of 10 March 15:30, typing 11 March and then 10 March again counts as the day
    // shown, and 15:30 stays. The stored date is turned to local time first, because the field's
    // day is a local one. Without a valid stored date this is false, so a new entry always takes
    // the typed day.
    const bool dayAsShown = stored.isValid() && stored.toLocalTime().date() == values.date.date();
    const bool isNew = !m_objectRecord;
    // The current time and the zero amount are only placeholders: for a new entry every field
    // counts as edited, so both are replaced below. From here on m_objectRecord is set, and
    // another Save after a failed one updates this entry instead of inserting a second.
    if (isNew)
        m_objectRecord = Store::shared().insertNewJournalEntry(
            values.name, values.desc, Clock::current().now(), m_inventoryItemID, Number(0.0));
    // m_unsaved has to learn of the record before the first field is written, and whether it was
    // inserted now or existed before; noteWritten follows once all fields are in.
    if (isNew)
        m_unsaved.keepInserted(m_objectRecord, &StoreRoot::journal);
    else
        m_unsaved.keep(m_objectRecord);
    const auto edited = [this, isNew](const QWidget *field) {
        // Untouched fields of an existing entry are skipped, so a value that the form shows in
        // shortened or substituted form is not written back over the stored one.
        return isNew || m_edits.isChanged(field);
    };
    if (edited(m_categoryNameCtl))
        m_objectRecord->name = values.name;
    if (edited(m_categoryDescCtl))
        m_objectRecord->desc = values.desc;
    // A date left as shown keeps the entry's own, a missing one included.
    if (edited(m_dateCtl) && !dayAsShown)
        m_objectRecord->date = DateUtilities::onDay(values.date.date(), stored);
    if (edited(m_amountCtl))
        m_objectRecord->amount = values.amount;
    m_unsaved.noteWritten();
    // Set before the save starts, since finishSave clears it whenever the callback comes.
    m_saving = true;
    const QPointer<JournalEntryEditor> self(this);
    // The snapshot of the fields is taken as the save starts and handed back to finishSave, so the
    // outcome applies to what was shown then. If the editor is gone by the end, a successful save
    // is still announced, without a sender, and a failed one is not.
    DataSaver::saveBehindOverlay(
        this, [self, shown = m_edits.shownNow()](const std::optional<QString> &error) {
            if (self)
                self->finishSave(error, shown);
            else if (!error)
                NotificationCenter::defaultCenter().post(Notifications::JournalCategorySave);
        });
}

void JournalEntryEditor::finishSave(const std::optional<QString> &error,
                                    const EditedFields::Shown &saved)
{
    m_saving = false;
    if (error) {
        // Still changed: quitting asks, and a second Save writes the same fields again.
        m_edits.saveFailed(saved);
        showError(*error);
        saveEnded(false);
        return;
    }
    m_edits.setUnchanged(saved);
    // Dropped only on success. After an error m_unsaved still holds the record, so Cancel can
    // still give the edit up.
    m_unsaved.drop();
    saveEnded(true);
    // The editor itself as object: its own tab closes it, other tabs only reload.
    NotificationCenter::defaultCenter().post(Notifications::JournalCategorySave, this);
}

void JournalEntryEditor::cancelButtonClick()
{
    // A running save cannot be cancelled: the click is ignored until finishSave has run.
    if (m_saving)
        return;
    if (m_calendarPopover)
        m_calendarPopover->close();
    // The window is closed here only when run returns false; otherwise closing is not this
    // method's task. The callback announces the change without a sender, so no tab takes it for a
    // finished save of this editor.
    if (!EditGiveUp::run(*this, m_unsaved, [] {
            NotificationCenter::defaultCenter().post(Notifications::JournalCategorySave);
        }))
        Popover::closeWindowContaining(this);
}

void JournalEntryEditor::dateEditButtonHandler()
{
    // Made on first use and kept, so the signal is connected once and a chosen day is not handled
    // twice.
    if (!m_calendarPopover) {
        m_calendarPopover = new ItemCalendarPopover(this);
        connect(m_calendarPopover, &ItemCalendarPopover::dateSelected, this,
                [this](const QDate &day) {
                    m_calendarPopover->close();
                    m_dateCtl->setText(JournalEntryForm::dateText(DateUtilities::startOf(day)));
                });
    }
    const QDateTime shown = JournalEntryForm::readDate(m_dateCtl->text());
    // Opens on the day typed so far, or on today when the text does not read as a date.
    m_calendarPopover->showAt(m_dateButton,
                              shown.isValid() ? shown.date() : Clock::current().now().date());
}

QString JournalEntryEditor::editorKind() const
{
    // The kind is the title as shown, so it is right only after setValues has run.
    return m_titleLabel->text();
}

QString JournalEntryEditor::recordName() const
{
    // Gives the name as typed now, which may differ from the stored one.
    return m_categoryNameCtl->text();
}
