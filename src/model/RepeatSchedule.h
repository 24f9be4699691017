#pragma once

#include <QDateTime>
#include <QList>

class ItemEvent;

// Generates the dates of a repeat schedule and the next occurrence of an event from them.
// Every schedule date lies at 00:00 local time; month and year steps keep the start's day of
// the month, cut to the length of shorter months. Schedules run on listed weekdays (type 1),
// every one or two weeks on one weekday (types 2 and 3), monthly (type 4), every three months
// (type 5) or yearly (type 6); any other type has no dates.
class RepeatSchedule
{
public:
    enum ScheduleType {
        NoSchedule = 0,
        Weekdays = 1,
        Weekly = 2,
        Fortnightly = 3,
        Monthly = 4,
        Quarterly = 5,
        Yearly = 6
    };

    struct Schedule
    {
        int type = NoSchedule;
        QDateTime startDate;
        // The last day a schedule date may fall on; null for none.
        QDateTime endDate;
        // Weekdays, 0 = Sunday to 6 = Saturday; read by types 1 to 3.
        QList<int> options;
    };

    // The schedule's dates from `from` to `to`, both days included, in ascending order.
    static QList<QDateTime> generateScheduleDates(const Schedule &schedule, const QDateTime &from,
                                                  const QDateTime &to);
    // `first` followed by every later schedule date up to `end`, inclusive.
    static QList<QDateTime> buildScheduleDates(const QDateTime &first, int scheduleType,
                                               const QDateTime &startDate, const QDateTime &endDate,
                                               const QList<int> &scheduleOptions = {});
    // The schedule date after `date`, a schedule date.
    static QDateTime findNextDate(const QDateTime &date, int scheduleType,
                                  const QDateTime &startDate,
                                  const QList<int> &scheduleOptions = {});
    // The first schedule date on or after `from`; null for a type without dates. Both
    // arguments are day floors. From the start itself, the start is never the first date.
    static QDateTime findStartingDateForSchedule(const QDateTime &from, int scheduleType,
                                                 const QDateTime &startDate,
                                                 const QList<int> &scheduleOptions = {});

    // An event's repeat period (0 monthly, 1 yearly, 2 every six months, 3 every three
    // months) as a schedule type; an unknown period repeats monthly.
    static int scheduleTypeForPeriod(int period);

    // The event's pending occurrence: the date itself, at its time of day, for a one-off and
    // a repeating event alike; null for a null date.
    static QDateTime GetNextEventInstanceFromDate(const QDateTime &date, int repeatType,
                                                  bool isRepeatable);
    // The occurrence after an acknowledged one on `date`, for a series that starts on that
    // date: one period on, on the date's day of the month (or the month's last day) at its
    // time of day. Every six months is six months on.
    static QDateTime getNextEventInstanceFromACKDate(const QDateTime &date, int repeatType,
                                                     bool isRepeatable);
    // The same for the event's own series, whose day of the month a short month has not cut.
    static QDateTime getNextEventInstanceFromACKDate(const ItemEvent &event);
    static QDateTime GetNextEventInstance(const ItemEvent &event);
};
