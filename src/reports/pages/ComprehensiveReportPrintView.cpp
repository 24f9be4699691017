/*
 * Prints the selected items as detail sheets, one or two a page after page 0, with invoice pages
 * in between. The constructor does the preparation once: it selects and sorts the items, builds a
 * record for each, plans the pages and fits the sheets to them. drawReport then looks up the plan
 * of a page and paints it. The plan refers to records by index, so the records must keep their
 * order once it is made.
 */
#include "reports/pages/ComprehensiveReportPrintView.h"

#include "reports/pages/ComprehensiveSheetFit.h"

#include "model/ItemDocument.h"
#include "model/Store.h"
#include "reports/pages/ReportItemSelection.h"
#include "reports/pages/ReportNumbers.h"
#include "reports/pages/ReportPicture.h"
#include "reports/pages/ReportValueIndex.h"

#include <QCoreApplication>
#include <QPainter>

#include <algorithm>

namespace {

QString trComprehensive(const char *text)
{
    return QCoreApplication::translate("ComprehensiveReportPrintView", text);
}

// Types other than 1 and 2 sort by name. Case is ignored, so "lamp" and "Lamp" count as equal.
int compareKeys(const SelectedItem &a, const SelectedItem &b, int sortByType)
{
    switch (sortByType) {
    case 1:
        return a.LocationName.compare(b.LocationName, Qt::CaseInsensitive);
    case 2:
        return a.RoomName.compare(b.RoomName, Qt::CaseInsensitive);
    default:
        return a.item->Name.compare(b.item->Name, Qt::CaseInsensitive);
    }
}

} // namespace

ComprehensiveReportPrintView::ComprehensiveReportPrintView(const ReportRequest &request,
                                                           const Store &store)
    : TitlePageReport(request, PageHeightRule::PaperHeight),
      m_options(std::get<ComprehensiveOptions>(request.options)),
      m_captionStyle(ReportText::style(ReportFace::Thin, 11))
{
    QList<SelectedItem> selected = ReportItemSelection::select(store, request.filters);
    const int sortBy = m_options.firstSortBy;
    const bool ascending = m_options.isAscending;
    // Items with equal keys keep their selection order in both directions, because descending
    // order flips the comparison and does not reverse the list.
    std::stable_sort(selected.begin(), selected.end(),
                     [sortBy, ascending](const SelectedItem &a, const SelectedItem &b) {
                         const int order = compareKeys(a, b, sortBy);
                         return ascending ? order < 0 : order > 0;
                     });

    if (store.appData) {
        const ReportValueIndex values(*store.appData);
        const ItemDocuments documents = ComprehensiveItemSheet::indexDocuments(store);
        const ComprehensiveItemSheet::Options sheetOptions{m_options.includeTwoPerPage,
                                                           m_options.includeImage,
                                                           m_options.numOfPhotos, pageWidth()};
        m_records.reserve(std::size_t(selected.size()));
        for (const SelectedItem &entry : selected) {
            const InventoryItem &item = *entry.item;
            // Summed for each selected item even when totals are switched off; totalsTitle and
            // totalValueString decide whether it is shown.
            m_totalValue += values.reportValue(item);
            Record record;
            record.name = item.Name.toString();
            record.hasInvoice = m_options.appendInvoice && !item.InvoiceDocumentID.isEmpty();
            if (record.hasInvoice) {
                if (const auto invoice = store.getDocumentfromID(item.InvoiceDocumentID)) {
                    record.invoicePath = invoice->path.toString();
                    record.invoiceThumbnail = invoice->thumbnail.toString();
                }
            }
            record.lines =
                ComprehensiveItemSheet::build(entry, store, documents, values, sheetOptions);
            m_records.push_back(std::move(record));
        }
    }

    // Invoice pages follow the page that shows their item; with two items a page, both
    // items' invoices follow that page, so the items keep their places.
    const int perPage = m_options.includeTwoPerPage ? 2 : 1;
    const int count = int(m_records.size());
    // For three items, two a page, with invoices for the first and third, the plan is: items 0 and
    // 1, invoice of 0, item 2, invoice of 2. With page 0 that makes five pages.
    for (int first = 0; first < count; first += perPage) {
        PagePlan page;
        page.first = first;
        if (perPage == 2 && first + 1 < count)
            page.second = first + 1;
        m_plan.push_back(page);
        fitSheets(page);
        for (const int record : {page.first, page.second}) {
            if (record >= 0 && m_records[std::size_t(record)].hasInvoice)
                m_plan.push_back({-1, -1, record});
        }
    }
    setPageCount(1 + int(m_plan.size()));
}

