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
// Texts without escapes, and numbers of the usual form, are not copied at all: the reader
// takes them where they stand.
namespace RecordMapper::detail {

inline bool isPlainTextByte(char c)
{
    return c != '"' && c != '\\' && static_cast<unsigned char>(c) >= 0x20;
}

// The first byte from `p` on that is not plain, or `end`.
inline const char *plainTextEnd(const char *p, const char *end)
{
#ifdef __SSE2__
    const __m128i quote = _mm_set1_epi8('"');
    const __m128i backslash = _mm_set1_epi8('\\');
    const __m128i lastControl = _mm_set1_epi8(0x1F);
    for (; end - p >= 16; p += 16) {
        const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i *>(p));
        // A byte up to 0x1F equals its unsigned maximum with 0x1F.
        const __m128i control = _mm_cmpeq_epi8(_mm_max_epu8(chunk, lastControl), lastControl);
        const __m128i stops = _mm_or_si128(
            _mm_or_si128(_mm_cmpeq_epi8(chunk, quote), _mm_cmpeq_epi8(chunk, backslash)), control);
        const auto mask = static_cast<unsigned>(_mm_movemask_epi8(stops));
        if (mask != 0)
            return p + __builtin_ctz(mask);
    }
#endif
    while (p < end && isPlainTextByte(*p))
        ++p;
    return p;
}

// Copies the bytes from `p` up to the first that is not plain or up to `end` into `out`, a
// stream of the parser's with Push(count); returns where it stopped.
template <typename Output> const char *copyPlainText(const char *p, const char *end, Output &out)
{
    const char *const plainEnd = plainTextEnd(p, end);
    const auto count = static_cast<rapidjson::SizeType>(plainEnd - p);
    if (count > 0)
        std::memcpy(out.Push(count), p, count);
    return plainEnd;
}

// How a value was taken where it stands in the stream's buffer: handed over and accepted,
// handed over and refused, or left to the parser, which reads it as it always did.
enum class InPlace { Taken, Refused, LeftToParser };

// A text without escapes that ends in the buffer, handed to `handler` without the parser's
// copy; the stream stands at its opening quote and is moved past its closing one.
template <typename Stream, typename Handler>
InPlace takePlainText(Stream &in, Handler &handler, bool isKey)
{
    const char *const text = in.position() + 1;
    const char *const limit = in.limit();
    const char *const stop = plainTextEnd(text, limit);
    if (stop == limit || *stop != '"' || std::size_t(stop - text) > 0xFFFFFFFFu)
        return InPlace::LeftToParser;
    const auto length = static_cast<rapidjson::SizeType>(stop - text);
    const bool taken =
        isKey ? handler.Key(text, length, false) : handler.String(text, length, false);
    // Only now: moving to the end of a file stream's buffer refills it.
    in.skipTo(stop + 1);
    return taken ? InPlace::Taken : InPlace::Refused;
}

// Where a number of the usual form ends: an optional minus, up to 15 digits without a leading
// zero, and an optional fraction of up to 15 digits, followed in the buffer by a byte that
// cannot continue it. Null for any other: an exponent, many digits, or one the parser rejects
// are left to it, so that both accept and reject the same numbers at the same bytes.
inline const char *simpleNumberEnd(const char *p, const char *limit)
{
    const auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
    if (p < limit && *p == '-')
        ++p;
    const char *const whole = p;
    while (p < limit && isDigit(*p))
        ++p;
    if (p == whole || p - whole > 15 || (*whole == '0' && p - whole > 1))
        return nullptr;
    if (p < limit && *p == '.') {
        const char *const fraction = ++p;
        while (p < limit && isDigit(*p))
            ++p;
        if (p == fraction || p - fraction > 15)
            return nullptr;
    }
    if (p == limit || *p == '.' || *p == 'e' || *p == 'E')
        return nullptr;
    return p;
}

// Whether every byte from `p` to `limit` can belong to a number: one that the end of the
// bytes at hand may have cut.
inline bool mayBeCutNumber(const char *p, const char *limit)
{
    for (; p < limit; ++p) {
        if (*p == '\0' || !std::strchr("0123456789+-.eENaIfinty", *p))
            return false;
    }
    return true;
}

// The number that `end` finds at the stream's position, handed to `handler` as its text
// without the parser's copy and conversion; left to the parser where `end` finds none.
template <typename Stream, typename Handler>
InPlace takeNumber(Stream &in, Handler &handler, const char *(*end)(const char *, const char *))
{
    const char *stop = end(in.position(), in.limit());
    // One the end of a file's chunk may have cut is read whole, however long: the parser
    // refuses a number beyond a double's range and cannot hand over NaN or Infinity as text.
    while (!stop && mayBeCutNumber(in.position(), in.limit()) && in.readAhead())
        stop = end(in.position(), in.limit());
    if (!stop)
        return InPlace::LeftToParser;
    const char *const text = in.position();
    const bool taken =
        handler.RawNumber(text, static_cast<rapidjson::SizeType>(stop - text), false);
    in.skipTo(stop);
    return taken ? InPlace::Taken : InPlace::Refused;
}

// A number of the usual form; the stream stands at its first byte.
template <typename Stream, typename Handler> InPlace takeSimpleNumber(Stream &in, Handler &handler)
{
    return takeNumber(in, handler, simpleNumberEnd);
}

// The end of a number of any other form that stands whole before `limit`: with an exponent or
// many digits, or NaN, Infinity or Inf with an optional minus. Null when the bytes are no such
// number or it may go on past `limit`; the parser then takes it.
inline const char *otherNumberEnd(const char *p, const char *limit)
{
    const auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
    const auto word = [&](const char *at, const char *text) -> const char * {
        const std::size_t length = std::strlen(text);
        return std::size_t(limit - at) > length && std::memcmp(at, text, length) == 0 ? at + length
                                                                                      : nullptr;
    };
    if (p < limit && *p == '-')
        ++p;
    if (p < limit && (*p == 'N' || *p == 'I')) {
        if (const char *end = word(p, "NaN"))
            return end;
        if (const char *end = word(p, "Infinity"))
            return end;
        return word(p, "Inf");
    }
    const char *const whole = p;
    while (p < limit && isDigit(*p))
        ++p;
    if (p == whole || (*whole == '0' && p - whole > 1))
        return nullptr;
    if (p < limit && *p == '.') {
        const char *const fraction = ++p;
        while (p < limit && isDigit(*p))
            ++p;
        if (p == fraction)
            return nullptr;
    }
    if (p < limit && (*p == 'e' || *p == 'E')) {
        ++p;
        if (p < limit && (*p == '+' || *p == '-'))
            ++p;
        const char *const exponent = p;
        while (p < limit && isDigit(*p))
            ++p;
        if (p == exponent)
            return nullptr;
    }
    // A number cut by the end of the bytes at hand may go on.
    return p < limit ? p : nullptr;
}

// A number of another form, so that one beyond a double's range is the handler's to judge:
// the parser would end the whole read there.
template <typename Stream, typename Handler> InPlace takeOtherNumber(Stream &in, Handler &handler)
{
    return takeNumber(in, handler, otherNumberEnd);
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
