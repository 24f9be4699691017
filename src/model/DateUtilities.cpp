/*
 * Builds, steps, compares and takes apart dates on the local calendar. The public functions are
 * thin: they bring their input to local time and hand the arithmetic to a few private helpers, one
 * for fixed-length steps, one for month steps, one for parts that carry over and one for
 * differences in calendar units. An invalid date passes through these helpers as an invalid
 * result, which is why many callers do not test for it themselves. Whatever depends on the present
 * reads it through one helper, so installing another Clock moves all of it together.
 */
#include "model/DateUtilities.h"

#include "platform/Clock.h"
#include "platform/LocalTimeZone.h"

#include <QTime>

#include <cmath>
#include <limits>

namespace {

constexpr qint64 SecondsPerMinute = 60;
constexpr qint64 SecondsPerHour = 3600;
constexpr qint64 SecondsPerDay = 86400;
constexpr qint64 SecondsPerWeek = 604800;
constexpr qint64 MinutesPerDay = 1440;
// The mean length of a tropical year.
constexpr double SecondsPerYear = 31556926.0;

// Reads the clock anew at each call. The functions below call it at most once each, so one answer
// never mixes two instants.
QDateTime now()
{
    return Clock::current().now().toLocalTime();
}

// The conversion must come before date(), because one instant can lie on two days: 02:00 UTC on 1
// January is still 31 December in New York.
QDate localDate(const QDateTime &date)
{
    return date.isValid() ? date.toLocalTime().date() : QDate();
}

// Rounds down instead of toward zero, for a positive divisor: -1 by 12 gives (-1 - 12 + 1) / 12 =
// -1, where plain division gives 0. Carrying needs this so that the remainder is never negative.
qint64 floorDiv(qint64 value, qint64 divisor)
{
    return value >= 0 ? value / divisor : (value - divisor + 1) / divisor;
}

// Asked before a 64-bit count is narrowed for Qt's int parameters, where a larger value would turn
// into a different one.
bool fitsInInt(qint64 value)
{
    return value >= std::numeric_limits<int>::min() && value <= std::numeric_limits<int>::max();
}

// A date from parts that may be out of range; month and day carry into the neighbours.
QDate carriedDate(int year, int month, qint64 day)
{
    // Months are counted from 0 while carrying. Month 0 of 2024 has index -1 and year carry -1,
    // which gives month -1 + 12 + 1 = 12 of 2023; month 14 has index 13 and carry 1, which gives
    // February 2025.
    const qint64 monthIndex = qint64(month) - 1;
    const qint64 yearCarry = floorDiv(monthIndex, 12);
    const qint64 carriedYear = qint64(year) + yearCarry;
    if (!fitsInInt(carriedYear))
        return {};
    // Starts from the first of the month, which exists in every month, and lets addDays() carry
    // the rest: day 31 of February 2024 is 1 February plus 30 days, 2 March. Year 0 does not exist
    // in QDate, so parts landing there give a null date.
    const QDate first(int(carriedYear), int(monthIndex - yearCarry * 12) + 1, 1);
    return first.isValid() ? first.addDays(day - 1) : QDate();
}

// The last whole second of the day; an instant with milliseconds after 23:59:59 compares as later
// than this bound. An invalid day gives a null result through localDateTime().
QDateTime endOf(QDate date)
{
    return DateUtilities::localDateTime(date, QTime(23, 59, 59));
}

// addSecs() moves the instant, not the clock reading, so the time of day can change when the step
// crosses a summer-time change. A negative count steps back.
QDateTime shifted(const QDateTime &date, qint64 seconds)
{
    return date.isValid() ? date.toLocalTime().addSecs(seconds) : QDateTime();
}

// 1 = Sunday … 7 = Saturday; Qt counts 1 = Monday … 7 = Sunday.
int weekdayOf(QDate date)
{
    // Sunday is 7 % 7 + 1 = 1, Monday 1 % 7 + 1 = 2 and Saturday 6 % 7 + 1 = 7.
    return date.dayOfWeek() % 7 + 1;
}

// Takes 64 bits so that callers can negate any int before the range check. The time of day is
// dropped.
QDateTime monthStep(const QDateTime &date, qint64 months)
{
    if (!date.isValid() || !fitsInInt(months))
        return {};
    // addMonths() keeps the day and clamps it to the length of the target month.
    return DateUtilities::startOf(localDate(date).addMonths(int(months)));
}

// Negative when `to` is the earlier one. A missing date gives 0, the same as two equal dates, so
// callers that must tell them apart have to check first.
qint64 elapsedMSecs(const QDateTime &from, const QDateTime &to)
{
    if (!from.isValid() || !to.isValid())
        return 0;
    return to.toMSecsSinceEpoch() - from.toMSecsSinceEpoch();
}

// Calendar components from `from` to a later or equal `to`: years, months and days taken
// whole on the calendar, largest first; what is left under a day is elapsed time.
DateUtilities::DateComponents forwardOffset(const QDateTime &from, const QDateTime &to)
{
    // From 31 January 2024 10:00 to 1 March 09:00: two months would be 31 March, too late, so one
    // is taken and the cursor stands at 29 February 10:00. One more day would be 1 March 10:00,
    // also too late, which leaves 0 days and 23 hours.
    DateUtilities::DateComponents components;
    qint64 years = to.date().year() - from.date().year();
    // The difference of the year numbers can be too large when the anniversary has not come yet,
    // so it is lowered until the step no longer passes `to`. Months and days below are found the
    // same way.
    while (years > 0 && from.addYears(int(years)) > to)
        --years;
    QDateTime cursor = from.addYears(int(years));

    qint64 months =
        (to.date().year() - cursor.date().year()) * 12 + to.date().month() - cursor.date().month();
    while (months > 0 && cursor.addMonths(int(months)) > to)
        --months;
    // The cursor moves on before the next smaller unit is counted, so no stretch of time is
    // counted twice.
    cursor = cursor.addMonths(int(months));

    qint64 days = cursor.date().daysTo(to.date());
    while (days > 0 && cursor.addDays(days) > to)
        --days;
    cursor = cursor.addDays(days);

    const qint64 seconds = cursor.secsTo(to);
    components.year = years;
    components.month = months;
    // Weeks are split off the days left after whole months: 17 days become 2 weeks and 3 days.
    components.week = days / 7;
    components.day = days % 7;
    components.hour = seconds / SecondsPerHour;
    components.minute = seconds % SecondsPerHour / SecondsPerMinute;
    components.second = seconds % SecondsPerMinute;
    return components;
}

} // namespace

