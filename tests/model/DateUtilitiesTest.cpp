// Date utilities, every table run in a zone without summer time and in one with it.
#include "model/DateUtilities.h"
#include "platform/Clock.h"

#include <gtest/gtest.h>

#include <QDateTime>

#include <ctime>
#include <functional>
#include <optional>
#include <string>
#include <vector>

using namespace DateUtilities;

namespace {

// Serves both as a suite parameter and as the value inBerlin() compares with, so the two cannot
// drift apart. The Berlin expectations below rest on this zone's clock changes of 31 March and 27
// October 2024; another zone would need other numbers.
constexpr char Berlin[] = "Europe/Berlin";

// "2024-03-30", "2024-03-30 23:30", "2024-03-30 23:30:15" in local time; a trailing "Z"
// means universal time. No text is a missing date.
QDateTime at(const char *text)
{
    // The tables write a missing date as nullptr. It becomes an invalid QDateTime, which text()
    // prints as "null".
    if (!text)
        return {};
    QString s = QString::fromLatin1(text);
    const bool utc = s.endsWith(QLatin1Char('Z'));
    if (utc)
        s.chop(1);
    const QDate date = QDate::fromString(s.left(10), Qt::ISODate);
    // Skips the ten characters of the date and the separator. For a bare date this is past the
    // end, so the clock text is empty and the time stays midnight. "2024-03-31 23:30Z", its Z
    // already cut off, leaves "23:30", whose five characters select the format without seconds.
    const QString clock = s.mid(11);
    QTime time(0, 0);
    if (!clock.isEmpty())
        time = QTime::fromString(clock, clock.size() == 5 ? QStringLiteral("HH:mm")
                                                          : QStringLiteral("HH:mm:ss"));
    // A mistyped table entry fails here. Otherwise it would turn into an invalid date and could
    // pass for a missing one where "null" or false is expected.
    EXPECT_TRUE(date.isValid() && time.isValid()) << text;
    // Local time is read in the zone that TZ names at this moment, so this may only be called once
    // SetUp has switched zones. That is why the tables hold text and the test bodies convert it.
    return QDateTime(date, time, utc ? Qt::UTC : Qt::LocalTime);
}

// The printed form of a result that expectations are compared with: wall-clock time in the current
// zone, or "null" for an invalid date. Because the value is converted to local time first, the
// text alone does not tell a universal-time result from a local one.
QString text(const QDateTime &date)
{
    if (!date.isValid())
        return QStringLiteral("null");
    const QDateTime local = date.toLocalTime();
    QString result = local.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    // Milliseconds show up only when there are some. An end of day at 23:59:59.999 would thus
    // print with ".999" and not match an expected "23:59:59".
    if (local.time().msec() != 0)
        result += QStringLiteral(".%1").arg(local.time().msec(), 3, 10, QLatin1Char('0'));
    return result;
}

// Checks the wall-clock text and then that the result is itself marked as local time, since text()
// would print a universal-time value of the same moment identically. An invalid result is compared
// by its "null" text alone.
void expectLocal(const QDateTime &actual, const char *expected)
{
    EXPECT_EQ(text(actual), QString::fromLatin1(expected));
    if (actual.isValid()) {
        EXPECT_EQ(actual.timeSpec(), Qt::LocalTime);
    }
}

using DateFunction = std::function<QDateTime(const QDateTime &)>;

// One case of a function from a date to a date. `inBerlin`, when set, is the expectation
// where it differs in the summer-time zone.
struct DateCase
{
    const char *name;
    DateFunction function;
    // Text for at(); nullptr passes a missing date to the function.
    const char *input;
    const char *expected;
    // Left null where both zones give the same result, so a row needs a fifth entry only when a
    // clock change moves the outcome.
    const char *inBerlin = nullptr;
};

// Runs each test once per zone by switching the TZ variable of the whole process in SetUp and
// putting it back in TearDown. Conversions to and from local time depend on that setting, so dates
// have to be built inside the test body and tests of this suite cannot share a process with
// threads that rely on another zone.
class DateUtilitiesTest : public ::testing::TestWithParam<const char *>
{
protected:
    void SetUp() override
    {
        // Remembered apart from the value, because an empty value does not tell a variable set to
        // nothing from one that was not set. TearDown needs the difference to restore the right
        // state.
        m_hadZone = qEnvironmentVariableIsSet("TZ");
        m_savedZone = qgetenv("TZ");
        qputenv("TZ", GetParam());
        // Makes the C library take up the new TZ value. Without this call local-time conversions
        // could go on using the zone that was loaded before.
        tzset();
        // Without zone data the Berlin cases would silently run in UTC.
        if (inBerlin()) {
            // Noon on 1 July lies in summer time, two hours or 7200 seconds ahead of universal
            // time. A zone name the system cannot resolve would give another offset; the fatal
            // check then keeps the test body from running.
            ASSERT_EQ(QDateTime(QDate(2024, 7, 1), QTime(12, 0)).offsetFromUtc(), 7200);
        }
    }

    // GoogleTest calls this even when the check in SetUp has failed, so the earlier zone comes
    // back in that case too. The second tzset is needed for the same reason as the first.
    void TearDown() override
    {
        if (m_hadZone)
            qputenv("TZ", m_savedZone);
        else
            qunsetenv("TZ");
        tzset();
    }

    // Compares characters, not pointers, so the answer does not depend on both being the same
    // array.
    bool inBerlin() const { return qstrcmp(GetParam(), Berlin) == 0; }

