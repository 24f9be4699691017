/*
 * Checks which items the warranty report lists, how it lays out its columns, how it shortens long
 * texts and what its written pages contain. A test fills a household, picks the columns and the
 * valid or expired list through the options, and builds the view on the shared store. The expiry
 * test installs a fixed clock before it builds a view; the others use the real time and give their
 * items long terms, so that they stay valid. Layout is read from the view itself, page text from
 * the written PDF.
 */
#include "PagesHousehold.h"
#include "ReportHelpers.h"

#include "platform/Clock.h"
#include "reports/ReportPdfWriter.h"
#include "reports/pages/ReportNumbers.h"
#include "reports/pages/WarrantyReportPrintView.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>

namespace {

// The flag selects one of two separate lists: true gives the expired items alone, not the valid
// and expired ones together.
WarrantyOptions allColumns(bool expired)
{
    WarrantyOptions options;
    options.includeExpired = expired;
    options.includeLocation = options.includeRoom = options.includeSN = options.includeValue = true;
    return options;
}

ReportRequest warrantyRequest(const WarrantyOptions &options, const QString &paper = "A4")
{
    ReportRequest request = sampleRequest(paper);
    request.kind = ReportKind::Warranty;
    request.subTitle = "Warranty Report";
    request.options = options;
    return request;
}

// Keeps the order of the rows, so comparing the result checks sorting as well as selection.
QStringList names(const WarrantyReportPrintView &report)
{
    QStringList out;
    for (const auto &row : report.rows())
        out << row.Name;
    return out;
}

QDateTime at(int y, int m, int d, int h = 0)
{
    return QDateTime(QDate(y, m, d), QTime(h, 0));
}

} // namespace

TEST(WarrantyReportPrintView, ExpiryIsByWholeMonthsAndExpiredOnItsDay)
{
    // Purchase dates and clock are local times, so the same dates have to come out in both zones.
    for (const char *zone : {"UTC", "America/New_York"}) {
        qputenv("TZ", zone);
        // This is 27 February 23:59:59, the last second in which "month end" is still valid.
        const FakeClock clock(at(2026, 2, 28, 0).addSecs(-1)); // the day before expiry
        // Declared after the clock, so it is destroyed before the clock it was given.
        const ScopedClock installed(clock);
        PagesHousehold home;
        auto make = [&](const QString &name, Number term, const QDateTime &bought) {
            const auto item = home.item(name, {}, {}, 10);
            item->warrantyTerm = term;
            item->purchaseTS = bought;
            return item;
        };
        // One month after 31 January would be 31 February, so the day is held at 28 February. The
        // purchase hour is dropped: expiry is at midnight, not at 15:00.
        make("month end", 1, at(2026, 1, 31, 15));
        // Expired since 31 January 2026, almost a month before the clock's time.
        make("a year", 12, at(2025, 1, 31, 9));
        // An item without a term, like the next one with a negative term, appears in neither list.
        make("no term", {}, at(2026, 1, 1));
        make("negative", -3, at(2026, 1, 1));
        // With a term but no purchase date no expiry can be worked out; the item is listed as
        // expired, with an invalid date.
        make("never bought", 24, {});
        const auto old = make("long gone", 1, at(2020, 1, 1));
        // Its month ended in 2020, but archived items are left out even of the expired list.
        old->archived = true;

        const WarrantyReportPrintView valid(warrantyRequest(allColumns(false)), Store::shared());
        ASSERT_EQ(names(valid), QStringList({"month end"})) << zone;
        EXPECT_EQ(valid.rows()[0].expireTS, at(2026, 2, 28));
        const WarrantyReportPrintView expired(warrantyRequest(allColumns(true)), Store::shared());
        EXPECT_EQ(names(expired), QStringList({"a year", "never bought"})) << zone;
        EXPECT_EQ(expired.rows()[0].expireTS, at(2026, 1, 31));
        EXPECT_FALSE(expired.rows()[1].expireTS.isValid());
    }
    qunsetenv("TZ");
}

