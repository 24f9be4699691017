/*
 * Checks how a paper name becomes a paper size, margins and a page height. A FixedPaperSource
 * feeds a chosen name to PrintSettings::getPrinterInfo(), and the resulting settings go to
 * ReportPageView::pageHeightFor() with one of three rules. SystemPaperSource is checked for its
 * keyword mapping, and for giving some name on the machine that runs the test.
 */
#include "reports/PrintSettings.h"
#include "reports/PaperSource.h"
#include "reports/ReportPageView.h"

#include <gtest/gtest.h>

#include <QPageSize>
#include <QRect>
#include <QTemporaryFile>

TEST(PrintSettings, PaperNameGivesA4OnlyForNamesContainingA4)
{
    const struct
    {
        const char *name;
        QSizeF size;
    } cases[] = {
        {"A4", {595, 842}},
        {"ISO A4 (210 x 297 mm)", {595, 842}},
        {"Letter / ANSI A", {612, 792}},
        {"na-letter", {612, 792}},
        {"a4", {612, 792}}, // the test is case-sensitive
        {"Legal", {612, 792}},
        {"A3", {612, 792}},
        {"", {612, 792}},
    };
    for (const auto &c : cases) {
        const PrintSettings settings =
            PrintSettings::getPrinterInfo(FixedPaperSource(QString::fromUtf8(c.name)));
        EXPECT_EQ(settings.paperSize, c.size) << c.name;
        EXPECT_EQ(settings.paperName, QString::fromUtf8(c.name));
        // Left, top, right and bottom: the top and bottom together take the 70 points that the
        // page heights below lack.
        EXPECT_EQ(settings.margins, QMarginsF(18, 30, 18, 40)) << c.name;
        const QPageLayout layout = settings.pageLayout();
        EXPECT_EQ(layout.orientation(), QPageLayout::Portrait);
        EXPECT_EQ(layout.fullRectPoints().size(), c.size.toSize()) << c.name;
    }
}

// On A4 the adjusted rule counts from 841.889862 instead of 842, giving 771.889862, while the
// other two rules give 842 - 70 = 772.
TEST(PrintSettings, PageHeightsFollowTheirRule)
{
    const PrintSettings a4 = PrintSettings::getPrinterInfo(FixedPaperSource("A4"));
    const PrintSettings letter = PrintSettings::getPrinterInfo(FixedPaperSource("Letter"));
    PrintSettings odd = letter;
    // A height close to A4 but not equal to it: the adjusted rule keeps the 841.9, and the
    // truncating rule cuts 771.9 to 771.
    odd.paperSize = QSizeF(612, 841.9);
    const struct
    {
        const PrintSettings *settings;
        PageHeightRule rule;
        double height;
    } cases[] = {
        {&a4, PageHeightRule::A4Adjusted, 841.889862 - 70},
        {&a4, PageHeightRule::PaperHeight, 772},
        {&a4, PageHeightRule::TruncatedPrintable, 772},
        {&letter, PageHeightRule::A4Adjusted, 722},
        {&letter, PageHeightRule::PaperHeight, 722},
        {&odd, PageHeightRule::A4Adjusted, 841.9 - 70},
        {&odd, PageHeightRule::TruncatedPrintable, 771},
    };
    for (const auto &c : cases)
        EXPECT_DOUBLE_EQ(ReportPageView::pageHeightFor(*c.settings, c.rule), c.height);
    // The side margins take 18 points each: 595 - 36 = 559 and 612 - 36 = 576.
    EXPECT_DOUBLE_EQ(a4.printableSize().width(), 559);
    EXPECT_DOUBLE_EQ(letter.printableSize().width(), 576);
}

// Case and surrounding white space in the keyword do not matter. The mapping is needed because a
// bare "a4" taken as a paper name would give the Letter size. An unknown keyword gives a null
// name.
TEST(PaperSource, PapersizeKeywordsMapToPageSizeNames)
{
    EXPECT_EQ(SystemPaperSource::nameForKeyword("a4"), QPageSize(QPageSize::A4).name());
    EXPECT_EQ(SystemPaperSource::nameForKeyword(" Letter\n"), QPageSize(QPageSize::Letter).name());
    EXPECT_TRUE(SystemPaperSource::nameForKeyword("folio-ish").isNull());
    // Whatever the system says, the name leads to one of the two report papers.
    const QString name = SystemPaperSource().paperName();
    EXPECT_FALSE(name.isEmpty());
}
