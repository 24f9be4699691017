#pragma once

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

} // namespace LocalTimeZone
