/*
 * Lists loans as numbered entries of two lines, with item and borrower above the dates. The
 * constructor copies what it needs from the store into records, then lets the base class work out
 * the entries. One walk over the records serves both measuring and painting, depending on whether
 * it is given a painter, so both use the same positions. The column headings are painted
 * separately, on page 1, in the space the walk leaves free at the top.
 */
#include "reports/pages/LoanReport.h"

#include "model/Contact.h"
#include "model/InventoryItem.h"
#include "model/Loan.h"
#include "model/Store.h"
#include "platform/LocaleDates.h"
#include "platform/LocaleProvider.h"
#include "reports/PageWalker.h"
#include "reports/pages/ReportItemSelection.h"

#include <QCoreApplication>
#include <QLocale>
#include <QPainter>

namespace {

QString trLoan(const char *text)
{
    return QCoreApplication::translate("LoanReport", text);
}

constexpr double loanHx = TitlePageReport::headerStartX;
// One line takes 20 + 3 = 23 units, so a two-line entry takes 46.
constexpr double entryAdvance = LoanReport::itemH + LoanReport::itemSpacing;

} // namespace

LoanReport::LoanReport(const ReportRequest &request, const Store &store)
    : TitlePageReport(request, PageHeightRule::TruncatedPrintable),
      m_options(std::get<LoanOptions>(request.options))
{
    m_itemAttr = ReportText::style(ReportFace::Thin, 11);
    m_roomInfoAttr = ReportText::style(ReportFace::Regular, 13);

    const auto loans = store.getAllLoanedItems(m_options.onlyOverdue);
    // No result from the store is treated as an empty list. A loan whose item or borrower cannot
    // be found is left out.
    for (const auto &loan : loans.value_or(QList<std::shared_ptr<Loan>>())) {
        const auto item = store.getInventoryFromID(loan->itemID);
        const auto borrower = store.getHeirFromID(loan->loanedToID);
        // The archived check lives in the filter test, which also covers the four filters.
        if (!item || !borrower || !ReportItemSelection::passes(*item, request.filters))
            continue;
        m_records.push_back({item->Name.toString(), borrower->name.toString(), QString(),
                             loan->loanDate, loan->returnDate, loan->returnDateSet});
    }
    // Has to follow the loop, since hasContent and walkContent both depend on the filled records.
    computeEntriesFromTableRecords();
}

// Starts at 2 for the title page and the first list page, with 45 + 34.5 = 79.5 units used. At a
// page height of 800, 15 entries reach 769.5 and stay at 2 pages; the 16th makes 815.5 and raises
// the count to 3. No entries give 1.
int LoanReport::estimatedPages(int records, double pageHeight)
{
    if (records <= 0)
        return 1;
    int pages = 2;
    double e = 45 + 1.5 * entryAdvance;
    for (int k = 0; k < records; ++k) {
        e += 2 * entryAdvance;
        if (e > pageHeight) {
            ++pages;
            e = 45;
        }
    }
    return pages;
}

void LoanReport::drawColumnHeadings(QPainter &painter, int page) const
{
    if (page != 1)
        return;
    // One page height down is the top of page 1, so the headings stand 25 below it.
    const double y = pageHeight() + 25;
    ReportText::drawLine(painter, QPointF(loanHx + 10, y), 20, QStringLiteral("#"), m_itemAttr);
    ReportText::drawLine(painter, QPointF(loanHx + 40, y), 300,
                         trLoan("Item Name, Loan/Return Date"), m_itemAttr);
    ReportText::drawLine(painter, QPointF(loanHx + 350, y), 180, trLoan("Loaned To"), m_itemAttr);
    painter.save();
    painter.setPen(QPen(QColor::fromRgbF(0.5, 0.5, 0.5, 1.0), 0.1));
    painter.drawLine(QPointF(loanHx, y + 5), QPointF(pageWidth() - loanHx, y + 5));
    painter.restore();
}

QString LoanReport::dateLine(const LoanReportRecord &record) const
{
    const QString loaned =
        LocaleDates::longDate(LocaleProvider::current().locale(), record.LoanDate.date());
    // The return date is added only when it is both marked as set and valid; otherwise the loan
    // date stands alone.
    if (record.ReturnDateSpecified && record.ReturnDate.isValid())
        return QStringLiteral("%1 / %2").arg(
            loaned,
            LocaleDates::longDate(LocaleProvider::current().locale(), record.ReturnDate.date()));
    return loaned;
}

// With a null painter the walk just moves the walker. Painting must never change how far it
// advances, or the pages drawn would no longer match those measured.
void LoanReport::walkContent(PageWalker &walker, QPainter *painter, int page) const
{
    // The cast drops the fraction: 25 + 34.5 = 59.5 becomes 59.
    walker.setY(int(25 + 1.5 * entryAdvance));
    int number = 0;
    for (const LoanReportRecord &record : m_records) {
        ++number;
        if (painter && walker.page() == page) {
            const double y = walker.absolute(walker.y());
            ReportText::drawLine(*painter, QPointF(loanHx + 10, y), 20,
                                 QStringLiteral("%1.").arg(number), m_itemAttr);
            ReportText::drawLine(*painter, QPointF(loanHx + 40, y), 300, record.ItemName,
                                 m_roomInfoAttr);
            ReportText::drawLine(*painter, QPointF(loanHx + 350, y), 180, record.ContactName,
                                 m_itemAttr);
        }
        walker.advance(entryAdvance);
        // The page is tested again because the advance may have moved to the next one, which can
        // part an entry's two lines. The date is drawn 5 higher, 18 below the name on the same
        // page. An invalid loan date leaves the line blank but its space is still taken.
        if (painter && walker.page() == page && record.LoanDate.isValid())
            ReportText::drawLine(*painter, QPointF(loanHx + 40, walker.absolute(walker.y() - 5)),
                                 300, dateLine(record), m_itemAttr);
        walker.advance(entryAdvance);
        // Stops early only when painting; measuring has to reach the last record for the walker to
        // end on the final page.
        if (painter && walker.page() > page)
            return;
    }
}
