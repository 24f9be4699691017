#include "records/EventEditor.h"

#include "model/EventSeries.h"
#include "model/RecordListLocks.h"
#include "model/Store.h"
#include "platform/Clock.h"
#include "platform/NotificationNames.h"
#include "platform/Notifier.h"
#include "records/EventEntryForm.h"
#include "records/JournalEntryForm.h"
#include "widgets/TextFields.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMutexLocker>
#include <QToolButton>

EventEditor::EventEditor(QWidget *parent)
    : RecordEditor(QStringLiteral("EditEventsCtl"), parent),
      m_categoryNameCtl(addTextRow(tr("Name:"), QStringLiteral("categoryNameCtl"))),
      m_categoryDescCtl(addMultiLineRow(tr("Description:"), QStringLiteral("categoryDescCtl"))),
      m_dateCtl(addDateRow(tr("Date:"), QStringLiteral("dateCtl"), &m_dateButton)),
      m_repeatingCheck(new QCheckBox(tr("Repeating event"), this)),
      m_periodCtl(new QComboBox(this)),
      m_createNotificationsCtl(new QCheckBox(tr("Remind me"), this)),
      m_notificationTimeLbl(new QLabel(tr("At:"), this)),
      m_notificationTimeCtl(TextFields::lineEdit(this)), m_notificationServiceLbl(new QLabel(this))
{
    // The day is typed as well as picked.
    m_dateCtl->setReadOnly(false);
    connect(m_dateButton, &QToolButton::clicked, this, &EventEditor::dateEditButtonHandler);

    m_repeatingCheck->setObjectName(QStringLiteral("repeatingCheck"));
    m_periodCtl->setObjectName(QStringLiteral("periodCtl"));
    // The entries' order is the stored period number.
    m_periodCtl->addItems(
        {tr("Monthly"), tr("Yearly"), tr("Every six months"), tr("Every three months")});
    auto *repeatRow = new QHBoxLayout;
    repeatRow->addWidget(m_repeatingCheck);
    repeatRow->addWidget(m_periodCtl, 1);
    form()->addRow(QString(), repeatRow);

    m_createNotificationsCtl->setObjectName(QStringLiteral("createNotificationsCtl"));
    m_notificationTimeLbl->setObjectName(QStringLiteral("notificationTimeLbl"));
    m_notificationTimeCtl->setObjectName(QStringLiteral("notificationTimeCtl"));
    m_notificationTimeCtl->setPlaceholderText(EventEntryForm::timeFormat());
    auto *reminderRow = new QHBoxLayout;
    reminderRow->addWidget(m_createNotificationsCtl);
    reminderRow->addWidget(m_notificationTimeLbl);
    reminderRow->addWidget(m_notificationTimeCtl, 1);
    form()->addRow(QString(), reminderRow);
    m_notificationServiceLbl->setObjectName(QStringLiteral("notificationServiceLbl"));
    m_notificationServiceLbl->setWordWrap(true);
    m_notificationServiceLbl->setStyleSheet(QStringLiteral("color: #6d6d72;"));
    m_notificationServiceLbl->setText(
        tr("No notification service is running: reminders are kept but cannot be shown."));
    form()->addRow(QString(), m_notificationServiceLbl);

    connect(m_repeatingCheck, &QCheckBox::toggled, this, &EventEditor::repeatCheckHandler);
    connect(m_createNotificationsCtl, &QCheckBox::toggled, this,
            &EventEditor::notificationCheckHandler);

    m_repeatingCheck->setChecked(false);
    m_periodCtl->setCurrentIndex(0);
    m_periodCtl->hide();
    m_createNotificationsCtl->setChecked(false);
    showReminderControls();
    const QDateTime now = Clock::current().now();
    m_dateCtl->setText(dateText(now));
    m_notificationTimeCtl->setText(EventEntryForm::timeText(now));
    edits().track({m_repeatingCheck, m_periodCtl, m_createNotificationsCtl, m_notificationTimeCtl});
}

void EventEditor::setValues()
{
    const QDateTime now = Clock::current().now();
    if (!m_objectRecord) {
        showHeading(tr("Add a new event entry"));
        m_scheduledCopy.reset();
        m_categoryNameCtl->clear();
        m_categoryDescCtl->clear();
        m_dateCtl->setText(dateText(now));
        m_notificationTimeCtl->setText(EventEntryForm::timeText(now));
        showReminderControls();
        edits().setUnchanged();
        return;
    }
    const ItemEvent &event = *m_objectRecord;
    m_scheduledCopy = event.deepCopy();
    showHeading(tr("Edit event entry"));
    m_categoryNameCtl->setText(event.name.toString());
    m_categoryDescCtl->setText(event.desc.toString());
    m_repeatingCheck->setChecked(event.repeats);
    m_createNotificationsCtl->setChecked(event.createNotification);
    const int period = intValue(event.repeatPeriod);
    if (event.repeats && event.repeatPeriod && period >= 0 && period <= 3)
        m_periodCtl->setCurrentIndex(period);
    m_periodCtl->setVisible(event.repeats);
    const QDateTime shown = event.date.isValid() ? event.date : now;
    m_dateCtl->setText(dateText(shown));
    m_notificationTimeCtl->setText(EventEntryForm::timeText(shown));
    showReminderControls();
    edits().setUnchanged();
}

