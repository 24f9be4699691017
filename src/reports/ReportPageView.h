#pragma once

#include "reports/PrintSettings.h"

class QPainter;

// How a report takes its page height from the paper.
enum class PageHeightRule {
    A4Adjusted,         // an 842-point paper counts as 841.889862 high
    PaperHeight,        // the paper height as it is
    TruncatedPrintable, // the printable height cut to whole points
};

// A paginated report document: laid out once, from a store that no other thread uses, into
// copies of every text, value and path it draws; it holds no live record, so it can be drawn on
// any thread while the store changes. Page n is drawn alone, as the tall document shifted up n
// pages.
class ReportPageView
{
public:
    ReportPageView(const PrintSettings &settings, PageHeightRule rule);
    virtual ~ReportPageView() = default;
    ReportPageView(const ReportPageView &) = delete;
    ReportPageView &operator=(const ReportPageView &) = delete;

    const PrintSettings &printSettings() const { return m_settings; }
    double pageWidth() const { return m_pageWidth; }
    double pageHeight() const { return m_pageHeight; }
    int pageCount() const { return m_totalPages; }

    // Draws page `n` with its top-left corner at the painter's origin, clipped to the page.
    void drawPage(QPainter &painter, int n) const;

    static double pageHeightFor(const PrintSettings &settings, PageHeightRule rule);

protected:
    void setPageCount(int pages) { m_totalPages = pages; }
    // Draws what falls on `page`, at absolute y (page p starts at p x pageHeight).
    virtual void drawReport(QPainter &painter, int page) const = 0;

private:
    PrintSettings m_settings;
    double m_pageWidth;
    double m_pageHeight;
    int m_totalPages = 1;
};
