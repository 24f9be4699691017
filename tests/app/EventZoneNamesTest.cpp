// A repeating event's zone as a data file holds it, whatever it holds: a name that is no zone
// never reaches the file system (a FIFO it names would stop the program for good), and the
// series reads as an event without a zone does.
#include "ZoneChild.h"

#include "model/EventSeries.h"
#include "model/ItemEvent.h"
#include "model/RecordMapper.h"
#include "model/Store.h"
#include "model/StoreRoot.h"
#include "platform/TimeZoneName.h"
#include "platform/gui/DBusNotifier.h"
#include "records/EventAcknowledgement.h"
#include "records/EventCell.h"
#include "records/EventEditor.h"
#include "records/JournalEntryForm.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <sys/stat.h>

namespace {

const char fifoName[] = "zone-fifo";
// Stands for a number where the file holds a zone's name.
const char numberMark[] = "NUMBER-IN-PLACE";
// A zone of good form whose instances the child reads: the trace must show its file opened.
const char usedZone[] = "Asia/Tokyo";

// The values a file may hold in place of a zone's name; `folder` holds a FIFO.
QStringList hostileZones(const QString &folder)
{
    const QString fifo = QDir(folder).filePath(QLatin1String(fifoName));
    return {
        QStringLiteral("../"),
        QStringLiteral("..") + QStringLiteral("/..").repeated(8) + fifo,
        fifo,
        QStringLiteral("/usr/share/zoneinfo/Europe/Berlin"),
        QStringLiteral("../zoneinfo/Europe/Berlin"),
        QStringLiteral("Europe/../../../../usr/share/zoneinfo/Europe/Berlin"),
        QStringLiteral("Europe/../../../../../..") + fifo,
        QStringLiteral("Europe//Berlin"),
        QStringLiteral("Europe/./Berlin"),
        QStringLiteral("Europe/Berlin/"),
        QString::fromUtf8("Europe/Berlin\0/../../../../..", 29) + fifo,
        QStringLiteral("America"),
        QStringLiteral("Europe/Berlin ") + QString(10 * 1024, QLatin1Char('a')),
        QStringLiteral("B").repeated(10 * 1024),
        QStringLiteral("5"),
        QLatin1String(numberMark),
    };
}

std::shared_ptr<ItemEvent> seriesOf31st(const QString &ID)
{
    auto event = std::make_shared<ItemEvent>();
    event->ID = ID;
    event->name = ID;
    event->repeats = true;
    event->repeatPeriod = 0.0;
    event->numRepeats = 31100000.0; // the 31st at 10:00
    event->createNotification = true;
    event->date = QDateTime(QDate(2024, 1, 31), QTime(10, 0));
    return event;
}

// A data file with, for each value, a series holding it ("H<n>") beside its twin without
// the key ("T<n>"), one more holding "../" to be edited ("E"), and one in a real zone ("Z").
QByteArray hostileDataFile(const QStringList &zones)
{
    StoreRoot root;
    QList<std::shared_ptr<ItemEvent>> events;
    for (qsizetype i = 0; i < zones.size(); ++i) {
        auto hostile = seriesOf31st(QStringLiteral("H%1").arg(i));
        hostile->repeatZone = zones.at(i);
        events << hostile << seriesOf31st(QStringLiteral("T%1").arg(i));
    }
    auto edited = seriesOf31st(QStringLiteral("E"));
    edited->repeatZone = QStringLiteral("../");
    auto zoned = seriesOf31st(QStringLiteral("Z"));
    zoned->repeatZone = QLatin1String(usedZone);
    events << edited << zoned;
    root.events = events;
    QByteArray json = RecordMapper::toJson(root);
    json.replace(QByteArray("\"") + numberMark + '"', "5");
    return json;
}

// A reminder queue, as an earlier version left it for the first data folder to take: the
// monthly reminders of the series that hold those values, delivered once, with them as zone.
QByteArray hostileQueue(const QStringList &zones)
{
    QJsonArray reminders;
    for (qsizetype i = 0; i < zones.size(); ++i) {
        reminders.append(QJsonObject{
            {QStringLiteral("identifier"), QStringLiteral("H%1").arg(i)},
            {QStringLiteral("title"), QStringLiteral("H%1").arg(i)},
            {QStringLiteral("deliveryDate"),
             double(QDateTime(QDate(2024, 1, 31), QTime(9, 0), Qt::UTC).toMSecsSinceEpoch())},
            {QStringLiteral("repeatMonths"), 1},
            {QStringLiteral("repeatDay"), 31},
            {QStringLiteral("repeatTime"), QTime(9, 0).msecsSinceStartOfDay()},
            {QStringLiteral("repeatZone"), zones.at(i)},
            {QStringLiteral("delivered"), 1},
        });
    }
    return QJsonDocument(
               QJsonObject{{QStringLiteral("layout"), 2}, {QStringLiteral("reminders"), reminders}})
        .toJson();
}

std::shared_ptr<ItemEvent> eventNamed(const QString &ID)
{
    Store &store = Store::shared();
    return store.recordWithID(store.appData->events, ID);
}

std::unique_ptr<EventEditor> editorOn(const std::shared_ptr<ItemEvent> &event)
{
    auto editor = std::make_unique<EventEditor>();
    editor->setObjectRecord(event);
    editor->setValues();
    editor->show();
    return editor;
}

UserNotification reminderOf(const ItemEvent &event)
{
    event.scheduleSystemNotificationForItem(QString());
    for (const UserNotification &n : Notifier::current().scheduledNotifications()) {
        if (n.identifier == event.ID)
            return n;
    }
    ADD_FAILURE() << "no reminder for " << event.ID.toStdString();
    return {};
}

// Every screen, the reminder and an acknowledgement see each series as its twin without the
// key; the value is written back as it was until the series is anchored anew.
void readHostileSeries()
{
    const auto delegate = ZoneChild::launch();
    // The queue's reminders, which the notifier has started on, repeat as those without a
    // zone do.
    qsizetype queued = 0;
    for (const UserNotification &n : Notifier::current().scheduledNotifications()) {
        if (n.repeatZone.isEmpty())
            continue;
        SCOPED_TRACE(n.repeatZone.left(80).toStdString());
        UserNotification local = n;
        local.repeatZone.clear();
        EXPECT_EQ(DBusNotifier::dueDate(n, 1), DBusNotifier::dueDate(local, 1));
        ++queued;
    }
    EXPECT_EQ(queued, hostileZones(QString()).size());
    for (int i = 0;; ++i) {
        const auto hostile = eventNamed(QStringLiteral("H%1").arg(i));
        const auto twin = eventNamed(QStringLiteral("T%1").arg(i));
        if (!hostile || !twin)
            break;
        SCOPED_TRACE(hostile->repeatZone.left(80).toStdString());
        EXPECT_EQ(hostile->date, twin->date);
        EXPECT_EQ(EventSeries::anchorOf(*hostile), EventSeries::anchorOf(*twin));
        EXPECT_TRUE(EventSeries::anchorOf(*hostile).zone.isEmpty());
        {
            const auto a = editorOn(hostile);
            const auto b = editorOn(twin);
            EXPECT_EQ(a->dateCtl()->text(), b->dateCtl()->text());
            EXPECT_EQ(a->notificationTimeCtl()->text(), b->notificationTimeCtl()->text());
        }
        EventCell a, b;
        a.fill(*hostile);
        b.fill(*twin);
        EXPECT_EQ(a.dayField.text, b.dayField.text);
        const UserNotification hostileReminder = reminderOf(*hostile);
        EXPECT_TRUE(hostileReminder.repeatZone.isEmpty());
        EXPECT_EQ(DBusNotifier::dueDate(hostileReminder, 1),
                  DBusNotifier::dueDate(reminderOf(*twin), 1));
        const QString written = hostile->repeatZone;
        EventAcknowledgement::acknowledge(*hostile);
        EventAcknowledgement::acknowledge(*twin);
        EXPECT_EQ(hostile->date, twin->date);
        EXPECT_EQ(hostile->numRepeats, twin->numRepeats);
        EXPECT_EQ(hostile->repeatZone, written);
    }
    const auto zoned = eventNamed(QStringLiteral("Z"));
    ASSERT_TRUE(zoned);
    EXPECT_EQ(EventSeries::anchorOf(*zoned).zone, QByteArray(usedZone));
    Store::shared().saveInBackground();
    Store::shared().finishSaves();

    // A new day anchors the series anew, here.
    const auto edited = eventNamed(QStringLiteral("E"));
    ASSERT_TRUE(edited);
    const auto editor = editorOn(edited);
    editor->dateCtl()->setText(JournalEntryForm::dateText(QDate(2024, 2, 10).startOfDay()));
    editor->saveButtonClick();
    EXPECT_FALSE(editor->errorLabel()->isVisible());
    EXPECT_EQ(edited->repeatZone, QString::fromLatin1(qgetenv("TZ")));
    EXPECT_EQ(edited->date.toLocalTime(), QDateTime(QDate(2024, 2, 10), QTime(10, 0)));
    Store::shared().finishSaves();
}

// The paths a trace written by `strace -o` shows opened (or tried).
QStringList openedPaths(const QString &trace)
{
    QFile file(trace);
    QStringList paths;
    if (!file.open(QIODevice::ReadOnly))
        return paths;
    static const QRegularExpression call(
        QStringLiteral("open(?:at2?)?\\((?:[^,]*, )?\"([^\"]*)\""));
    for (const QByteArray &line : file.readAll().split('\n')) {
        const QRegularExpressionMatch match = call.match(QString::fromUtf8(line));
        if (match.hasMatch())
            paths.append(match.captured(1));
    }
    return paths;
}

// The command line that traces every open of a program appended to it into `trace`: strace
// when it is installed and may trace here with these very options (a container may forbid
// tracing, another machine may lack a call named); else empty.
QStringList openTracer(const QString &trace)
{
    const QString strace = QStandardPaths::findExecutable(QStringLiteral("strace"));
    if (strace.isEmpty())
        return {};
    const auto tracer = [&strace](const QString &output) {
        return QStringList{strace,
                           QStringLiteral("-f"),
                           QStringLiteral("-qq"),
                           QStringLiteral("-s"),
                           QStringLiteral("65536"),
                           QStringLiteral("-e"),
                           QStringLiteral("trace=open,openat,openat2,creat"),
                           QStringLiteral("-o"),
                           output};
    };
    QStringList probe = tracer(QStringLiteral("/dev/null"));
    QProcess run;
    run.start(probe.takeFirst(), probe << QStringLiteral("true"));
    return run.waitForFinished(20000) && run.exitStatus() == QProcess::NormalExit &&
                   run.exitCode() == 0
               ? tracer(trace)
               : QStringList();
}

} // namespace