void EventEditor::repeatCheckHandler()
{
    m_periodCtl->setVisible(m_repeatingCheck->isChecked());
}

void EventEditor::notificationCheckHandler()
{
    showReminderControls();
}

void EventEditor::showReminderControls()
{
    const bool on = m_createNotificationsCtl->isChecked();
    m_notificationTimeCtl->setVisible(on);
    m_notificationTimeLbl->setVisible(on);
    m_notificationServiceLbl->setVisible(!Notifier::current().isAvailable());
}

void EventEditor::saveButtonClick()
{
    if (isSaving())
        return;
    hideError();
    if (refusesGoneRecord(m_objectRecord.get()))
        return;
    const bool reminder = m_createNotificationsCtl->isChecked();
    const auto read =
        EventEntryForm::read(m_categoryNameCtl->text(), m_categoryDescCtl->text(),
                             m_dateCtl->text(), m_notificationTimeCtl->text(), reminder);
    if (const QString *error = std::get_if<QString>(&read)) {
        showError(*error);
        return;
    }
    const EventEntryForm::Values &values = std::get<EventEntryForm::Values>(read);
    const bool isNew = !m_objectRecord;
    if (isNew) {
        // The hourly timer walks the same list under this lock.
        const QMutexLocker lock(&RecordListLocks::events());
        m_objectRecord = Store::shared().insertNewEvent(values.name, values.desc,
                                                        Clock::current().now(), inventoryItemID());
    }
    // The hourly timer walks the events under their lock, and a given-up event's reminder goes
    // with it.
    keepBeforeWriting(m_objectRecord, isNew, [event = m_objectRecord] {
        const QMutexLocker lock(&RecordListLocks::events());
        Store::shared().deleteEvent(event);
    });
    ItemEvent &event = *m_objectRecord;
    // The series as it stood: its day, time and zone.
    const EventSeries::Anchor kept = isNew ? EventSeries::Anchor() : EventSeries::anchorOf(event);
    const bool startsRepeating = !isNew && !event.repeats && m_repeatingCheck->isChecked();
    writeIfEdited(isNew, m_categoryNameCtl, event.name, values.name);
    writeIfEdited(isNew, m_categoryDescCtl, event.desc, values.desc);
    writeIfEdited(isNew, m_repeatingCheck, event.repeats, m_repeatingCheck->isChecked());
    writeIfEdited(isNew, m_createNotificationsCtl, event.createNotification, reminder);
    writeIfEdited(isNew, m_periodCtl, event.repeatPeriod, double(m_periodCtl->currentIndex()));
    event.repeatDefID = event.ID;
    if (event.repeats && event.acked)
        event.acked = false;
    // The day and time as shown keep the stored moment, which the fields show rounded. A time
    // typed is the wall clock here and starts the series here; a new day alone keeps the
    // series' own time of day and zone (the time field, hidden or not, shows it only here).
    const bool dayEdited = edits().isChanged(m_dateCtl);
    const bool timeTyped = reminder && edits().isChanged(m_notificationTimeCtl);
    if (isNew || (timeTyped && (event.date != values.date || !event.numRepeats)) ||
        (dayEdited && !kept.isValid())) {
        // A new time alone leaves the series on its day, which a short month caps.
        EventSeries::startAt(event, values.date, values.wallTime,
                             isNew || dayEdited ? 0 : kept.day);
    } else if (dayEdited) {
        EventSeries::moveToDay(event, kept, values.date.toLocalTime().date());
    } else if (startsRepeating && event.date.isValid()) {
        // A one-off event's day and time are what this zone shows: the series starts there.
        EventSeries::startAt(event, event.date, event.date.toLocalTime().time(), kept.day);
    }
    // Compared with what was scheduled last, a retry after a failed save schedules the
    // form as it is now.
    if (!m_scheduledCopy || m_scheduledCopy->hasScheduleChangedFromEvent(event)) {
        scheduleSystemNotification();
        m_scheduledCopy = event.deepCopy();
    }
    saveAndPost({Notifications::EventsSave, Notifications::DashboardEventChange});
}

void EventEditor::putBackDone()
{
    // The reminder follows the event as it is stored again; a new one went with its event.
    const auto &appData = Store::shared().appData;
    if (m_objectRecord && appData &&
        Store::shared().recordWithID(appData->events, m_objectRecord->ID) == m_objectRecord)
        scheduleSystemNotification();
}

void EventEditor::scheduleSystemNotification()
{
    if (m_objectRecord)
        m_objectRecord->scheduleSystemNotificationForItem(inventoryItemName());
}

void EventEditor::dateEditButtonHandler()
{
    pickDate(m_calendarPopover, m_dateButton, JournalEntryForm::readDate(m_dateCtl->text()),
             [this](const QDateTime &day) { m_dateCtl->setText(dateText(day)); });
}
