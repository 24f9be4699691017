/*
 * Checks the long and medium dates of three locales against whole literal strings, so order,
 * punctuation and a missing weekday all count, and that an invalid date gives an empty text.
 */
#include "platform/LocaleDates.h"

#include <gtest/gtest.h>

TEST(LocaleDatesTest, DatesFollowTheLocaleWithoutTheWeekday)
{
    const QDate date(2026, 12, 4);
    const struct
    {
        const char *locale;
        const char *longDate;
        const char *mediumDate;
    } cases[] = {
        {"en_US", "December 4, 2026", "Dec 4, 2026"},
        {"de_DE", "4. Dezember 2026", "4. Dez. 2026"},
        {"en_GB", "4 December 2026", "4 Dec 2026"},
    };
    for (const auto &c : cases) {
        const QLocale locale(QString::fromLatin1(c.locale));
        EXPECT_EQ(LocaleDates::longDate(locale, date), QString::fromUtf8(c.longDate)) << c.locale;
        EXPECT_EQ(LocaleDates::mediumDate(locale, date), QString::fromUtf8(c.mediumDate))
            << c.locale;
    }
    // A default-built QDate is invalid, so nothing is left to format.
    EXPECT_TRUE(LocaleDates::longDate(QLocale(QStringLiteral("de_DE")), QDate()).isEmpty());
}
