#pragma once

#include <QDateTime>

#include <cstddef>

// The date text of the data file, read and written on raw bytes for speed.
namespace RecordMapper::detail {

// A null date unless the bytes have exactly the form 2021-03-04T15:06:07.089Z.
QDateTime parseDateBytes(const char *text, std::size_t length);
// Writes the date's local wall-clock text into `out` (at least 32 bytes); returns its length.
int formatDateBytes(const QDateTime &value, char *out);

} // namespace RecordMapper::detail
