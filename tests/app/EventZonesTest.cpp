// Repeating events set in one zone and opened by the program started in another: every screen
// shows the series' own instant, a new day alone keeps the series' time and zone, and a time
// typed starts the series where the person is. Each zone is a process of its own, with TZ set
// before it starts, as a person's program is.
#include "ZoneChild.h"

#include "dashboard/DashboardLists.h"
#include "model/EventSeries.h"
#include "model/RepeatSchedule.h"
#include "model/Store.h"
#include "platform/LocalTimeZone.h"
#include "platform/gui/DBusNotifier.h"
#include "records/EventCell.h"
#include "records/EventEditor.h"
#include "records/EventEntryForm.h"
#include "records/JournalEntryForm.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTimeZone>

namespace {

struct SeriesCase
{
    const char *label;
    QDate day;
    QTime time;
    int period;
};

struct ZoneSeries
{
    const char *zone;
    // The night the clocks skip an hour and the night they pass one twice, at a time inside.
    SeriesCase skipped;
    SeriesCase repeated;
};

const ZoneSeries zoneSeries[] = {
    {"Europe/Berlin",
     {"skipped hour", QDate(2024, 3, 31), QTime(2, 30), 0},
     {"repeated hour", QDate(2024, 10, 27), QTime(2, 30), 0}},
    {"America/New_York",
     {"skipped hour", QDate(2024, 3, 10), QTime(2, 30), 0},
     {"repeated hour", QDate(2024, 11, 3), QTime(1, 30), 0}},
    {"Pacific/Auckland",
     {"skipped hour", QDate(2024, 9, 29), QTime(2, 30), 0},
     {"repeated hour", QDate(2024, 4, 7), QTime(2, 30), 0}},
    // Its clocks move by half an hour.
    {"Australia/Lord_Howe",
     {"skipped hour", QDate(2024, 10, 6), QTime(2, 15), 0},
     {"repeated hour", QDate(2024, 4, 7), QTime(1, 45), 0}},
};

QList<SeriesCase> casesOf(const ZoneSeries &zone)
{
    return {
        {"29th", QDate(2024, 1, 29), QTime(10, 0), 0},
        {"30th", QDate(2024, 1, 30), QTime(18, 45), 0},
        {"31st", QDate(2024, 1, 31), QTime(23, 30), 0},
        {"29 February", QDate(2024, 2, 29), QTime(9, 30), 1},
        zone.skipped,
        zone.repeated,
    };
}

// One series as it was set: written by the child that set it, read by the others.
struct SetSeries
{
    QString ID, zone, label;
    QDate day;
    QTime time;
    int period = 0;
    qint64 instant = 0;

