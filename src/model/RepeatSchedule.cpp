#include "model/RepeatSchedule.h"

#include "model/DateUtilities.h"
#include "model/EventSeries.h"
#include "model/ItemEvent.h"

#include <algorithm>

using namespace DateUtilities;

namespace {

struct YearMonth
{
    int year;
    int month;
};

// Month numbers past 12 or below 1 roll into the neighbouring years.
YearMonth addMonths(int year, int month, int months)
{
    const int index = year * 12 + (month - 1) + months;
    const int newYear = index >= 0 ? index / 12 : (index - 11) / 12;
    return {newYear, index - newYear * 12 + 1};
}

// The start's day of the month, or the month's last day when the month is shorter.
QDateTime onCappedDay(YearMonth ym, const QDateTime &startDate)
{
    const int length = gregorianCalendar().daysInMonth(ym.month, ym.year);
    return dateWithYear(ym.year, ym.month, std::min(int(day(startDate)), length));
}

// Calendar days, so that every date stays at midnight across summer-time changes.
QDateTime plusDays(const QDateTime &date, qint64 days)
{
    return dateWithYear(int(year(date)), int(month(date)), int(day(date) + days));
}

// Days from weekday `from` forward to weekday `to` (both 1 = Sunday ... 7 = Saturday); 0 when
// they are the same.
int daysForward(int from, int to)
{
    return to >= from ? to - from : to - from + 7;
}

int daysPerStep(int scheduleType)
{
    return scheduleType == RepeatSchedule::Fortnightly ? 14 : 7;
}

// The weekday of the one-weekday schedules: the first option, else the start's own.
int targetWeekday(const QDateTime &startDate, const QList<int> &options)
{
    return options.isEmpty() ? int(weekday(startDate)) : options.first() + 1;
}

int monthsPerStep(int scheduleType)
{
    switch (scheduleType) {
    case RepeatSchedule::Monthly:
        return 1;
    case RepeatSchedule::Quarterly:
        return 3;
    case RepeatSchedule::Yearly:
        return 12;
    default:
        return 0;
    }
}

} // namespace

QList<QDateTime> RepeatSchedule::generateScheduleDates(const Schedule &schedule,
                                                       const QDateTime &from, const QDateTime &to)
{
    if (schedule.type == NoSchedule || !from.isValid() || !to.isValid() ||
        !schedule.startDate.isValid() || from > to)
        return {};
    QDateTime end = to;
    if (schedule.endDate.isValid() && end > schedule.endDate)
        end = schedule.endDate;
    const QDateTime base = schedule.startDate < from ? from : schedule.startDate;
    const QDateTime startFloor = dateFloor(schedule.startDate);
    const QDateTime endFloor = dateFloor(end);
    const int type = schedule.type;
    const QList<int> &options = schedule.options;
    const QDateTime first = findStartingDateForSchedule(dateFloor(base), type, startFloor, options);
    if (!first.isValid() || first > endFloor)
        return {};
    return buildScheduleDates(first, type, startFloor, endFloor, options);
}

QList<QDateTime> RepeatSchedule::buildScheduleDates(const QDateTime &first, int scheduleType,
                                                    const QDateTime &startDate,
                                                    const QDateTime &endDate,
                                                    const QList<int> &scheduleOptions)
{
    QList<QDateTime> dates{first};
    QDateTime next = findNextDate(first, scheduleType, startDate, scheduleOptions);
    // A step that does not move forward would never reach the end.
    while (next.isValid() && next > dates.last() && next <= endDate) {
        dates.append(next);
        next = findNextDate(next, scheduleType, startDate, scheduleOptions);
    }
    return dates;
}

QDateTime RepeatSchedule::findNextDate(const QDateTime &date, int scheduleType,
                                       const QDateTime &startDate,
                                       const QList<int> &scheduleOptions)
{
    switch (scheduleType) {
    case Weekdays: {
        const int today = int(weekday(date));
        int step = 7;
        for (const int option : scheduleOptions) {
            const int forward = daysForward(today, option + 1);
            step = std::min(step, forward == 0 ? 7 : forward);
        }
        return plusDays(date, step);
    }
    case Weekly:
    case Fortnightly:
        return plusDays(date, daysPerStep(scheduleType));
    default:
        break;
    }
    const int step = monthsPerStep(scheduleType);
    if (step == 0)
        return dateFloor(date);
    return onCappedDay(addMonths(int(year(date)), int(month(date)), step), startDate);
}