    // Picks the Berlin text only when the test runs in Berlin and the case has one. With
    // "2024-03-31 12:00:00" and "2024-03-31 13:00:00" it returns the second in Berlin and the
    // first in UTC; with a null second argument it returns the first in both.
    const char *expectedFor(const char *expected, const char *inBerlinZone) const
    {
        return inBerlin() && inBerlinZone ? inBerlinZone : expected;
    }

    // Feeds each input through at(), the case's function and expectLocal(). The checks are
    // non-fatal, so one failing row does not hide the rows after it.
    void run(const std::vector<DateCase> &cases) const
    {
        for (const DateCase &c : cases) {
            // Failures are reported from inside expectLocal(), where the row is unknown; the trace
            // adds its name and input. A null input is replaced by a word because appending a null
            // pointer to a std::string is undefined.
            SCOPED_TRACE(std::string(c.name) + " of " + (c.input ? c.input : "null"));
            expectLocal(c.function(at(c.input)), expectedFor(c.expected, c.inBerlin));
        }
    }

private:
    bool m_hadZone = false;
    QByteArray m_savedZone;
};

// Binds the month count so that nextMonth fits the one-argument form of DateCase. The count is
// captured by value because the returned function outlives this call.
DateFunction monthsLater(int months)
{
    return [months](const QDateTime &d) { return nextMonth(d, months); };
}

// The counterpart for previousMonth: a positive count goes back in time, so 3 takes 31 May 2024 to
// 29 February.
DateFunction monthsEarlier(int months)
{
    return [months](const QDateTime &d) { return previousMonth(d, months); };
}

} // namespace

// Parts outside their range roll into the neighbouring unit and are not rejected or clamped. Day 0
// of March is the last day of February, the 29th in 2024 and the 28th in 2023; 30 February 2024
// becomes 1 March; month 25 of 2023 is two years on, January 2025. The days of both clock changes
// are included to show that midnight stays midnight on them.
TEST_P(DateUtilitiesTest, DatesFromPartsCarryOverAndStartAtMidnight)
{
    struct Case
    {
        int year, month, day;
        const char *expected;
    };
    const Case cases[] = {
        {1900, 1, 1, "1900-01-01 00:00:00"},   {2020, 13, 1, "2021-01-01 00:00:00"},
        {2024, 3, 0, "2024-02-29 00:00:00"},   {2023, 3, 0, "2023-02-28 00:00:00"},
        {2024, 0, 31, "2023-12-31 00:00:00"},  {2024, 2, 30, "2024-03-01 00:00:00"},
        {2024, -1, 1, "2023-11-01 00:00:00"},  {2024, 3, 31, "2024-03-31 00:00:00"},
        {2024, 10, 27, "2024-10-27 00:00:00"}, {2023, 25, 1, "2025-01-01 00:00:00"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.year << "-" << c.month << "-" << c.day);
        expectLocal(dateWithYear(c.year, c.month, c.day), c.expected);
    }
    // A day left out counts as the first of the month, and the month still carries over.
    expectLocal(dateWithYear(2020, 13), "2021-01-01 00:00:00");
    expectLocal(dateWithYear(2024, 2), "2024-02-01 00:00:00");
}

// Minutes and hours roll over like days and months do: 23:75 on 31 May is 00:15 on 1 June, and
// hour -1 on 1 January is 23:00 on 31 December of the year before. A time inside the skipped
// spring hour moves forward by that hour, keeping its minutes.
TEST_P(DateUtilitiesTest, DatesWithTimeCarryOverAndSkipTheSpringGap)
{
    struct Case
    {
        int year, month, day, hour, minute;
        const char *expected;
        const char *inBerlin;
    };
    const Case cases[] = {
        {2024, 5, 31, 23, 75, "2024-06-01 00:15:00", nullptr},
        {2024, 1, 1, -1, 0, "2023-12-31 23:00:00", nullptr},
        {2024, 12, 31, 24, 0, "2025-01-01 00:00:00", nullptr},
        {2024, 3, 5, 7, 8, "2024-03-05 07:08:00", nullptr},
        // 02:30 does not exist on this day in Berlin: the clock goes from 02:00 to 03:00.
        {2024, 3, 31, 2, 30, "2024-03-31 02:30:00", "2024-03-31 03:30:00"},
        // 02:30 happens twice; either reading is that wall-clock time.
        {2024, 10, 27, 2, 30, "2024-10-27 02:30:00", nullptr},
    };
    for (const Case &c : cases) {
        // The row has no name, so its parts are put together as the label of a failure, in the
        // unnormalised form they are passed in.
        const QString parts = QStringLiteral("%1-%2-%3 %4:%5")
                                  .arg(c.year)
                                  .arg(c.month)
                                  .arg(c.day)
                                  .arg(c.hour)
                                  .arg(c.minute);
        SCOPED_TRACE(parts.toStdString());
        expectLocal(dateWithYear(c.year, c.month, c.day, c.hour, c.minute),
                    expectedFor(c.expected, c.inBerlin));
    }
}

