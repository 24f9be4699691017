#pragma once

#include "reports/TitlePageReport.h"
#include "reports/pages/LoanReportRecord.h"

#include <vector>

class Store;

// The open loans, or only the overdue ones, as numbered two-line entries: item and borrower,
// then the loan date and the agreed return date.
class LoanReport : public TitlePageReport
{
public:
    LoanReport(const ReportRequest &request, const Store &store);

    const std::vector<LoanReportRecord> &records() const { return m_records; }
    // The page count estimated from the number of entries alone, title page included.
    static int estimatedPages(int records, double pageHeight);

    static constexpr double itemH = 20, itemSpacing = 3;

protected:
    bool hasContent() const override { return !m_records.empty(); }
    void walkContent(PageWalker &walker, QPainter *painter, int page) const override;
    void drawColumnHeadings(QPainter &painter, int page) const override;

private:
    QString dateLine(const LoanReportRecord &record) const;

    LoanOptions m_options;
    std::vector<LoanReportRecord> m_records;
    ReportTextStyle m_itemAttr, m_roomInfoAttr;
};
