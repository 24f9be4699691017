#pragma once

#include <QString>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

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

// Texts met early in a read, so that a text standing many times in a file (an identifier that
// records refer to, a tag name, a condition) is converted once and its storage shared. A slot,
// once taken, is never given to another text: dropping the old one would touch memory long
// gone cold, and that costs more than the sharing saves.
class TextCache
{
public:
    // `inputBytes`, the size of the text to read, sets the number of slots: enough that
    // every record of a large file can share its identifier with those that refer to it.
    explicit TextCache(std::size_t inputBytes);

    // As textFromUtf8.
    QString text(const char *bytes, std::size_t length, bool &damaged);

private:
    // The hashes apart from the texts: most lookups, those of texts seen once, then touch only
    // this small array. Zero marks a free slot.
    std::vector<std::uint32_t> m_hashes;
    std::vector<QString> m_texts;
};

} // namespace RecordMapper::detail