// A step of several months is one move with one clamp at its end, not a chain of single months.
// From 31 October five months lead to 31 March; going month by month would clamp to 30 November
// and stay on the 30th or lower. Likewise 48 months from 29 February 2020 reach 29 February 2024,
// which four clamped years would miss. Even a step of zero months resets the time to midnight.
TEST_P(DateUtilitiesTest, MonthStepsClampToTheLastDayAndDropTheTime)
{
    run({
        {"next", monthsLater(1), "2023-01-31", "2023-02-28 00:00:00"},
        {"next", monthsLater(1), "2024-01-31 18:45", "2024-02-29 00:00:00"},
        {"next", monthsLater(1), "2024-08-31", "2024-09-30 00:00:00"},
        {"next", monthsLater(1), "2024-12-15 10:30", "2025-01-15 00:00:00"},
        {"next", monthsLater(1), "2024-02-29 22:00", "2024-03-29 00:00:00"},
        {"next", monthsLater(12), "2020-02-29", "2021-02-28 00:00:00"},
        {"next", monthsLater(48), "2020-02-29", "2024-02-29 00:00:00"},
        {"next", monthsLater(13), "2024-01-31", "2025-02-28 00:00:00"},
        {"next", monthsLater(0), "2024-03-31 23:59:59", "2024-03-31 00:00:00"},
        {"next", monthsLater(-1), "2024-03-31", "2024-02-29 00:00:00"},
        {"next", monthsLater(5), "2024-10-31 12:00", "2025-03-31 00:00:00"},
        {"nextMonth", [](const QDateTime &d) { return nextMonth(d); }, "2100-01-31",
         "2100-02-28 00:00:00"},
        {"previous", monthsEarlier(1), "2024-03-31", "2024-02-29 00:00:00"},
        {"previous", monthsEarlier(1), "2023-03-31", "2023-02-28 00:00:00"},
        {"previous", monthsEarlier(1), "2024-01-15 08:00", "2023-12-15 00:00:00"},
        {"previous", monthsEarlier(3), "2024-05-31", "2024-02-29 00:00:00"},
        {"previous", monthsEarlier(14), "2024-04-30", "2023-02-28 00:00:00"},
        {"previousMonth", [](const QDateTime &d) { return previousMonth(d); }, "2000-03-31",
         "2000-02-29 00:00:00"},
        {"next", monthsLater(1), nullptr, "null"},
    });
}

// Period ends are the last whole second, 23:59:59, and belong to the period. Bounds must sit on
// local midnight even when a clock change lies between: from Wednesday 3 April 2024 back to Sunday
// 31 March, three times 24 hours would land on 23:00 of 30 March in Berlin. Feeding in a date that
// is already the bound, such as 29 February 23:59:59, gives it back unchanged.
TEST_P(DateUtilitiesTest, PeriodBounds)
{
    run({
        {"dateAtStartOfDay", dateAtStartOfDay, "2024-03-31 23:59:59", "2024-03-31 00:00:00"},
        {"dateFloor", dateFloor, "2024-10-27 12:00", "2024-10-27 00:00:00"},
        {"dateCeil", dateCeil, "2024-03-31 01:00", "2024-03-31 23:59:59"},
        {"dateCeil", dateCeil, "2024-10-27", "2024-10-27 23:59:59"},
        // Sunday is the first day of the week, Saturday the last.
        {"startOfWeek", startOfWeek, "2024-03-03 15:00", "2024-03-03 00:00:00"},
        {"startOfWeek", startOfWeek, "2024-03-02 15:00", "2024-02-25 00:00:00"},
        {"startOfWeek", startOfWeek, "2025-01-01", "2024-12-29 00:00:00"},
        {"startOfWeek", startOfWeek, "2024-04-03 12:00", "2024-03-31 00:00:00"},
        {"startOfWeek", startOfWeek, "2024-10-29 01:00", "2024-10-27 00:00:00"},
        {"endOfWeek", endOfWeek, "2024-03-03", "2024-03-09 23:59:59"},
        {"endOfWeek", endOfWeek, "2024-03-02 23:59:59", "2024-03-02 23:59:59"},
        {"endOfWeek", endOfWeek, "2024-12-31", "2025-01-04 23:59:59"},
        {"endOfWeek", endOfWeek, "2024-10-21 09:00", "2024-10-26 23:59:59"},
        {"endOfWeek", endOfWeek, "2024-03-25", "2024-03-30 23:59:59"},
        {"startOfMonth", startOfMonth, "2024-02-29 23:00", "2024-02-01 00:00:00"},
        {"startOfMonth", startOfMonth, "2024-03-31 12:00", "2024-03-01 00:00:00"},
        {"endOfMonth", endOfMonth, "2024-02-01", "2024-02-29 23:59:59"},
        {"endOfMonth", endOfMonth, "2024-02-29 23:59:59", "2024-02-29 23:59:59"},
        {"endOfMonth", endOfMonth, "2023-02-10", "2023-02-28 23:59:59"},
        {"endOfMonth", endOfMonth, "2100-02-10", "2100-02-28 23:59:59"},
        {"endOfMonth", endOfMonth, "2024-04-30", "2024-04-30 23:59:59"},
        {"endOfMonth", endOfMonth, "2024-10-03", "2024-10-31 23:59:59"},
        {"startOfYear", startOfYear, "2024-07-15 13:00", "2024-01-01 00:00:00"},
        {"endOfYear", endOfYear, "2024-07-15 13:00", "2024-12-31 23:59:59"},
        {"startOfWeek", startOfWeek, nullptr, "null"},
        {"endOfMonth", endOfMonth, nullptr, "null"},
    });
}

