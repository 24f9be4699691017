// The event editor: what it refuses, what it writes, and when it replaces the reminder.
#include "records/RecordTabFixture.h"

#include "model/EventSeries.h"
#include "platform/Clock.h"
#include "platform/NotificationCenter.h"
#include "platform/NotificationNames.h"
#include "platform/Notifier.h"
#include "records/EventEditor.h"
#include "records/EventEntryForm.h"
#include "records/JournalEntryForm.h"
#include "support/TimeZoneGuard.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTimeZone>

namespace {

// Drives the event editor through its widgets, as a user would, and compares what ends up in the
// store and in a fake notifier. Most tests follow one path: open() builds a fresh editor on a
// record or on nothing, fill() or single fields change the form, save() clicks and waits, and the
// model, the reminders and the recorded save notifications are then read. An editor opened without
// a record holds the new event in objectRecord() once the save has gone through. The tests on time
// zones install a TimeZoneGuard before they build local dates, because those dates and the
// editor's texts depend on the zone in force.
class EventEditorTest : public RecordTabFixture
{
protected:
    void SetUp() override
    {
        // The base fixture goes up first and, in TearDown, comes down last, so the observer is
        // registered only while the fixture stands.
        RecordTabFixture::SetUp();
        // Keeps the sender's identity for each EventsSave, so a test can tell both how often a
        // save was announced and by which editor.
        NotificationCenter::defaultCenter().addObserver(
            &m_observer, Notifications::EventsSave,
            [this](const Notification &n) { m_saves.append(n.objectIdentity()); });
    }
    void TearDown() override
    {
        // The handler captures this and appends to m_saves, so it has to be gone before the
        // fixture object is destroyed.
        NotificationCenter::defaultCenter().removeObserver(&m_observer);
        RecordTabFixture::TearDown();
    }

    // Builds a new editor each time, so nothing typed in an earlier form carries over. With a null
    // record the form is for a new event of the fixture's item. The record, item ID and name are
    // set before setValues().
    void open(const std::shared_ptr<ItemEvent> &record)
    {
        editor = std::make_unique<EventEditor>();
        editor->setObjectRecord(record);
        editor->setInventoryItemID(record ? record->itemID : item->ID);
        editor->setInventoryItemName(item->Name.toString());
        editor->setValues();
        editor->show();
    }
    // A null time leaves the time field as it is, while an empty but non-null string would
    // overwrite it. The date goes through the form's own formatter, so the text suits the locale
    // in force.
    void fill(const QString &name, const QDate &day, bool reminder = false,
              const QString &time = QString())
    {
        editor->categoryNameCtl()->setText(name);
        editor->dateCtl()->setText(JournalEntryForm::dateText(day.startOfDay()));
        editor->createNotificationsCtl()->setChecked(reminder);
        if (!time.isNull())
            editor->notificationTimeCtl()->setText(time);
    }
    // Returns on either outcome: a new EventsSave or a visible error. Callers must therefore check
    // which of the two they got.
    void save()
    {
        // Counted before the click, so a notification posted during the click itself also ends the
        // wait.
        const qsizetype before = m_saves.size();
        editor->saveButtonClick();
        QTRY_VERIFY(m_saves.size() > before || editor->errorLabel()->isVisible());
    }
    // The model's event list may be null, which counts as no events.
    qsizetype events() const { return model().events ? model().events->size() : 0; }
    QList<UserNotification> reminders() const { return m_notifier.scheduledNotifications(); }

    FakeNotifier m_notifier;
    // Must stay below m_notifier: members are built in order and destroyed in reverse, so the fake
    // exists for as long as it is installed.
    ScopedNotifier m_scopedNotifier{m_notifier};
    QObject m_observer;
    // Addresses for comparison only; they are not dereferenced, since an editor may already have
    // been replaced by a later open().
    QList<const void *> m_saves;
    // Declared last and so destroyed first, while the fake notifier is still installed.
    std::unique_ptr<EventEditor> editor;
};

} // namespace

