/*
 * Builds the form the record editors share and runs both ways out of an edit. The add...Row()
 * calls put fields into the form and register them with m_edits, which knows what the user
 * changed. A save goes from saveAndPost() through DataSaver to finishSave(), with m_saving set
 * meanwhile so that Cancel does nothing. A subclass has to call keepBeforeWriting() before it
 * changes a record: after a failed save, cancelButtonClick() relies on m_unsaved to bring the old
 * values back, and tellPutBack() then has the lists read them.
 */
#include "records/RecordEditor.h"

#include "model/DateUtilities.h"

#include "platform/Clock.h"
#include "platform/NotificationCenter.h"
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

RecordEditor::RecordEditor(const QString &objectName, QWidget *parent)
    : QWidget(parent), m_titleLabel(new QLabel(this)), m_inventoryItem(new QLabel(this)),
      m_form(new QFormLayout), m_errorLabel(new ErrorLabel(this))
{
    setObjectName(objectName);
    QFont titleFont = m_titleLabel->font();
    titleFont.setBold(true);
    titleFont.setPointSizeF(titleFont.pointSizeF() * 1.15);
    m_titleLabel->setFont(titleFont);
    m_inventoryItem->setObjectName(QStringLiteral("inventoryItem"));
    m_inventoryItem->setStyleSheet(QStringLiteral("color: #6d6d72;"));
    m_errorLabel->setObjectName(QStringLiteral("errorLabel"));

    auto *buttons = new QDialogButtonBox(this);
    m_saveButton = buttons->addButton(tr("Save"), QDialogButtonBox::AcceptRole);
    m_cancelButton = buttons->addButton(tr("Cancel"), QDialogButtonBox::RejectRole);
    m_saveButton->setDefault(true);
    // The virtual call is resolved at the click, so the subclass's own save runs.
    connect(m_saveButton, &QPushButton::clicked, this, [this] { saveButtonClick(); });
    connect(m_cancelButton, &QPushButton::clicked, this, &RecordEditor::cancelButtonClick);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(18, 14, 18, 14);
    layout->addWidget(m_titleLabel);
    layout->addWidget(m_inventoryItem);
    // The form was made without a parent; this hands it to the widget's layout, which owns it from
    // here.
    layout->addLayout(m_form);
    layout->addWidget(m_errorLabel);
    layout->addWidget(buttons);
    setMinimumWidth(420);
    answerKeys(this);
}

QString RecordEditor::trimWhitespace(const QString &text)
{
    return text.trimmed();
}

std::variant<QString, Number> RecordEditor::readAmount(const QString &fieldName,
                                                       const QString &text, const Number &stored)
{
    // The outer optional is unset when the text cannot be read, the inner one when it reads as no
    // amount. So "abc" ends in the error text below, while an empty field gives 0.
    if (const std::optional<Number> amount = ItemNumberText::amountFieldValue(text, stored))
        return amount->has_value() ? *amount : Number(0.0);
    return tr("The %1 \"%2\" could not be read. Type a number such as %3.")
        .arg(fieldName, text.trimmed(), ItemNumberText::exampleNumber(12.5));
}

QString RecordEditor::amountText(const Number &amount)
{
    return JournalEntryForm::amountText(amount);
}

QString RecordEditor::dateText(const QDateTime &date)
{
    return JournalEntryForm::dateText(date);
}

QLineEdit *RecordEditor::addTextRow(const QString &label, const QString &objectName)
{
    QLineEdit *field = TextFields::lineEdit(this, objectName);
    m_form->addRow(label, field);
    m_edits.track(field);
    // The first row made here supplies recordName(). Amount rows come through here too, so the
    // naming row has to be added before them; date and multi-line rows do not count.
    if (!m_nameField)
        m_nameField = field;
    return field;
}

QString RecordEditor::editorKind() const
{
    // This is what showHeading() set last, and so empty before the first heading.
    return m_titleLabel->text();
}

QString RecordEditor::recordName() const
{
    return m_nameField ? m_nameField->text() : QString();
}

MultiLineField *RecordEditor::addMultiLineRow(const QString &label, const QString &objectName)
{
    auto *field = new MultiLineField(this);
    field->setObjectName(objectName);
    m_form->addRow(label, field);
    m_edits.track(field);
    return field;
}

QLineEdit *RecordEditor::addAmountRow(const QString &label, const QString &objectName)
{
    QLineEdit *field = addTextRow(label, objectName);
    field->setAlignment(Qt::AlignRight);
    return field;
}

QLineEdit *RecordEditor::addDateRow(const QString &label, const QString &objectName,
                                    QToolButton **button)
{
    QLineEdit *field = TextFields::lineEdit(this, objectName);
    // Typing is blocked, so the user changes the date only through the calendar, and the text
    // keeps the form the program gave it.
    field->setReadOnly(true);
    m_edits.track(field);
    auto *calendarButton = new QToolButton(this);
    calendarButton->setObjectName(objectName + QStringLiteral("Button"));
    calendarButton->setText(tr("Calendar"));
    calendarButton->setToolTip(tr("Pick the date in a calendar"));
    auto *row = new QHBoxLayout;
    row->addWidget(field, 1);
    row->addWidget(calendarButton);
    m_form->addRow(label, row);
    // QFormLayout gives a label no buddy when its row is a layout, so the field is named here.
    setRowBuddy(m_form, row, field);
    *button = calendarButton;
    return field;
}

void RecordEditor::showHeading(const QString &title)
{
    // An error left from the record shown before must not stand under the new heading.
    hideError();
    m_titleLabel->setText(title);
    m_inventoryItem->setText(m_inventoryItemName);
    m_inventoryItem->setVisible(!m_inventoryItemName.isEmpty());
}

