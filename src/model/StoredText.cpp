/*
 * Creates, frees, converts and compares the shared blocks behind StoredText. Each constructor
 * picks the narrow or the wide form, takes a block from allocate() and fills it before anyone else
 * can see it; afterwards the units are not written again, which is why copies can share them. Null
 * texts have no block, while empty ones share a single static block.
 */
#include "model/StoredText.h"

#include <QHashFunctions>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <memory>
#include <new>

namespace {

bool fitsLatin1(QStringView text)
{
    const char16_t *units = text.utf16();
    // The OR of the units is at least as large as each of them, so one comparison settles the
    // whole text: 0x61 and 0xE9 give 0xE9, which fits.
    char16_t any = 0;
    for (qsizetype i = 0; i < text.size(); ++i)
        any |= units[i];
    // Fast when no unit reaches 0x100, which is most texts; otherwise look closer.
    if (any < 0x100)
        return true;
    return std::all_of(units, units + text.size(), [](char16_t unit) { return unit < 0x100; });
}

} // namespace

StoredText::Block *StoredText::emptyBlock()
{
    // Immortal: its count starts below zero and is never changed.
    static Block empty{{-1}, 0};
    return &empty;
}

// Returns a block with a count of 1 whose units the caller must still fill. For size 0 it is the
// shared empty block, which has no room for units. Five wide units take 8 + 10 bytes, and the size
// field becomes 0x80000005.
StoredText::Block *StoredText::allocate(qsizetype size, bool wide)
{
    if (size == 0)
        return emptyBlock();
    // The top bit of the size field is the wide flag, so a larger size would run into it.
    if (size > qsizetype(SizeMask))
        throw std::bad_alloc();
    auto *block =
        static_cast<Block *>(std::malloc(sizeof(Block) + std::size_t(size) * (wide ? 2 : 1)));
    if (!block)
        throw std::bad_alloc();
    // malloc returns raw memory, so the atomic has to be constructed in place before use.
    new (&block->references) std::atomic<int>(1);
    block->size = std::uint32_t(size) | (wide ? WideFlag : 0);
    return block;
}

void StoredText::release() noexcept
{
    if (!m_block || m_block->references.load(std::memory_order_relaxed) < 0)
        return;
    // fetch_sub returns the count before the decrement, so 1 means this was the last reference.
    // The acquire and release order makes the other threads' use of the block finish before it is
    // freed.
    if (m_block->references.fetch_sub(1, std::memory_order_acq_rel) == 1) {
        std::destroy_at(&m_block->references);
        std::free(m_block);
    }
}

StoredText::StoredText(QStringView text)
{
    if (text.isNull())
        return;
    if (fitsLatin1(text)) {
        m_block = allocate(text.size(), false);
        char *out = m_block->units();
        const char16_t *in = text.utf16();
        for (qsizetype i = 0; i < text.size(); ++i)
            out[i] = char(in[i]);
    } else {
        m_block = allocate(text.size(), true);
        std::memcpy(m_block->units(), text.utf16(), std::size_t(text.size()) * 2);
    }
}

StoredText::StoredText(QLatin1StringView text)
{
    if (text.isNull())
        return;
    m_block = allocate(text.size(), false);
    if (text.size() > 0)
        std::memcpy(m_block->units(), text.data(), std::size_t(text.size()));
}