// One editor goes through all the refusals in turn and then saves a readable form, which shows
// that a refusal leaves the form usable.
TEST_F(EventEditorTest, RefusesWhatItCannotReadAndChangesNothing)
{
    struct Case
    {
        const char *name;
        const char *date;
        bool reminder;
        const char *time;
        const char *error;
    };
    // Dates are month first, so "32/13/2030" has neither a valid month nor a valid day. The "soon"
    // case carries a readable time, which leaves the date as the only thing to complain about.
    const Case cases[] = {
        {"   ", "5/3/2030", false, "", "Event name cannot be empty!"},
        {"", "5/3/2030", false, "", "Event name cannot be empty!"},
        {"Service", "32/13/2030", false, "", "The date \"32/13/2030\" could not be read."},
        {"Service", "soon", true, "2:45 PM", "The date \"soon\" could not be read."},
        {"Service", "5/3/2030", true, "teatime", "The time \"teatime\" could not be read."},
    };
    open(nullptr);
    for (const Case &c : cases) {
        editor->categoryNameCtl()->setText(QString::fromUtf8(c.name));
        editor->dateCtl()->setText(QString::fromUtf8(c.date));
        editor->createNotificationsCtl()->setChecked(c.reminder);
        editor->notificationTimeCtl()->setText(QString::fromUtf8(c.time));
        // Clicks directly instead of calling save(), because a refusal has to show at once. From
        // the second case on, the label may also still be visible from the case before, so the
        // text check is what tells them apart.
        editor->saveButtonClick();
        EXPECT_TRUE(editor->errorLabel()->isVisible()) << c.error;
        // Only the start is compared, which leaves the message room to go on, for instance with a
        // hint.
        EXPECT_TRUE(editor->errorLabel()->text().startsWith(QString::fromUtf8(c.error)))
            << qPrintable(editor->errorLabel()->text());
        EXPECT_EQ(events(), 0);
        // A refused form must not adopt a half-made record, or the next attempt would edit it.
        EXPECT_EQ(editor->objectRecord(), nullptr);
    }
    EXPECT_TRUE(reminders().isEmpty());
    EXPECT_TRUE(store().lastSaveLog.isEmpty());
    // Without the reminder the time field is not read at all.
    fill(QStringLiteral("Service"), QDate(2030, 5, 3));
    editor->notificationTimeCtl()->setText(QStringLiteral("teatime"));
    save();
    EXPECT_EQ(events(), 1);
}

TEST_F(EventEditorTest, NewEventIsWrittenAsTyped)
{
    // A new form is prefilled from the clock. Fixed at 3 February 2030, 9:15, it has to show
    // "2/3/2030" and that time, so the clock must be installed before open().
    const FakeClock clock(QDateTime(QDate(2030, 2, 3), QTime(9, 15)));
    const ScopedClock scopedClock(clock);
    open(nullptr);
    EXPECT_EQ(editor->titleLabel()->text(), QStringLiteral("Add a new event entry"));
    EXPECT_EQ(editor->inventoryItem()->text(), QStringLiteral("Piano"));
    EXPECT_EQ(editor->dateCtl()->text(), QStringLiteral("2/3/2030"));
    EXPECT_EQ(editor->notificationTimeCtl()->text(), EventEntryForm::timeText(clock.now()));
    EXPECT_FALSE(editor->repeatingCheck()->isChecked());
    EXPECT_TRUE(editor->periodCtl()->isHidden());
    EXPECT_EQ(editor->periodCtl()->currentIndex(), 0);
    EXPECT_TRUE(editor->notificationTimeCtl()->isHidden());

    // The spaces are deliberate: a name of blanks alone is refused, but a name with text in it is
    // stored with its padding.
    fill(QStringLiteral("  Tune  "), QDate(2030, 5, 3));
    editor->categoryDescCtl()->setText(QStringLiteral("Concert pitch"));
    editor->repeatingCheck()->setChecked(true);
    EXPECT_FALSE(editor->periodCtl()->isHidden());
    // The index in the period box is stored directly as repeatPeriod, so reordering the box's
    // entries would change the meaning of stored events.
    editor->periodCtl()->setCurrentIndex(3);
    save();
    ASSERT_EQ(events(), 1);
    const auto event = model().events->first();
    EXPECT_EQ(event->name, QStringLiteral("  Tune  "));
    EXPECT_EQ(event->desc, QStringLiteral("Concert pitch"));
    EXPECT_EQ(event->itemID, item->ID);
    EXPECT_TRUE(event->repeats);
    EXPECT_EQ(event->repeatPeriod, Number(3));
    // An event that starts a series refers to itself as the definition.
    EXPECT_EQ(event->repeatDefID, event->ID);
    EXPECT_FALSE(event->createNotification);
    // Without a reminder the day is kept at midnight.
    EXPECT_EQ(event->date, QDate(2030, 5, 3).startOfDay());
    EXPECT_TRUE(reminders().isEmpty());
    // Exactly one notification, carrying the address of the editor that saved.
    EXPECT_EQ(m_saves, QList<const void *>{editor.get()});
}