void RecordEditor::showError(const QString &text)
{
    m_errorLabel->setText(text);
    m_errorLabel->show();
}

bool RecordEditor::refusesGoneRecord(const Record *record)
{
    // An unset refusal lets the save go on; on true the caller has to stop, with the reason
    // already shown.
    const std::optional<QString> refusal = GoneRecordRefusal::forSave(record);
    if (refusal)
        showError(*refusal);
    return refusal.has_value();
}

void RecordEditor::hideError()
{
    m_errorLabel->hide();
}

void RecordEditor::cancelButtonClick()
{
    // The outcome of a running save decides whether there is anything to put back, so leaving
    // waits for finishSave(). discardChanges() comes through here and is held off too.
    if (m_saving)
        return;
    // Files first: the put-back's save then removes the files the edit made.
    const std::function<void()> filesSavedBack = giveUpFiles();
    // On true the put-back has been taken on with both callbacks, so this method neither runs
    // filesSavedBack nor closes the window itself.
    if (EditGiveUp::run(
            *this, m_unsaved, [this] { tellPutBack(); }, filesSavedBack))
        return;
    // No save of the edit's writes was kept: none can name its files.
    if (filesSavedBack)
        filesSavedBack();
    Popover::closeWindowContaining(this);
}

void RecordEditor::tellPutBack()
{
    // The subclass settles its own state first, since the posts below make listeners read the
    // records again. The names and the callback are those saveAndPost() kept.
    putBackDone();
    for (const NotificationName name : std::as_const(m_savePosts))
        NotificationCenter::defaultCenter().post(name);
    if (m_afterSavePosts)
        m_afterSavePosts();
}

void RecordEditor::keepBeforeWriting(const std::shared_ptr<Record> &record, bool isNew,
                                     std::function<void()> takeOut)
{
    // takeOut matters only for a new record. For an existing one its present values are kept, so a
    // call after the first changed field would keep the wrong ones.
    if (isNew)
        m_unsaved.keepInserted(record, std::move(takeOut));
    else
        m_unsaved.keep(record);
}

void RecordEditor::pickDate(ItemCalendarPopover *&calendar, QToolButton *button,
                            const QDateTime &shown, std::function<void(const QDateTime &)> picked)
{
    if (!calendar)
        calendar = new ItemCalendarPopover(this);
    // A calendar answers only to the button that opened it last.
    disconnect(calendar, &ItemCalendarPopover::dateSelected, this, nullptr);
    // `calendar` refers to the caller's pointer variable; the lambda outlives this call and so
    // captures the pointer's value.
    ItemCalendarPopover *const shownCalendar = calendar;
    // With 3 May 14:30 shown and 9 May clicked, `picked` receives 9 May 14:30.
    connect(calendar, &ItemCalendarPopover::dateSelected, this,
            [shownCalendar, picked, shown](const QDate &day) {
                shownCalendar->close();
                // Only the day changes: the time of day stays.
                picked(DateUtilities::onDay(day, shown));
            });
    // A record without a valid date opens the calendar at today.
    calendar->showAt(button, shown.isValid() ? shown.date() : Clock::current().now().date());
}

void RecordEditor::saveAndPost(std::initializer_list<NotificationName> names,
                               std::function<void()> afterPosts,
                               std::function<std::optional<QString>()> saved)
{
    m_saving = true;
    m_unsaved.noteWritten();
    // The array behind an initializer_list ends with the caller's expression, while the save
    // finishes later, so the names are copied.
    const QList<NotificationName> posted(names);
    m_savePosts = posted;
    m_afterSavePosts = afterPosts;
    // The editor may be deleted while the save runs; the callback then finds this pointer null.
    const QPointer<RecordEditor> self(this);
    // Taken as the save starts, so that finishSave() settles the values that were written and not
    // whatever the fields hold by then.
    EditedFields::Shown shown = m_edits.shownNow();
    DataSaver::saveBehindOverlay(
        this, [self, posted, afterPosts, saved = std::move(saved),
               shown = std::move(shown)](const std::optional<QString> &saveError) {
            const std::optional<QString> error = saveError || !saved ? saveError : saved();
            if (self) {
                self->finishSave(error, shown, posted, afterPosts);
                return;
            }
            // Without the editor there is no label for the error, and nothing new to announce.
            if (error)
                return;
            for (const NotificationName name : posted)
                NotificationCenter::defaultCenter().post(name);
            if (afterPosts)
                afterPosts();
        });
}

void RecordEditor::finishSave(const std::optional<QString> &error, const EditedFields::Shown &saved,
                              const QList<NotificationName> &names,
                              const std::function<void()> &afterPosts)
{
    // Cleared before anything below can lead to closing the editor, as cancelButtonClick() returns
    // early while it is set.
    m_saving = false;
    if (error) {
        // Still changed: quitting asks, and a second Save writes the same fields again.
        m_edits.saveFailed(saved);
        showError(*error);
        saveEnded(false);
        return;
    }
    m_edits.setUnchanged(saved);
    // The written values now stand, so a later Cancel must find nothing to put back. This comes
    // before the posts, which may close the editor.
    m_unsaved.drop();
    saveEnded(true);
    NotificationCenter &center = NotificationCenter::defaultCenter();
    // For names A and B, A carries the editor and B does not. The opener may close the editor on
    // A, so from then on only the parameters are used, no members.
    for (qsizetype i = 0; i < names.size(); ++i) {
        if (i == 0)
            center.post(names[i], this);
        else
            center.post(names[i]);
    }
    if (afterPosts)
        afterPosts();
}
