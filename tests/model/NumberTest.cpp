/*
 * Holds Number to the behaviour of std::optional<double>, which serves as the reference for the
 * sample comparisons. One list of samples feeds both tests: the first converts each sample to a
 * Number and back, the second pairs each sample with each other one and itself and compares the
 * operators' results.
 */
#include "model/Number.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>
#include <vector>

namespace {

const std::vector<std::optional<double>> &samples()
{
    // Several NaNs with different bits stand beside the missing value, so a NaN mistaken for a
    // missing value shows up.
    static const std::vector<std::optional<double>> values{
        std::nullopt,
        0.0,
        -0.0,
        -3.5,
        1e300,
        std::numeric_limits<double>::infinity(),
        std::numeric_limits<double>::quiet_NaN(),
        -std::numeric_limits<double>::quiet_NaN(),
        std::numeric_limits<double>::signaling_NaN(),
        std::bit_cast<double>(0x7FF457B000000001ULL),
    };
    return values;
}

} // namespace

TEST(Number, KeepsEveryValueAndTellsMissingApartAsAnOptionalDoes)
{
    for (const std::optional<double> &value : samples()) {
        const Number number = value;
        ASSERT_EQ(number.has_value(), value.has_value());
        if (!value)
            continue;
        const double back = *number;
        // A NaN need only come back as a NaN. Other values are compared by their bits, since 0.0
        // == -0.0 would hide a lost sign.
        if (std::isnan(*value))
            EXPECT_TRUE(std::isnan(back));
        else
            EXPECT_EQ(std::bit_cast<std::uint64_t>(back), std::bit_cast<std::uint64_t>(*value));
        EXPECT_EQ(std::optional<double>(number).has_value(), true);
    }
    Number number = 2.0;
    number.reset();
    EXPECT_FALSE(number);
    EXPECT_EQ(number.value_or(7.0), 7.0);
    EXPECT_THROW((void)number.value(), std::bad_optional_access);
    number = {};
    EXPECT_EQ(number, std::nullopt);
    number.emplace(std::numeric_limits<double>::quiet_NaN());
    EXPECT_TRUE(number.has_value());
    number = 4;
    EXPECT_EQ(number, 4.0);
}

TEST(Number, ComparesAndOrdersAsAnOptional)
{
    for (const std::optional<double> &a : samples()) {
        for (const std::optional<double> &b : samples()) {
            const Number x = a;
            const Number y = b;
            // A NaN is unequal even to itself, so comparing stored bits would fail here.
            EXPECT_EQ(x == y, a == b);
            EXPECT_EQ(x != y, a != b);
            EXPECT_EQ(x < y, a < b);
            EXPECT_EQ(x <= y, a <= b);
            EXPECT_EQ(x > y, a > b);
            EXPECT_EQ(x >= y, a >= b);
            if (b) {
                EXPECT_EQ(x == *b, a == *b);
                EXPECT_EQ(x < *b, a < *b);
            }
        }
        EXPECT_EQ(Number(a) == std::nullopt, a == std::nullopt);
        EXPECT_EQ(Number(a) > std::nullopt, a > std::nullopt);
    }
}
