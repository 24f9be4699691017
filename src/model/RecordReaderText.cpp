#include "model/RecordReaderText.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace RecordMapper::detail {

namespace {

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// The power of ten of the number's first significant digit, for telling an underflow from an
// overflow; the exponent saturates so that no digit count can overflow it.
long long leadingMagnitude(const char *p, const char *end)
{
    if (p < end && *p == '-')
        ++p;
    long long magnitude = -1;
    bool significant = false;
    for (; p < end && isDigit(*p); ++p) {
        significant = significant || *p != '0';
        if (significant)
            ++magnitude;
    }
    if (p < end && *p == '.') {
        for (++p; p < end && isDigit(*p); ++p) {
            if (significant)
                continue;
            --magnitude;
            significant = *p != '0';
        }
    }
    if (p < end && (*p == 'e' || *p == 'E')) {
        ++p;
        const bool negative = p < end && *p == '-';
        if (p < end && (*p == '-' || *p == '+'))
            ++p;
        long long exponent = 0;
        for (; p < end && isDigit(*p); ++p)
            exponent = std::min(exponent * 10 + (*p - '0'), 1'000'000'000'000LL);
        magnitude += negative ? -exponent : exponent;
    }
    return magnitude;
}

} // namespace

std::optional<double> parseJsonNumber(const char *text, std::size_t length)
{
    // Plain numbers of up to 15 digits, the usual case: the digits make a whole number that a
    // double holds exactly, as it holds every power of ten up to 10^22, and a division of two
    // exact values is rounded to the nearest double, as the full conversion would round.
    if (length > 0 && length <= 16) {
        static constexpr double PowersOfTen[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                                 1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
        std::int64_t whole = 0;
        std::size_t i = text[0] == '-' ? 1 : 0;
        const bool negative = i == 1;
        int digits = 0;
        for (; i < length && isDigit(text[i]); ++i, ++digits)
            whole = whole * 10 + (text[i] - '0');
        int decimals = 0;
        if (i < length && text[i] == '.') {
            for (++i; i < length && isDigit(text[i]); ++i, ++decimals)
                whole = whole * 10 + (text[i] - '0');
        }
        if (i == length && digits > 0 && digits + decimals <= 15) {
            const double value = double(whole) / PowersOfTen[decimals];
            return negative ? -value : value;
        }
    }
    double value = 0;
    const auto [end, failure] = std::from_chars(text, text + length, value);
    // The parser hands NaN and Infinity over too: no number a value may hold.
    if (failure == std::errc())
        return std::isfinite(value) ? std::optional<double>(value) : std::nullopt;
    if (failure == std::errc::result_out_of_range && leadingMagnitude(text, text + length) < 0)
        return text[0] == '-' ? -0.0 : 0.0;
    return std::nullopt;
}

bool isAscii(const char *text, std::size_t length)
{
    std::size_t i = 0;
    for (; i + 8 <= length; i += 8) {
        std::uint64_t word;
        std::memcpy(&word, text + i, 8);
        if (word & 0x8080808080808080ULL)
            return false;
    }
    for (; i < length; ++i) {
        if (static_cast<unsigned char>(text[i]) >= 0x80)
            return false;
    }
    return true;
}

bool isValidUtf8(const char *text, std::size_t length)
{
    const auto *p = reinterpret_cast<const unsigned char *>(text);
    const unsigned char *const end = p + length;
    while (p < end) {
        // Eight ASCII bytes at a time.
        if (end - p >= 8) {
            std::uint64_t word;
            std::memcpy(&word, p, 8);
            if ((word & 0x8080808080808080ULL) == 0) {
                p += 8;
                continue;
            }
        }
        const unsigned char lead = *p;
        if (lead < 0x80) {
            ++p;
            continue;
        }
        int continuation;
        unsigned char low = 0x80, high = 0xBF; // the allowed range of the second byte
        if (lead >= 0xC2 && lead <= 0xDF) {
            continuation = 1;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            continuation = 2;
            if (lead == 0xE0)
                low = 0xA0; // overlong
            else if (lead == 0xED)
                high = 0x9F; // surrogates
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            continuation = 3;
            if (lead == 0xF0)
                low = 0x90; // overlong
            else if (lead == 0xF4)
                high = 0x8F; // beyond U+10FFFF
        } else {
            return false;
        }
        if (end - p <= continuation || p[1] < low || p[1] > high)
            return false;
        for (int i = 2; i <= continuation; ++i) {
            if ((p[i] & 0xC0) != 0x80)
                return false;
        }
        p += continuation + 1;
    }
    return true;
}

QString textFromUtf8(const char *text, std::size_t length, bool &damaged)
{
    if (length == 0)
        return QStringLiteral("");
    if (isAscii(text, length))
        return QString::fromLatin1(text, qsizetype(length));
    if (!isValidUtf8(text, length))
        damaged = true;
    return QString::fromUtf8(text, qsizetype(length));
}

StoredText storedTextFromUtf8(const char *text, std::size_t length, bool &damaged)
{
    if (isAscii(text, length))
        return StoredText(QLatin1StringView(text, qsizetype(length)));
    if (isValidUtf8(text, length))
        return StoredText::fromValidUtf8(text, qsizetype(length));
    damaged = true;
    return StoredText(QString::fromUtf8(text, qsizetype(length)));
}

} // namespace RecordMapper::detail
