/*
 * Checks the loan report: which loans are listed, when a loan counts as overdue, and whether the
 * estimated page count matches the drawn one. Loans are added through lend, which appends to the
 * model directly, and each report is built after that from Store::shared(). The overdue test fixes
 * the clock, since the comparison with the current moment has to be exact to the second.
 */
#include "PagesHousehold.h"
#include "ReportHelpers.h"

#include "model/Loan.h"
#include "platform/Clock.h"
#include "reports/ReportPdfWriter.h"
#include "reports/pages/LoanReport.h"

#include <gtest/gtest.h>

namespace {

ReportRequest loanRequest(bool onlyOverdue, const QString &paper = "A4")
{
    ReportRequest request = sampleRequest(paper);
    request.kind = ReportKind::Loan;
    request.subTitle = onlyOverdue ? "Loaned Items - overdue" : "Loaned Items";
    LoanOptions options;
    options.onlyOverdue = onlyOverdue;
    request.options = options;
    return request;
}

// Without a due date the argument is an invalid QDateTime, and returnDateSet becomes false. The
// loan is returned as a shared pointer so that a test can still change it inside the household,
// for example to mark it returned.
std::shared_ptr<Loan> lend(PagesHousehold &home, const InventoryItem &item, const Contact &to,
                           const QDateTime &loaned, const QDateTime &due = {})
{
    auto loan = std::make_shared<Loan>();
    loan->itemID = item.ID;
    loan->loanedToID = to.ID;
    loan->loanDate = loaned;
    loan->returnDateSet = due.isValid();
    loan->returnDate = due;
    // ensureList supplies a list even after a test has reset the model's loans.
    ensureList(home.model->loans).append(loan);
    return loan;
}

QStringList names(const LoanReport &report)
{
    QStringList out;
    for (const auto &record : report.records())
        out << record.ItemName + ">" + record.ContactName;
    return out;
}

} // namespace

TEST(LoanReport, OverdueIsDueByNowAndOpen)
{
    const QDateTime now(QDate(2026, 5, 1), QTime(12, 0));
    const FakeClock clock(now);
    const ScopedClock installed(clock);
    PagesHousehold home;
    const auto ann = home.contact("Ann");
    const auto house = home.location("House");
    // Due exactly now already counts as overdue; one second later does not.
    lend(home, *home.item("due now", house->ID), *ann, now.addDays(-9), now);
    lend(home, *home.item("due later", house->ID), *ann, now.addDays(-9), now.addSecs(1));
    lend(home, *home.item("no due date", house->ID), *ann, now.addDays(-9));
    lend(home, *home.item("returned", house->ID), *ann, now.addDays(-9), now.addDays(-1))
        ->returned = true;
    const auto archived = home.item("archived", house->ID);
    archived->archived = true;
    lend(home, *archived, *ann, now.addDays(-9), now.addDays(-1));
    // Overdue as well but without a location, so only the location filter keeps it out of the
    // second result.
    lend(home, *home.item("elsewhere"), *ann, now.addDays(-9), now.addDays(-1));
    auto gone = home.contact("Gone");
    lend(home, *home.item("borrower gone", house->ID), *gone, now, now.addDays(-1));
    // Once the borrower is gone, the loan is missing from the unfiltered list too, like returned
    // loans and loans of archived items.
    home.model->contacts->removeAll(gone);
    Store::shared().noteRecordsChanged();

    EXPECT_EQ(names(LoanReport(loanRequest(false), Store::shared())),
              QStringList({"due now>Ann", "due later>Ann", "no due date>Ann", "elsewhere>Ann"}));
    ReportRequest filtered = loanRequest(true);
    filtered.filters.locationID = house->ID;
    EXPECT_EQ(names(LoanReport(filtered, Store::shared())), QStringList({"due now>Ann"}));
}

TEST(LoanReport, EstimateEqualsTheDrawnPagesOnBothPapers)
{
    PagesHousehold home;
    const auto ann = home.contact("Ann");
    const auto item = home.item("Lamp");
    for (const QString paper : {"A4", "Letter"}) {
        // Both papers share one household, so the count has to start from zero again.
        home.model->loans.reset();
        // The page count is compared before the next loan is added, so loans equals the number
        // present. Every count from 0 to 100 is tried, which also covers those where a new page
        // begins.
        for (int loans = 0; loans <= 100; ++loans) {
            const LoanReport report(loanRequest(false, paper), Store::shared());
            ASSERT_EQ(report.pageCount(), LoanReport::estimatedPages(loans, report.pageHeight()))
                << qPrintable(paper) << " " << loans;
            lend(home, *item, *ann, QDateTime(QDate(2026, 1, 2), QTime(9, 0)));
        }
    }
}

TEST(LoanReport, DrawsNumberedEntriesWithBothDatesAndFootersToTheLastPage)
{
    PagesHousehold home;
    const auto ann = home.contact("Ann");
    const QDateTime loaned(QDate(2026, 1, 2), QTime(9, 0));
    lend(home, *home.item("Lamp"), *ann, loaned, QDateTime(QDate(2026, 2, 3), QTime(9, 0)));
    lend(home, *home.item("Chair"), *ann, loaned);
    // This loan has no loan date but still takes a number: 3 loans here and 40 below make 43
    // entries.
    lend(home, *home.item(QString("Long ").repeated(60)), *ann, {});
    for (int i = 0; i < 40; ++i)
        lend(home, *home.item(QString("Thing %1").arg(i)), *ann, loaned);

    const LoanReport report(loanRequest(false), Store::shared());
    EXPECT_DOUBLE_EQ(report.pageHeight(), 772);
    const QStringList pages = writtenPages(report);
    ASSERT_EQ(pages.size(), report.pageCount());
    ASSERT_GE(pages.size(), 3);
    EXPECT_TRUE(pdfHas(pages[1], "Item Name, Loan/Return Date"));
    EXPECT_TRUE(pdfHas(pages[1], "1.Lamp"));
    EXPECT_TRUE(pdfHas(pages[1], "January 2, 2026 / February 3, 2026"));
    EXPECT_TRUE(pdfHas(pages[1], QString::fromUtf8("…")));
    // Column headings appear on the first list page and are not repeated on the next.
    EXPECT_FALSE(pdfHas(pages[2], "Item Name, Loan/Return Date"));
    EXPECT_TRUE(endsOnLastFooter(pages));
    EXPECT_TRUE(pdfHas(pages.last(), "43."));
}

TEST(LoanReport, NoLoanIsTheTitlePageAlone)
{
    PagesHousehold home;
    const LoanReport report(loanRequest(true), Store::shared());
    EXPECT_EQ(report.pageCount(), 1);
    EXPECT_EQ(LoanReport::estimatedPages(0, 772), 1);
}
