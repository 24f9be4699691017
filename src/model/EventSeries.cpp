#include "model/EventSeries.h"

#include "model/ItemEvent.h"
#include "platform/LocalTimeZone.h"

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
    const Anchor anchor{value / 1000000, QTime(clock / 10000, clock / 100 % 100, clock % 100)};
    return anchor.isValid() ? std::optional<Anchor>(anchor) : std::nullopt;
}

// Whether `date` is an instance of a series with this anchor.
bool fits(const Anchor &anchor, const QDateTime &date)
{
    const QDate day = date.toLocalTime().date();
    return day.day() == std::min(anchor.day, day.daysInMonth()) &&
           sameInstant(LocalTimeZone::dateTime(day, anchor.time), date);
}

} // namespace

Anchor anchorOf(const QDateTime &date)
{
    if (!date.isValid())
        return {};
    const QDateTime local = date.toLocalTime();
    const QTime time = local.time();
    return {local.date().day(), QTime(time.hour(), time.minute(), time.second())};
}

Anchor anchorOf(const ItemEvent &event)
{
    const std::optional<Anchor> stored = decoded(event.numRepeats);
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
    const QDate local = date.toLocalTime().date();
    const QDate first = QDate(local.year(), local.month(), 1).addMonths(months);
    if (!first.isValid())
        return {};
    const QDate day(first.year(), first.month(), std::min(anchor.day, first.daysInMonth()));
    return LocalTimeZone::dateTime(day, anchor.time);
}

QDateTime instanceAfter(const QDateTime &date, int period, const Anchor &anchor)
{
    return instanceInMonth(date, monthsPerPeriod(period), anchor);
}

void startAt(ItemEvent &event, const QDateTime &date, QTime wallTime)
{
    event.date = date;
    const QDate day = date.toLocalTime().date();
    Anchor anchor{day.day(), QTime(wallTime.hour(), wallTime.minute(), wallTime.second())};
    if (!wallTime.isValid() || !fits(anchor, date))
        anchor = anchorOf(date);
    event.numRepeats = storedAnchor(anchor);
}

} // namespace EventSeries
