/*
 * Checks the one view that prints either insurance policies or claims, depending on the flag in
 * InsuranceOptions. The helpers append records straight to the model's lists, so the tests call
 * noteRecordsChanged afterwards and only then build the report. Rows and totals are checked on the
 * report object, then the same facts are looked up in the written pages. The policy test also
 * fixes the clock, because the expired mark depends on the current time.
 */
#include "PagesHousehold.h"
#include "ReportHelpers.h"

#include "model/Claim.h"
#include "model/InsurancePolicy.h"
#include "platform/Clock.h"
#include "reports/ReportPdfWriter.h"
#include "reports/pages/InsuranceReportPrintView.h"
#include "reports/pages/ReportNumbers.h"

#include <gtest/gtest.h>

namespace {

// Requests and records share these two limits, so records can be placed exactly on the edge of the
// range or one second beyond it.
const QDateTime from(QDate(2026, 1, 1), QTime(0, 0));
const QDateTime to(QDate(2026, 12, 31), QTime(23, 59, 59));

ReportRequest insuranceRequest(bool insurance)
{
    ReportRequest request = sampleRequest();
    request.kind = ReportKind::Insurance;
    request.subTitle = insurance ? "Insurance Report:   x - y" : "Claims Report:   x - y";
    request.options = InsuranceOptions{insurance, from, to};
    return request;
}

// Sets no start date, so the end date alone decides whether the policy falls in the range.
void policy(PagesHousehold &home, const QString &itemID, const QDateTime &end,
            const QString &number, const QString &company = "Acme")
{
    auto record = std::make_shared<InsurancePolicy>();
    record->itemID = itemID;
    record->dateTo = end;
    record->policyNo = number;
    record->company = company;
    record->policyLimit = 1000;
    ensureList(home.model->insurance).append(record);
}

// An empty paid amount is allowed and counts as 0 in the paid total.
void claim(PagesHousehold &home, const QString &itemID, const QDateTime &date,
           const QString &number, Number claimed, Number paid)
{
    auto record = std::make_shared<Claim>();
    record->itemID = itemID;
    record->date = date;
    record->policyNo = number;
    record->claimAmount = claimed;
    record->paidAmount = paid;
    ensureList(home.model->claims).append(record);
}

} // namespace

TEST(InsuranceReportPrintView, PoliciesInTheRangeToTheSecondAndExpiredByTheClock)
{
    // P1 ended on January 1 and is expired at this moment, while P2 runs to December 31 and is
    // not. The installed clock has to stay in scope until the report is built.
    const FakeClock clock(QDateTime(QDate(2026, 6, 1), QTime(12, 0)));
    const ScopedClock installed(clock);
    PagesHousehold home;
    const auto lamp = home.item("lamp");
    const auto house = home.location("House");
    policy(home, lamp->ID, from, "P1");
    policy(home, lamp->ID, to, "P2");
    // From here each policy breaks one rule: a second too early, a second too late, tied to a
    // location instead of an item, without an end date, or on an archived item. None of them may
    // become a row.
    policy(home, lamp->ID, from.addSecs(-1), "early");
    policy(home, lamp->ID, to.addSecs(1), "late");
    policy(home, house->ID, from, "location");
    policy(home, lamp->ID, {}, "undated");
    const auto archived = home.item("archived");
    archived->archived = true;
    policy(home, archived->ID, from, "archived");
    Store::shared().noteRecordsChanged();

    const InsuranceReportPrintView report(insuranceRequest(true), Store::shared());
    ASSERT_EQ(report.rows().size(), 2u);
    EXPECT_EQ(report.rows()[0].PolicyNumber, "P1");
    EXPECT_TRUE(report.rows()[0].expired);
    EXPECT_FALSE(report.rows()[1].expired);
    EXPECT_FALSE(report.placedTotal().has_value());

    const QStringList pages = writtenPages(report);
    ASSERT_EQ(pages.size(), 1);
    EXPECT_TRUE(pdfHas(pages[0], "Policy #: P1 (EXPIRED)"));
    EXPECT_TRUE(pdfHas(pages[0], "Policy #: P2"));
    EXPECT_FALSE(pdfHas(pages[0], "P2 (EXPIRED)"));
    EXPECT_FALSE(pdfHas(pages[0], "Total claimed:"));
}

TEST(InsuranceReportPrintView, ClaimsShowTheirPolicysCompanyAndAlwaysTheTotals)
{
    PagesHousehold home;
    {
        // Built before any record is added: without claims the heading and both zero totals are
        // still printed.
        const InsuranceReportPrintView empty(insuranceRequest(false), Store::shared());
        const QStringList pages = writtenPages(empty);
        ASSERT_EQ(pages.size(), 1);
        EXPECT_TRUE(pdfHas(pages[0], "Claimed/Paid Amount"));
        EXPECT_TRUE(pdfHas(pages[0], "Total claimed:" + ReportNumbers::currency(0)));
        EXPECT_TRUE(pdfHas(pages[0], "Total paid:" + ReportNumbers::currency(0)));
    }
    const auto lamp = home.item("lamp");
    policy(home, lamp->ID, from, "P1", QString("Company ").repeated(40));
    double claimed = 0, paid = 0;
    // Odd claims refer to P1, even ones to a number that no policy has. Every third claim,
    // starting with the first, has no paid amount, so 26 of 40 are paid: 4780 claimed and 1807
    // paid.
    for (int i = 0; i < 40; ++i) {
        const bool paidOne = i % 3 != 0;
        claim(home, lamp->ID, from.addDays(i), i % 2 ? "P1" : "none", 100 + i,
              paidOne ? Number(50.0 + i) : Number());
        claimed += 100 + i;
        paid += paidOne ? 50 + i : 0;
    }
    Store::shared().noteRecordsChanged();
    const InsuranceReportPrintView report(insuranceRequest(false), Store::shared());
    EXPECT_DOUBLE_EQ(report.claimedTotal(), claimed);
    EXPECT_DOUBLE_EQ(report.paidTotal(), paid);
    const QStringList pages = writtenPages(report);
    ASSERT_EQ(pages.size(), report.pageCount());
    ASSERT_GE(pages.size(), 2);
    EXPECT_TRUE(pdfHas(pages[0], "-Policy #: none"));
    // Cut to 80 characters, whose line is still wider than its box: it ends in "…".
    EXPECT_TRUE(pdfHas(pages[0], "Company Company"));
    EXPECT_TRUE(pdfHas(pages[0], QString::fromUtf8("…")));
    // P1 ended on January 1, 2026, yet claim lines carry no expired mark.
    EXPECT_FALSE(pdfHas(pages.join(""), "(EXPIRED)"));
    EXPECT_TRUE(pdfHas(pages.last(), "Total claimed:" + ReportNumbers::currency(claimed)));
    EXPECT_TRUE(pdfHas(pages.last(), "Total paid:" + ReportNumbers::currency(paid)));
    EXPECT_TRUE(endsOnLastFooter(pages));
}