// The input must be well-formed, since following bytes are read without a check against `length`.
// A length of 0 gives an empty text, not a null one.
StoredText StoredText::fromValidUtf8(const char *bytes, qsizetype length)
{
    const auto *in = reinterpret_cast<const unsigned char *>(bytes);
    // First the count of UTF-16 units and whether all fit Latin-1, then the units.
    qsizetype units = 0;
    bool wide = false;
    for (qsizetype i = 0; i < length;) {
        const unsigned char lead = in[i];
        if (lead < 0x80) {
            ++i;
            ++units;
        } else if (lead < 0xE0) {
            // Leads 0xC2 and 0xC3 cover U+0080 to U+00FF; from 0xC4 on the code is U+0100 or more
            // and needs a wide block.
            wide |= lead > 0xC3;
            i += 2;
            ++units;
        } else if (lead < 0xF0) {
            wide = true;
            i += 3;
            ++units;
        } else {
            wide = true;
            i += 4;
            units += 2;
        }
    }
    StoredText text;
    text.m_block = allocate(units, wide);
    if (units == 0)
        return text;
    // Only one- and two-byte sequences can occur here. The bytes C3 A9 give (3 << 6) | 0x29 =
    // 0xE9.
    if (!wide) {
        char *out = text.m_block->units();
        for (qsizetype i = 0; i < length;) {
            const unsigned char lead = in[i];
            if (lead < 0x80) {
                *out++ = char(lead);
                ++i;
            } else {
                *out++ = char(((lead & 0x1F) << 6) | (in[i + 1] & 0x3F));
                i += 2;
            }
        }
        return text;
    }
    auto *out = reinterpret_cast<char16_t *>(text.m_block->units());
    for (qsizetype i = 0; i < length;) {
        const unsigned char lead = in[i];
        if (lead < 0x80) {
            *out++ = lead;
            ++i;
        } else if (lead < 0xE0) {
            *out++ = char16_t(((lead & 0x1F) << 6) | (in[i + 1] & 0x3F));
            i += 2;
        } else if (lead < 0xF0) {
            *out++ =
                char16_t(((lead & 0x0F) << 12) | ((in[i + 1] & 0x3F) << 6) | (in[i + 2] & 0x3F));
            i += 3;
        } else {
            // Codes above U+FFFF become a surrogate pair: U+1F600 less 0x10000 is 0xF600, which
            // splits into D83D and DE00.
            const char32_t code = ((lead & 0x07) << 18) | ((in[i + 1] & 0x3F) << 12) |
                                  ((in[i + 2] & 0x3F) << 6) | (in[i + 3] & 0x3F);
            *out++ = char16_t(0xD800 + ((code - 0x10000) >> 10));
            *out++ = char16_t(0xDC00 + ((code - 0x10000) & 0x3FF));
            i += 4;
        }
    }
    return text;
}

QString StoredText::toString() const
{
    if (!m_block)
        return QString();
    if (isWide())
        return utf16().toString();
    // Returns a non-null QString, so that empty and null stay distinct after conversion.
    if (size() == 0)
        return QStringLiteral("");
    return QString(latin1());
}

bool operator==(const StoredText &a, const StoredText &b) noexcept
{
    if (a.m_block == b.m_block)
        return true;
    if (a.size() != b.size())
        return false;
    if (a.isWide() == b.isWide()) {
        // The size test comes first because a null text has no block to take units from.
        return a.size() == 0 || std::memcmp(a.m_block->units(), b.m_block->units(),
                                            std::size_t(a.size()) * (a.isWide() ? 2 : 1)) == 0;
    }
    return a.isWide() ? a.utf16() == b.latin1() : a.latin1() == b.utf16();
}

size_t StoredText::hash(size_t seed) const
{
    if (isWide())
        return qHash(utf16(), seed);
    // qHash of a QString hashes its UTF-16 units, so the Latin-1 units are widened first.
    const QLatin1StringView latin1 = this->latin1();
    constexpr qsizetype Room = 256;
    char16_t local[Room];
    std::unique_ptr<char16_t[]> heap;
    char16_t *units = local;
    if (latin1.size() > Room) {
        heap = std::make_unique<char16_t[]>(std::size_t(latin1.size()));
        units = heap.get();
    }
    // Through a signed char, 0xE9 would widen to 0xFFE9 and the hash would differ from that of the
    // QString.
    for (qsizetype i = 0; i < latin1.size(); ++i)
        units[i] = static_cast<unsigned char>(latin1.data()[i]);
    return qHash(QStringView(units, latin1.size()), seed);
}