TEST_F(EventEditorTest, ReminderTimeJoinsTheDayInBothZones)
{
    for (const char *zone : {"UTC", "Europe/Berlin"}) {
        SCOPED_TRACE(zone);
        const TimeZoneGuard guard(zone);
        // The notifier outlives each pass, so the first zone's reminder has to go or the count
        // below would be two. reminders() returns its list by value, so removing entries does not
        // disturb the loop.
        for (const UserNotification &earlier : reminders())
            m_notifier.removeScheduledNotification(earlier.identifier);
        open(nullptr);
        fill(QStringLiteral("Service"), QDate(2030, 5, 3), true, QStringLiteral("2:45 PM"));
        EXPECT_FALSE(editor->notificationTimeCtl()->isHidden());
        save();
        const auto event = editor->objectRecord();
        ASSERT_NE(event, nullptr);
        // The expected value is built in the guarded zone: 14:45 is 14:45 UTC in the first pass
        // and 12:45 UTC in Berlin's summer time.
        EXPECT_EQ(event->date, QDateTime(QDate(2030, 5, 3), QTime(14, 45)));
        ASSERT_EQ(reminders().size(), 1);
        const UserNotification reminder = reminders().first();
        EXPECT_EQ(reminder.identifier, event->ID);
        EXPECT_EQ(reminder.deliveryDate, QDateTime(QDate(2030, 5, 3), QTime(14, 45)));
        EXPECT_EQ(reminder.title, QStringLiteral("Service"));
        EXPECT_EQ(reminder.informativeText, QStringLiteral("Piano"));
        // Zero months marks a reminder that does not repeat.
        EXPECT_EQ(reminder.repeatMonths, 0);
    }
}

TEST_F(EventEditorTest, OnlyScheduleChangesReplaceTheReminder)
{
    open(nullptr);
    fill(QStringLiteral("Service"), QDate(2030, 5, 3), true, QStringLiteral("14:45"));
    save();
    const auto event = editor->objectRecord();
    ASSERT_EQ(reminders().size(), 1);

    // A description-only edit leaves the scheduled reminder alone, even a stale one.
    m_notifier.removeScheduledNotification(event->ID);
    // The marker takes the event's identifier but a title the editor would not write. If a save
    // reschedules the reminder, the title gives it away.
    UserNotification marker;
    marker.identifier = event->ID;
    marker.title = QStringLiteral("marker");
    marker.showsButtons = true;
    m_notifier.scheduleNotification(marker);
    open(event);
    EXPECT_EQ(editor->titleLabel()->text(), QStringLiteral("Edit event entry"));
    EXPECT_TRUE(editor->createNotificationsCtl()->isChecked());
    editor->categoryDescCtl()->setText(QStringLiteral("Annual"));
    // The name changes along with the description, and the marker still has to survive: a rename
    // alone does not touch the reminder. The new title arrives with the next schedule change,
    // checked below.
    editor->categoryNameCtl()->setText(QStringLiteral("Renamed"));
    save();
    ASSERT_EQ(reminders().size(), 1);
    EXPECT_EQ(reminders().first().title, QStringLiteral("marker"));

    // A new period does replace it, repeating by the new period.
    open(event);
    editor->repeatingCheck()->setChecked(true);
    // Index 1 is the yearly period, hence 12 months in the reminder.
    editor->periodCtl()->setCurrentIndex(1);
    save();
    ASSERT_EQ(reminders().size(), 1);
    EXPECT_EQ(reminders().first().repeatMonths, 12);
    EXPECT_EQ(reminders().first().title, QStringLiteral("Renamed"));

    // Switching the reminder off removes it.
    open(event);
    editor->createNotificationsCtl()->setChecked(false);
    save();
    EXPECT_TRUE(reminders().isEmpty());
}