// These functions add a fixed number of seconds, so in Berlin the wall-clock time may shift. 27
// October 2024 lasts 25 hours there, and 24 hours before midnight of the 28th is therefore 01:00
// on the 27th. One hour before 03:00 on 31 March is 01:00, as 02:00 does not exist. Callers that
// need the same time on another calendar day cannot rely on them.
TEST_P(DateUtilitiesTest, FixedStepsAddSecondsAcrossSummerTime)
{
    // Noon plus one "day" is 13:00 after the spring change and 11:00 after the autumn one.
    run({
        {"dateByAddingDays 1", [](const QDateTime &d) { return dateByAddingDays(d, 1); },
         "2024-03-30 12:00", "2024-03-31 12:00:00", "2024-03-31 13:00:00"},
        {"dateBySubtractingDays 2", [](const QDateTime &d) { return dateBySubtractingDays(d, 2); },
         "2024-04-01 12:00", "2024-03-30 12:00:00", "2024-03-30 11:00:00"},
        {"dateByAddingDays -1", [](const QDateTime &d) { return dateByAddingDays(d, -1); },
         "2024-03-01", "2024-02-29 00:00:00"},
        {"nextDay", nextDay, "2024-10-26 12:00", "2024-10-27 12:00:00", "2024-10-27 11:00:00"},
        {"previousDay", previousDay, "2024-10-28 00:00", "2024-10-27 00:00:00",
         "2024-10-27 01:00:00"},
        {"nextWeek", nextWeek, "2024-10-21 12:00", "2024-10-28 12:00:00", "2024-10-28 11:00:00"},
        {"previousWeek", previousWeek, "2024-04-03 12:00", "2024-03-27 12:00:00",
         "2024-03-27 11:00:00"},
        {"dateByAddingHours 24", [](const QDateTime &d) { return dateByAddingHours(d, 24); },
         "2024-03-30 12:00", "2024-03-31 12:00:00", "2024-03-31 13:00:00"},
        {"dateBySubtractingHours 1",
         [](const QDateTime &d) { return dateBySubtractingHours(d, 1); }, "2024-03-31 03:00",
         "2024-03-31 02:00:00", "2024-03-31 01:00:00"},
        {"dateByAddingMinutes 90", [](const QDateTime &d) { return dateByAddingMinutes(d, 90); },
         "2024-12-31 23:00", "2025-01-01 00:30:00"},
        {"dateBySubtractingMinutes 61",
         [](const QDateTime &d) { return dateBySubtractingMinutes(d, 61); }, "2024-10-27 03:00",
         "2024-10-27 01:59:00", "2024-10-27 02:59:00"},
        {"nextDay", nextDay, nullptr, "null"},
    });
}

TEST_P(DateUtilitiesTest, DatesRelativeToNowUseFixedSteps)
{
    FakeClock clock(at("2024-03-30 23:30"));
    // Declared after the clock it is given and so destroyed before it, which keeps the clock alive
    // for the whole life of the scope.
    const ScopedClock scope(clock);
    // The night to 31 March is an hour short in Berlin. 24 hours after 23:30 is 00:30, and with
    // that already the day after tomorrow, 1 April.
    expectLocal(dateTomorrow(), inBerlin() ? "2024-04-01 00:30:00" : "2024-03-31 23:30:00");
    expectLocal(dateYesterday(), "2024-03-29 23:30:00");
    const char *inTwoDays = inBerlin() ? "2024-04-02 00:30:00" : "2024-04-01 23:30:00";
    expectLocal(dateWithDaysFromNow(2), inTwoDays);
    // A negative count turns the direction round: minus one day before now is one day ahead, by
    // the same fixed step.
    EXPECT_EQ(dateWithDaysBeforeNow(-1), dateTomorrow());
    // Three hours from 23:30 cross the skipped hour, so the Berlin clock shows 03:30 and not
    // 02:30.
    expectLocal(dateWithHoursFromNow(3),
                inBerlin() ? "2024-03-31 03:30:00" : "2024-03-31 02:30:00");
    expectLocal(dateWithHoursBeforeNow(24), "2024-03-29 23:30:00");
    expectLocal(dateWithMinutesFromNow(45), "2024-03-31 00:15:00");
    expectLocal(dateWithMinutesBeforeNow(30), "2024-03-30 23:00:00");
}

TEST_P(DateUtilitiesTest, NearestHourRoundsNow)
{
    // The result is an hour of the day, not a date. Half past rounds up, one second less rounds
    // down, and 23:45 wraps to 0 without saying that it belongs to the next day.
    const struct
    {
        const char *now;
        qint64 hour;
    } cases[] = {{"2024-03-13 10:29:59", 10}, {"2024-03-13 10:30", 11}, {"2024-03-13 23:45", 0}};
    for (const auto &c : cases) {
        // A fresh clock for each row; both objects end with the loop pass, so no row sees the time
        // of the one before.
        FakeClock clock(at(c.now));
        const ScopedClock scope(clock);
        EXPECT_EQ(nearestHour(), c.hour) << c.now;
    }
}

