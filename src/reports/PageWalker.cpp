/*
 * Moves a row position down the pages and starts a new page, reported to the callback, once too
 * little room is left.
 */
#include "reports/PageWalker.h"

#include <utility>

PageWalker::PageWalker(double pageHeight, int firstPage, double firstY, PageStarted pageStarted)
    : m_pageHeight(pageHeight), m_page(firstPage), m_y(firstY),
      m_pageStarted(std::move(pageStarted))
{
}

void PageWalker::advance(double dy)
{
    m_y += dy;
    breakIfNeeded();
}

void PageWalker::breakIfNeeded()
{
    // With a height of 792, a row at 772 stays and one at 773 moves on.
    if (m_y + bottomReserve > m_pageHeight)
        newPage();
}

void PageWalker::newPage()
{
    ++m_page;
    m_y = topOfPage;
    if (m_pageStarted)
        m_pageStarted(m_page);
}