TEST(WarrantyReportPrintView, ColumnsWidenOverDroppedOnesAndTotalsSkipHalfUnits)
{
    PagesHousehold home;
    for (const auto &[name, price] :
         {std::pair<QString, double>{"b", 0.5}, {"A", 0.51}, {"c", 100}}) {
        const auto item = home.item(name, {}, {}, price);
        // 1000 months is over 83 years, so the items are valid whenever the test runs.
        item->warrantyTerm = 1000;
        item->purchaseTS = QDateTime::currentDateTime();
    }
    const WarrantyReportPrintView all(warrantyRequest(allColumns(false)), Store::shared());
    // The items were added as b, A, c, so the report has to sort them by name.
    EXPECT_EQ(names(all), QStringList({"A", "b", "c"}));
    // 0.51 + 100: a price of exactly 0.5 is left out of the total, though its item is still
    // listed.
    EXPECT_DOUBLE_EQ(all.totalValue(), 100.51);
    EXPECT_DOUBLE_EQ(all.ColumnW_NAME(), 200);
    EXPECT_DOUBLE_EQ(all.locationX(), 250);
    EXPECT_DOUBLE_EQ(all.valueX(), 465);

    WarrantyOptions noLocation = allColumns(false);
    noLocation.includeLocation = noLocation.includeRoom = noLocation.includeSN = false;
    const WarrantyReportPrintView narrow(warrantyRequest(noLocation), Store::shared());
    // The name column takes over the space of the dropped columns, growing from 200 to 410, while
    // the value column only moves from 465 to 460.
    EXPECT_DOUBLE_EQ(narrow.ColumnW_NAME(), 410);
    EXPECT_DOUBLE_EQ(narrow.valueX(), 460);
    EXPECT_DOUBLE_EQ(narrow.totalLabelX() + 210, 460);
    noLocation.includeValue = false;
    const WarrantyReportPrintView bare(warrantyRequest(noLocation), Store::shared());
    EXPECT_DOUBLE_EQ(bare.ColumnW_NAME(), 500);
    // The total belongs to the value column and disappears with it.
    EXPECT_FALSE(bare.placedTotal().has_value());
}

TEST(WarrantyReportPrintView, CutsAtTheLengthsWithoutSplittingACharacter)
{
    EXPECT_EQ(ColumnTableReport::cut(QString(70, 'a'), 70), QString(70, 'a'));
    EXPECT_EQ(ColumnTableReport::cut(QString(71, 'a'), 70), QString(70, 'a') + " ...");
    const QString smile = QString::fromUtf8("\xF0\x9F\x98\x80"); // two UTF-16 units
    // The smile takes units 69 and 70, counted from 0, so a plain cut at 70 would keep only its
    // first half. The cut steps back to 69 instead.
    const QString text = QString(69, 'a') + smile + "b";
    EXPECT_EQ(ColumnTableReport::cut(text, 70), QString(69, 'a') + " ...");

    PagesHousehold home;
    ReportRequest request = warrantyRequest(allColumns(false));
    // 180 units of words followed by 60 units of surrogate pairs, too long to be shown whole.
    request.subTitle = QString("Warranty ").repeated(20) + smile.repeated(30);
    const WarrantyReportPrintView report(request, Store::shared());
    EXPECT_TRUE(report.shownSubtitle().endsWith("...)"));
    EXPECT_LT(report.shownSubtitle().size(), request.subTitle.size());
    // The ending "...)" is four units long, so size - 5 is the unit right before it, which must
    // not be half of a pair.
    EXPECT_FALSE(report.shownSubtitle().at(report.shownSubtitle().size() - 5).isHighSurrogate());
}

