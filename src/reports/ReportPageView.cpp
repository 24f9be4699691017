/*
 * Fixes the page size from the print settings at construction, then draws a single page by
 * clipping to that size and shifting the document before calling the subclass's drawReport.
 */
#include "reports/ReportPageView.h"

#include <QPainter>

#include <cmath>

ReportPageView::ReportPageView(const PrintSettings &settings, PageHeightRule rule)
    : m_settings(settings), m_pageWidth(settings.printableSize().width()),
      m_pageHeight(pageHeightFor(settings, rule))
{
}

double ReportPageView::pageHeightFor(const PrintSettings &settings, PageHeightRule rule)
{
    const QMarginsF &margins = settings.margins;
    double paperHeight = settings.paperSize.height();
    switch (rule) {
    case PageHeightRule::A4Adjusted:
        // Matches exactly 842: with 36-point margins above and below, 769.889862 remains, not 770.
        if (paperHeight == 842.0)
            paperHeight = 841.889862;
        return paperHeight - margins.top() - margins.bottom();
    case PageHeightRule::PaperHeight:
        return paperHeight - margins.top() - margins.bottom();
    // A printable height of 769.89 becomes 769.
    case PageHeightRule::TruncatedPrintable:
        return std::trunc(paperHeight - margins.top() - margins.bottom());
    }
    return paperHeight;
}

void ReportPageView::drawPage(QPainter &painter, int n) const
{
    if (n < 0 || n >= m_totalPages)
        return;
    painter.save();
    // Clip before shifting: the other way round, page 2 at height 700 would be clipped to -1400 to
    // -700, and nothing would show.
    painter.setClipRect(QRectF(0, 0, m_pageWidth, m_pageHeight));
    painter.translate(0, -n * m_pageHeight);
    drawReport(painter, n);
    painter.restore();
}
