#pragma once

#include <QCalendar>
#include <QDateTime>

// Building, stepping, bounding and comparing dates. Every result is in local time
// (Qt::LocalTime); inputs given in UTC or at an offset are read in local time. A null
// date stands for a missing one: functions given one return a null date, false or 0.
//
// Two kinds of step exist on purpose. Day, hour, minute and week steps add a fixed number
// of seconds (86,400 a day, 604,800 a week) and so drift by an hour across a summer-time
// change. Month steps and period bounds are calendar steps and always land on midnight
// (or 23:59:59) of the wanted day.
//
// Weekdays count 1 = Sunday to 7 = Saturday; weeks run from Sunday to Saturday.
// "Now" is the installed Clock's.
namespace DateUtilities {

// The difference between two dates broken into calendar units, largest first; every field
// has the sign of the difference.
struct DateComponents
{
    qint64 year = 0;
    qint64 month = 0;
    qint64 week = 0;
    qint64 day = 0;
    qint64 hour = 0;
    qint64 minute = 0;
    qint64 second = 0;

    bool operator==(const DateComponents &) const = default;
};

// Dates relative to now, in fixed-length steps.
QDateTime dateWithDaysFromNow(qint64 days);
QDateTime dateWithDaysBeforeNow(qint64 days);
QDateTime dateTomorrow();
QDateTime dateYesterday();
QDateTime dateWithHoursFromNow(qint64 hours);
QDateTime dateWithHoursBeforeNow(qint64 hours);
QDateTime dateWithMinutesFromNow(qint64 minutes);
QDateTime dateWithMinutesBeforeNow(qint64 minutes);

// Local dates from their parts. Months, days, hours and minutes out of range carry over
// (month 13 is January of the next year, day 0 the last day of the previous month). A
// wall-clock time that a summer-time change skips moves forward by the skipped length.
QDateTime dateWithYear(int year, int month, int day);
QDateTime dateWithYear(int year, int month, int day, int hour, int minute);
QDateTime dateWithYear(int year, int month);

// A local date-time from a day and a wall-clock time; a time that a summer-time change skips
// is read as the instant it names, moved forward by the skipped length (02:30 on a day whose
// clocks jump from 02:00 to 03:00 is 03:30). Null for an invalid day or time.
QDateTime localDateTime(QDate date, QTime time);
// The first instant of the day: midnight, or the end of a gap that swallows midnight.
QDateTime startOf(QDate date);
// `day` at the local time of day of `timeOf`, for changing a date's day alone; the start of
// the day when `timeOf` is null.
QDateTime onDay(QDate day, const QDateTime &timeOf);

// The one Gregorian calendar shared by the schedule arithmetic.
const QCalendar &gregorianCalendar();

// Comparisons.
bool isEqualToDateIgnoringTime(const QDateTime &date, const QDateTime &otherDate);
bool isToday(const QDateTime &date);
bool isTomorrow(const QDateTime &date);
bool isYesterday(const QDateTime &date);
bool isSameWeekAsDate(const QDateTime &date, const QDateTime &otherDate);
bool isThisWeek(const QDateTime &date);
bool isNextWeek(const QDateTime &date);
bool isLastWeek(const QDateTime &date);
bool isSameMonthAsDate(const QDateTime &date, const QDateTime &otherDate);
bool isThisMonth(const QDateTime &date);
bool isSameYearAsDate(const QDateTime &date, const QDateTime &otherDate);
bool isThisYear(const QDateTime &date);
bool isNextYear(const QDateTime &date);
bool isLastYear(const QDateTime &date);
bool isEarlierThanDate(const QDateTime &date, const QDateTime &otherDate);
bool isLaterThanDate(const QDateTime &date, const QDateTime &otherDate);
bool isInFuture(const QDateTime &date);
bool isInPast(const QDateTime &date);
bool isTypicallyWeekend(const QDateTime &date);
bool isTypicallyWorkday(const QDateTime &date);
// Both ends count.
bool isBetweenDates(const QDateTime &date, const QDateTime &startDate, const QDateTime &endDate);

// Fixed-length steps.
QDateTime dateByAddingDays(const QDateTime &date, qint64 days);
QDateTime dateBySubtractingDays(const QDateTime &date, qint64 days);
QDateTime dateByAddingHours(const QDateTime &date, qint64 hours);
QDateTime dateBySubtractingHours(const QDateTime &date, qint64 hours);
QDateTime dateByAddingMinutes(const QDateTime &date, qint64 minutes);
QDateTime dateBySubtractingMinutes(const QDateTime &date, qint64 minutes);
QDateTime previousDay(const QDateTime &date);
QDateTime nextDay(const QDateTime &date);
QDateTime previousWeek(const QDateTime &date);
QDateTime nextWeek(const QDateTime &date);

// The same day of the month `months` months away, at 00:00, clamped to the last day of a
// shorter month: 31 January plus one month is 28 or 29 February.
QDateTime previousMonth(const QDateTime &date);
QDateTime previousMonth(const QDateTime &date, int months);
QDateTime nextMonth(const QDateTime &date);
QDateTime nextMonth(const QDateTime &date, int months);

// Period bounds: starts at 00:00:00, ends at 23:59:59.
QDateTime dateAtStartOfDay(const QDateTime &date);
QDateTime dateFloor(const QDateTime &date);
QDateTime dateCeil(const QDateTime &date);
QDateTime startOfWeek(const QDateTime &date);
QDateTime endOfWeek(const QDateTime &date);
QDateTime startOfMonth(const QDateTime &date);
QDateTime endOfMonth(const QDateTime &date);
QDateTime startOfYear(const QDateTime &date);
QDateTime endOfYear(const QDateTime &date);

// Differences. The ...After/...Before functions divide elapsed seconds by a fixed length
// and cut toward zero, so across a summer-time change a day count can be one short; use
// distanceInDaysToDate() to count calendar days.
DateComponents componentsWithOffsetFromDate(const QDateTime &date, const QDateTime &otherDate);
qint64 minutesAfterDate(const QDateTime &date, const QDateTime &otherDate);
qint64 minutesBeforeDate(const QDateTime &date, const QDateTime &otherDate);
qint64 hoursAfterDate(const QDateTime &date, const QDateTime &otherDate);
qint64 hoursBeforeDate(const QDateTime &date, const QDateTime &otherDate);
qint64 daysAfterDate(const QDateTime &date, const QDateTime &otherDate);
qint64 daysBeforeDate(const QDateTime &date, const QDateTime &otherDate);
// Years between the first days of the two dates' months, to two decimals.
double yearsAfterDate(const QDateTime &date, const QDateTime &otherDate);
// Whole calendar months from `otherDate`'s month to `date`'s; days are ignored and an
// earlier `date` gives 0.
qint64 monthsAfterDate(const QDateTime &date, const QDateTime &otherDate);
// Whole calendar days from `date` to `otherDate` by the wall clock, positive when
// `otherDate` is later: from one local midnight to another this is the number of days
// between them whatever summer-time changes lie in between.
qint64 distanceInDaysToDate(const QDateTime &date, const QDateTime &otherDate);

// Parts of a date in local time.
qint64 hour(const QDateTime &date);
qint64 minute(const QDateTime &date);
qint64 seconds(const QDateTime &date);
qint64 day(const QDateTime &date);
qint64 month(const QDateTime &date);
// Week of the year, weeks from Sunday to Saturday; week 1 is the one holding 1 January,
// so the last days of December can be in week 1 of the next year.
qint64 week(const QDateTime &date);
qint64 weekday(const QDateTime &date);
// Which occurrence of its weekday in the month the day is: 2 for the second Tuesday.
qint64 nthWeekday(const QDateTime &date);
qint64 year(const QDateTime &date);
// The hour of now rounded to the nearest hour.
qint64 nearestHour();

} // namespace DateUtilities
