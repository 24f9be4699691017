#pragma once

#include "reports/TitlePageReport.h"
#include "reports/pages/ComprehensiveItemSheet.h"

#include <vector>

class Store;

// The comprehensive report: a detail sheet per item, one or two to a page, each item
// optionally followed by a page with its invoice. The sheets and the plan of which page shows
// what are made when the report is laid out; a page draws its own sheets or invoice alone.
class ComprehensiveReportPrintView : public TitlePageReport
{
public:
    ComprehensiveReportPrintView(const ReportRequest &request, const Store &store);

    struct Record
    {
        QString name;
        QString invoicePath; // null when the record has no invoice page
        QString invoiceThumbnail;
        bool hasInvoice = false;
        QList<PDFReportLineInfo> lines; // fitted to the record's room on its page
        double scale = 1;               // the size the lines are drawn at
        double height = 0;              // the room the drawn lines take
    };
    // What one content page shows: up to two records, or one record's invoice.
    struct PagePlan
    {
        int first = -1;
        int second = -1;
        int invoiceOf = -1;
    };
    const std::vector<Record> &records() const { return m_records; }
    const std::vector<PagePlan> &pagePlan() const { return m_plan; }

protected:
    bool hasContent() const override { return !m_records.empty(); }
    void drawReport(QPainter &painter, int page) const override;
    QString totalsTitle() const override;
    std::optional<QString> totalValueString() const override;

private:
    // Sheets start this far below a page's top, end this far above its bottom, and are this
    // far apart.
    static constexpr double sheetTop = 24, sheetBottom = 25, sheetSpacing = 16;

    void fitSheets(const PagePlan &page);
    void drawInvoice(QPainter &painter, int record, double top) const;

    ComprehensiveOptions m_options;
    std::vector<Record> m_records;
    std::vector<PagePlan> m_plan;
    double m_totalValue = 0;
    ComprehensiveItemSheet m_sheet;
    ReportTextStyle m_captionStyle;
};
