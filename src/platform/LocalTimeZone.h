#pragma once

#include <QDateTime>
#include <QTimeZone>

// The process's local time zone, fixed as it starts.
//
// While TZ is unset, the C library looks at /etc/localtime once more (a stat() call) on every
// conversion of a local time, and Qt converts every local date it makes: reading a data file
// of 100,000 items made half a million such calls, a fifth of the read. TZ=":/etc/localtime"
// names the same default zone, which the library then reads once and keeps.
namespace LocalTimeZone {

// Call first thing in main(), before any thread starts. A TZ already set is left as it is.
// A change of the system's time zone is then seen at the next start.
void pinForProcess();

// The local instant of a day and a wall-clock time; every reader of a stored or typed local
// time makes its instant here. Qt leaves a time inside a spring-forward gap invalid; it is
// read with the offset in force before the change instead, which moves it forward by the
// length of the gap, as the zone's rules do (02:30 where clocks jump from 02:00 to 03:00 is
// 03:30). A time the clocks show twice as they go back is the earlier of its two instants,
// whatever conversion ran before (the C library otherwise guesses from its last one). Null
// for an invalid day or time.
QDateTime dateTime(QDate date, QTime time);
// The same in `zone`, by the same rules; the instant in that zone's time.
QDateTime dateTime(QDate date, QTime time, const QTimeZone &zone);

} // namespace LocalTimeZone
