/*
 * Checks the dates that RepeatSchedule works out, mostly through tables of cases that run once in
 * UTC and once in Berlin. Three kinds of call are covered: listing a schedule's dates between two
 * bounds, asking for the pending instance of an event, and moving an event on after an
 * acknowledgement. The tables are built inside functions, because their dates are local times and
 * the zone must be set before they are made. Two further tests use dates on which a clock change
 * makes midnight vanish or the day longer.
 */
#include "model/RepeatSchedule.h"
#include "model/ItemEvent.h"
#include "support/TimeZoneGuard.h"

#include <gtest/gtest.h>

#include <QDateTime>

namespace {

// Midnight in the zone that is current at the time of the call. A value made before a
// TimeZoneGuard is created would belong to the wrong zone, so keep such dates out of constants at
// namespace level.
QDateTime day(int y, int m, int d)
{
    return QDateTime(QDate(y, m, d), QTime(0, 0));
}

// Text makes a failed comparison readable. Qt::ISODate leaves out milliseconds, so a difference
// below one second would go unnoticed.
QStringList texts(const QList<QDateTime> &dates)
{
    QStringList list;
    for (const QDateTime &date : dates)
        list.append(date.toString(Qt::ISODate));
    return list;
}

// Lets a test pass a braced list of dates directly.
QStringList texts(std::initializer_list<QDateTime> dates)
{
    return texts(QList<QDateTime>(dates));
}

void expectGeneratedDates()
{
    using H = RepeatSchedule;
    struct Case
    {
        const char *name;
        // Filled in the order type, start, end, weekday options. An empty end leaves only the to
        // date as the upper bound.
        H::Schedule schedule;
        QDateTime from, to;
        QList<QDateTime> expected;
    };
    // The quarterly case shows two rules. Its start equals from but is left out, whereas a monthly
    // schedule includes its start. And 30 November plus three months is cut to 28 February, yet
    // the next date is 30 May, so the steps count from the start and not from the shortened date.
    const Case cases[] = {
        {"first date after the end",
         {H::Monthly, day(2024, 1, 31), {}, {}},
         day(2024, 2, 1),
         day(2024, 2, 20),
         {}},
        {"yearly from a later day",
         {H::Yearly, day(2023, 3, 10), {}, {}},
         day(2024, 5, 1),
         day(2027, 5, 1),
         {day(2025, 3, 10), day(2026, 3, 10), day(2027, 3, 10)}},
        {"quarterly never starts on the start",
         {H::Quarterly, day(2024, 11, 30), {}, {}},
         day(2024, 11, 30),
         day(2025, 8, 31),
         {day(2025, 2, 28), day(2025, 5, 30), day(2025, 8, 30)}},
        {"from later than to",
         {H::Monthly, day(2024, 1, 1), {}, {}},
         day(2024, 3, 1),
         day(2024, 2, 1),
         {}},
        {"without a schedule",
         {H::NoSchedule, day(2024, 1, 1), {}, {}},
         day(2024, 1, 1),
         day(2025, 1, 1),
         {}},
        {"a type without dates",
         {7, day(2024, 1, 1), {}, {}},
         day(2024, 1, 1),
         day(2025, 1, 1),
         {}},
        {"end date before to",
         {H::Monthly, day(2024, 1, 15), day(2024, 3, 15), {}},
         day(2024, 1, 1),
         day(2024, 12, 31),
         {day(2024, 1, 15), day(2024, 2, 15), day(2024, 3, 15)}},
        {"end is inclusive at a later time of day",
         {H::Monthly, day(2024, 1, 15), {}, {}},
         day(2024, 1, 1),
         QDateTime(QDate(2024, 2, 15), QTime(8, 0)),
         {day(2024, 1, 15), day(2024, 2, 15)}},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(texts(RepeatSchedule::generateScheduleDates(c.schedule, c.from, c.to)),
                  texts(c.expected))
            << c.name;
    }
}

void expectNextInstances()
{
    // The last day of a long month and an odd time of day, so that a month step or a reset to
    // midnight would show up in the result.
    const QDateTime morning(QDate(2024, 1, 31), QTime(9, 30));
    struct Case
    {
        const char *name;
        QDateTime date;
        int period;
        bool repeats;
        QDateTime expected;
    };
    // The expected value is the input date in each case, even for an unknown period or a leap day.
    // Moving on by a period is left to getNextEventInstanceFromACKDate.
    const Case cases[] = {
        {"monthly: its own date and time", morning, 0, true, morning},
        {"yearly: its own date and time", morning, 1, true, morning},
        {"every six months: its own date and time", morning, 2, true, morning},
        {"quarterly: its own date and time", morning, 3, true, morning},
        {"yearly on a leap day", day(2024, 2, 29), 1, true, day(2024, 2, 29)},
        {"unknown period", morning, -1, true, morning},
        {"a one-off event keeps its date and time", morning, 3, false, morning},
        {"a repeating event without a date has none", QDateTime(), 0, true, QDateTime()},
    };
    for (const Case &c : cases) {
        const QDateTime next =
            RepeatSchedule::GetNextEventInstanceFromDate(c.date, c.period, c.repeats);
        EXPECT_EQ(next, c.expected) << c.name << ": " << next.toString().toStdString();
    }
}

} // namespace

