#include "widgets/StringUtils.h"

#include "QtPrinters.h"

#include <gtest/gtest.h>

using namespace StringUtils;

TEST(StringUtils, SplitOnCharKeepsEveryEmptyPiece)
{
    const struct
    {
        QString text;
        QStringList expected;
    } cases[] = {
        {"a,b,c", {"a", "b", "c"}}, {"a,,c", {"a", "", "c"}}, {"a,", {"a", ""}}, {",", {"", ""}},
        {",a", {"", "a"}},          {"abc", {"abc"}},         {"", {}},          {QString(), {}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(splitOnChar(c.text, ','), c.expected) << c.text.toStdString();
}

TEST(StringUtils, BlankAndTrimmingFollowWhiteSpaceAndLineBreaks)
{
    EXPECT_TRUE(isBlank(QString()));
    EXPECT_TRUE(isBlank(" \t\n\r\u00a0"));
    EXPECT_FALSE(isBlank(" x "));
    EXPECT_EQ(stringByStrippingWhitespace("\n\t Lamp \r\n"), "Lamp");
    // Leading spaces and tabs go, line breaks stay.
    EXPECT_EQ(stringByTrimmingLeadingWhitespace(" \t Lamp "), "Lamp ");
    EXPECT_EQ(stringByTrimmingLeadingWhitespace("\n Lamp"), "\n Lamp");
    EXPECT_EQ(stringByTrimmingLeadingWhitespace("\u00a0Lamp"), "Lamp");
    EXPECT_TRUE(isNilOrEmpty(QString()));
    EXPECT_TRUE(isNilOrEmpty(""));
    EXPECT_FALSE(isNilOrEmpty(" "));
}

TEST(StringUtils, ContainsIsLiteralAndCaseSensitive)
{
    EXPECT_TRUE(contains("Living room", "room"));
    EXPECT_FALSE(contains("Living room", "Room"));
    EXPECT_TRUE(contains("a.*b", ".*"));
    EXPECT_FALSE(contains("abc", ""));
}

TEST(StringUtils, SubstringIsClampedToTheString)
{
    const struct
    {
        qsizetype from;
        qsizetype to;
        QString expected;
    } cases[] = {
        {0, 3, "Kit"},  {3, 7, "chen"}, {2, 2, ""},    {5, 3, ""},
        {-2, 3, "Kit"}, {4, 99, "hen"}, {99, 100, ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(substringFrom("Kitchen", c.from, c.to), c.expected) << c.from << ".." << c.to;
}

TEST(StringUtils, HyperlinkEscapesItsTextAndUrl)
{
    const QString link =
        hyperlinkFromString("Terms & <conditions>", QUrl("https://example.org/a?b=1&c=\"2\""));
    EXPECT_TRUE(link.contains("Terms &amp; &lt;conditions&gt;"));
    EXPECT_TRUE(link.contains("href=\"https://example.org/a?b=1&amp;c=%222%22\""));
    EXPECT_TRUE(link.contains("text-decoration: underline"));
}
