#include "model/TypedDateReader.h"

#include <gtest/gtest.h>

// A typed date reads with the locale's own pattern whether the text and the pattern hold the
// invisible direction marks some locales put between the parts, or not: as a keyboard types
// it, as the program shows it, and in the locale's digits.
TEST(TypedDateReader, DatesReadWithOrWithoutDirectionMarks)
{
    const QLocale arabic(QStringLiteral("ar_EG"));
    const QString marked = arabic.dateFormat(QLocale::ShortFormat);
    ASSERT_TRUE(marked.contains(QChar(0x200f))) << "the locale's pattern has lost its marks";
    const QString bare = QString(marked).remove(QChar(0x200f));
    const QDate leapDay(2024, 2, 29);
    const struct
    {
        QLocale locale;
        QString pattern;
        QString text;
        QDate date;
    } cases[] = {
        {arabic, marked, QStringLiteral("29/2/2024"), leapDay},
        {arabic, marked, QStringLiteral("\u0662\u0669/\u0662/\u0662\u0660\u0662\u0664"), leapDay},
        {arabic, marked, arabic.toString(leapDay, marked), leapDay},
        {arabic, bare, arabic.toString(leapDay, marked), leapDay},
        {arabic, bare, QStringLiteral("29/2/2024"), leapDay},
        {arabic, marked, QStringLiteral("29/2/2023"), QDate()},
        {arabic, marked, QStringLiteral("\u200f"), QDate()},
        {QLocale(QLocale::German, QLocale::Germany), QStringLiteral("dd.MM.yyyy"),
         QStringLiteral("29.02.2024"), leapDay},
        {QLocale(QLocale::German, QLocale::Germany), QStringLiteral("dd.MM.yyyy"),
         QStringLiteral("29.\u200e02.2024"), leapDay},
        {QLocale(QLocale::English, QLocale::UnitedStates), QStringLiteral("M/d/yyyy"),
         QStringLiteral("2/29/2024"), leapDay},
    };
    for (const auto &c : cases)
        EXPECT_EQ(TypedDateReader::read(c.locale, c.text, c.pattern), c.date)
            << c.text.toStdString() << " with " << c.pattern.toStdString();
}
