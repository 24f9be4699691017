#include "model/EventSeries.h"

#include "model/ItemEvent.h"
#include "platform/LocalTimeZone.h"

#include <QTimeZone>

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

// Whether `date` is an instance of a series with this anchor.
bool fits(const Anchor &anchor, const QDateTime &date)
{
    const QDate day = date.toLocalTime().date();
    return day.day() == std::min(anchor.day, day.daysInMonth()) &&
           sameInstant(LocalTimeZone::dateTime(day, anchor.time), date);
}

// The series' instance in the month that begins on `first`, as a local time.
QDateTime inMonth(QDate first, const Anchor &anchor)
{
    if (!first.isValid())
        return {};
    const QDate day(first.year(), first.month(), std::min(anchor.day, first.daysInMonth()));
    if (anchor.zone.isEmpty())
        return LocalTimeZone::dateTime(day, anchor.time);
    return LocalTimeZone::dateTime(day, anchor.time, QTimeZone(anchor.zone)).toLocalTime();
}

// Zones lie at most 26 hours apart: a date written as a wall clock in one zone and read in
// another has moved by less than this.
constexpr qint64 MaxZoneShiftMSecs = 36LL * 60 * 60 * 1000;

struct Nearest
{
    QDate month;
    qint64 distance = 0;
};

// The first day of the month (in the anchor's zone) whose instance of a zoned series lies
// nearest `date`: a date moved by a change of zone may have crossed into the next or last month.
std::optional<Nearest> nearestMonth(const QDateTime &date, const Anchor &anchor)
{
    const QDate inZone = date.toTimeZone(QTimeZone(anchor.zone)).date();
    const QDate first(inZone.year(), inZone.month(), 1);
    std::optional<Nearest> nearest;
    for (const int months : {-1, 0, 1}) {
        const QDate month = first.addMonths(months);
        const QDateTime instance = inMonth(month, anchor);
        if (!instance.isValid())
            continue;
        const qint64 distance = std::abs(instance.msecsTo(date));
        if (!nearest || distance < nearest->distance)
            nearest = Nearest{month, distance};
    }
    return nearest;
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
    if (stored && !event.repeatZone.isEmpty() && event.date.isValid()) {
        // Kept in its zone, the day and time hold wherever the date is read; only a date set
        // elsewhere to another day altogether no longer belongs to the series.
        Anchor zoned = *stored;
        zoned.zone = event.repeatZone.toUtf8();
        const std::optional<Nearest> nearest =
            QTimeZone(zoned.zone).isValid() ? nearestMonth(event.date, zoned) : std::nullopt;
        if (nearest && nearest->distance < MaxZoneShiftMSecs)
            return zoned;
    }
    if (stored && fits(*stored, event.date))
        return *stored;
    return anchorOf(event.date);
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
    if (!anchor.zone.isEmpty() && QTimeZone(anchor.zone).isValid()) {
        const std::optional<Nearest> nearest = nearestMonth(date, anchor);
        return nearest ? inMonth(nearest->month.addMonths(months), anchor) : QDateTime();
    }
    Anchor local = anchor;
    local.zone.clear();
    const QDate day = date.toLocalTime().date();
    return inMonth(QDate(day.year(), day.month(), 1).addMonths(months), local);
}

QDateTime instanceAfter(const QDateTime &date, int period, const Anchor &anchor)
{
    return instanceInMonth(date, monthsPerPeriod(period), anchor);
}

void startAt(ItemEvent &event, const QDateTime &date, QTime wallTime)
{
    event.date = date;
    const QDate day = date.toLocalTime().date();
    Anchor anchor{day.day(), QTime(wallTime.hour(), wallTime.minute(), wallTime.second()), {}};
    if (!wallTime.isValid() || !fits(anchor, date))
        anchor = anchorOf(date);
    event.numRepeats = storedAnchor(anchor);
    // The day and time were read in the local zone: the series keeps them there.
    const QByteArray zone = QTimeZone::systemTimeZoneId();
    event.repeatZone = event.numRepeats && !zone.isEmpty() && QTimeZone(zone).isValid()
                           ? QString::fromUtf8(zone)
                           : QString();
}

} // namespace EventSeries