    QString line() const
    {
        return QStringList{ID,
                           zone,
                           label,
                           day.toString(Qt::ISODate),
                           time.toString(QStringLiteral("HH:mm")),
                           QString::number(period),
                           QString::number(instant)}
            .join(QLatin1Char('\t'));
    }
    static SetSeries fromLine(const QString &line)
    {
        const QStringList f = line.split(QLatin1Char('\t'));
        if (f.size() != 7)
            return {};
        return {f[0],
                f[1],
                f[2],
                QDate::fromString(f[3], Qt::ISODate),
                QTime::fromString(f[4], QStringLiteral("HH:mm")),
                f[5].toInt(),
                f[6].toLongLong()};
    }
    // The instance after the one set, in the series' own zone.
    QDateTime nextInstance() const
    {
        const QDate month =
            QDate(day.year(), day.month(), 1).addMonths(EventSeries::monthsPerPeriod(period));
        return LocalTimeZone::dateTime(
            QDate(month.year(), month.month(), std::min(day.day(), month.daysInMonth())), time,
            QTimeZone(zone.toLatin1()));
    }
};

QList<SetSeries> readList(const QString &path)
{
    QFile file(path);
    QList<SetSeries> list;
    if (!file.open(QIODevice::ReadOnly))
        return list;
    for (const QByteArray &line : file.readAll().split('\n')) {
        if (!line.isEmpty())
            list.append(SetSeries::fromLine(QString::fromUtf8(line)));
    }
    return list;
}

QString localZone()
{
    return QString::fromLatin1(qgetenv("TZ"));
}

// An editor on `event` as the dashboard's Edit opens it.
std::unique_ptr<EventEditor> dashboardEditorOn(const std::shared_ptr<ItemEvent> &event)
{
    auto editor = std::make_unique<EventEditor>();
    editor->setObjectRecord(event);
    editor->setInventoryItemID(event ? event->itemID : QString());
    editor->setValues();
    editor->show();
    return editor;
}

void save(EventEditor &editor)
{
    editor.saveButtonClick();
    EXPECT_FALSE(editor.errorLabel()->isVisible()) << editor.errorLabel()->text().toStdString();
}

std::optional<UserNotification> reminderOf(const QString &ID)
{
    for (const UserNotification &n : Notifier::current().scheduledNotifications()) {
        if (n.identifier == ID)
            return n;
    }
    return std::nullopt;
}

// Sets this zone's series as a person types them.
void setSeries()
{
    const QString zone = localZone();
    const ZoneSeries *series = nullptr;
    for (const ZoneSeries &z : zoneSeries)
        series = QLatin1String(z.zone) == zone ? &z : series;
    ASSERT_TRUE(series) << zone.toStdString();
    const auto delegate = ZoneChild::launch();
    QFile list(qEnvironmentVariable(ZoneChild::listVariable));
    ASSERT_TRUE(list.open(QIODevice::Append));
    for (const SeriesCase &c : casesOf(*series)) {
        SCOPED_TRACE(c.label);
        const auto editor = dashboardEditorOn(nullptr);
        editor->categoryNameCtl()->setText(zone + QLatin1Char(' ') + QLatin1String(c.label));
        editor->dateCtl()->setText(JournalEntryForm::dateText(c.day.startOfDay()));
        editor->repeatingCheck()->setChecked(true);
        editor->periodCtl()->setCurrentIndex(c.period);
        editor->createNotificationsCtl()->setChecked(true);
        editor->notificationTimeCtl()->setText(c.time.toString(QStringLiteral("HH:mm")));
        save(*editor);
        const auto event = editor->objectRecord();
        ASSERT_TRUE(event);
        EXPECT_EQ(event->date, LocalTimeZone::dateTime(c.day, c.time));
        EXPECT_EQ(event->repeatZone, zone);
        const SetSeries set{event->ID, zone,     QLatin1String(c.label),         c.day,
                            c.time,    c.period, event->date.toMSecsSinceEpoch()};
        list.write(set.line().toUtf8() + '\n');
    }
    Store::shared().finishSaves();
}

// Every screen shows each series at its own instant; then each is edited: a new day alone, a
// time typed alone and a new day with a time typed.
void openSeries()
{
    const QString here = localZone();
    const QList<SetSeries> list = readList(qEnvironmentVariable(ZoneChild::listVariable));
    ASSERT_EQ(list.size(), 4 * 6);
    const auto delegate = ZoneChild::launch();
    Store &store = Store::shared();
    const QList<std::shared_ptr<ItemEvent>> rows = DashboardLists::eventRows(store, false);
    for (const SetSeries &set : list) {
        SCOPED_TRACE(set.label.toStdString() + " set in " + set.zone.toStdString() +
                     ", opened in " + here.toStdString());
        const auto event = store.recordWithID(store.appData->events, set.ID);
        ASSERT_TRUE(event);
        const QDateTime instant = QDateTime::fromMSecsSinceEpoch(set.instant);
        EXPECT_EQ(event->date.toMSecsSinceEpoch(), set.instant)
            << event->date.toString(Qt::ISODateWithMs).toStdString();
        EXPECT_EQ(EventSeries::anchorOf(*event),
                  (EventSeries::Anchor{set.day.day(), set.time, set.zone.toLatin1()}));

        // The editor's day and reminder time.
        {
            const auto editor = dashboardEditorOn(event);
            EXPECT_EQ(editor->dateCtl()->text(), JournalEntryForm::dateText(instant));
            EXPECT_EQ(editor->notificationTimeCtl()->text(), EventEntryForm::timeText(instant));
        }
        // The dashboard's row: its day, and the date it sorts by.
        EXPECT_TRUE(rows.contains(event));
        EventCell cell;
        cell.fill(*event);
        EXPECT_EQ(cell.dayField.text, QString::number(instant.date().day()));
        EXPECT_EQ(cell.yearField.text, QString::number(instant.date().year()));
        EXPECT_EQ(RepeatSchedule::GetNextEventInstance(*event).toMSecsSinceEpoch(), set.instant);
        // The reminder set in the series' zone, as this program's notifier read it back, and
        // the one it schedules anew: due at the instant, repeating on the series' instances.
        for (const bool anew : {false, true}) {
            if (anew)
                event->scheduleSystemNotificationForItem(QString());
            const std::optional<UserNotification> reminder = reminderOf(event->ID);
            ASSERT_TRUE(reminder) << (anew ? "scheduled here" : "read back");
            EXPECT_EQ(reminder->deliveryDate.toMSecsSinceEpoch(), set.instant);
            EXPECT_EQ(DBusNotifier::dueDate(*reminder, 1), set.nextInstance());
        }
    }

    for (const SetSeries &set : list) {
        SCOPED_TRACE(set.label.toStdString() + " set in " + set.zone.toStdString() +
                     ", edited in " + here.toStdString());
        const auto event = store.recordWithID(store.appData->events, set.ID);
        ASSERT_TRUE(event);
        const QTimeZone setZone(set.zone.toLatin1());
        // A new day alone, with the reminder's time shown and then hidden: the series' time of
        // day and zone stay; the day shown is the day typed.
        for (const bool reminder : {true, false}) {
            const QDate day = event->date.toLocalTime().date().addDays(3);
            const auto editor = dashboardEditorOn(event);
            editor->createNotificationsCtl()->setChecked(reminder);
            editor->dateCtl()->setText(JournalEntryForm::dateText(day.startOfDay()));
            save(*editor);
            EXPECT_EQ(event->date.toLocalTime().date(), day);
            EXPECT_EQ(event->date.toTimeZone(setZone).time(), set.time);
            EXPECT_EQ(event->repeatZone, set.zone);
            const EventSeries::Anchor anchor = EventSeries::anchorOf(*event);
            EXPECT_EQ(anchor.time, set.time);
            EXPECT_EQ(anchor.zone, set.zone.toLatin1());
            EXPECT_EQ(anchor.day, event->date.toTimeZone(setZone).date().day());
            if (reminder) {
                const std::optional<UserNotification> scheduled = reminderOf(event->ID);
                ASSERT_TRUE(scheduled);
                EXPECT_EQ(scheduled->deliveryDate, event->date);
            }
        }
        // A time typed, alone and with a new day: the person's wall clock here; the series
        // starts here.
        for (const int days : {0, 5}) {
            const QDate day = event->date.toLocalTime().date().addDays(days);
            const QTime time = days ? QTime(7, 15) : QTime(6, 40);
            const auto editor = dashboardEditorOn(event);
            editor->createNotificationsCtl()->setChecked(true);
            editor->dateCtl()->setText(JournalEntryForm::dateText(day.startOfDay()));
            editor->notificationTimeCtl()->setText(time.toString(QStringLiteral("HH:mm")));
            save(*editor);
            EXPECT_EQ(event->date, LocalTimeZone::dateTime(day, time));
            EXPECT_EQ(event->repeatZone, here);
            EXPECT_EQ(EventSeries::anchorOf(*event),
                      (EventSeries::Anchor{day.day(), time, here.toLatin1()}));
        }
    }
    store.finishSaves();
}

QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

} // namespace