TEST(RepeatScheduleTest, MonthlyScheduleKeepsTheStartDayThroughShortMonths)
{
    // February is cut to the 29th, but March returns to the 31st. Stepping from the previous date
    // instead would give 29 March and stay on the 29th.
    const RepeatSchedule::Schedule schedule{RepeatSchedule::Monthly, day(2024, 1, 31), {}, {}};
    EXPECT_EQ(
        texts(RepeatSchedule::generateScheduleDates(schedule, day(2024, 1, 31), day(2024, 5, 31))),
        texts({day(2024, 1, 31), day(2024, 2, 29), day(2024, 3, 31), day(2024, 4, 30),
               day(2024, 5, 31)}));
}

TEST(RepeatScheduleTest, GeneratedDatesAndTheirBoundsInUtcAndBerlin)
{
    for (const char *zone : {"UTC", "Europe/Berlin"}) {
        SCOPED_TRACE(zone);
        // Created inside the loop and before the call, so the dates of this pass are built in this
        // zone.
        const TimeZoneGuard guard(zone);
        expectGeneratedDates();
    }
}

TEST(RepeatScheduleTest, NextInstanceFromTheEventsOwnDateInUtcAndBerlin)
{
    for (const char *zone : {"UTC", "Europe/Berlin"}) {
        SCOPED_TRACE(zone);
        const TimeZoneGuard guard(zone);
        expectNextInstances();
    }
}

TEST(RepeatScheduleTest, EventReadsItsRepeatFlagAndPeriod)
{
    ItemEvent event;
    // A month end in the evening: a step of one or three months would have to change the day, and
    // dropping the time would show as well.
    event.date = QDateTime(QDate(2024, 5, 31), QTime(18, 0));
    EXPECT_EQ(RepeatSchedule::GetNextEventInstance(event), event.date);
    event.repeats = true;
    // The pending instance is the date, whatever the period.
    EXPECT_EQ(RepeatSchedule::GetNextEventInstance(event), event.date);
    event.repeatPeriod = 3;
    EXPECT_EQ(RepeatSchedule::GetNextEventInstance(event), event.date);
}

