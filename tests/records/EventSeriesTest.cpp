// Repeating events through many acknowledgements: every instance on the series' day at its
// time of day, in zones with and without summer time, across saves.
#include "model/EventSeries.h"
#include "model/ImportModel.h"
#include "model/ItemEvent.h"
#include "model/RecordMapper.h"
#include "model/StoreRoot.h"
#include "records/EventAcknowledgement.h"
#include "support/TimeZoneGuard.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QTimeZone>

namespace {

// What a save and a load make of the event.
std::shared_ptr<ItemEvent> reloaded(const ItemEvent &event)
{
    return std::static_pointer_cast<ItemEvent>(
        RecordMapper::fromJson(RecordMapper::toJson(event), ItemEvent::staticClass()));
}

// The wall clock where the instant of `day` at `time` lies: `time`, or where the zone skips
// it, an hour later (both zones below move their clocks by an hour).
QDateTime expectedInstance(QDate day, QTime time)
{
    const QDateTime plain(day, time, Qt::LocalTime);
    return plain.isValid() ? plain : QDateTime(day, time.addSecs(3600), Qt::LocalTime);
}

} // namespace

TEST(EventSeriesTest, ThirtyAcknowledgementsKeepTheSeriesDayAndTime)
{
    struct Case
    {
        const char *name;
        QDate first;
        QTime time;
        int period;
    };
    const Case cases[] = {
        {"monthly from the 29th", QDate(2023, 12, 29), QTime(8, 15), 0},
        {"monthly from the 30th", QDate(2024, 1, 30), QTime(18, 45), 0},
        {"monthly from the 31st, into gaps", QDate(2024, 1, 31), QTime(2, 30), 0},
        {"yearly from 29 February", QDate(2024, 2, 29), QTime(9, 30), 1},
        {"six-monthly from 31 August", QDate(2023, 8, 31), QTime(7, 0), 2},
        {"three-monthly from 31 January", QDate(2024, 1, 31), QTime(0, 0), 3},
        {"three-monthly from 30 November", QDate(2023, 11, 30), QTime(23, 30), 3},
    };
    for (const char *zone : {"Europe/Berlin", "America/Santiago"}) {
        const TimeZoneGuard guard(zone);
        for (const Case &c : cases) {
            SCOPED_TRACE(std::string(zone) + ": " + c.name);
            auto event = std::make_shared<ItemEvent>();
            event->ID = QStringLiteral("E1");
            event->repeats = true;
            event->repeatPeriod = c.period;
            event->date = expectedInstance(c.first, c.time);
            const int months = EventSeries::monthsPerPeriod(c.period);
            for (int n = 1; n <= 30; ++n) {
                EventAcknowledgement::acknowledge(*event);
                // Qt's month step clamps to the month's length from the first day each time.
                const QDateTime expected = expectedInstance(c.first.addMonths(n * months), c.time);
                ASSERT_EQ(event->date, expected)
                    << "instance " << n << ": " << event->date.toString().toStdString();
                EXPECT_EQ(event->nextDate, expected);
                event = reloaded(*event);
                ASSERT_TRUE(event);
            }
        }
    }
}

TEST(EventSeriesTest, ASeriesStartedAtADateKeepsItsDayAndTimeAfterAShortMonth)
{
    const TimeZoneGuard guard("Europe/Berlin");
    ItemEvent event;
    event.repeats = true;
    event.repeatPeriod = 0;
    EventSeries::startAt(event, QDateTime(QDate(2024, 3, 31), QTime(3, 30)), QTime(2, 30));
    // Typed 02:30 on the night the clocks skip it: the series keeps 02:30.
    EXPECT_EQ(EventSeries::anchorOf(event),
              (EventSeries::Anchor{31, QTime(2, 30), "Europe/Berlin"}));
    EventAcknowledgement::acknowledge(event);
    EXPECT_EQ(event.date, QDateTime(QDate(2024, 4, 30), QTime(2, 30)));
    EventAcknowledgement::acknowledge(event);
    EXPECT_EQ(event.date, QDateTime(QDate(2024, 5, 31), QTime(2, 30)));

    // An anchor that does not fit the date (the date was set elsewhere) gives way to it.
    event.date = QDateTime(QDate(2024, 6, 10), QTime(12, 0));
    EXPECT_EQ(EventSeries::anchorOf(event), (EventSeries::Anchor{10, QTime(12, 0), {}}));
}

