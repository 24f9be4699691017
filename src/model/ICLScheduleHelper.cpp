/*
 * Works out the days on which something recurring falls, by month, quarter or year.
 * generateScheduleDates() checks and clips the window, findStartingDateForSchedule() picks the
 * first date in it, and buildScheduleDates() steps on with findNextDate() until the end is passed.
 * The schedule's start travels through all of them, since its day of the month is the one each
 * date aims for. The event methods turn a repeat period into a schedule type and take the first
 * date of a two-year window.
 */
#include "model/ICLScheduleHelper.h"

#include "model/DateUtilities.h"
#include "model/KSP_Event.h"

#include <algorithm>

using namespace DateUtilities;

namespace {

// A month without a day, so that stepping cannot land on a day the month lacks; onCappedDay()
// picks the day afterwards.
struct YearMonth
{
    int year;
    int month;
};

// Month numbers past 12 or below 1 roll into the neighbouring years.
YearMonth addMonths(int year, int month, int months)
{
    // November 2024 plus 3 months is 24288 + 10 + 3 = 24301, which divides into 2025 with 1 left
    // over: February.
    const int index = year * 12 + (month - 1) + months;
    // Division rounds towards zero, so a negative index is shifted first to round down: -1 gives
    // year -1, month 12.
    const int newYear = index >= 0 ? index / 12 : (index - 11) / 12;
    return {newYear, index - newYear * 12 + 1};
}

// The start's day of the month, or the month's last day when the month is shorter.
QDateTime onCappedDay(YearMonth ym, const QDateTime &startDate)
{
    // The day comes from the start, not from the previous date, so a short month does not shorten
    // later ones: 31 January 2024 leads to 29 February, then 31 March.
    const int length = gregorianCalendar().daysInMonth(ym.month, ym.year);
    return dateWithYear(ym.year, ym.month, std::min(int(day(startDate)), length));
}

int monthsPerStep(int scheduleType)
{
    switch (scheduleType) {
    case ICLScheduleHelper::Monthly:
        return 1;
    case ICLScheduleHelper::Quarterly:
        return 3;
    case ICLScheduleHelper::Yearly:
        return 12;
    default:
        return 0;
    }
}

} // namespace

QList<QDateTime> ICLScheduleHelper::generateScheduleDates(const Schedule &schedule,
                                                          const QDateTime &from,
                                                          const QDateTime &to)
{
    if (schedule.type == NoSchedule || !from.isValid() || !to.isValid() ||
        !schedule.startDate.isValid() || from > to)
        return {};
    QDateTime end = to;
    if (schedule.endDate.isValid() && end > schedule.endDate)
        end = schedule.endDate;
    // The later of the two, because the monthly and yearly searches do not themselves hold back
    // dates before the start.
    const QDateTime base = schedule.startDate < from ? from : schedule.startDate;
    const QDateTime startFloor = dateFloor(schedule.startDate);
    const QDateTime endFloor = dateFloor(end);
    const int type = schedule.type;
    const QDateTime first = findStartingDateForSchedule(dateFloor(base), type, startFloor);
    if (!first.isValid() || first > endFloor)
        return {};
    return buildScheduleDates(first, type, startFloor, endFloor);
}

// `first` enters the list unchecked, so the caller must have made sure that it is valid and not
// past the end.
QList<QDateTime> ICLScheduleHelper::buildScheduleDates(const QDateTime &first, int scheduleType,
                                                       const QDateTime &startDate,
                                                       const QDateTime &endDate)
{
    QList<QDateTime> dates{first};
    QDateTime next = findNextDate(first, scheduleType, startDate);
    // A step that does not move forward would never reach the end.
    while (next.isValid() && next > dates.last() && next <= endDate) {
        dates.append(next);
        next = findNextDate(next, scheduleType, startDate);
    }
    return dates;
}

QDateTime ICLScheduleHelper::findNextDate(const QDateTime &date, int scheduleType,
                                          const QDateTime &startDate)
{
    const int step = monthsPerStep(scheduleType);
    // Without a step the date does not advance, which ends the loop in buildScheduleDates().
    if (step == 0)
        return dateFloor(date);
    return onCappedDay(addMonths(int(year(date)), int(month(date)), step), startDate);
}

QDateTime ICLScheduleHelper::findStartingDateForSchedule(const QDateTime &from, int scheduleType,
                                                         const QDateTime &startDate)
{
    const int fromYear = int(year(from));
    const int fromMonth = int(month(from));
    switch (scheduleType) {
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
        // The still invalid candidate lets the first pass run. A start of 31 January 2024 searched
        // from 1 May tries 30 April, then returns 31 July.
        for (int months = 3; !candidate.isValid() || candidate < from; months += 3)
            candidate = onCappedDay(addMonths(startYear, startMonth, months), startDate);
        return candidate;
    }
    case Yearly: {
        const int startMonth = int(month(startDate));
        const QDateTime candidate = onCappedDay({fromYear, startMonth}, startDate);
        // A start of 29 February 2024 searched from 1 March 2025 finds 28 February 2025 too early
        // and gives 28 February 2026.
        return candidate < from ? onCappedDay({fromYear + 1, startMonth}, startDate) : candidate;
    }
    default:
        return {};
    }
}

int ICLScheduleHelper::scheduleTypeForPeriod(int period)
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

QDateTime ICLScheduleHelper::GetNextEventInstanceFromDate(const QDateTime &date, int repeatType,
                                                          bool isRepeatable)
{
    // Tested before validity, so a date that does not repeat comes back untouched, even an invalid
    // one.
    if (!isRepeatable)
        return date;
    if (!date.isValid())
        return {};
    const int y = int(year(date));
    const int m = int(month(date));
    const int d = int(day(date));
    const QDateTime from = dateWithYear(y, m, d);
    const QDateTime to = dateWithYear(y + 2, m, d);
    // A quarterly event of 15 January gives 15 April here, a monthly or yearly one 15 January
    // itself.
    const Schedule schedule{scheduleTypeForPeriod(repeatType), date, to};
    const QList<QDateTime> dates = generateScheduleDates(schedule, from, to);
    // For every six months the dates are monthly and begin with the event's own day; that day
    // is its pending occurrence, as it is for the monthly and yearly periods.
    return dates.isEmpty() ? QDateTime() : dates.first();
}

QDateTime ICLScheduleHelper::GetNextEventInstance(const KSP_Event &event)
{
    if (!event.repeats)
        return event.date;
    return GetNextEventInstanceFromDate(event.date, intValue(event.repeatPeriod), event.repeats);
}