// The same event is saved twice, first as a one-off, which keeps its acknowledgement, then as a
// repeating event, which loses it.
TEST_F(EventEditorTest, SavingARepeatingEventClearsItsAcknowledgement)
{
    const auto event = store().insertNewEvent(QStringLiteral("Service"), QString(),
                                              QDate(2030, 5, 3).startOfDay(), item->ID);
    event->acked = true;
    open(event);
    save();
    EXPECT_TRUE(event->acked);
    open(event);
    editor->repeatingCheck()->setChecked(true);
    save();
    EXPECT_FALSE(event->acked);
}

// The first attempt puts the event into the model before the store fails to save it. The retry has
// to update that event rather than insert a second one, and the reminder has to follow the form as
// it stands at the retry.
TEST_F(EventEditorTest, RetryAfterAFailedSaveKeepsOneEventAndTheFormsReminder)
{
    open(nullptr);
    fill(QStringLiteral("Service"), QDate(2030, 5, 3), true, QStringLiteral("14:45"));
    blockSaving();
    save();
    EXPECT_TRUE(editor->errorLabel()->isVisible());
    // EventsSave announces a completed save only, so the failed attempt must not post it.
    EXPECT_TRUE(m_saves.isEmpty());
    EXPECT_EQ(events(), 1);
    allowSaving();
    // Day and time both differ from the first attempt, so a reminder left over from 3 May at 14:45
    // would be noticed.
    fill(QStringLiteral("Service"), QDate(2030, 6, 7), true, QStringLiteral("8:00"));
    save();
    EXPECT_FALSE(editor->errorLabel()->isVisible());
    ASSERT_EQ(events(), 1);
    EXPECT_EQ(m_saves.size(), 1);
    ASSERT_EQ(reminders().size(), 1);
    EXPECT_EQ(reminders().first().deliveryDate, QDateTime(QDate(2030, 6, 7), QTime(8, 0)));
}

TEST_F(EventEditorTest, SaysSoWithoutANotificationService)
{
    open(nullptr);
    EXPECT_TRUE(editor->notificationServiceLbl()->isHidden());
    // The form is opened anew after the switch, so the label is checked as a freshly opened editor
    // sets it.
    m_notifier.setAvailable(false);
    open(nullptr);
    EXPECT_FALSE(editor->notificationServiceLbl()->isHidden());
}

TEST_F(EventEditorTest, ATimeTheClocksSkipIsSavedAsTheInstantItNames)
{
    // On 31 March 2024 Berlin's clocks jump from 2:00 to 3:00, so 2:30 does not exist that night.
    const TimeZoneGuard guard("Europe/Berlin");
    open(nullptr);
    fill(QStringLiteral("Service"), QDate(2024, 3, 31), true, QStringLiteral("2:30 AM"));
    editor->repeatingCheck()->setChecked(true);
    save();
    const auto event = editor->objectRecord();
    ASSERT_NE(event, nullptr);
    // 2:30 counted with the offset before the jump, UTC+1, is 01:30 UTC, which the clocks show as
    // 3:30.
    const QDateTime instant(QDate(2024, 3, 31), QTime(3, 30));
    EXPECT_EQ(event->date, instant);
    ASSERT_EQ(reminders().size(), 1);
    EXPECT_EQ(reminders().first().deliveryDate, instant);
    // Its later instances are at the time typed.
    EXPECT_EQ(reminders().first().repeatTime, QTime(2, 30));
    EXPECT_EQ(reminders().first().repeatDay, 31);

    open(event);
    // The form shows the event's actual time, not the 2:30 of its series. The unchanged save that
    // follows must not take this 3:30 for a newly typed time.
    EXPECT_EQ(editor->notificationTimeCtl()->text(), QStringLiteral("3:30 AM"));
    // Saved again unchanged, it keeps its series.
    save();
    EXPECT_EQ(event->date, instant);
    EXPECT_EQ(EventSeries::anchorOf(*event),
              (EventSeries::Anchor{31, QTime(2, 30), "Europe/Berlin"}));
}

