#include "model/TextFolding.h"

#include <gtest/gtest.h>

TEST(TextFolding, SearchDropsCaseAndAccentsButKeepsVowelSigns)
{
    const struct
    {
        const char *text;
        const char *folded;
    } cases[] = {
        {"Mixed CASE", "mixed case"},
        {"ÀÉÎÕÜ çñ", "aeiou cn"},
        {"Crème Brûlée", "creme brulee"},
        {"Ångström", "angstrom"},
        // A decomposed accent folds like the composed letter.
        {"e\u0301t\u00e9", "ete"},
        // An enclosing mark goes with the accents.
        {"A\u20dd", "a"},
        // Devanagari vowel signs are spacing marks and tell words apart: they stay.
        {"कि", "कि"},
        {"", ""},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(TextFolding::forSearch(QString::fromUtf8(c.text)), QString::fromUtf8(c.folded))
            << c.text;
    }
    EXPECT_NE(TextFolding::forSearch(QStringLiteral("कि")), TextFolding::forSearch("क"));
}

TEST(TextFolding, SortingKeepsAccentsAndDropsCase)
{
    EXPECT_EQ(TextFolding::forSorting(QStringLiteral("ÉCLAIR Box")), QStringLiteral("éclair box"));
    EXPECT_EQ(TextFolding::forSorting(QStringLiteral("ABC")), QStringLiteral("abc"));
    EXPECT_TRUE(TextFolding::forSorting(QString()).isEmpty());
}
