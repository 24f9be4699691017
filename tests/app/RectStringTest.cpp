/*
 * Pins both directions between a QRect and its brace text: writing gives one fixed spelling, while
 * reading accepts looser spacing and fractions and answers nullopt for the rest.
 */
#include "app/RectString.h"

#include <gtest/gtest.h>

TEST(RectStringTest, WritesTheFrameForm)
{
    EXPECT_EQ(RectString::fromRect(QRect(-20, 35, 1200, 780)), "{{-20, 35}, {1200, 780}}");
    // The zero text written here does not read back: toRect answers nullopt for it.
    EXPECT_EQ(RectString::fromRect(QRect()), "{{0, 0}, {0, 0}}");
}

TEST(RectStringTest, ReadsFramesAndRejectsTheRest)
{
    struct Case
    {
        const char *text;
        std::optional<QRect> expected;
    };
    // Fractions round to the nearest integer: 7.6 gives 8, 300.4 gives 300.
    const Case cases[] = {
        {"{{30, 40}, {1000, 700}}", QRect(30, 40, 1000, 700)},
        {"{{30,40},{1000,700}}", QRect(30, 40, 1000, 700)},
        {" { { -5 , 7.6 } , { 300.4 , 400 } } ", QRect(-5, 8, 300, 400)},
        {"", std::nullopt},
        {"nonsense", std::nullopt},
        {"{{30, 40}, {1000}}", std::nullopt},
        {"{{0, 0}, {0, 0}}", std::nullopt},
        {"{{0, 0}, {-10, 500}}", std::nullopt},
        {"{{1e9, 0}, {500, 500}}", std::nullopt},
        {"{{99999999999, 0}, {500, 500}}", std::nullopt},
    };
    for (const Case &c : cases)
        EXPECT_EQ(RectString::toRect(QString::fromLatin1(c.text)), c.expected) << c.text;
}
