#pragma once

#include <QtGlobal>

#include <algorithm>
#include <cstring>

// Sort keys of folded texts lying in one buffer of UTF-16 code units, ordered by code unit.

// The first four code units as one number, the first in the highest bits and shorter texts
// padded with 0: ordering these numbers orders the texts as far as those units go, so most
// comparisons of a sort end on it without reading the buffer.
inline quint64 foldedPrefix(const char16_t *text, qsizetype size)
{
    quint64 prefix = 0;
    for (qsizetype i = 0; i < 4; ++i)
        prefix = (prefix << 16) | (i < size ? text[i] : 0u);
    return prefix;
}

// Three-way comparison of two folded texts, four code units at a time.
inline int compareFolded(const char16_t *a, qsizetype aSize, const char16_t *b, qsizetype bSize)
{
    const qsizetype common = std::min(aSize, bSize);
    qsizetype i = 0;
    for (; i + 4 <= common; i += 4) {
        quint64 x;
        quint64 y;
        std::memcpy(&x, a + i, sizeof x);
        std::memcpy(&y, b + i, sizeof y);
        if (x != y) {
#if Q_BYTE_ORDER == Q_LITTLE_ENDIAN
            const qsizetype first = qCountTrailingZeroBits(x ^ y) / 16;
#else
            const qsizetype first = qCountLeadingZeroBits(x ^ y) / 16;
#endif
            return a[i + first] < b[i + first] ? -1 : 1;
        }
    }
    for (; i < common; ++i) {
        if (a[i] != b[i])
            return a[i] < b[i] ? -1 : 1;
    }
    return aSize < bSize ? -1 : (aSize > bSize ? 1 : 0);
}