// Runs in several locales because the editor has to read back texts written in each one's date and
// time format.
TEST_F(EventEditorTest, ANewDayKeepsTheTimeAndANewTimeKeepsTheSeriesDay)
{
    const TimeZoneGuard guard("Europe/Berlin");
    for (const char *name : {"en_US", "de_DE", "fr_FR", "ja_JP"}) {
        SCOPED_TRACE(name);
        const FakeLocaleProvider locale{QLocale(QString::fromLatin1(name))};
        const ScopedLocaleProvider scopedLocale(locale);
        // An existing event keeps its 10:15 even without a reminder, when the time field plays no
        // part; only a new event without one falls to midnight.
        for (const bool reminder : {false, true}) {
            SCOPED_TRACE(reminder ? "with a reminder" : "without a reminder");
            const auto event = store().insertNewEvent(
                "Service", QString(), QDateTime(QDate(2030, 5, 3), QTime(10, 15)), item->ID);
            event->createNotification = reminder;
            EventSeries::startAt(*event, event->date, QTime(10, 15));
            open(event);
            editor->dateCtl()->setText(JournalEntryForm::dateText(QDate(2030, 5, 9).startOfDay()));
            save();
            EXPECT_FALSE(editor->errorLabel()->isVisible())
                << editor->errorLabel()->text().toStdString();
            EXPECT_EQ(event->date, QDateTime(QDate(2030, 5, 9), QTime(10, 15)));
        }
        // A monthly series of the 31st, due on 30 April: a new reminder time alone leaves it
        // on the 31st.
        const auto series = store().insertNewEvent(
            "Rent", QString(), QDateTime(QDate(2030, 1, 31), QTime(9, 0)), item->ID);
        series->repeats = true;
        series->repeatPeriod = 0.0;
        series->createNotification = true;
        EventSeries::startAt(*series, series->date, QTime(9, 0));
        // Moves the due date by hand to where a series of the 31st falls in April. The anchor set
        // above stays at 31, and the 30th still fits it as April's last day.
        series->date = QDateTime(QDate(2030, 4, 30), QTime(9, 0));
        open(series);
        editor->notificationTimeCtl()->setText(
            EventEntryForm::timeText(QDateTime(QDate(2030, 4, 30), QTime(18, 30))));
        save();
        EXPECT_EQ(series->date, QDateTime(QDate(2030, 4, 30), QTime(18, 30)));
        // Taking the day from the due date would give 30 here, and the series would then stay on
        // the 30th in May and later months.
        EXPECT_EQ(EventSeries::anchorOf(*series),
                  (EventSeries::Anchor{31, QTime(18, 30), QTimeZone::systemTimeZoneId()}));
    }
}

