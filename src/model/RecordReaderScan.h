#pragma once

#include "model/RecordReaderStreams.h"

#include <rapidjson/reader.h>

#include <cstddef>
#include <cstring>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

// The parser copies a text one byte at a time, checking each for an escape, a quote and a
// control character; texts are most of a data file, and this was the largest part of a read.
// Its own hook for copying a run of plain bytes at once serves only its own streams, so ours
// get theirs here: sixteen bytes a step, never past the stream's end, and stopping at the very
// bytes at which the byte-wise path stops, so that both accept and reject the same texts.
namespace RecordMapper::detail {

inline bool isPlainTextByte(char c)
{
    return c != '"' && c != '\\' && static_cast<unsigned char>(c) >= 0x20;
}

// Copies the bytes from `p` up to the first that is not plain or up to `end` into `out`, a
// stream of the parser's with Push(count); returns where it stopped.
template <typename Output> const char *copyPlainText(const char *p, const char *end, Output &out)
{
#ifdef __SSE2__
    const __m128i quote = _mm_set1_epi8('"');
    const __m128i backslash = _mm_set1_epi8('\\');
    const __m128i lastControl = _mm_set1_epi8(0x1F);
    while (end - p >= 16) {
        const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i *>(p));
        // A byte up to 0x1F equals its unsigned maximum with 0x1F.
        const __m128i control = _mm_cmpeq_epi8(_mm_max_epu8(chunk, lastControl), lastControl);
        const __m128i stops = _mm_or_si128(
            _mm_or_si128(_mm_cmpeq_epi8(chunk, quote), _mm_cmpeq_epi8(chunk, backslash)), control);
        const auto mask = static_cast<unsigned>(_mm_movemask_epi8(stops));
        if (mask != 0) {
            const auto count = static_cast<unsigned>(__builtin_ctz(mask));
            if (count > 0)
                std::memcpy(out.Push(count), p, count);
            return p + count;
        }
        _mm_storeu_si128(static_cast<__m128i *>(out.Push(16)), chunk);
        p += 16;
    }
#endif
    const char *plainEnd = p;
    while (plainEnd < end && isPlainTextByte(*plainEnd))
        ++plainEnd;
    const auto count = static_cast<rapidjson::SizeType>(plainEnd - p);
    if (count > 0)
        std::memcpy(out.Push(count), p, count);
    return plainEnd;
}

} // namespace RecordMapper::detail

namespace rapidjson {

template <> struct StreamTraits<RecordMapper::detail::MemoryStream<true>>
{
    enum { copyOptimization = 1 };
};
template <> struct StreamTraits<RecordMapper::detail::MemoryStream<false>>
{
    enum { copyOptimization = 1 };
};

template <>
template <>
inline void Reader::ScanCopyUnescapedString(RecordMapper::detail::MemoryStream<true> &in,
                                            Reader::StackStream<char> &out)
{
    in.skipTo(RecordMapper::detail::copyPlainText(in.position(), in.limit(), out));
}

template <>
template <>
inline void Reader::ScanCopyUnescapedString(RecordMapper::detail::MemoryStream<false> &in,
                                            Reader::StackStream<char> &out)
{
    in.skipTo(RecordMapper::detail::copyPlainText(in.position(), in.limit(), out));
}

template <>
template <>
inline void Reader::ScanCopyUnescapedString(RecordMapper::detail::FileStream &in,
                                            Reader::StackStream<char> &out)
{
    in.skipTo(RecordMapper::detail::copyPlainText(in.position(), in.limit(), out));
}

} // namespace rapidjson
