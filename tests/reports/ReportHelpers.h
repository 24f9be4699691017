/*
 * Supplies the report tests with a ready request and a small report of plain rows. RowsReport lays
 * its rows out through the same walk that later draws them, and notes the place of each drawn row
 * for a test to compare.
 */
#pragma once

#include "reports/PageWalker.h"
#include "reports/ReportOptions.h"
#include "reports/TitlePageReport.h"

#include <QPainter>

#include <utility>
#include <vector>

// A title-page report with `rows` rows of 23 points, recording where each row was drawn.
class RowsReport : public TitlePageReport
{
public:
    RowsReport(const ReportRequest &request, int rows)
        : TitlePageReport(request, PageHeightRule::A4Adjusted), m_rows(rows)
    {
        // Called here and not left to the base constructor, where virtual calls would not reach
        // the overrides below; m_rows is already set.
        computeEntriesFromTableRecords();
    }

    struct Drawn
    {
        int row;
        int page;
        double y;
    };
    // Mutable because drawing is const. Drawing a page again appends its rows again.
    mutable std::vector<Drawn> drawn;

protected:
    bool hasContent() const override { return m_rows > 0; }
    // Every walk passes all rows, whatever the page, and draws only those on the wanted one;
    // without a painter it only measures. The advance must run for skipped rows too, or later rows
    // would move.
    void walkContent(PageWalker &walker, QPainter *painter, int page) const override
    {
        for (int row = 0; row < m_rows; ++row) {
            if (painter && walker.page() == page) {
                drawn.push_back({row, page, walker.y()});
                ReportText::drawLine(*painter, QPointF(headerStartX, walker.absolute(walker.y())),
                                     contentWidth(), QStringLiteral("Row %1").arg(row),
                                     ReportText::style(ReportFace::Thin, 11));
            }
            walker.advance(23);
        }
    }

private:
    int m_rows;
};

inline ReportRequest sampleRequest(const QString &paper = QStringLiteral("A4"))
{
    ReportRequest request;
    request.kind = ReportKind::ItemList;
    request.printSettings.paperName = paper;
    request.printSettings.paperSize = PrintSettings::paperSizeForName(paper);
    request.mainTitle = QStringLiteral("Stowbook Report");
    request.subTitle = QStringLiteral("Item List Report");
    request.customTitle = QStringLiteral("Our house");
    // A fixed day, so that a printed date can be compared with a literal.
    request.today = QDate(2026, 3, 14);
    return request;
}
