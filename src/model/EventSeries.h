#pragma once

#include "model/Record.h"

#include <QDateTime>

class ItemEvent;

// The instances of a repeating event. The n-th instance is the series' first date plus n
// periods: on the first date's day of the month where the month has that day, on the month's
// last day where it has not (31 January, 29 February, 31 March …), always at the first
// date's wall-clock time in the local zone, whatever summer-time changes lie between.
//
// An event stores only its pending instance (`date`), which a short month caps, so the
// series' day and time (its anchor) are kept in the event's `numRepeats` as DDHHMMSS
// (31 January at 09:30 gives 31093000), and the zone they were set in in its `repeatZone`.
// With a zone, every instance is the anchor's day and time in that zone, wherever the series
// is moved on; without one (events set before zones were kept, or a zone no longer usable)
// they are local times. A missing anchor, or one that no longer fits the date, is read from
// the date.
//
// The stored date is a wall clock, read in whatever zone the program runs in; a zoned
// series' date is read back as the instance it names (readAtSeriesInstants), so that every
// screen sees the series' own instant.
namespace EventSeries {

struct Anchor
{
    int day = 0;
    QTime time;
    // The IANA name of the zone the day and time are kept in, one TimeZoneName::zone() takes;
    // empty for the local zone.
    QByteArray zone;

    bool isValid() const { return day >= 1 && day <= 31 && time.isValid(); }
    bool operator==(const Anchor &) const = default;
};

// The date's own day of the month and local wall-clock time (to the second), in no named zone.
Anchor anchorOf(const QDateTime &date);
// The event's stored anchor when it fits its date, else its date's.
Anchor anchorOf(const ItemEvent &event);
// The anchor as `numRepeats` keeps it; missing for an invalid one.
Number storedAnchor(const Anchor &anchor);
// Stores the anchor a series moves on with. A local anchor drops the event's zone, except an
// unusable zone, which stays as written while the anchor stored beside it holds.
void keepAnchor(ItemEvent &event, const Anchor &anchor);

// Sets the pending date of each repeating event with a usable zone to the series' instance
// its wall clock names (the one within a day and a half of it): the instant set, wherever the
// program now runs. Run once as a data set is read.
void readAtSeriesInstants(const RecordList<ItemEvent> &events);

// Months between instances: 1 (period 0), 12 (1), 6 (2), 3 (3); an unknown period repeats
// monthly.
int monthsPerPeriod(int period);
// The instance of the series `anchor` that follows the instance on `date`; null for a null
// date.
QDateTime instanceAfter(const QDateTime &date, int period, const Anchor &anchor);
// The instance `months` months after the month of `date`, on the anchor's day and time.
QDateTime instanceInMonth(const QDateTime &date, int months, const Anchor &anchor);

// Sets the event's pending instance to `date` as the user gave it, with `wallTime` the time
// of day as typed (a time a summer-time change skips leaves `date` later than that): the
// series now starts there, kept in the local zone's name. A `seriesDay` the date still falls
// on (the 31st for 29 February) stays the series' day.
void startAt(ItemEvent &event, const QDateTime &date, QTime wallTime, int seriesDay = 0);
// Moves the series to `localDay` (a day as shown here) at its own time of day in its own
// zone: the instance of the zone's day that falls on that day here.
void moveToDay(ItemEvent &event, const Anchor &anchor, QDate localDay);

} // namespace EventSeries
