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
// is moved on; without one (events set before zones were kept) they are local times. A
// missing anchor, or one that no longer fits the date, is read from the date.
namespace EventSeries {

struct Anchor
{
    int day = 0;
    QTime time;
    // The IANA name of the zone the day and time are kept in; empty for the local zone.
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
// series now starts there, kept in the local zone's name.
void startAt(ItemEvent &event, const QDateTime &date, QTime wallTime);

} // namespace EventSeries
