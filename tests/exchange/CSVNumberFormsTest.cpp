#include "exchange/CSVNumberForms.h"
#include "platform/LocaleProvider.h"
#include "support/StoreFixture.h"

#include <gtest/gtest.h>

// One column's cells decide its form, whatever its header: plain decimals where a cell reads
// only so, the locale's form where a cell reads only so, plain and told where both decide.
// Where none decides, the export's headers and labels read plain, other names in the locale's
// form. A cell that reads two ways is told in either form, whatever decided it.
TEST(CSVNumberForms, EachColumnsFormIsDecidedFromAllItsCells)
{
    FakeLocaleProvider german(QLocale(QLocale::German, QLocale::Germany), QStringLiteral("EUR"));
    ScopedLocaleProvider scoped(german);
    const struct
    {
        const char *name;
        QString header;
        QString target;
        QStringList cells;
        bool plain;
        bool doubt;
        bool mixed;
    } cases[] = {
        {"a plain cell decides", "Price", "Price", {"2.5", "12", "1000000"}, true, false, false},
        // The export writes 447.004 so, and so would a person typing 447004 in de_DE's form.
        {"and a cell beside it that reads two ways is told",
         "Price",
         "Price",
         {"447.004", "2.5", "12"},
         true,
         true,
         false},
        {"every cell both ways", "Price", "Price", {"447.004", "'-2.125", "12"}, true, true, false},
        // The export writes 1.5 as "1.5": this is a thousand typed in the locale's form.
        {"a thousand typed among plain decimals",
         "Price",
         "Price",
         {"447.004", "12.5", "1.500"},
         true,
         true,
         false},
        {"the locale's form decides",
         "Price",
         "Price",
         {"1.447,5", "12,50 €", "(3,75)"},
         false,
         false,
         false},
        {"and is told of a cell that reads two ways",
         "Price",
         "Price",
         {"447.004", "12,50 €"},
         false,
         true,
         false},
        {"both forms", "Quantity", "Quantity", {"2.5", "2,5"}, true, true, true},
        {"nothing to tell", "Quantity", "Quantity", {"12", "", "1000000"}, true, false, false},
        {"a label is the export's", "Weight", "CustomA", {"1.234"}, true, true, false},
        {"the fallback header too", "Custom_B", "CustomB", {"1.234"}, true, true, false},
        // Nothing in the cells decides: a name not the export's reads in the locale, and is told.
        {"another program's column", "Preis", "Price", {"447.004", "12"}, false, true, false},
        {"and read so beside a cell of the locale's form",
         "Preis",
         "Price",
         {"1.500", "12,50"},
         false,
         true,
         false},
        {"or plain beside a plain cell", "Cost", "Price", {"447.004", "12.5"}, true, true, false},
        {"a text field", "Price", "CustomC", {"447.004"}, false, false, false},
    };
    for (const auto &c : cases) {
        QList<QStringList> lines = {{"Comment", "DV_Name", c.header}};
        for (const QString &cell : c.cells)
            lines.append({"", "x", cell});
        const CSVNumberForms forms =
            CSVNumberForms::decide(lines, lines.at(0), {"", "DV_Name", c.target},
                                   {QStringLiteral("Weight"), QString(), QString(), QString()});
        EXPECT_EQ(forms.isPlain(2), c.plain) << c.name;
        ASSERT_EQ(forms.doubts().size(), c.doubt ? 1 : 0) << c.name;
        if (c.doubt) {
            EXPECT_EQ(forms.doubts().at(0).column, 2) << c.name;
            EXPECT_EQ(forms.doubts().at(0).mixed, c.mixed) << c.name;
            EXPECT_EQ(forms.doubts().at(0).plainForm, c.plain) << c.name;
        }
    }
}

// One sign only, as the locale's reader takes it; the invisible direction marks that a
// right-to-left text puts around a number are passed over here as they are there.
TEST(CSVNumberForms, PlainDecimalsAreReadAsTheExportWritesThem)
{
    const struct
    {
        const char *text;
        std::optional<double> value;
    } cases[] = {
        {"447.004", 447.004},
        {"-447.004", -447.004},
        {"+3", 3.0},
        {" 12 ", 12.0},
        {"1e+06", 1e6},
        {"0.00001", 0.00001},
        {"1,5", {}},
        {"1.234,5", {}},
        {"inf", {}},
        {"nan", {}},
        {"0x10", {}},
        {"", {}},
        {"\u0661\u0662", {}},
        {"12 €", {}},
        {"1 000", {}},
        {"+-5", {}},
        {"+-0.5", {}},
        {"-+5", {}},
        {"\u200e-447.004", -447.004},
        {"447.004\u200f", 447.004},
        {"\u061c-2.5", -2.5},
        {"\u200f 447.004 \u200f", 447.004},
    };
    for (const auto &c : cases)
        EXPECT_EQ(CSVNumberForms::readPlain(QString::fromUtf8(c.text)), c.value) << c.text;
    // The smallest and largest doubles, written out in full.
    EXPECT_EQ(
        CSVNumberForms::readPlain(QString::number(5e-324, 'f', QLocale::FloatingPointShortest)),
        5e-324);
    EXPECT_EQ(CSVNumberForms::readPlain(
                  QString::number(1.7976931348623157e308, 'f', QLocale::FloatingPointShortest)),
              1.7976931348623157e308);
}

// The file is input: short and long lines, a huge cell, a mapping longer than the header.
TEST(CSVNumberForms, OddFilesDecideWithoutFault)
{
    FakeLocaleProvider german(QLocale(QLocale::German, QLocale::Germany), QStringLiteral("EUR"));
    ScopedLocaleProvider scoped(german);
    const QString huge(10000, QLatin1Char('9'));
    const QList<QStringList> lines = {{"DV_Name", "Price"}, {"a"}, {"b", huge, "extra", "cells"},
                                      {"c", "447.004"},     {},    {"d", "'"}};
    const CSVNumberForms forms = CSVNumberForms::decide(
        lines, lines.at(0), {"DV_Name", "Price", "Quantity"}, std::array<QString, 4>{});
    EXPECT_TRUE(forms.isPlain(1));
    EXPECT_FALSE(forms.isPlain(2));
    EXPECT_FALSE(forms.isPlain(99));
    ASSERT_EQ(forms.doubts().size(), 1);
    EXPECT_EQ(forms.doubts().at(0).cell, QStringLiteral("447.004"));
    EXPECT_EQ(CSVNumberForms::readPlain(huge), std::nullopt);
}