TEST(WarrantyReportPrintView, TheDetailsRuleAndCutCountWhatAReaderSees)
{
    PagesHousehold home;
    // Either text alone can bring the rule, but a single letter is too little. The Hebrew and
    // Arabic rows show that right-to-left text counts as well.
    const struct
    {
        const char *name;
        QString issuer, contract;
        bool rule;
    } cases[] = {
        {"neither", {}, {}, false},
        {"issuer only", "Acme", {}, true},
        {"contract only", {}, "C-7", true},
        {"one letter", "A", {}, false},
        {"Hebrew", QString::fromUtf8("חברת ביטוח"), QString::fromUtf8("חוזה 12"), true},
        {"Arabic", QString::fromUtf8("شركة"), {}, true},
    };
    for (const auto &c : cases) {
        const auto item = home.item(c.name, {}, {}, 10);
        item->warrantyTerm = 12;
        item->purchaseTS = QDateTime::currentDateTime();
        item->warrantyIssuer = c.issuer;
        item->warrantyContract = c.contract;
    }
    const WarrantyReportPrintView report(warrantyRequest(allColumns(false)), Store::shared());
    ASSERT_EQ(report.rows().size(), std::size(cases));
    for (const auto &row : report.rows()) {
        // Rows come in the report's own order, so each is matched to its case by name and not by
        // position.
        const auto c = std::find_if(std::begin(cases), std::end(cases),
                                    [&](const auto &c) { return row.Name == c.name; });
        EXPECT_EQ(row.hasDetailsRule(), c->rule) << c->name;
    }

    // 140 letters between marks are not cut; 141 are, and the open isolate closes first.
    const QString fits = ReportText::isolated(QString(139, 'a')) + "-" + ReportText::isolated({});
    // 139 letters and the dash make exactly 140; the isolate marks lengthen the string but are not
    // counted.
    EXPECT_EQ(ColumnTableReport::cut(fits, 140), fits);
    const QString longer = ReportText::isolated(QString(141, 'b'));
    EXPECT_EQ(ColumnTableReport::cut(longer, 140),
              QChar(0x2068) + QString(140, 'b') + QChar(0x2069) + " ...");
}

TEST(WarrantyReportPrintView, PagesCarryHeadingsAndTheTotalFollowsTheBreakRule)
{
    PagesHousehold home;
    const auto house = home.location("Home");
    const auto kitchen = home.room("Kitchen");
    double total = 0;
    for (int i = 0; i < 70; ++i) {
        // Numbers are padded to three digits so that sorting by name keeps them in order and "Item
        // 000" lands on the first page.
        const auto item =
            home.item(QString("Item %1").arg(i, 3, 10, QChar('0')), house->ID, kitchen->ID, 10 + i);
        // The price is added once although the quantity is 3, giving 700 + 2415 = 3115 for the 70
        // items.
        total += 10 + i;
        item->warrantyTerm = 600;
        item->purchaseTS = QDateTime::currentDateTime();
        item->warrantyIssuer = "A";
        item->warrantyContract = "B";
        item->quantity = 3;
    }
    home.item(QString("Long ").repeated(60), house->ID, kitchen->ID, 0)->warrantyTerm = 600;
    for (const QString paper : {"A4", "Letter"}) {
        const WarrantyReportPrintView report(warrantyRequest(allColumns(false), paper),
                                             Store::shared());
        EXPECT_DOUBLE_EQ(report.totalValue(), total);
        const QStringList pages = writtenPages(report);
        ASSERT_EQ(pages.size(), report.pageCount());
        ASSERT_GE(pages.size(), 3);
        // The column headings are repeated on every page, not just on the first.
        for (const QString &page : pages)
            EXPECT_TRUE(pdfHas(page, "Item name, warranty information"));
        EXPECT_TRUE(pdfHas(pages[0], "Warranty Report - valid warranty"));
        EXPECT_TRUE(pdfHas(pages[0], "Item 000 (x3)"));
        EXPECT_TRUE(pdfHas(pages[0], "Kitchen @ Home"));
        EXPECT_TRUE(pdfHas(pages.last(), "Total value:" + ReportNumbers::currency(total)));
        EXPECT_TRUE(endsOnLastFooter(pages));
        // Below the full height of a row, 20 points must remain free, the same margin at which
        // PageWalker breaks.
        for (const auto &row : report.placedRows())
            EXPECT_LE(row.y + report.tableRowHeight() + 20, report.pageHeight());
    }
}

TEST(WarrantyReportPrintView, NoItemIsOnePageWithHeadingsAndAZeroTotal)
{
    PagesHousehold home;
    const WarrantyReportPrintView report(warrantyRequest(allColumns(false)), Store::shared());
    const QStringList pages = writtenPages(report);
    ASSERT_EQ(pages.size(), 1);
    EXPECT_TRUE(pdfHas(pages[0], "Expire date"));
    EXPECT_TRUE(pdfHas(pages[0], "Total value:" + ReportNumbers::currency(0)));
    EXPECT_TRUE(pdfHas(pages[0], "Page 1 of 1"));
}