// A one-off event set in Berlin and opened in New York shows its wall clock, as every date
// does: a new day keeps that time, and turning it into a series starts the series there.
TEST_F(EventEditorTest, AOneOffEventOpenedInAnotherZoneBecomesASeriesThere)
{
    for (const bool newDay : {true, false}) {
        SCOPED_TRACE(newDay ? "a new day" : "repeating");
        std::shared_ptr<ItemEvent> event;
        {
            const TimeZoneGuard guard("Europe/Berlin");
            event = store().insertNewEvent("Service", QString(),
                                           QDateTime(QDate(2030, 5, 31), QTime(10, 15)), item->ID);
            // The zone is recorded for a one-off event too, so the editor meets a Berlin zone on
            // an event that is opened in New York.
            EventSeries::startAt(*event, event->date, QTime(10, 15));
            ASSERT_EQ(event->repeatZone, QStringLiteral("Europe/Berlin"));
        }
        const TimeZoneGuard guard("America/New_York");
        // As a file written in Berlin reads here.
        event->date = QDateTime(QDate(2030, 5, 31), QTime(10, 15));
        open(event);
        if (newDay)
            editor->dateCtl()->setText(JournalEntryForm::dateText(QDate(2030, 6, 4).startOfDay()));
        else
            editor->repeatingCheck()->setChecked(true);
        save();
        const QDate day = newDay ? QDate(2030, 6, 4) : QDate(2030, 5, 31);
        EXPECT_EQ(event->date, QDateTime(day, QTime(10, 15)));
        // In the new-day pass the event is still a one-off; this lets both passes compare the
        // anchor as that of a series.
        event->repeats = true;
        EXPECT_EQ(EventSeries::anchorOf(*event),
                  (EventSeries::Anchor{day.day(), QTime(10, 15), "America/New_York"}));
    }
}

// A series kept in a zone up to 26 hours from this one, whose instances fall two days from
// the zone's own day: a new day alone shows the series on the day typed, at its own time.
TEST_F(EventEditorTest, ANewDayOfASeriesFromADistantZoneIsTheDayTyped)
{
    struct Case
    {
        const char *setIn;
        const char *openedIn;
        QTime time;
    };
    // Pago Pago is at UTC-11 and Kiritimati at UTC+14. 23:30 on 10 May in the first is 10:30 UTC
    // on the 11th, and 00:30 on the 12th in the second. The sign in Etc/GMT+12 is reversed: it
    // means UTC-12, which gives the 26 hours. The noon case falls only one day apart.
    const Case cases[] = {
        {"Pacific/Pago_Pago", "Pacific/Kiritimati", QTime(23, 30)},
        {"Pacific/Kiritimati", "Pacific/Pago_Pago", QTime(0, 30)},
        {"Etc/GMT+12", "Pacific/Kiritimati", QTime(22, 15)},
        {"Pacific/Kiritimati", "Etc/GMT+12", QTime(1, 45)},
        {"Pacific/Pago_Pago", "Pacific/Kiritimati", QTime(12, 0)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.setIn) + " " + c.time.toString().toStdString() + ", opened in " +
                     c.openedIn);
        const auto event = store().insertNewEvent("Rent", QString(), QDateTime(), item->ID);
        event->repeats = true;
        event->repeatPeriod = 0.0;
        qint64 instant = 0;
        {
            const TimeZoneGuard guard(c.setIn);
            EventSeries::startAt(*event, QDateTime(QDate(2030, 5, 10), c.time), c.time);
            // Read while the first guard holds, because a local date is converted with the zone in
            // force. The plain number then carries the instant over to the other zone.
            instant = event->date.toMSecsSinceEpoch();
        }
        const TimeZoneGuard guard(c.openedIn);
        event->date = QDateTime::fromMSecsSinceEpoch(instant);
        open(event);
        // A week on in the calendar of the zone the event is opened in: in the first case from 12
        // to 19 May.
        const QDate day = event->date.date().addDays(7);
        editor->dateCtl()->setText(JournalEntryForm::dateText(day.startOfDay()));
        save();
        EXPECT_EQ(event->date.date(), day);
        const QDateTime inSeriesZone = event->date.toTimeZone(QTimeZone(c.setIn));
        EXPECT_EQ(inSeriesZone.time(), c.time);
        // The anchor day is the series zone's own day, not the one typed. In the first case, 00:30
        // on 19 May in Kiritimati is 23:30 on 17 May in Pago Pago, so the anchor's day is 17.
        EXPECT_EQ(EventSeries::anchorOf(*event),
                  (EventSeries::Anchor{inSeriesZone.date().day(), c.time, c.setIn}));
    }
}
