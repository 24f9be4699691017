/*
 * Checks the title page with its filter line, the measured text heights and the way rows are
 * spread over pages. A RowsReport is built with a chosen number of rows, drawn page by page onto
 * an image, and the rows it recorded are compared with its page count. PageWalker and ReportText
 * are also tested directly, without a report around them.
 */
#include "ReportHelpers.h"

#include <gtest/gtest.h>

#include <QFontInfo>
#include <QImage>
#include <set>

// The arguments run location, room, tag, collection, but the line puts the collection before the
// tag. Null and empty texts are both skipped without a stray comma, and when nothing is left there
// is no line at all rather than empty brackets.
TEST(TitlePageReport, FilterLineKeepsLocationRoomCollectionTagOrder)
{
    const struct
    {
        const char *location, *room, *tag, *collection;
        const char *line;
    } cases[] = {
        {"Home", nullptr, "Red", "Art", "(Home, Art, Red)"},
        {nullptr, nullptr, "Red", nullptr, "(Red)"},
        {"Home", "", "Red", nullptr, "(Home, Red)"},
        {"Home", "Kitchen", "Red", "Art", "(Home, Kitchen, Art, Red)"},
        {nullptr, "", nullptr, "", nullptr},
    };
    for (const auto &c : cases) {
        const auto line =
            TitlePageReport::makeFilterStrings(c.location, c.room, c.tag, c.collection);
        if (c.line) {
            EXPECT_EQ(line, QString(c.line));
        } else {
            EXPECT_FALSE(line.has_value());
        }
    }
}

TEST(TitlePageReport, WithoutRowsTheReportIsTheTitlePageAlone)
{
    const RowsReport report(sampleRequest(), 0);
    EXPECT_EQ(report.pageCount(), 1);
    EXPECT_FALSE(report.filterNames().has_value());
    EXPECT_GT(report.filterHeight(), 0); // an empty text is still one line high
    // 841.889862 is the height of A4 in points; the result, 771.889862, is not rounded.
    EXPECT_DOUBLE_EQ(report.pageHeight(), 841.889862 - 70);
    EXPECT_DOUBLE_EQ(report.pageWidth(), 559);
}

TEST(TitlePageReport, PageCountMatchesThePagesTheDrawingFills)
{
    for (const int rows : {1, 5, 32, 33, 34, 100, 250}) {
        const RowsReport report(sampleRequest(QStringLiteral("Letter")), rows);
        QImage image(int(report.pageWidth()), int(report.pageHeight()), QImage::Format_RGB32);
        std::set<int> seen;
        int lastPageWithRows = 0;
        for (int page = 0; page < report.pageCount(); ++page) {
            QPainter painter(&image);
            // The list must hold this page's rows alone: a row left over from the page before
            // would count as drawn twice.
            report.drawn.clear();
            report.drawPage(painter, page);
            for (const auto &d : report.drawn) {
                EXPECT_TRUE(seen.insert(d.row).second) << "row drawn twice: " << d.row;
                EXPECT_LE(d.y + PageWalker::bottomReserve, report.pageHeight());
                lastPageWithRows = page;
            }
            // Pages are numbered from 0 here, so this holds from the third page on.
            if (page >= 2 && !report.drawn.empty()) {
                EXPECT_DOUBLE_EQ(report.drawn.front().y, 25);
            }
        }
        EXPECT_EQ(int(seen.size()), rows) << rows;
        // A count that is too high leaves a last page without rows and fails here; one that is too
        // low loses rows and fails on the line above.
        EXPECT_EQ(lastPageWithRows, report.pageCount() - 1) << rows;
    }
}

TEST(TitlePageReport, LongTitlesAreMeasuredAtTheirDrawingWidth)
{
    ReportRequest request = sampleRequest();
    const RowsReport shortTitle(request, 0);
    // There is no space to break at, so the title only grows in height if it is also wrapped
    // inside a word.
    request.mainTitle = QString(200, QLatin1Char('W'));
    request.customTitle = QString("word ").repeated(60);
    const RowsReport longTitle(request, 0);
    EXPECT_GT(longTitle.titleHeight(), 4 * shortTitle.titleHeight());
    EXPECT_GE(longTitle.customTitleHeight(), 2 * longTitle.titleHeight());
}

TEST(PageWalker, BreaksWhenLessThanTwentyPointsRemain)
{
    std::vector<int> started;
    PageWalker walker(100, 1, 25, [&](int page) { started.push_back(page); });
    walker.advance(55); // y 80: 80 + 20 is not more than 100
    EXPECT_EQ(walker.page(), 1);
    walker.advance(1); // y 81: breaks
    EXPECT_EQ(walker.page(), 2);
    EXPECT_EQ(walker.y(), 25);
    EXPECT_EQ(started, std::vector<int>{2});
    // Page 2 times the page height of 100, plus 10.
    EXPECT_EQ(walker.absolute(10), 210);
}

TEST(ReportText, CutLinesEndInAnEllipsisAndFontsAreMeasuredInPoints)
{
    const ReportTextStyle style = ReportText::style(ReportFace::Thin, 11);
    // QFontInfo describes the font really in use, so this fails if another family is substituted
    // for Roboto.
    EXPECT_EQ(QFontInfo(style.font).family(), "Roboto");
    const QString cut = ReportText::elided(QString("Grandfather clock ").repeated(10), style, 80);
    EXPECT_TRUE(cut.endsWith(QChar(0x2026))) << cut.toStdString();
    EXPECT_EQ(ReportText::elided("Clock", style, 80), "Clock");
    // At 72 dpi one line of 11-point text is about 13 points high, wherever it is measured.
    const qreal line = ReportText::wrappedHeight("Clock", style, 500);
    EXPECT_GT(line, 11);
    EXPECT_LT(line, 16);
    // A trailing space must not open a second line.
    EXPECT_NEAR(ReportText::wrappedHeight("word ", style, 500), line, 0.01);
    EXPECT_GT(ReportText::wrappedHeight(QString("word ").repeated(100), style, 200), 5 * line);
}
