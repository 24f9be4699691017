#pragma once

#include <functional>

// Walks the rows of a report down its pages. Counting the pages and drawing them run the same
// walk, so the page count always matches what is drawn. After every advance, a row that would
// leave less than 20 points below it moves to the next page, starting at y = 25.
class PageWalker
{
public:
    using PageStarted = std::function<void(int page)>;

    PageWalker(double pageHeight, int firstPage, double firstY, PageStarted pageStarted = {});

    int page() const { return m_page; }
    double y() const { return m_y; }
    double pageHeight() const { return m_pageHeight; }
    // The absolute y of page-relative `y` on the current page.
    double absolute(double y) const { return m_page * m_pageHeight + y; }

    void setY(double y) { m_y = y; }
    // Adds `dy` and breaks the page when needed.
    void advance(double dy);
    // Breaks the page when a row at the current y would not fit.
    void breakIfNeeded();
    void newPage();
    // The number of pages used so far, counting from page 0.
    int pagesUsed() const { return m_page + 1; }

    static constexpr double bottomReserve = 20.0;
    static constexpr double topOfPage = 25.0;

private:
    double m_pageHeight;
    int m_page;
    double m_y;
    PageStarted m_pageStarted;
};
