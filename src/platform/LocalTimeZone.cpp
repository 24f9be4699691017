#include "platform/LocalTimeZone.h"

#include <cstdlib>
#include <ctime>
#include <optional>

namespace LocalTimeZone {

void pinForProcess()
{
    // The leading colon tells the library to read a zone file, not to parse a rule.
    if (!std::getenv("TZ") && ::setenv("TZ", ":/etc/localtime", 0) == 0)
        ::tzset();
}

} // namespace LocalTimeZone

namespace {

constexpr qint64 DayMSecs = 24 * 60 * 60 * 1000;

// The instant of `date` at `time` where `reading(ms)` gives the wall clock of an instant and
// `made` is Qt's own reading of that wall clock.
template <typename Reading>
QDateTime resolved(QDate date, QTime time, const QDateTime &made, const Reading &reading)
{
    if (made.isValid()) {
        // The offsets a day either side: equal to this one, no change of the clocks is near.
        const qint64 instant = made.toMSecsSinceEpoch();
        const int offset = made.offsetFromUtc();
        const int before = reading(instant - DayMSecs).offsetFromUtc();
        const int after = reading(instant + DayMSecs).offsetFromUtc();
        if (before == offset && after == offset)
            return made;
        // Each offset names one reading; the earliest that shows this wall clock is taken.
        const qint64 wall = QDateTime(date, time, Qt::UTC).toMSecsSinceEpoch();
        std::optional<QDateTime> earliest;
        for (const int candidate : {before, after, offset}) {
            const QDateTime shown = reading(wall - candidate * 1000LL);
            if (shown.date() == date && shown.time() == time &&
                (!earliest || shown.toMSecsSinceEpoch() < earliest->toMSecsSinceEpoch()))
                earliest = shown;
        }
        return earliest ? *earliest : made;
    }
    // In a gap: the offset in force before it, which moves the time on by the gap's length.
    const qint64 wall = QDateTime(date, time, Qt::UTC).toMSecsSinceEpoch();
    const QDateTime dayBefore = reading(wall - DayMSecs);
    return reading(wall - dayBefore.offsetFromUtc() * 1000LL);
}

} // namespace

QDateTime LocalTimeZone::dateTime(QDate date, QTime time)
{
    if (!date.isValid() || !time.isValid())
        return {};
    return resolved(date, time, QDateTime(date, time, Qt::LocalTime), [](qint64 msecs) {
        return QDateTime::fromMSecsSinceEpoch(msecs, Qt::LocalTime);
    });
}

QDateTime LocalTimeZone::dateTime(QDate date, QTime time, const QTimeZone &zone)
{
    if (!date.isValid() || !time.isValid() || !zone.isValid())
        return {};
    return resolved(date, time, QDateTime(date, time, zone),
                    [&zone](qint64 msecs) { return QDateTime::fromMSecsSinceEpoch(msecs, zone); });
}