// A series set in Berlin on the 29th, 30th or 31st at 10:00 and moved on while the machine's
// zone changes (saved and loaded in each): every instance falls on its day at 10:00 Berlin
// time. The zone is kept under its own key, which an event without it does not write.
TEST(EventSeriesTest, ASeriesKeepsItsDayAndTimeInTheZoneItWasSetIn)
{
    const char *const zones[] = {"Europe/Berlin", "America/New_York", "Pacific/Auckland"};
    const QTimeZone berlin("Europe/Berlin");
    for (const int firstDay : {29, 30, 31}) {
        SCOPED_TRACE(firstDay);
        const QDate first(2024, 1, firstDay);
        auto event = std::make_shared<ItemEvent>();
        event->repeats = true;
        event->repeatPeriod = 0;
        EXPECT_FALSE(RecordMapper::toJson(*event).contains("repeat_zone"));
        {
            const TimeZoneGuard guard(zones[0]);
            EventSeries::startAt(*event, QDateTime(first, QTime(10, 0)), QTime(10, 0));
            EXPECT_EQ(event->repeatZone, QStringLiteral("Europe/Berlin"));
            event = reloaded(*event);
        }
        for (int n = 1; n <= 12; ++n) {
            const TimeZoneGuard guard(zones[n % 3]);
            EventAcknowledgement::acknowledge(*event);
            const QDate month = first.addMonths(n);
            const QDateTime expected(
                QDate(month.year(), month.month(), std::min(firstDay, month.daysInMonth())),
                QTime(10, 0), berlin);
            ASSERT_EQ(event->date.toMSecsSinceEpoch(), expected.toMSecsSinceEpoch())
                << "instance " << n << " in " << zones[n % 3] << ": "
                << event->date.toString(Qt::ISODate).toStdString();
            EXPECT_EQ(event->date.toLocalTime().time(), expected.toLocalTime().time());
            event = reloaded(*event);
            ASSERT_TRUE(event);
            EXPECT_EQ(event->repeatZone, QStringLiteral("Europe/Berlin"));
        }
    }
}

// A data set read back, from the data file or a backup, in a zone other than the one its
// series were set in: each zoned series' date is its instant; in the zone it was written in,
// the bytes come back as they were. An event without a zone, or not repeating, keeps its
// wall clock, as every date does.
TEST(EventSeriesTest, ADataSetReadInAnotherZoneHoldsEachSeriesAtItsInstant)
{
    const auto event = [](const QString &ID, bool repeats, const QString &zone) {
        auto e = std::make_shared<ItemEvent>();
        e->ID = ID;
        e->repeats = repeats;
        e->repeatPeriod = 0.0;
        e->numRepeats = 31233000.0; // the 31st at 23:30
        e->repeatZone = zone;
        e->date = QDateTime(QDate(2024, 1, 31), QTime(23, 30, 0, 123));
        return e;
    };
    QByteArray json;
    {
        const TimeZoneGuard guard("Europe/Berlin");
        StoreRoot root;
        root.events = QList<std::shared_ptr<ItemEvent>>{event("zoned", true, "Europe/Berlin"),
                                                        event("local", true, QString()),
                                                        event("once", false, "Europe/Berlin")};
        json = RecordMapper::toJson(root);
        ImportModel reader;
        QString error;
        const auto same = reader.openFromData(json, error);
        ASSERT_TRUE(same);
        EXPECT_EQ(RecordMapper::toJson(*same), json);
    }
    const TimeZoneGuard guard("Pacific/Auckland");
    ImportModel reader;
    QString error;
    const auto root = reader.openFromData(json, error);
    ASSERT_TRUE(root && root->events && root->events->size() == 3);
    const QDateTime berlinInstant(QDate(2024, 1, 31), QTime(23, 30), QTimeZone("Europe/Berlin"));
    const QDateTime wallClock(QDate(2024, 1, 31), QTime(23, 30, 0, 123));
    EXPECT_EQ(root->events->at(0)->date, berlinInstant);
    EXPECT_EQ(root->events->at(0)->date.toLocalTime().date(), QDate(2024, 2, 1));
    EXPECT_EQ(root->events->at(1)->date, wallClock);
    EXPECT_EQ(root->events->at(2)->date, wallClock);
    EXPECT_FALSE(reader.readIssues().any());
    // Written as every date is: the wall clock here.
    EXPECT_TRUE(RecordMapper::toJson(*root).contains("\"date\":\"2024-02-01T11:30:00.000Z\""));
}