// Not a test of its own: the program the test below starts on the hostile file.
TEST(EventZoneNamesChild, ReadsTheSeries)
{
    if (ZoneChild::mode() != "hostile")
        GTEST_SKIP() << "runs only when started by EventZoneNamesTest";
    readHostileSeries();
}

// The names a zone may have, and the only door to the zone database: what fails it is never
// handed on, and what passes it is a plain file there that Qt reads.
TEST(EventZoneNamesTest, OnlyAZoneDatabaseNameOfAPlainFileIsAZone)
{
    for (const char *name : {"Europe/Berlin", "Etc/UTC", "UTC", "America/Argentina/Buenos_Aires",
                             "America/Port-au-Prince", "Etc/GMT+5", "Etc/GMT-14", "EST5EDT"}) {
        EXPECT_TRUE(TimeZoneName::hasNameForm(QString::fromLatin1(name))) << name;
        EXPECT_TRUE(TimeZoneName::zone(QString::fromLatin1(name)).isValid()) << name;
        EXPECT_EQ(TimeZoneName::zone(QString::fromLatin1(name)).id(), QByteArray(name));
    }
    QTemporaryDir folder;
    for (const QString &name : hostileZones(folder.path()))
        EXPECT_FALSE(TimeZoneName::zone(name).isValid()) << name.left(80).toStdString();
    // Of good form but no zone: no such file, a folder, a rule and not a name.
    for (const char *name : {"Foo/Bar", "America", "ABC3", "5", "Etc"}) {
        EXPECT_TRUE(TimeZoneName::hasNameForm(QString::fromLatin1(name))) << name;
        EXPECT_FALSE(TimeZoneName::zone(QString::fromLatin1(name)).isValid()) << name;
    }
    const QString longest = QStringLiteral("A/").repeated(31) + QStringLiteral("AB");
    EXPECT_TRUE(TimeZoneName::hasNameForm(longest));
    EXPECT_FALSE(TimeZoneName::hasNameForm(longest + QLatin1Char('C')));
    for (const char *name : {"", "/", "a/", "/a", "a//b", ".", "..", "a/./b", "a/../b", "a b",
                             "a\tb", "a:b", "a.b", "a\\b", "~a", "a*"})
        EXPECT_FALSE(TimeZoneName::hasNameForm(QString::fromLatin1(name))) << name;
    EXPECT_FALSE(TimeZoneName::hasNameForm(QString::fromUtf8("Europe/Zürich")));
    EXPECT_FALSE(TimeZoneName::hasNameForm(QString::fromUtf8("a\0b", 3)));
}

