#pragma once

#include <bit>
#include <compare>
#include <cstdint>
#include <optional>

// A stored number that may be missing, as std::optional<double> but in the space of one
// double: records hold many of them, and the flag of an optional doubles each one's size.
// "Missing" is a signalling NaN with a payload of its own: arithmetic only ever makes quiet
// NaNs, so every value a file or a computation gives, NaN included, is kept as it is.
class Number
{
public:
    constexpr Number() noexcept = default;
    constexpr Number(std::nullopt_t) noexcept {}
    constexpr Number(double value) noexcept : m_value(value)
    {
        // The one pattern that means "missing" is stored as an ordinary NaN instead.
        if (std::bit_cast<std::uint64_t>(value) == MissingBits)
            m_value = std::bit_cast<double>(QuietNaNBits);
    }
    constexpr Number(const std::optional<double> &value) noexcept
        : Number(value ? Number(*value) : Number())
    {
    }

    constexpr operator std::optional<double>() const noexcept
    {
        return has_value() ? std::optional<double>(m_value) : std::nullopt;
    }

    constexpr bool has_value() const noexcept
    {
        return std::bit_cast<std::uint64_t>(m_value) != MissingBits;
    }
    constexpr explicit operator bool() const noexcept { return has_value(); }

    constexpr double &operator*() noexcept { return m_value; }
    constexpr const double &operator*() const noexcept { return m_value; }
    constexpr double *operator->() noexcept { return &m_value; }
    constexpr const double *operator->() const noexcept { return &m_value; }

    constexpr double value() const
    {
        if (!has_value())
            throw std::bad_optional_access();
        return m_value;
    }
    constexpr double value_or(double otherwise) const noexcept
    {
        return has_value() ? m_value : otherwise;
    }

    constexpr void reset() noexcept { m_value = std::bit_cast<double>(MissingBits); }
    constexpr double &emplace(double value) noexcept
    {
        *this = Number(value);
        return m_value;
    }

    // As std::optional: two missing numbers are equal, and missing orders before any value.
    friend constexpr bool operator==(const Number &a, const Number &b) noexcept
    {
        return a.has_value() == b.has_value() && (!a.has_value() || a.m_value == b.m_value);
    }
    friend constexpr bool operator==(const Number &a, std::nullopt_t) noexcept
    {
        return !a.has_value();
    }
    friend constexpr bool operator==(const Number &a, double b) noexcept
    {
        return a.has_value() && a.m_value == b;
    }
    friend constexpr std::partial_ordering operator<=>(const Number &a, const Number &b) noexcept
    {
        if (a.has_value() && b.has_value())
            return a.m_value <=> b.m_value;
        return a.has_value() <=> b.has_value();
    }
    friend constexpr std::strong_ordering operator<=>(const Number &a, std::nullopt_t) noexcept
    {
        return a.has_value() <=> false;
    }
    friend constexpr std::partial_ordering operator<=>(const Number &a, double b) noexcept
    {
        return a.has_value() ? a.m_value <=> b : std::partial_ordering::less;
    }

private:
    static constexpr std::uint64_t MissingBits = 0x7FF4'57B0'0000'0001ULL;
    static constexpr std::uint64_t QuietNaNBits = 0x7FF8'0000'0000'0000ULL;

    double m_value = std::bit_cast<double>(MissingBits);
};

static_assert(sizeof(Number) == sizeof(double));
