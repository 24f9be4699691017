#pragma once

#include "model/StoredText.h"

#include <QString>

#include <cstddef>
#include <optional>

// Conversions of the reader's raw bytes into field values.
namespace RecordMapper::detail {

// The nearest double to the text of a JSON number that the parser accepted: every digit
// counts, subnormals are kept and a value too small for a double reads as a signed zero.
// Nothing when the value lies beyond the largest double.
std::optional<double> parseJsonNumber(const char *text, std::size_t length);

// True when the bytes are well-formed UTF-8: no overlong forms, surrogates or code points
// beyond U+10FFFF.
bool isValidUtf8(const char *text, std::size_t length);

// The text of UTF-8 bytes, never null (an empty JSON text is an empty text, which differs
// from a missing one); invalid sequences become U+FFFD and set `damaged`.
QString textFromUtf8(const char *text, std::size_t length, bool &damaged);
// The same text as textFromUtf8, made straight from the bytes.
StoredText storedTextFromUtf8(const char *text, std::size_t length, bool &damaged);

// True when every byte is below 0x80.
bool isAscii(const char *text, std::size_t length);

} // namespace RecordMapper::detail