namespace DateUtilities {

QDateTime localDateTime(QDate date, QTime time)
{
    return LocalTimeZone::dateTime(date, time);
}

QDateTime startOf(QDate date)
{
    // startOfDay() also copes with days that begin after a gap at midnight.
    return date.isValid() ? date.startOfDay(Qt::LocalTime) : QDateTime();
}

QDateTime onDay(QDate day, const QDateTime &timeOf)
{
    if (!timeOf.isValid())
        return startOf(day);
    // The time is read in local time first, so a `timeOf` given in UTC contributes its local clock
    // reading.
    return localDateTime(day, timeOf.toLocalTime().time());
}

QDateTime dateWithDaysFromNow(qint64 days)
{
    return shifted(now(), days * SecondsPerDay);
}

QDateTime dateWithDaysBeforeNow(qint64 days)
{
    return shifted(now(), -days * SecondsPerDay);
}

// A moment 86,400 seconds ahead, not the start of the next day.
QDateTime dateTomorrow()
{
    return dateWithDaysFromNow(1);
}

QDateTime dateYesterday()
{
    return dateWithDaysBeforeNow(1);
}

QDateTime dateWithHoursFromNow(qint64 hours)
{
    return shifted(now(), hours * SecondsPerHour);
}

QDateTime dateWithHoursBeforeNow(qint64 hours)
{
    return shifted(now(), -hours * SecondsPerHour);
}

QDateTime dateWithMinutesFromNow(qint64 minutes)
{
    return shifted(now(), minutes * SecondsPerMinute);
}

QDateTime dateWithMinutesBeforeNow(qint64 minutes)
{
    return shifted(now(), -minutes * SecondsPerMinute);
}

QDateTime dateWithYear(int year, int month, int day)
{
    return startOf(carriedDate(year, month, day));
}

QDateTime dateWithYear(int year, int month, int day, int hour, int minute)
{
    // Hour and minute are joined before carrying, so either may be out of range. Hour 25 with
    // minute -30 is 1,470 minutes: one day carried and 30 minutes left, 00:30 on the next day.
    // Minute -1 of hour 0 carries -1 day and leaves 1,439, 23:59 on the day before.
    const qint64 minutes = qint64(hour) * 60 + minute;
    const qint64 dayCarry = floorDiv(minutes, MinutesPerDay);
    const int minuteOfDay = int(minutes - dayCarry * MinutesPerDay);
    // The day is widened before the carry is added, so the sum cannot overflow an int.
    return localDateTime(carriedDate(year, month, qint64(day) + dayCarry),
                         QTime(minuteOfDay / 60, minuteOfDay % 60));
}

QDateTime dateWithYear(int year, int month)
{
    return dateWithYear(year, month, 1);
}

// Made at the first call and shared from then on; callers hold a reference and must not expect a
// copy of their own.
const QCalendar &gregorianCalendar()
{
    static const QCalendar calendar(QCalendar::System::Gregorian);
    return calendar;
}

bool isEqualToDateIgnoringTime(const QDateTime &date, const QDateTime &otherDate)
{
    // Without the validity checks two missing dates would count as the same day, since both turn
    // into a null QDate.
    return date.isValid() && otherDate.isValid() && localDate(date) == localDate(otherDate);
}

bool isToday(const QDateTime &date)
{
    return isEqualToDateIgnoringTime(date, now());
}

// Tomorrow and yesterday are calendar days: a fixed 86,400 seconds from a late hour lands
// two days away when the night between is an hour short.
bool isTomorrow(const QDateTime &date)
{
    return date.isValid() && localDate(date) == localDate(now()).addDays(1);
}

bool isYesterday(const QDateTime &date)
{
    return date.isValid() && localDate(date) == localDate(now()).addDays(-1);
}

bool isSameWeekAsDate(const QDateTime &date, const QDateTime &otherDate)
{
    if (!date.isValid() || !otherDate.isValid())
        return false;
    // The week number repeats every year, so the days must also be close. Count calendar
    // days, not seconds: a week with an autumn change is an hour longer than 604,800 s.
    const qint64 days = localDate(date).daysTo(localDate(otherDate));
    // 30 December 2024 and 2 January 2025 are both in week 1 and 3 days apart, so they match; 1
    // January of 2024 and of 2025 are also both in week 1 but 366 days apart, so they do not.
    return week(date) == week(otherDate) && days > -7 && days < 7;
}

bool isThisWeek(const QDateTime &date)
{
    return isSameWeekAsDate(date, now());
}

// Calendar steps again, for the same reason as isTomorrow().
bool isNextWeek(const QDateTime &date)
{
    return isSameWeekAsDate(date, now().addDays(7));
}

bool isLastWeek(const QDateTime &date)
{
    return isSameWeekAsDate(date, now().addDays(-7));
}

bool isSameMonthAsDate(const QDateTime &date, const QDateTime &otherDate)
{
    if (!date.isValid() || !otherDate.isValid())
        return false;
    const QDate a = localDate(date);
    const QDate b = localDate(otherDate);
    return a.year() == b.year() && a.month() == b.month();
}

bool isThisMonth(const QDateTime &date)
{
    return isSameMonthAsDate(date, now());
}

bool isSameYearAsDate(const QDateTime &date, const QDateTime &otherDate)
{
    return date.isValid() && otherDate.isValid() &&
           localDate(date).year() == localDate(otherDate).year();
}

bool isThisYear(const QDateTime &date)
{
    return isSameYearAsDate(date, now());
}

bool isNextYear(const QDateTime &date)
{
    return date.isValid() && year(date) == year(now()) + 1;
}

bool isLastYear(const QDateTime &date)
{
    return date.isValid() && year(date) + 1 == year(now());
}

// Compares instants, so a UTC date and a local one can be set against each other. Equal instants
// are neither earlier nor later.
bool isEarlierThanDate(const QDateTime &date, const QDateTime &otherDate)
{
    return date.isValid() && otherDate.isValid() && date < otherDate;
}

bool isLaterThanDate(const QDateTime &date, const QDateTime &otherDate)
{
    return date.isValid() && otherDate.isValid() && date > otherDate;
}

bool isInFuture(const QDateTime &date)
{
    return isLaterThanDate(date, now());
}

bool isInPast(const QDateTime &date)
{
    return isEarlierThanDate(date, now());
}

bool isTypicallyWeekend(const QDateTime &date)
{
    if (!date.isValid())
        return false;
    const int dayOfWeek = weekdayOf(localDate(date));
    return dayOfWeek == 1 || dayOfWeek == 7;
}

bool isTypicallyWorkday(const QDateTime &date)
{
    // The validity check cannot be left to isTypicallyWeekend(): its false for a missing date
    // would turn into true here.
    return date.isValid() && !isTypicallyWeekend(date);
}

bool isBetweenDates(const QDateTime &date, const QDateTime &startDate, const QDateTime &endDate)
{
    if (!date.isValid() || !startDate.isValid() || !endDate.isValid())
        return false;
    // When the start lies after the end, no date passes.
    return date >= startDate && date <= endDate;
}

QDateTime dateByAddingDays(const QDateTime &date, qint64 days)
{
    return shifted(date, days * SecondsPerDay);
}

QDateTime dateBySubtractingDays(const QDateTime &date, qint64 days)
{
    return dateByAddingDays(date, -days);
}

QDateTime dateByAddingHours(const QDateTime &date, qint64 hours)
{
    return shifted(date, hours * SecondsPerHour);
}

QDateTime dateBySubtractingHours(const QDateTime &date, qint64 hours)
{
    return shifted(date, -hours * SecondsPerHour);
}

QDateTime dateByAddingMinutes(const QDateTime &date, qint64 minutes)
{
    return shifted(date, minutes * SecondsPerMinute);
}

QDateTime dateBySubtractingMinutes(const QDateTime &date, qint64 minutes)
{
    return shifted(date, -minutes * SecondsPerMinute);
}

QDateTime previousDay(const QDateTime &date)
{
    return shifted(date, -SecondsPerDay);
}

QDateTime nextDay(const QDateTime &date)
{
    return shifted(date, SecondsPerDay);
}

QDateTime previousWeek(const QDateTime &date)
{
    return shifted(date, -SecondsPerWeek);
}

QDateTime nextWeek(const QDateTime &date)
{
    return shifted(date, SecondsPerWeek);
}

QDateTime previousMonth(const QDateTime &date)
{
    return previousMonth(date, 1);
}

QDateTime previousMonth(const QDateTime &date, int months)
{
    // Widened before negating, because the smallest int has no positive counterpart in int. A
    // negative count steps forward.
    return monthStep(date, -qint64(months));
}

QDateTime nextMonth(const QDateTime &date)
{
    return nextMonth(date, 1);
}

QDateTime nextMonth(const QDateTime &date, int months)
{
    return monthStep(date, months);
}

QDateTime dateAtStartOfDay(const QDateTime &date)
{
    return startOf(localDate(date));
}

QDateTime dateFloor(const QDateTime &date)
{
    return startOf(localDate(date));
}

QDateTime dateCeil(const QDateTime &date)
{
    return endOf(localDate(date));
}

QDateTime startOfWeek(const QDateTime &date)
{
    const QDate local = localDate(date);
    // Steps back by calendar days to Sunday: a Wednesday is weekday 4, so 1 - 4 = -3 days.
    // endOfWeek() goes 7 - 4 = 3 days on to Saturday.
    return local.isValid() ? startOf(local.addDays(1 - weekdayOf(local))) : QDateTime();
}

QDateTime endOfWeek(const QDateTime &date)
{
    const QDate local = localDate(date);
    return local.isValid() ? endOf(local.addDays(7 - weekdayOf(local))) : QDateTime();
}

QDateTime startOfMonth(const QDateTime &date)
{
    const QDate local = localDate(date);
    // A missing date has year and month 0, which form no valid QDate, so the result is null
    // without a check of its own. The other month and year bounds rely on this too.
    return startOf(QDate(local.year(), local.month(), 1));
}

QDateTime endOfMonth(const QDateTime &date)
{
    const QDate local = localDate(date);
    return endOf(QDate(local.year(), local.month(), local.daysInMonth()));
}

QDateTime startOfYear(const QDateTime &date)
{
    return startOf(QDate(localDate(date).year(), 1, 1));
}

QDateTime endOfYear(const QDateTime &date)
{
    return endOf(QDate(localDate(date).year(), 12, 31));
}

DateComponents componentsWithOffsetFromDate(const QDateTime &date, const QDateTime &otherDate)
{
    if (!date.isValid() || !otherDate.isValid())
        return {};
    const QDateTime to = date.toLocalTime();
    const QDateTime from = otherDate.toLocalTime();
    if (from <= to)
        return forwardOffset(from, to);
    // The units are counted forward from the earlier date in both cases and then negated, so
    // swapping the arguments changes only the signs.
    const DateComponents b = forwardOffset(to, from);
    return {-b.year, -b.month, -b.week, -b.day, -b.hour, -b.minute, -b.second};
}

qint64 minutesAfterDate(const QDateTime &date, const QDateTime &otherDate)
{
    // Measured from `otherDate` to `date`: 90 seconds later gives 1 and 90 seconds earlier gives
    // -1. The matching Before function swaps the two ends and gives the negated count.
    return elapsedMSecs(otherDate, date) / (SecondsPerMinute * 1000);
}

qint64 minutesBeforeDate(const QDateTime &date, const QDateTime &otherDate)
{
    return elapsedMSecs(date, otherDate) / (SecondsPerMinute * 1000);
}

qint64 hoursAfterDate(const QDateTime &date, const QDateTime &otherDate)
{
    return elapsedMSecs(otherDate, date) / (SecondsPerHour * 1000);
}

qint64 hoursBeforeDate(const QDateTime &date, const QDateTime &otherDate)
{
    return elapsedMSecs(date, otherDate) / (SecondsPerHour * 1000);
}

qint64 daysAfterDate(const QDateTime &date, const QDateTime &otherDate)
{
    return elapsedMSecs(otherDate, date) / (SecondsPerDay * 1000);
}

qint64 daysBeforeDate(const QDateTime &date, const QDateTime &otherDate)
{
    return elapsedMSecs(date, otherDate) / (SecondsPerDay * 1000);
}

double yearsAfterDate(const QDateTime &date, const QDateTime &otherDate)
{
    if (!date.isValid() || !otherDate.isValid())
        return 0.0;
    const QDate to = localDate(date);
    const QDate from = localDate(otherDate);
    // Both dates are moved to the first of their month, so days within a month make no difference.
    // 15 January 2023 to 2 July 2024 is measured as 547 days, about 1.498 years, and comes out as
    // 1.5. Unlike monthsAfterDate(), an earlier `date` gives a negative result.
    const QDateTime fromMonth = dateWithYear(from.year(), from.month());
    const QDateTime toMonth = dateWithYear(to.year(), to.month());
    const double seconds = elapsedMSecs(fromMonth, toMonth) / 1000.0;
    // Rounded as a whole number of hundredths and scaled back afterwards.
    const float hundredths = std::round(float(seconds / SecondsPerYear * 100.0));
    return double(hundredths) * 0.01;
}

qint64 monthsAfterDate(const QDateTime &date, const QDateTime &otherDate)
{
    if (!date.isValid() || !otherDate.isValid())
        return 0;
    const QDate to = localDate(date);
    const QDate from = localDate(otherDate);
    if (from.year() > to.year())
        return 0;
    if (from.year() == to.year())
        return to.month() > from.month() ? to.month() - from.month() : 0;
    // The year difference is at least 1 here, so the result is positive: November 2023 to February
    // 2024 is 12 + 2 - 11 = 3.
    return 12 * qint64(to.year() - from.year()) + to.month() - from.month();
}

qint64 distanceInDaysToDate(const QDateTime &date, const QDateTime &otherDate)
{
    if (!date.isValid() || !otherDate.isValid())
        return 0;
    const QDateTime from = date.toLocalTime();
    const QDateTime to = otherDate.toLocalTime();
    // Monday 18:00 to Wednesday 09:00 starts as 2 and drops to 1, because 09:00 comes before
    // 18:00. The opposite direction starts as -2 and rises to -1.
    qint64 days = from.date().daysTo(to.date());
    // Only whole days count: drop the last one when the clock has not come round to the
    // same time yet. Compare clock readings, not instants: where summer time ended at
    // midnight, midnight came twice and its two instants differ by an hour.
    if (days > 0 && to.time() < from.time())
        --days;
    else if (days < 0 && to.time() > from.time())
        ++days;
    return days;
}

// 0 stands for a missing date as well as for the hour after midnight, so callers that care must
// test the date. For day, month, week, weekday and year, 0 is no real value.
qint64 hour(const QDateTime &date)
{
    return date.isValid() ? date.toLocalTime().time().hour() : 0;
}

qint64 minute(const QDateTime &date)
{
    return date.isValid() ? date.toLocalTime().time().minute() : 0;
}

qint64 seconds(const QDateTime &date)
{
    return date.isValid() ? date.toLocalTime().time().second() : 0;
}

qint64 day(const QDateTime &date)
{
    return date.isValid() ? localDate(date).day() : 0;
}

qint64 month(const QDateTime &date)
{
    return date.isValid() ? localDate(date).month() : 0;
}

qint64 week(const QDateTime &date)
{
    if (!date.isValid())
        return 0;
    // A week belongs to the year of its Saturday: week 1 is the one holding 1 January.
    const QDate local = localDate(date);
    // The first Saturday of a year falls on day 1 to 7, which gives week 1; day 8 to 14 gives week
    // 2. Taking one off before dividing keeps day 7 in the first group.
    const QDate saturday = local.addDays(7 - weekdayOf(local));
    return (saturday.dayOfYear() - 1) / 7 + 1;
}

qint64 weekday(const QDateTime &date)
{
    return date.isValid() ? weekdayOf(localDate(date)) : 0;
}

qint64 nthWeekday(const QDateTime &date)
{
    // Days 1 to 7 hold the first of every weekday, 8 to 14 the second: the 14th gives 13 / 7 + 1 =
    // 2.
    return date.isValid() ? (localDate(date).day() - 1) / 7 + 1 : 0;
}

qint64 year(const QDateTime &date)
{
    return date.isValid() ? localDate(date).year() : 0;
}

qint64 nearestHour()
{
    // Adding half an hour and then cutting off the minutes rounds: 14:29 gives 14, 14:30 gives 15
    // and 23:45 gives 0.
    return hour(now().addSecs(SecondsPerHour / 2));
}

} // namespace DateUtilities