TEST(RepeatScheduleTest, MidnightThatSummerTimeSkipsMovesToTheFirstHour)
{
    // In 2018 São Paulo moved its clocks from 00:00 to 01:00 on 4 November.
    const TimeZoneGuard zone("America/Sao_Paulo");
    // Period 3 is three months, so 4 August leads to 4 November, whose midnight does not exist in
    // this zone. The result has to be a valid time on that same day, not an invalid one or the
    // evening before.
    const QDateTime next =
        RepeatSchedule::getNextEventInstanceFromACKDate(day(2018, 8, 4), 3, true);
    ASSERT_TRUE(next.isValid());
    EXPECT_EQ(next.date(), QDate(2018, 11, 4));
    EXPECT_EQ(next.time(), QTime(1, 0));
    // The following steps are back at midnight.
    const QList<QDateTime> dates = RepeatSchedule::generateScheduleDates(
        {RepeatSchedule::Monthly, QDateTime(QDate(2018, 10, 4), QTime(0, 0)), {}, {}},
        QDateTime(QDate(2018, 10, 4), QTime(0, 0)), QDateTime(QDate(2018, 12, 4), QTime(0, 0)));
    // The lines below index up to dates[2], so a shorter list must end the test here.
    ASSERT_EQ(dates.size(), 3);
    EXPECT_EQ(dates[1].date(), QDate(2018, 11, 4));
    EXPECT_EQ(dates[2], QDateTime(QDate(2018, 12, 4), QTime(0, 0)));
}

namespace {

// Monday and Wednesday, as options counted from 0 = Sunday.
const QList<int> mondayAndWednesday{1, 3};
const QList<int> friday{5};

// The weekday schedules, in whichever zone the caller set: every date is a local midnight.
void expectWeekdaySchedules()
{
    using H = RepeatSchedule;
    struct Case
    {
        const char *name;
        H::Schedule schedule;
        QDateTime from, to;
        QList<QDateTime> expected;
    };
    // 1 January 2024 is a Monday, so options 1 and 3 fall on the 1st and 3rd, then on the 8th and
    // 10th.
    const QDateTime monday = day(2024, 1, 1);
    // With Weekly and Fortnightly, the steps run from the start and the weekday is then looked for
    // in the week reached. From Monday 1 January, one week on is the 8th and its Friday the 12th,
    // so the 5th is not expected. Two weeks on is the 15th, which gives the 19th, then 2 February.
    // In Berlin, 31 March to 7 April lasts 167 hours, so a step of 168 hours would miss midnight.
    const Case cases[] = {
        {"listed weekdays from the start skip the start",
         {H::Weekdays, monday, {}, mondayAndWednesday},
         monday,
         day(2024, 1, 17),
         {day(2024, 1, 3), day(2024, 1, 8), day(2024, 1, 10), day(2024, 1, 15), day(2024, 1, 17)}},
        {"listed weekdays from a later listed day include it",
         {H::Weekdays, monday, {}, mondayAndWednesday},
         day(2024, 1, 8),
         day(2024, 1, 10),
         {day(2024, 1, 8), day(2024, 1, 10)}},
        {"weekdays without options run weekly",
         {H::Weekdays, monday, {}, {}},
         monday,
         day(2024, 1, 22),
         {day(2024, 1, 8), day(2024, 1, 15), day(2024, 1, 22)}},
        {"weekly on Friday from the start",
         {H::Weekly, monday, {}, friday},
         monday,
         day(2024, 1, 26),
         {day(2024, 1, 12), day(2024, 1, 19), day(2024, 1, 26)}},
        {"weekly on Friday from a Wednesday",
         {H::Weekly, monday, {}, friday},
         day(2024, 1, 10),
         day(2024, 1, 26),
         {day(2024, 1, 12), day(2024, 1, 19), day(2024, 1, 26)}},
        {"weekly without options keeps the start's weekday",
         {H::Weekly, monday, {}, {}},
         day(2024, 1, 3),
         day(2024, 1, 22),
         {day(2024, 1, 8), day(2024, 1, 15), day(2024, 1, 22)}},
        {"fortnightly on Friday from a Wednesday",
         {H::Fortnightly, monday, {}, friday},
         day(2024, 1, 10),
         day(2024, 2, 16),
         {day(2024, 1, 19), day(2024, 2, 2), day(2024, 2, 16)}},
        {"weekly across the summer-time changes",
         {H::Weekly, day(2024, 3, 20), {}, {0}},
         day(2024, 3, 20),
         day(2024, 4, 7),
         {day(2024, 3, 31), day(2024, 4, 7)}},
    };
    // The loop compares whole lists, so an extra date fails a case just as a missing one does.
    for (const Case &c : cases) {
        EXPECT_EQ(texts(RepeatSchedule::generateScheduleDates(c.schedule, c.from, c.to)),
                  texts(c.expected))
            << c.name;
    }
}

void expectAcknowledgements()
{
    struct Case
    {
        const char *name;
        QDateTime date;
        int period;
        QList<QDateTime> expected; // after one, two, ... acknowledgements
    };
    // Only the date and the period are passed on, so a shortened day stays short: 31 January gives
    // 29 February, then 29 March and not the 31st. This differs from generateScheduleDates, which
    // knows the start. In the same way 29 February 2024 becomes the 28th in 2025 and remains there
    // in 2026.
    const Case cases[] = {
        {"monthly from a date alone: a series that starts there",
         day(2024, 1, 31),
         0,
         {day(2024, 2, 29), day(2024, 3, 29), day(2024, 4, 29)}},
        {"yearly on a leap day", day(2024, 2, 29), 1, {day(2025, 2, 28), day(2026, 2, 28)}},
        {"every six months", day(2024, 1, 31), 2, {day(2024, 7, 31)}},
        {"every six months into February", day(2023, 8, 31), 2, {day(2024, 2, 29)}},
        {"quarterly over the year end", day(2024, 12, 31), 3, {day(2025, 3, 31)}},
        {"quarterly into February", day(2024, 11, 30), 3, {day(2025, 2, 28)}},
        {"the time of day is kept",
         QDateTime(QDate(2024, 5, 3), QTime(9, 30)),
         0,
         {QDateTime(QDate(2024, 6, 3), QTime(9, 30))}},
        {"an unknown period repeats monthly", day(2024, 5, 3), 9, {day(2024, 6, 3)}},
    };
    for (const Case &c : cases) {
        QDateTime date = c.date;
        for (const QDateTime &expected : c.expected) {
            // Each result is the input of the next round, as with an event acknowledged several
            // times. After a wrong step the later ones in that case start from the wrong date, so
            // read the first failure first.
            date = RepeatSchedule::getNextEventInstanceFromACKDate(date, c.period, true);
            EXPECT_EQ(date, expected) << c.name << ": " << date.toString().toStdString();
        }
    }
    // Period 0 would mean monthly, but with the repeat flag off it has no effect and the date
    // comes back unchanged.
    const QDateTime oneOff(QDate(2024, 5, 3), QTime(9, 30));
    EXPECT_EQ(RepeatSchedule::getNextEventInstanceFromACKDate(oneOff, 0, false), oneOff);
}

} // namespace

