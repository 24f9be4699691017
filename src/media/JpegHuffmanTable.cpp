/*
 * Turns a JPEG table's code counts and symbols into canonical codes, then spreads the codes of up
 * to 12 bits over lookups indexed by the next 12 bits. For AC tables a second pass chains those
 * lookups into runs of whole symbols. Longer codes leave their entries at 0, which sends the
 * caller to decodeSlowly(), a search by length that works for any code.
 */
#include "media/JpegHuffmanTable.h"

namespace {

// How far an AC symbol moves along the block: its run of zeros and its coefficient, 16 zeros,
// or to the end.
int advanceOf(std::uint8_t symbol)
{
    // Only the block's end and the 16-zero symbol are special; otherwise 0x23, two zeros and then
    // a coefficient, moves 3.
    if (symbol == 0x00)
        return 64;
    if (symbol == 0xF0)
        return 16;
    return (symbol >> 4) + 1;
}

} // namespace

std::optional<JpegHuffmanTable>
JpegHuffmanTable::build(Coefficients kind, const std::uint8_t *counts, const std::uint8_t *symbols)
{
    JpegHuffmanTable table;
    std::array<std::uint16_t, 256> codes{};
    std::array<std::uint8_t, 256> lengths{};
    int count = 0;
    std::int32_t code = 0;
    for (int length = 1; length <= 16; ++length) {
        // With two codes of 2 bits (00, 01) and one of 3 (100), the offset for length 3 is 2 - 4 =
        // -2, so code 4 finds symbol 2.
        table.m_symbolOffset[length] = count - code;
        for (int i = 0; i < counts[length]; ++i) {
            // Stops before a 257th symbol would be written past the arrays.
            if (count == 256)
                return std::nullopt;
            codes[count] = std::uint16_t(code);
            lengths[count] = std::uint8_t(length);
            table.m_symbols[count] = symbols[count];
            ++count;
            ++code;
        }
        table.m_maxCode[length] = counts[length] ? code - 1 : -1;
        // Codes that overflow their length make no prefix code; all ones is reserved.
        if (code >= (1 << length))
            return std::nullopt;
        code <<= 1;
    }

    // The first symbol of every lookup, for the runs below.
    std::array<std::uint8_t, kEntries> firstLength{};
    std::array<std::uint8_t, kEntries> firstSymbol{};
    for (int i = 0; i < count; ++i) {
        const int length = lengths[i];
        if (length > LookupBits)
            continue;
        const std::uint8_t symbol = table.m_symbols[i];
        const int size = symbol & 15;
        std::uint16_t single = 0;
        if (kind == Coefficients::DC)
            single = std::uint16_t(symbol << 8 | length);
        else
            single = std::uint16_t(advanceOf(symbol) << 8 | (length + size));
        // Every index that begins with the code gets its entry: 100 leaves 9 free bits and fills
        // 2048 to 2559.
        const int spread = LookupBits - length;
        const int first = codes[i] << spread;
        for (int j = 0; j < (1 << spread); ++j) {
            table.m_single[first + j] = single;
            firstLength[first + j] = std::uint8_t(length);
            firstSymbol[first + j] = symbol;
        }
    }
    if (kind == Coefficients::DC)
        return table;

    for (int index = 0; index < kEntries; ++index) {
        int used = 0;
        int advance = 0;
        bool end = false;
        while (used < LookupBits) {
            // The shift fills with zeros from below, so a match counts only if its bits fit in
            // those really left.
            const int next = (index << used) & (kEntries - 1);
            const int length = firstLength[next];
            const int bits = length + (firstSymbol[next] & 15);
            if (length == 0 || bits > LookupBits - used)
                break;
            if (firstSymbol[next] == 0x00) {
                used += bits;
                end = true;
                break;
            }
            // A run never reaches the block's end itself: the caller steps there one by one.
            if (advance + advanceOf(firstSymbol[next]) > 63)
                break;
            used += bits;
            advance += advanceOf(firstSymbol[next]);
        }
        // Four symbols of 3 bits that each move 1 give 12 | 4 << 6 = 268.
        table.m_runs[index] = std::uint16_t(used | (end ? 32 : 0) | advance << 6);
    }
    return table;
}

std::optional<std::uint8_t> JpegHuffmanTable::decodeSlowly(std::uint64_t bits, int &length) const
{
    for (length = 1; length <= 16; ++length) {
        const auto code = std::int32_t(bits >> (64 - length));
        // Prefixes of longer canonical codes lie above the largest code of a shorter length, so
        // the first length that passes is the right one; -1 never passes.
        if (code <= m_maxCode[length])
            return m_symbols[m_symbolOffset[length] + code];
    }
    return std::nullopt;
}