TEST_P(DateUtilitiesTest, ComparisonsAgainstNow)
{
    // A Wednesday.
    FakeClock clock(at("2024-03-13 10:00"));
    const ScopedClock scope(clock);
    using Predicate = bool (*)(const QDateTime &);
    // With Sunday as first day, this week runs from 10 to 16 March, next week from 17 to 23 and
    // last week from 3 to 9. 12 March 2025 is in week 11 as well, but of another year, so
    // comparing week numbers alone would be wrong. Future and past are both strict: the present
    // moment is neither.
    const struct
    {
        const char *name;
        Predicate predicate;
        const char *date;
        bool expected;
    } cases[] = {
        {"isToday", isToday, "2024-03-13 00:00", true},
        {"isToday", isToday, "2024-03-13 23:59:59", true},
        {"isToday", isToday, "2024-03-14 00:00", false},
        {"isTomorrow", isTomorrow, "2024-03-14 23:59:59", true},
        {"isTomorrow", isTomorrow, "2024-03-13 23:59:59", false},
        {"isYesterday", isYesterday, "2024-03-12 00:00", true},
        {"isYesterday", isYesterday, "2024-03-11 23:59:59", false},
        {"isThisWeek", isThisWeek, "2024-03-10 00:00", true},
        {"isThisWeek", isThisWeek, "2024-03-16 23:59:59", true},
        {"isThisWeek", isThisWeek, "2024-03-09 23:59:59", false},
        {"isThisWeek", isThisWeek, "2024-03-17 00:00", false},
        {"isThisWeek", isThisWeek, "2025-03-12", false},
        {"isNextWeek", isNextWeek, "2024-03-17 00:00", true},
        {"isNextWeek", isNextWeek, "2024-03-23 23:59", true},
        {"isNextWeek", isNextWeek, "2024-03-24 00:00", false},
        {"isLastWeek", isLastWeek, "2024-03-03 00:00", true},
        {"isLastWeek", isLastWeek, "2024-03-09 23:59", true},
        {"isLastWeek", isLastWeek, "2024-03-10 00:00", false},
        {"isThisMonth", isThisMonth, "2024-03-31 23:59:59", true},
        {"isThisMonth", isThisMonth, "2023-03-13", false},
        {"isThisYear", isThisYear, "2024-12-31 23:59:59", true},
        {"isThisYear", isThisYear, "2025-01-01", false},
        {"isNextYear", isNextYear, "2025-01-01", true},
        {"isNextYear", isNextYear, "2026-01-01", false},
        {"isLastYear", isLastYear, "2023-12-31", true},
        {"isLastYear", isLastYear, "2024-01-01", false},
        {"isInFuture", isInFuture, "2024-03-13 10:00", false},
        {"isInPast", isInPast, "2024-03-13 10:00", false},
        {"isInFuture", isInFuture, "2024-03-13 10:00:01", true},
        {"isInPast", isInPast, "2024-03-13 09:59:59", true},
        {"isTypicallyWeekend", isTypicallyWeekend, "2024-03-16", true},
        {"isTypicallyWeekend", isTypicallyWeekend, "2024-03-17 23:00", true},
        {"isTypicallyWeekend", isTypicallyWeekend, "2024-03-15 23:59", false},
        {"isTypicallyWorkday", isTypicallyWorkday, "2024-03-18", true},
        {"isTypicallyWorkday", isTypicallyWorkday, "2024-03-17", false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(c.predicate(at(c.date)), c.expected) << c.name << " of " << c.date;

    // A missing date satisfies none of these. It is neither weekend nor workday, so
    // isTypicallyWorkday cannot be just the negation of isTypicallyWeekend.
    for (const Predicate predicate :
         {isToday, isThisWeek, isInPast, isTypicallyWorkday, isTypicallyWeekend})
        EXPECT_FALSE(predicate(QDateTime()));
}

// A fixed 86,400 or 604,800 seconds from late evening reaches one day too far when the
// night between is an hour short; these compare calendar days instead.
TEST_P(DateUtilitiesTest, RelativeDaysAndWeeksFollowTheCalendarAcrossSummerTime)
{
    {
        FakeClock clock(at("2024-03-30 23:30")); // Saturday before the spring change
        const ScopedClock scope(clock);
        // 86,400 seconds after 23:30 is 00:30 on 1 April in Berlin. Working from that moment would
        // reject 31 March and accept 1 April, the reverse of these two lines.
        EXPECT_TRUE(isTomorrow(at("2024-03-31 12:00")));
        EXPECT_FALSE(isTomorrow(at("2024-04-01 00:15")));
        // Next week is 31 March to 6 April. A fixed 604,800 seconds would end at 00:30 on Sunday 7
        // April in Berlin, one week too far.
        EXPECT_TRUE(isNextWeek(at("2024-04-06 12:00")));
        EXPECT_FALSE(isNextWeek(at("2024-04-07 00:15")));
    }
    {
        // The same effect backwards: 24 hours before this moment it is 23:30 on 30 March in
        // Berlin, so a fixed step would pass over 31 March altogether.
        FakeClock clock(at("2024-04-01 00:30"));
        const ScopedClock scope(clock);
        EXPECT_TRUE(isYesterday(at("2024-03-31 12:00")));
    }
    {
        FakeClock clock(at("2024-04-07 00:30")); // Sunday after the change week
        const ScopedClock scope(clock);
        // Last week is 31 March to 6 April. Seven times 24 hours back from now is Saturday 30
        // March at 23:30 in Berlin, which belongs to the week before that.
        EXPECT_TRUE(isLastWeek(at("2024-03-31 12:00")));
        EXPECT_FALSE(isLastWeek(at("2024-03-30 23:00")));
    }
}

TEST_P(DateUtilitiesTest, SameDayWeekMonthYear)
{
    using Relation = bool (*)(const QDateTime &, const QDateTime &);
    // Weeks are compared as calendar weeks from Sunday to Saturday. They may span New Year, so 31
    // December 2024 and 4 January 2025 match, while 28 and 29 December, only a day apart, do not.
    // The autumn week is tried in both argument orders because the relation has to be symmetric.
    const struct
    {
        const char *name;
        Relation relation;
        const char *a;
        const char *b;
        bool expected;
    } cases[] = {
        {"isEqualToDateIgnoringTime", isEqualToDateIgnoringTime, "2024-03-31 00:00",
         "2024-03-31 23:59:59", true},
        {"isEqualToDateIgnoringTime", isEqualToDateIgnoringTime, "2024-03-31 23:59:59",
         "2024-04-01 00:00", false},
        {"isSameWeekAsDate", isSameWeekAsDate, "2024-12-31", "2025-01-04 23:00", true},
        {"isSameWeekAsDate", isSameWeekAsDate, "2024-12-28 23:00", "2024-12-29", false},
        // Both are in week 1 of their year, a year apart.
        {"isSameWeekAsDate", isSameWeekAsDate, "2024-01-02", "2025-01-01", false},
        // The week of the autumn change is 7 days and an hour long in Berlin.
        {"isSameWeekAsDate", isSameWeekAsDate, "2024-10-27 00:00", "2024-11-02 23:30", true},
        {"isSameWeekAsDate", isSameWeekAsDate, "2024-11-02 23:30", "2024-10-27 00:00", true},
        {"isSameWeekAsDate", isSameWeekAsDate, "2024-03-31 00:00", "2024-04-06 23:59:59", true},
        {"isSameMonthAsDate", isSameMonthAsDate, "2024-02-01", "2024-02-29 23:59", true},
        {"isSameMonthAsDate", isSameMonthAsDate, "2024-02-01", "2023-02-01", false},
        {"isSameYearAsDate", isSameYearAsDate, "2024-01-01", "2024-12-31 23:59:59", true},
        {"isSameYearAsDate", isSameYearAsDate, "2024-12-31 23:59:59", "2025-01-01", false},
        {"isEarlierThanDate", isEarlierThanDate, "2024-03-01", "2024-03-01 00:00:01", true},
        {"isEarlierThanDate", isEarlierThanDate, "2024-03-01", "2024-03-01", false},
        {"isLaterThanDate", isLaterThanDate, "2024-03-01 00:00:01", "2024-03-01", true},
        {"isLaterThanDate", isLaterThanDate, "2024-03-01", "2024-03-01", false},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(c.relation(at(c.a), at(c.b)), c.expected) << c.name << " " << c.a << ", " << c.b;
        // A missing date on either side makes each relation false, including the two order
        // comparisons: it counts as neither earlier nor later.
        EXPECT_FALSE(c.relation(QDateTime(), at(c.b))) << c.name;
        EXPECT_FALSE(c.relation(at(c.a), QDateTime())) << c.name;
    }
}

TEST_P(DateUtilitiesTest, BetweenDatesCountsBothEnds)
{
    const QDateTime start = at("2024-03-01");
    const QDateTime end = at("2024-03-31 23:59:59");
    EXPECT_TRUE(isBetweenDates(start, start, end));
    EXPECT_TRUE(isBetweenDates(end, start, end));
    EXPECT_TRUE(isBetweenDates(at("2024-03-15"), start, end));
    EXPECT_FALSE(isBetweenDates(at("2024-02-29 23:59:59"), start, end));
    EXPECT_FALSE(isBetweenDates(at("2024-04-01"), start, end));
    // Bounds in the wrong order are not swapped; no date lies between them.
    EXPECT_FALSE(isBetweenDates(at("2024-03-15"), end, start));
    EXPECT_FALSE(isBetweenDates(QDateTime(), start, end));
    // A missing start is not an open end. The answer is false even though the date lies before the
    // end.
    EXPECT_FALSE(isBetweenDates(start, QDateTime(), end));
}

TEST_P(DateUtilitiesTest, FixedLengthDifferencesCutTowardZero)
{
    using Difference = qint64 (*)(const QDateTime &, const QDateTime &);
    // The "After" functions count from b to a, the "Before" ones and distanceInDaysToDate from a
    // to b. Minutes, hours and days cut elapsed time: 30 March to 1 April is 47 hours in Berlin
    // and so one day. distanceInDaysToDate counts calendar days, two here, and takes one off when
    // the time of day is not yet reached. monthsAfterDate ignores the day of the month, giving 1
    // from 15 December to 1 January, and stays at 0 when a lies in an earlier month.
    const struct
    {
        const char *name;
        Difference difference;
        const char *a;
        const char *b;
        qint64 expected;
        // Filled in for each row, also where it equals the other value, because 0 is a real result
        // here and could not stand for "no difference".
        qint64 inBerlin;
    } cases[] = {
        {"minutesAfterDate", minutesAfterDate, "2024-03-01 10:00", "2024-03-01 10:01:30", -1, -1},
        {"minutesBeforeDate", minutesBeforeDate, "2024-03-01 10:00", "2024-03-01 10:01:30", 1, 1},
        {"minutesAfterDate", minutesAfterDate, "2024-03-01 10:01:59", "2024-03-01 10:00", 1, 1},
        {"hoursAfterDate", hoursAfterDate, "2024-03-31 04:00", "2024-03-31 01:00", 3, 2},
        {"hoursBeforeDate", hoursBeforeDate, "2024-10-27 01:00", "2024-10-27 04:00", 3, 4},
        {"hoursAfterDate", hoursAfterDate, "2024-03-01 10:00", "2024-03-01 12:59", -2, -2},
        {"daysAfterDate", daysAfterDate, "2024-04-01", "2024-03-30", 2, 1},
        {"daysBeforeDate", daysBeforeDate, "2024-10-26", "2024-10-28", 2, 2},
        {"daysAfterDate", daysAfterDate, "2024-03-30", "2024-04-01", -2, -1},
        // The seconds between two local midnights fall an hour short in summer.
        {"daysAfterDate", daysAfterDate, "2024-07-01", "1900-01-01", 45472, 45471},
        {"daysAfterDate", daysAfterDate, "2024-01-01", "1900-01-01", 45290, 45290},
        {"distanceInDaysToDate", distanceInDaysToDate, "1900-01-01", "2024-07-01", 45472, 45472},
        {"distanceInDaysToDate", distanceInDaysToDate, "1900-01-01", "1900-01-01", 0, 0},
        {"distanceInDaysToDate", distanceInDaysToDate, "2024-03-30", "2024-04-01", 2, 2},
        {"distanceInDaysToDate", distanceInDaysToDate, "2024-10-28", "2024-10-26", -2, -2},
        {"distanceInDaysToDate", distanceInDaysToDate, "2024-03-30 10:00", "2024-03-31 09:59", 0,
         0},
        {"distanceInDaysToDate", distanceInDaysToDate, "2024-03-30 10:00", "2024-03-31 10:00", 1,
         1},
        {"distanceInDaysToDate", distanceInDaysToDate, "2024-03-31 09:00", "2024-03-30 10:00", 0,
         0},
        {"distanceInDaysToDate", distanceInDaysToDate, "2024-03-31 10:00", "2024-03-30 10:00", -1,
         -1},
        {"monthsAfterDate", monthsAfterDate, "2020-01-01", "2019-12-15", 1, 1},
        {"monthsAfterDate", monthsAfterDate, "2024-01-10", "2024-03-01", 0, 0},
        {"monthsAfterDate", monthsAfterDate, "2024-05-01", "2024-02-28", 3, 3},
        {"monthsAfterDate", monthsAfterDate, "2024-05-31", "2024-05-01", 0, 0},
        {"monthsAfterDate", monthsAfterDate, "2019-05-01", "2020-01-01", 0, 0},
        {"monthsAfterDate", monthsAfterDate, "2022-01-31", "2020-12-01", 13, 13},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(c.difference(at(c.a), at(c.b)), inBerlin() ? c.inBerlin : c.expected)
            << c.name << " " << c.a << ", " << c.b;
        // With the first date missing the result is 0, the same number as for two equal dates, so
        // a caller cannot tell the two apart by it.
        EXPECT_EQ(c.difference(QDateTime(), at(c.b)), 0) << c.name;
    }
}

// The day number of a monthly record: calendar days from the store's start date to day 1
// of the month, the same in every zone.
TEST_P(DateUtilitiesTest, DayNumberOfAMonthCountsCalendarDays)
{
    // Berlin's summer time of 1916 ended at 01:00 on 1 October, so that midnight came
    // twice; the count must still not lose the day.
    const QDateTime startDate = dateWithYear(1900, 1, 1);
    // Below the first count, which is 0 for January 1900, so the strict comparison already holds
    // on the first pass.
    qint64 previous = -1;
    for (int year : {1900, 1916, 1945, 1980, 2000, 2024}) {
        for (int month = 1; month <= 12; ++month) {
            // QDate knows no time of day and no zone, which makes its count an independent
            // reference for both zones.
            const qint64 expected = QDate(1900, 1, 1).daysTo(QDate(year, month, 1));
            const qint64 days = distanceInDaysToDate(startDate, dateWithYear(year, month, 1));
            EXPECT_EQ(days, expected) << year << "-" << month;
            // Months are visited in ascending order, so the numbers must rise strictly. Two months
            // sharing a number could not be told apart by it.
            EXPECT_GT(days, previous);
            previous = days;
        }
    }
}

TEST_P(DateUtilitiesTest, YearsBetweenFirstsOfMonthsToTwoDecimals)
{
    // Only year and month count: 10 March 2021 is a full 1.0 after 20 March 2020, although ten
    // days are lacking. From January 2024 to October 2025 there are 21 months, and 21 / 12 gives
    // 1.75. An earlier first date makes the result negative.
    const struct
    {
        const char *a;
        const char *b;
        double expected;
    } cases[] = {
        {"2021-03-10", "2020-03-20", 1.0}, {"2020-03-20", "2021-03-10", -1.0},
        {"2024-07-01", "2024-01-01", 0.5}, {"2030-01-01", "2020-01-01", 10.0},
        {"2024-03-31", "2024-03-01", 0.0}, {"2025-10-15", "2024-01-31", 1.75},
    };
    for (const auto &c : cases)
        EXPECT_DOUBLE_EQ(yearsAfterDate(at(c.a), at(c.b)), c.expected) << c.a << ", " << c.b;
}

TEST_P(DateUtilitiesTest, OffsetsInCalendarUnits)
{
    // Here a is the date measured and b the one it is measured from. The fields run year, month,
    // week, day, hour, minute, second, each taken from what the larger ones leave: 15 days become
    // 2 weeks and 1 day. With a before b all parts that are not zero turn negative.
    const struct
    {
        const char *a;
        const char *b;
        DateComponents expected;
        std::optional<DateComponents> inBerlin = std::nullopt;
    } cases[] = {
        // A year to 31 January 2024, a month to 29 February (clamped), then 15 days.
        {"2024-03-15 13:45:30", "2023-01-31 12:00", {1, 1, 2, 1, 1, 45, 30}},
        {"2023-01-31 12:00", "2024-03-15 13:45:30", {-1, -1, -2, -1, -1, -45, -30}},
        {"2024-01-01 00:01:00", "2023-12-31 23:59:30", {0, 0, 0, 0, 0, 1, 30}},
        // Midnight to midnight is one day, however long the day.
        {"2024-04-01", "2024-03-31", {0, 0, 0, 1, 0, 0, 0}},
        {"2024-10-28", "2024-10-27", {0, 0, 0, 1, 0, 0, 0}},
        {"2024-03-31 12:00", "2024-03-30 12:00", {0, 0, 0, 1, 0, 0, 0}},
        // Short of a whole day, the rest is elapsed time: 22 hours where an hour was skipped.
        {"2024-03-31 11:00",
         "2024-03-30 12:00",
         {0, 0, 0, 0, 23, 0, 0},
         DateComponents{0, 0, 0, 0, 22, 0, 0}},
        {"2024-03-01", "2024-03-01", {}},
    };
    for (const auto &c : cases) {
        const DateComponents actual = componentsWithOffsetFromDate(at(c.a), at(c.b));
        // Both branches are entries of the table, so the reference binds to one of them without a
        // copy.
        const DateComponents &e = inBerlin() && c.inBerlin ? *c.inBerlin : c.expected;
        EXPECT_EQ(actual, e) << c.a << " from " << c.b << ": got " << actual.year << "y "
                             << actual.month << "m " << actual.week << "w " << actual.day << "d "
                             << actual.hour << ":" << actual.minute << ":" << actual.second;
    }
}

// A moment given in universal time is taken apart in local time, where it is already
// 1 April, and in the last case the next year, in Berlin.
TEST_P(DateUtilitiesTest, InputsAreReadInLocalTime)
{
    // 23:30 universal time is 01:30 on 1 April in Berlin, where summer time began that morning.
    const QDateTime lateMarch = at("2024-03-31 23:30Z");
    EXPECT_EQ(day(lateMarch), inBerlin() ? 1 : 31);
    EXPECT_EQ(hour(lateMarch), inBerlin() ? 1 : 23);
    expectLocal(dateFloor(lateMarch), inBerlin() ? "2024-04-01 00:00:00" : "2024-03-31 00:00:00");
    // The local day decides the clamp as well. Berlin steps from 1 April to 1 May, while in UTC 31
    // March is clamped to 30 April.
    expectLocal(nextMonth(lateMarch), inBerlin() ? "2024-05-01 00:00:00" : "2024-04-30 00:00:00");
    EXPECT_EQ(isEqualToDateIgnoringTime(lateMarch, at("2024-04-01 12:00")), inBerlin());
    // Winter time is one hour ahead, so this is 00:30 on 1 January 2025 in Berlin and the year
    // that ends is 2025.
    expectLocal(endOfYear(at("2024-12-31 23:30Z")),
                inBerlin() ? "2025-12-31 23:59:59" : "2024-12-31 23:59:59");
}

TEST_P(DateUtilitiesTest, ComponentsInLocalTime)
{
    const QDateTime date = at("2024-03-05 07:08:09");
    EXPECT_EQ(year(date), 2024);
    EXPECT_EQ(month(date), 3);
    EXPECT_EQ(day(date), 5);
    EXPECT_EQ(hour(date), 7);
    EXPECT_EQ(minute(date), 8);
    EXPECT_EQ(seconds(date), 9);

    const struct
    {
        const char *date;
        // Weekdays run from 1 for Sunday to 7 for Saturday. Week 1 is the one holding 1 January,
        // so 31 December 2024 is already in week 1, while 31 December 2022, a Saturday, closes
        // week 53. nthWeekday tells which occurrence of its weekday in the month a date is: 17
        // March 2024 follows the Sundays 3 and 10 March and is the third.
        qint64 weekday, week, nthWeekday;
    } cases[] = {
        {"2024-03-17", 1, 12, 3}, {"2024-03-16", 7, 11, 3}, {"2024-03-12", 3, 11, 2},
        {"2024-03-31", 1, 14, 5}, {"2024-12-31", 3, 1, 5},  {"2024-12-28", 7, 52, 4},
        {"2022-12-31", 7, 53, 5}, {"2023-01-01", 1, 1, 1},  {"2024-01-06", 7, 1, 1},
        {"2024-01-07", 1, 2, 1},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(weekday(at(c.date)), c.weekday) << c.date;
        EXPECT_EQ(week(at(c.date)), c.week) << c.date;
        EXPECT_EQ(nthWeekday(at(c.date)), c.nthWeekday) << c.date;
    }
    // A missing date has the year 0 and does not fail.
    EXPECT_EQ(year(QDateTime()), 0);
}

INSTANTIATE_TEST_SUITE_P(Zones, DateUtilitiesTest, ::testing::Values("UTC", Berlin),
                         [](const ::testing::TestParamInfo<const char *> &info) {
                             // GoogleTest allows only letters, digits and underscores in the name
                             // of a parameterised test, so "Europe/Berlin" becomes
                             // "Europe_Berlin".
                             return QString::fromLatin1(info.param)
                                 .replace(QLatin1Char('/'), QLatin1Char('_'))
                                 .toStdString();
                         });