TEST(RepeatScheduleTest, WeekdaySchedulesInUtcAndBerlin)
{
    for (const char *zone : {"UTC", "Europe/Berlin"}) {
        SCOPED_TRACE(zone);
        const TimeZoneGuard guard(zone);
        expectWeekdaySchedules();
    }
}

TEST(RepeatScheduleTest, AcknowledgementsInUtcAndBerlin)
{
    for (const char *zone : {"UTC", "Europe/Berlin"}) {
        SCOPED_TRACE(zone);
        const TimeZoneGuard guard(zone);
        expectAcknowledgements();
    }
}

TEST(RepeatScheduleTest, AcknowledgingOnTheLongDayOfSummerTimeEndMovesOn)
{
    // 27 October 2024 has 25 hours in Berlin: one day of seconds on is still that day.
    const TimeZoneGuard zone("Europe/Berlin");
    // Midnight plus 86,400 seconds is 23:00 on the 27th. Code that adds seconds to get past the
    // acknowledged day would find the same date again, so the steps must follow the calendar.
    const QDateTime longDay = day(2024, 10, 27);
    EXPECT_EQ(RepeatSchedule::getNextEventInstanceFromACKDate(longDay, 0, true), day(2024, 11, 27));
    EXPECT_EQ(RepeatSchedule::getNextEventInstanceFromACKDate(longDay, 1, true), day(2025, 10, 27));
}