// The program started in New York on a file whose series hold those values, and on a
// reminder queue whose reminders hold them, under a trace of every file it opens: it ends on
// its own (a FIFO opened for reading would hold it for good), opens nothing any value names,
// and reads each series and reminder as its twin without the key.
TEST(EventZoneNamesTest, AZoneThatIsNoZoneOpensNothingAndReadsAsNone)
{
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    const QString folder = home.filePath(QStringLiteral("Documents"));
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString fifo = home.filePath(QLatin1String(fifoName));
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QStringList zones = hostileZones(home.path());
    const QString dataFile = QDir(folder).filePath(Store::dataFileName());
    {
        QFile file(dataFile);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(hostileDataFile(zones));
    }
    const QString config = home.filePath(QStringLiteral("config"));
    {
        ASSERT_TRUE(QDir().mkpath(config));
        QFile file(QDir(config).filePath(QStringLiteral("reminders.json")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(hostileQueue(zones));
    }

    const QString trace = home.filePath(QStringLiteral("trace"));
    const QStringList wrapper = openTracer(trace);
    const ZoneChild::Ended ended =
        ZoneChild::run("America/New_York", "hostile", QStringLiteral("EventZoneNamesChild.*"),
                       folder, config, QString(), wrapper, 60000);
    ASSERT_TRUE(ended.finished) << "still running after a minute:\n" << ended.output.toStdString();
    EXPECT_TRUE(ended.passed()) << ended.output.toStdString();

    if (wrapper.isEmpty()) {
        std::puts("strace is missing or may not trace here: the opens were not watched");
    } else {
        const QStringList paths = openedPaths(trace);
        ASSERT_FALSE(paths.isEmpty()) << "the trace holds no opens: " << trace.toStdString();
        // The watch sees the zone database's opens.
        EXPECT_TRUE(
            paths.contains(QStringLiteral("/usr/share/zoneinfo/") + QLatin1String(usedZone)));
        for (const QString &path : paths) {
            EXPECT_FALSE(path.contains(QLatin1String(fifoName))) << path.toStdString();
            for (const char *database : {"/usr/share/zoneinfo/", "/usr/lib/zoneinfo/"}) {
                if (path.startsWith(QLatin1String(database))) {
                    EXPECT_TRUE(TimeZoneName::hasNameForm(path.mid(qsizetype(strlen(database)))))
                        << path.left(120).toStdString();
                }
            }
        }
    }

    // Written back as they were; the number as the text the reader takes any number in a
    // name's place for.
    QFile file(dataFile);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const auto root = RecordMapper::fromJson<StoreRoot>(file.readAll());
    ASSERT_TRUE(root && root->events);
    for (qsizetype i = 0; i < zones.size(); ++i) {
        const QString ID = QStringLiteral("H%1").arg(i);
        std::shared_ptr<ItemEvent> event;
        for (const auto &e : *root->events)
            event = e->ID == ID ? e : event;
        ASSERT_TRUE(event) << ID.toStdString();
        const QString written =
            zones.at(i) == QLatin1String(numberMark) ? QStringLiteral("5") : zones.at(i);
        EXPECT_EQ(event->repeatZone, written) << ID.toStdString();
    }
}
