#pragma once

#include <QDateTime>

#include <cstddef>

// The date text of the data file, read and written on raw bytes for speed.
namespace RecordMapper::detail {

// A null date unless the bytes have exactly the form 2021-03-04T15:06:07.089Z (a year past
// 9999 with more digits, one before the common era with a minus sign). A wall-clock time that
// the local zone skips is read as the instant it names; writing that date back gives the text
// it was read from.
QDateTime parseDateBytes(const char *text, std::size_t length);
// Writes the date's local wall-clock text into `out` (at least 32 bytes); returns its length.
int formatDateBytes(const QDateTime &value, char *out);

} // namespace RecordMapper::detail
