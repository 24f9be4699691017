#pragma once

#include "model/ItemEvent.h"
#include "records/RecordEditor.h"

#include <memory>

class QCheckBox;
class QComboBox;

// The form in which an event of an item is added or edited: name, description, day, repeat
// period and a reminder at a time of day. Save refuses a blank name and a day or time it
// cannot read, inserts a new event once (a second Save after a failed one updates it),
// replaces the reminder when the schedule differs from the one last scheduled, and posts
// "EventsSave" and "DashboardEventChange".
class EventEditor : public RecordEditor
{
    Q_OBJECT
public:
    explicit EventEditor(QWidget *parent = nullptr);

    std::shared_ptr<ItemEvent> objectRecord() const { return m_objectRecord; }
    void setObjectRecord(const std::shared_ptr<ItemEvent> &record) { m_objectRecord = record; }

    void setValues();
    void saveButtonClick() override;
    void repeatCheckHandler();
    void notificationCheckHandler();
    void dateEditButtonHandler();
    void scheduleSystemNotification();

    QLineEdit *categoryNameCtl() const { return m_categoryNameCtl; }
    MultiLineField *categoryDescCtl() const { return m_categoryDescCtl; }
    QLineEdit *dateCtl() const { return m_dateCtl; }
    QToolButton *dateButton() const { return m_dateButton; }
    QCheckBox *repeatingCheck() const { return m_repeatingCheck; }
    QComboBox *periodCtl() const { return m_periodCtl; }
    QCheckBox *createNotificationsCtl() const { return m_createNotificationsCtl; }
    QLineEdit *notificationTimeCtl() const { return m_notificationTimeCtl; }
    QLabel *notificationTimeLbl() const { return m_notificationTimeLbl; }
    QLabel *notificationServiceLbl() const { return m_notificationServiceLbl; }
    ItemCalendarPopover *calendarPopover() const { return m_calendarPopover; }

protected:
    void putBackDone() override;

private:
    void showReminderControls();

    std::shared_ptr<ItemEvent> m_objectRecord;
    // The schedule the notifier holds for the record: the record as the form was filled, then
    // as it was last scheduled. None for a new event.
    std::shared_ptr<ItemEvent> m_scheduledCopy;

    QLineEdit *m_categoryNameCtl;
    MultiLineField *m_categoryDescCtl;
    QToolButton *m_dateButton = nullptr;
    QLineEdit *m_dateCtl;
    QCheckBox *m_repeatingCheck;
    QComboBox *m_periodCtl;
    QCheckBox *m_createNotificationsCtl;
    QLabel *m_notificationTimeLbl;
    QLineEdit *m_notificationTimeCtl;
    QLabel *m_notificationServiceLbl;
    ItemCalendarPopover *m_calendarPopover = nullptr;
};
