#include "model/EventSeries.h"

#include "model/ItemEvent.h"
#include "platform/LocalTimeZone.h"
#include "platform/TimeZoneName.h"

#include <QHash>

#include <algorithm>
#include <cmath>
#include <optional>

namespace EventSeries {

namespace {

// Readings of a time that differ by less than a second name the same time of day.
bool sameInstant(const QDateTime &a, const QDateTime &b)
{
    return a.isValid() && b.isValid() && std::abs(a.msecsTo(b)) < 1000;
}

std::optional<Anchor> decoded(const Number &stored)
{
    if (!stored || *stored < 1 || *stored > 31235959 || std::floor(*stored) != *stored)
        return std::nullopt;
    const int value = int(*stored);
    const int clock = value % 1000000;
    const Anchor anchor{value / 1000000, QTime(clock / 10000, clock / 100 % 100, clock % 100), {}};
    return anchor.isValid() ? std::optional<Anchor>(anchor) : std::nullopt;
}

// The zone an anchor's day and time are kept in; invalid for the local zone.
QTimeZone zoneOf(const Anchor &anchor)
{
    return anchor.zone.isEmpty() ? QTimeZone()
                                 : TimeZoneName::zone(QString::fromLatin1(anchor.zone));
}

// Whether `date` is an instance of a local series with this anchor.
bool fits(const Anchor &anchor, const QDateTime &date)
{
    const QDate day = date.toLocalTime().date();
    return day.day() == std::min(anchor.day, day.daysInMonth()) &&
           sameInstant(LocalTimeZone::dateTime(day, anchor.time), date);
}

// The anchor's instance on `day` (a day of the zone), as a local time; local without a zone.
QDateTime onZoneDay(QDate day, const Anchor &anchor, const QTimeZone &zone)
{
    if (!zone.isValid())
        return LocalTimeZone::dateTime(day, anchor.time);
    return LocalTimeZone::dateTime(day, anchor.time, zone).toLocalTime();
}

// The series' instance in the month that begins on `first`, as a local time.
QDateTime inMonth(QDate first, const Anchor &anchor, const QTimeZone &zone)
{
    if (!first.isValid())
        return {};
    return onZoneDay(QDate(first.year(), first.month(), std::min(anchor.day, first.daysInMonth())),
                     anchor, zone);
}

// Zones lie at most 26 hours apart: a date written as a wall clock in one zone and read in
// another has moved by less than this.
constexpr qint64 MaxZoneShiftMSecs = 36LL * 60 * 60 * 1000;

// Less than half the 28 days (less an hour of summer time) between two instances.
constexpr qint64 SurelyNearestMSecs = 13LL * 24 * 60 * 60 * 1000;

struct Nearest
{
    QDate month;
    QDateTime instance;
    qint64 distance = 0;
};

// The first day of the month (in the anchor's zone) whose instance of a zoned series lies
// nearest `date`: a date moved by a change of zone may have crossed into the next or last month.
std::optional<Nearest> nearestMonth(const QDateTime &date, const Anchor &anchor,
                                    const QTimeZone &zone)
{
    const QDate inZone = date.toTimeZone(zone).date();
    const QDate first(inZone.year(), inZone.month(), 1);
    std::optional<Nearest> nearest;
    for (const int months : {0, -1, 1}) {
        const QDate month = first.addMonths(months);
        const QDateTime instance = inMonth(month, anchor, zone);
        if (!instance.isValid())
            continue;
        const qint64 distance = std::abs(instance.msecsTo(date));
        if (!nearest || distance < nearest->distance)
            nearest = Nearest{month, instance, distance};
        // Instances lie at least 28 days apart: one this near is the nearest.
        if (nearest->distance < SurelyNearestMSecs)
            break;
    }
    return nearest;
}

// The instance of the event's zoned series that its date names, once the zone is known.
std::optional<Nearest> zonedInstance(const ItemEvent &event, const QTimeZone &zone)
{
    const std::optional<Anchor> stored = decoded(event.numRepeats);
    if (!stored || !zone.isValid() || !event.date.isValid())
        return std::nullopt;
    Anchor zoned = *stored;
    zoned.zone = event.repeatZone.toLatin1();
    const std::optional<Nearest> nearest = nearestMonth(event.date, zoned, zone);
    return nearest && nearest->distance < MaxZoneShiftMSecs ? nearest : std::nullopt;
}

} // namespace

Anchor anchorOf(const QDateTime &date)
{
    if (!date.isValid())
        return {};
    const QDateTime local = date.toLocalTime();
    const QTime time = local.time();
    return {local.date().day(), QTime(time.hour(), time.minute(), time.second()), {}};
}

Anchor anchorOf(const ItemEvent &event)
{
    const std::optional<Anchor> stored = decoded(event.numRepeats);
    // A one-off event's date is a wall clock like every other date; only a series is kept in
    // its zone.
    if (stored && event.repeats && !event.repeatZone.isEmpty()) {
        // Kept in its zone, the day and time hold wherever the date is read; only a date set
        // elsewhere to another day altogether no longer belongs to the series.
        if (zonedInstance(event, TimeZoneName::zone(event.repeatZone))) {
            Anchor zoned = *stored;
            zoned.zone = event.repeatZone.toLatin1();
            return zoned;
        }
    }
    if (stored && fits(*stored, event.date))
        return *stored;
    return anchorOf(event.date);
}

void readAtSeriesInstants(const RecordList<ItemEvent> &events)
{
    // Few zones among many events: each name is looked at once.
    QHash<QString, QTimeZone> zones;
    for (const std::shared_ptr<ItemEvent> &event : listOrEmpty(events)) {
        if (!event || !event->repeats || event->repeatZone.isEmpty())
            continue;
        auto known = zones.constFind(event->repeatZone);
        if (known == zones.cend())
            known = zones.insert(event->repeatZone, TimeZoneName::zone(event->repeatZone));
        const std::optional<Nearest> instance = zonedInstance(*event, *known);
        // Read in the zone it was written in, the date already is the instance: it stays.
        if (instance && !sameInstant(instance->instance, event->date))
            event->date = instance->instance;
    }
}

Number storedAnchor(const Anchor &anchor)
{
    if (!anchor.isValid())
        return std::nullopt;
    const QTime &t = anchor.time;
    return double(anchor.day * 1000000 + t.hour() * 10000 + t.minute() * 100 + t.second());
}

int monthsPerPeriod(int period)
{
    switch (period) {
    case 1:
        return 12;
    case 2:
        return 6;
    case 3:
        return 3;
    default:
        return 1;
    }
}

QDateTime instanceInMonth(const QDateTime &date, int months, const Anchor &anchor)
{
    if (!date.isValid() || !anchor.isValid())
        return {};
    if (const QTimeZone zone = zoneOf(anchor); zone.isValid()) {
        const std::optional<Nearest> nearest = nearestMonth(date, anchor, zone);
        return nearest ? inMonth(nearest->month.addMonths(months), anchor, zone) : QDateTime();
    }
    const QDate day = date.toLocalTime().date();
    return inMonth(QDate(day.year(), day.month(), 1).addMonths(months), anchor, QTimeZone());
}

QDateTime instanceAfter(const QDateTime &date, int period, const Anchor &anchor)
{
    return instanceInMonth(date, monthsPerPeriod(period), anchor);
}

void keepAnchor(ItemEvent &event, const Anchor &anchor)
{
    if (!anchor.isValid())
        return;
    const std::optional<Anchor> stored = decoded(event.numRepeats);
    event.numRepeats = storedAnchor(anchor);
    if (!anchor.zone.isEmpty())
        return;
    // A zone the series is not kept in goes with a new local anchor; one that cannot be used
    // at all stays as written while the anchor stored with it holds.
    const bool unusable =
        !event.repeatZone.isEmpty() && !TimeZoneName::zone(event.repeatZone).isValid();
    if (!unusable || !stored || !(*stored == anchor))
        event.repeatZone = QString();
}

void startAt(ItemEvent &event, const QDateTime &date, QTime wallTime, int seriesDay)
{
    event.date = date;
    const QDate day = date.toLocalTime().date();
    const int anchorDay = seriesDay > 0 && std::min(seriesDay, day.daysInMonth()) == day.day()
                              ? seriesDay
                              : day.day();
    Anchor anchor{anchorDay, QTime(wallTime.hour(), wallTime.minute(), wallTime.second()), {}};
    if (!wallTime.isValid() || !fits(anchor, date))
        anchor = anchorOf(date);
    event.numRepeats = storedAnchor(anchor);
    // The day and time were read in the local zone: the series keeps them there.
    event.repeatZone = event.numRepeats ? TimeZoneName::local() : QString();
}

void moveToDay(ItemEvent &event, const Anchor &anchor, QDate localDay)
{
    const QTimeZone zone = zoneOf(anchor);
    if (!localDay.isValid() || !anchor.isValid() || !zone.isValid()) {
        startAt(event, LocalTimeZone::dateTime(localDay, anchor.time), anchor.time);
        return;
    }
    // The day of the zone whose instance falls on that day here. Zones lie up to 26 hours
    // apart, so a late or early instance falls two days from the zone's day; a day here that
    // no instance falls on takes the zone's day of that date.
    QDate zoneDay = localDay;
    for (const int shift : {0, -1, 1, -2, 2}) {
        if (onZoneDay(localDay.addDays(shift), anchor, zone).date() == localDay) {
            zoneDay = localDay.addDays(shift);
            break;
        }
    }
    event.date = onZoneDay(zoneDay, anchor, zone);
    event.numRepeats = storedAnchor(Anchor{zoneDay.day(), anchor.time, anchor.zone});
}

} // namespace EventSeries
