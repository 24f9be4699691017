/*
 * Checks the conversions between colours and hexadecimal text in both directions. Two parsers are
 * covered: one reads alpha from the last two of eight digits, the other reads three bytes and
 * gives an opaque colour. The two formatters differ in letter case, and the round trip feeds their
 * output back into the opaque parser.
 */
#include "widgets/ColorUtils.h"

#include "QtPrinters.h"

#include <gtest/gtest.h>

using namespace ColorUtils;

TEST(ColorUtils, ColorFromHexReadsRedGreenBlueAlphaWithEitherPrefix)
{
    const struct
    {
        QString text;
        QColor expected;
    } cases[] = {
        {"#FEFEFEff", QColor(254, 254, 254, 255)},
        {"0xECB05860", QColor(236, 176, 88, 96)},
        {"FF392F20", QColor(255, 57, 47, 32)},
        {"#0x10203040", QColor(16, 32, 48, 64)},
        {"0Xfea71dc0", QColor(254, 167, 29, 192)},
        // Six digits are the low three bytes: no red, alpha from the last two digits.
        {"FF0000", QColor(0, 255, 0, 0)},
        // Reading stops at the first character that is no digit.
        {"FF392F20zz", QColor(255, 57, 47, 32)},
        {"  FF392F20", QColor(255, 57, 47, 32)},
        // Unreadable text and too large a number.
        {"", QColor(0, 0, 0, 0)},
        {"##FF392F20", QColor(0, 0, 0, 0)},
        {"zz", QColor(0, 0, 0, 0)},
        {QString(), QColor(0, 0, 0, 0)},
        {"1FF392F20", QColor(255, 255, 255, 255)},
    };
    for (const auto &c : cases)
        EXPECT_EQ(colorFromHex(c.text), c.expected) << c.text.toStdString();
}

// Short text is read as a number, not digit by digit: "123" is 0x000123, which gives red 0, green
// 1 and blue 0x23, or 35. A leading hash sign stops the reading at once and leaves black.
TEST(ColorUtils, ColorWithHexColorStringIsOpaqueAndRefusesAHashSign)
{
    const struct
    {
        QString text;
        QColor expected;
    } cases[] = {
        {"FF0000", QColor(255, 0, 0)},
        {"#FF0000", QColor(0, 0, 0)},
        {"0x00ff80", QColor(0, 255, 128)},
        {"123", QColor(0, 1, 35)},
        // Only the low three bytes count.
        {"AB102030", QColor(16, 32, 48)},
        {QString(), QColor(0, 0, 0)},
    };
    for (const auto &c : cases) {
        const QColor color = colorWithHexColorString(c.text);
        EXPECT_EQ(color, c.expected) << c.text.toStdString();
        EXPECT_EQ(color.alpha(), 255);
    }
}

// Alpha is dropped from the text, as the case with alpha 10 shows, and a colour given as HSV is
// written by its RGB value.
TEST(ColorUtils, HexFormattingUsesUpperCaseForHexColorAndLowerCaseForHexadecimalValue)
{
    const struct
    {
        QColor color;
        QString upper;
        QString lower;
    } cases[] = {
        {Qt::red, "#FF0000", "#ff0000"},
        {QColor(0, 171, 205), "#00ABCD", "#00abcd"},
        {QColor(254, 254, 254, 10), "#FEFEFE", "#fefefe"},
        {QColor::fromHsv(120, 255, 255), "#00FF00", "#00ff00"},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(hexColor(c.color), c.upper);
        EXPECT_EQ(hexadecimalValue(c.color), c.lower);
    }
    EXPECT_TRUE(hexColor(QColor()).isNull());
    EXPECT_TRUE(hexadecimalValue(QColor()).isNull());
}

TEST(ColorUtils, EveryByteSurvivesARoundTrip)
{
    for (int v = 0; v < 256; ++v) {
        // The channels mostly differ, so a swap would show: 10 gives 10, 245, 5. Red and green run
        // through 0 to 255, blue through 0 to 127.
        const QColor color(v, 255 - v, v / 2);
        // The formatters put a hash sign in front, which this parser would turn into black, so it
        // is cut off first.
        EXPECT_EQ(colorWithHexColorString(hexadecimalValue(color).mid(1)), color) << v;
        EXPECT_EQ(colorWithHexColorString(hexColor(color).mid(1)), color) << v;
    }
}