// Not a test of its own: the program the test below starts in each zone.
TEST(EventZonesChild, SetsOrOpensTheSeries)
{
    const QByteArray mode = ZoneChild::mode();
    if (mode == "set")
        setSeries();
    else if (mode == "open")
        openSeries();
    else
        GTEST_SKIP() << "runs only when started by EventZonesTest";
}

// Series set in four zones, one process each, into one data file (each process reads and
// writes back those set before it); then the program started in each zone on that file and
// its reminders: the editor, the dashboard and the notifier show every series at its own
// instant, and edits keep or move the series as the person means.
TEST(EventZonesTest, EveryScreenShowsASeriesAtItsOwnInstantInEveryZone)
{
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    const QString folder = home.filePath(QStringLiteral("Documents"));
    const QString config = home.filePath(QStringLiteral("config"));
    const QString list = home.filePath(QStringLiteral("series.tsv"));
    const auto runIn = [&](const char *zone, const QByteArray &mode) {
        const ZoneChild::Ended ended =
            ZoneChild::run(zone, mode, QStringLiteral("EventZonesChild.*"), folder, config, list);
        EXPECT_TRUE(ended.passed()) << mode.constData() << " in " << zone << ":\n"
                                    << ended.output.toStdString();
        return ended.passed();
    };
    for (const ZoneSeries &zone : zoneSeries)
        ASSERT_TRUE(runIn(zone.zone, "set"));

    // The file keeps its form: each date a wall clock like every date, each zone its name.
    const QString dataFile = QDir(folder).filePath(Store::dataFileName());
    const QByteArray data = readFile(dataFile);
    for (const ZoneSeries &zone : zoneSeries)
        EXPECT_EQ(data.count(QByteArray("\"repeat_zone\":\"") + zone.zone + '"'), 6) << zone.zone;
    EXPECT_EQ(readList(list).size(), 4 * 6);

    // Each start opens the file as the last one left it.
    QByteArray queueName;
    for (const QFileInfo &file : QDir(config).entryInfoList({QStringLiteral("reminders-*.json")}))
        queueName = QFile::encodeName(file.fileName());
    ASSERT_FALSE(queueName.isEmpty());
    const QString queueFile = QDir(config).filePath(QFile::decodeName(queueName));
    const QByteArray reminders = readFile(queueFile);
    for (const ZoneSeries &zone : zoneSeries) {
        ASSERT_TRUE(writeFile(dataFile, data));
        ASSERT_TRUE(writeFile(queueFile, reminders));
        runIn(zone.zone, "open");
    }
}