QDateTime RepeatSchedule::findStartingDateForSchedule(const QDateTime &from, int scheduleType,
                                                      const QDateTime &startDate,
                                                      const QList<int> &scheduleOptions)
{
    const int fromYear = int(year(from));
    const int fromMonth = int(month(from));
    const bool fromIsStart = from == startDate;
    switch (scheduleType) {
    case Weekdays: {
        // From the start, a start on a listed weekday is not itself a date; from a later day
        // on a listed weekday, that day is.
        const int today = int(weekday(from));
        int offset = 7;
        for (const int option : scheduleOptions) {
            const int forward = daysForward(today, option + 1);
            if (forward == 0 && !fromIsStart) {
                offset = 0;
                break;
            }
            offset = std::min(offset, forward == 0 ? 7 : forward);
        }
        return plusDays(from, offset);
    }
    case Weekly:
    case Fortnightly: {
        const int period = daysPerStep(scheduleType);
        const int target = targetWeekday(startDate, scheduleOptions);
        const QDateTime firstStart =
            plusDays(startDate, daysForward(int(weekday(startDate)), target));
        const QDateTime firstFrom = plusDays(from, daysForward(int(weekday(from)), target));
        const qint64 days = distanceInDaysToDate(firstStart, firstFrom);
        // From the start the first target weekday is skipped; otherwise the days are raised
        // to the schedule's next whole period.
        const qint64 offset = fromIsStart ? period : days + (days % period);
        return plusDays(firstStart, offset);
    }
    case Monthly: {
        const QDateTime candidate = onCappedDay({fromYear, fromMonth}, startDate);
        return candidate < from ? onCappedDay(addMonths(fromYear, fromMonth, 1), startDate)
                                : candidate;
    }
    case Quarterly: {
        // Counted from the start, whose own day is never the first date.
        const int startYear = int(year(startDate));
        const int startMonth = int(month(startDate));
        QDateTime candidate;
        for (int months = 3; !candidate.isValid() || candidate < from; months += 3)
            candidate = onCappedDay(addMonths(startYear, startMonth, months), startDate);
        return candidate;
    }
    case Yearly: {
        const int startMonth = int(month(startDate));
        const QDateTime candidate = onCappedDay({fromYear, startMonth}, startDate);
        return candidate < from ? onCappedDay({fromYear + 1, startMonth}, startDate) : candidate;
    }
    default:
        return {};
    }
}

int RepeatSchedule::scheduleTypeForPeriod(int period)
{
    switch (period) {
    case 1:
        return Yearly;
    case 3:
        return Quarterly;
    default:
        return Monthly;
    }
}

QDateTime RepeatSchedule::GetNextEventInstanceFromDate(const QDateTime &date, int,
                                                       bool isRepeatable)
{
    // A repeating event's date is its pending instance, at its time: acknowledging it is what
    // moves the series on, for every period alike.
    if (!isRepeatable || !date.isValid())
        return date;
    return date.toLocalTime();
}

QDateTime RepeatSchedule::getNextEventInstanceFromACKDate(const QDateTime &date, int repeatType,
                                                          bool isRepeatable)
{
    if (!isRepeatable || !date.isValid())
        return date;
    return EventSeries::instanceAfter(date, repeatType, EventSeries::anchorOf(date));
}

QDateTime RepeatSchedule::getNextEventInstanceFromACKDate(const ItemEvent &event)
{
    if (!event.repeats || !event.date.isValid())
        return event.date;
    return EventSeries::instanceAfter(event.date, intValue(event.repeatPeriod),
                                      EventSeries::anchorOf(event));
}

QDateTime RepeatSchedule::GetNextEventInstance(const ItemEvent &event)
{
    if (!event.repeats)
        return event.date;
    return GetNextEventInstanceFromDate(event.date, intValue(event.repeatPeriod), event.repeats);
}
