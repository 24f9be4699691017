#pragma once

#include <array>
#include <cstdint>
#include <optional>

// One Huffman table of a JPEG scan, built for reading at speed: a lookup of the next bits gives
// a whole symbol with its extra bits, and for AC coefficients, which a decode at one eighth of
// the size only skips, a run of several symbols at once. Bits are read left-aligned in 64.
class JpegHuffmanTable
{
public:
    enum class Coefficients { DC, AC };

    // Bits looked up at once; longer codes take the canonical search.
    static constexpr int LookupBits = 12;

    // `counts[n]` codes of n bits (n = 1 … 16, `counts[0]` unused), then their symbols in
    // order. Nothing when the counts describe no valid code.
    static std::optional<JpegHuffmanTable> build(Coefficients kind, const std::uint8_t *counts,
                                                 const std::uint8_t *symbols);

    // DC: the code's length in the low byte, the size of the difference that follows in the
    // high byte. AC: the code's length plus its extra bits in the low byte, in the high byte how
    // far the symbol moves along the block (64 for the end of block). 0 when the code is longer
    // than the lookup.
    std::uint16_t entry(std::uint64_t bits) const { return m_single[bits >> kShift]; }

    // AC only: a run of whole symbols: the bits they use in bits 0–4, bit 5 set when the run
    // ends with the end of block, and in bits 6–11 how far the symbols before that end move
    // along the block; 0 when not even one symbol fits in the lookup.
    std::uint16_t runEntry(std::uint64_t bits) const { return m_runs[bits >> kShift]; }

    // The symbol whose code starts `bits`, for codes of any length, and the code's length;
    // nothing for bits that start no code.
    std::optional<std::uint8_t> decodeSlowly(std::uint64_t bits, int &length) const;

private:
    static constexpr int kShift = 64 - LookupBits;
    static constexpr int kEntries = 1 << LookupBits;

    JpegHuffmanTable() = default;

    std::array<std::uint16_t, kEntries> m_single{};
    std::array<std::uint16_t, kEntries> m_runs{};
    // Canonical decoding: the largest code of each length (-1 for none) and where the symbols
    // of that length start, less that length's first code.
    std::array<std::int32_t, 17> m_maxCode{};
    std::array<std::int32_t, 17> m_symbolOffset{};
    std::array<std::uint8_t, 256> m_symbols{};
};