// Page 0 has no plan entry, so page n uses entry n - 1. Coordinates are absolute over the whole
// report: with a page height of 800, page 2 starts at 1600.
void ComprehensiveReportPrintView::drawReport(QPainter &painter, int page) const
{
    drawPageDetails(painter, page);
    if (page == 0 || page > int(m_plan.size()))
        return;
    const PagePlan &plan = m_plan[std::size_t(page - 1)];
    const double top = page * pageHeight();
    if (plan.invoiceOf >= 0) {
        drawInvoice(painter, plan.invoiceOf, top);
        return;
    }
    // Sheets end above the footer.
    const double bottom = top + pageHeight() - sheetBottom;
    double y = top + sheetTop;
    for (const int record : {plan.first, plan.second}) {
        if (record < 0)
            break;
        const Record &sheet = m_records[std::size_t(record)];
        m_sheet.draw(painter, sheet.lines, record, y, pageWidth(), bottom, sheet.scale);
        // Advances by the height that fitSheets stored, since the second sheet's room was worked
        // out from that same height.
        y += sheet.height + sheetSpacing;
    }
}

void ComprehensiveReportPrintView::fitSheets(const PagePlan &page)
{
    const double room = pageHeight() - sheetTop - sheetBottom;
    Record &first = m_records[std::size_t(page.first)];
    double firstRoom = room;
    if (page.second >= 0) {
        // Each sheet may take half the page, and more of it when the other needs less.
        const double shared = room - sheetSpacing;
        const double secondNeeds =
            ComprehensiveSheetFit::heightOf(m_records[std::size_t(page.second)].lines);
        // If the sheets share 700 and the second needs 200, the first may take 500; if the second
        // needs 500, the first is held to half, 350.
        firstRoom = std::max(shared / 2, shared - secondNeeds);
    }
    auto fitInto = [](Record &record, double recordRoom) {
        auto fitted = ComprehensiveSheetFit::fit(std::move(record.lines), recordRoom);
        record.lines = std::move(fitted.lines);
        record.scale = fitted.scale;
        record.height = fitted.height;
    };
    fitInto(first, firstRoom);
    // Must come after the first sheet is fitted: the second gets what the first really left, which
    // can be more than was set aside for it.
    if (page.second >= 0)
        fitInto(m_records[std::size_t(page.second)], room - sheetSpacing - first.height);
}

void ComprehensiveReportPrintView::drawInvoice(QPainter &painter, int index, double top) const
{
    const Record &record = m_records[std::size_t(index)];
    const double w = pageWidth();
    const double h = pageHeight();
    // Asks for three times the size of the drawn box, so a box 480 wide gets a picture of up to
    // 1440 pixels and keeps more detail in print.
    const QImage picture = ReportPicture::fitted(record.invoicePath, QSizeF(0.8 * w, 0.8 * h) * 3,
                                                 record.invoiceThumbnail);
    if (picture.isNull())
        return;
    ReportText::drawLine(painter, QPointF(0.1 * w, top + 24), 0.8 * w,
                         trComprehensive("Invoice for: %1").arg(record.name), m_captionStyle);
    painter.drawImage(QRectF(0.1 * w, top + 24 + 0.1 * h, 0.8 * w, 0.8 * h), picture);
}

QString ComprehensiveReportPrintView::totalsTitle() const
{
    return m_options.includeTotals ? trComprehensive("Total value of listed items: ") : QString();
}

std::optional<QString> ComprehensiveReportPrintView::totalValueString() const
{
    // Returning nothing keeps "no total wanted" apart from a total that is really zero.
    if (!m_options.includeTotals)
        return std::nullopt;
    return ReportNumbers::currency(m_totalValue);
}
