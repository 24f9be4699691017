/*
 * Turns a packing list into a paged check-list and paints it one page at a time. The constructor
 * copies what it needs from the store into rows and sorts row indices into sections, and layOut
 * then gives each heading, item and total a page and a height. Painting works from those placed
 * lines and the copied rows alone, so it does not go back to the store. Text styles, the box image
 * and the weight unit are set before layOut runs, because the totals are formatted there with the
 * unit.
 */
#include "reports/pages/PackingReport.h"

#include "model/InventoryItem.h"
#include "model/Store.h"
#include "model/StoreRoot.h"
#include "model/WeightUnit.h"
#include "platform/LocaleProvider.h"
#include "reports/PageWalker.h"
#include "reports/pages/PlacedLines.h"
#include "reports/pages/ReportItemSelection.h"
#include "reports/pages/ReportNumbers.h"
#include "reports/pages/ReportValueIndex.h"
#include "widgets/ImageCatalog.h"

#include <QCoreApplication>
#include <QHash>
#include <QPainter>
#include <QSvgRenderer>

#include <algorithm>

namespace {

QString trPacking(const char *text)
{
    return QCoreApplication::translate("PackingReport", text);
}

constexpr double packingHx = TitlePageReport::headerStartX;

} // namespace

// The request must carry PackingOptions; std::get throws std::bad_variant_access for any other
// alternative.
PackingReport::PackingReport(const ReportRequest &request, const Store &store)
    : TitlePageReport(request, PageHeightRule::TruncatedPrintable),
      m_options(std::get<PackingOptions>(request.options))
{
    m_locationNameAttr = ReportText::style(ReportFace::Bold, 14);
    m_itemAttr = ReportText::style(ReportFace::Thin, 11);
    m_snAttr = ReportText::style(ReportFace::Thin, 11, Qt::black, Qt::AlignRight);
    m_locationValueInfoAttr = ReportText::style(ReportFace::Bold, 12, Qt::black, Qt::AlignRight);
    m_box = std::make_unique<QSvgRenderer>(ImageCatalog::path(QStringLiteral("ThinRoundedBox")));
    m_unit = weightUnitText(store.appData.get(), LocaleProvider::current().measurementSystem());

    // An empty root stands in when the store has no data, so the index always has an object to
    // work on. It is declared first and so outlives the index.
    const StoreRoot noData;
    const ReportValueIndex values(store.appData ? *store.appData : noData);
    std::vector<std::pair<QString, QList<int>>> sections;
    if (m_options.groupByLocation) {
        ReportGroups groups;
        QHash<QString, int> rowOfItem;
        for (const auto &item : store.itemsInPackingList(m_options.filterByPackingID)) {
            if (!ReportItemSelection::passesFilters(*item, request.filters))
                continue;
            // A location lists an item once, however often the packing list names it.
            if (rowOfItem.contains(item->ID))
                continue;
            // Grouped rows take their value from the index, while the ungrouped branch below takes
            // the purchase price and counts a missing one as 0.
            const double value = values.reportValue(*item);
            const int row = int(m_rows.size());
            rowOfItem.insert(item->ID, row);
            m_rows.push_back({item->Name.toString(), item->weight, value});
            groups.addToLocation(ReportItemSelection::describe(store, item).LocationName, row,
                                 value);
        }
        // The map yields sections in case-sensitive key order, so "Zoo" comes before "attic". The
        // key of the unnamed group is a lookup value only, and a fuller text is printed in its
        // place.
        for (const auto &[key, location] : groups.locationDictionary())
            sections.emplace_back(key == ReportGroups::undefinedKey()
                                      ? trPacking("(items with unspecified location)")
                                      : location.locationName,
                                  location.itemDictionary);
    } else {
        // Without grouping, the list's own order is kept and repeats stay: an item named twice
        // gives two rows and counts twice in the total.
        QList<int> all;
        for (const auto &item : store.itemsInPackingList(m_options.filterByPackingID)) {
            if (!ReportItemSelection::passesFilters(*item, request.filters))
                continue;
            all.append(int(m_rows.size()));
            m_rows.push_back(
                {item->Name.toString(), item->weight, item->purchasePrice.value_or(0.0)});
        }
        // The single section has no heading text, and layOut places no heading line unless
        // grouping is on.
        sections.emplace_back(QString(), all);
    }
    m_rows.shrink_to_fit();
    layOut(sections);
}

PackingReport::~PackingReport() = default;

// Weight takes precedence when both columns are chosen, the same choice layOut makes when it sums.
// A weight of 12.04 prints as "12" followed by the unit.
QString PackingReport::formatTotal(double total) const
{
    if (m_options.includeWeight)
        return QStringLiteral("%1 %2").arg(ReportNumbers::decimal(total, 1), m_unit);
    return ReportNumbers::currency(total);
}

// Places the sections top to bottom and sums them on the way. Each line stores an index into the
// rows, headings or totals, so those lists must keep their order afterwards.
void PackingReport::layOut(const std::vector<std::pair<QString, QList<int>>> &sections)
{
    // With no rows the report is its title page alone and no line is placed.
    if (m_rows.empty()) {
        setPageCount(1);
        return;
    }
    // Page 0 is the title page, so the walk is given page 1 to start from.
    PageWalker walker(pageHeight(), 1, PageWalker::topOfPage);
    for (const auto &[heading, rows] : sections) {
        if (m_options.groupByLocation) {
            walker.advance(roomTableOffset);
            m_lines.push_back(
                {walker.page(), walker.y(), LineKind::LocationHeading, int(m_headings.size())});
            m_headings.append(heading);
            walker.advance(locationNameH + roomTableOffset);
        }
        double total = 0;
        for (const int row : rows) {
            m_lines.push_back({walker.page(), walker.y(), LineKind::Item, row});
            const Row &r = m_rows[std::size_t(row)];
            // The sum follows the same precedence as formatTotal, and an item without a weight
            // adds 0.
            total += m_options.includeWeight ? r.weight.value_or(0.0) : r.value;
            // A line is recorded before the walker moves on, so it keeps its own height; items are
            // 20 + 3 = 23 apart.
            walker.advance(itemH + itemSpacing);
        }
        if (hasValueColumn()) {
            m_lines.push_back({walker.page(), walker.y(), LineKind::Total, int(m_totals.size())});
            m_totals.append(formatTotal(total));
            m_grandTotal += total;
        }
        // The gap after a section is added with a plain setY, which is why a break test runs once
        // more before the grand total is placed.
        walker.setY(walker.y() + locationInfoH);
    }
    if (hasValueColumn()) {
        walker.breakIfNeeded();
        m_lines.push_back({walker.page(), walker.y(), LineKind::GrandTotal, 0});
    }
    setPageCount(walker.pagesUsed());
}

void PackingReport::drawReport(QPainter &painter, int page) const
{
    // The base class draws the title page, and also whatever an empty report shows.
    if (page == 0 || !hasContent()) {
        TitlePageReport::drawReport(painter, page);
        return;
    }
    drawPageDetails(painter, page);
    forEachLineOnPage(m_lines, page, [&](const PlacedLine &line) { drawLine(painter, line); });
}

void PackingReport::drawLine(QPainter &painter, const PlacedLine &line) const
{
    // Pages lie one below another in the painter's coordinates: with a page height of 700, a line
    // at 100 on page 2 is drawn at 1500.
    const double y = line.page * pageHeight() + line.y;
    const double w = pageWidth() - 2 * packingHx - 5;
    const double boxes = m_options.showTwoBoxes ? 40.1 : 24.5;
    const double n = hasValueColumn() ? w - 179.5 : w - 24.5;
    // The left edge of the value column, worked out as in drawRow so that totals stand under the
    // row values; change both together. With one box it is packingHx + w - 150, so the 150-wide
    // column ends 5 short of the right margin.
    const double c = packingHx + boxes + n + 5;
    // The pen is saved and restored so that the thin grey line does not change how later text is
    // drawn.
    auto rule = [&painter](double ruleY, double fromX, double toX) {
        painter.save();
        painter.setPen(QPen(QColor::fromRgbF(0.5, 0.5, 0.5, 1.0), 0.1));
        painter.drawLine(QPointF(fromX, ruleY), QPointF(toX, ruleY));
        painter.restore();
    };
    switch (line.kind) {
    case LineKind::LocationHeading:
        ReportText::drawLine(painter, QPointF(packingHx, y), pageWidth() * 7 / 10 - 2 * packingHx,
                             m_headings[line.index], m_locationNameAttr);
        rule(y + 5, packingHx, pageWidth() - packingHx);
        break;
    case LineKind::Item:
        drawRow(painter, m_rows[std::size_t(line.index)], y);
        break;
    case LineKind::Total:
        // The rule lies 20 above the baseline of the total, which is itself drawn 5 below the
        // placed height.
        rule(y - 15, packingHx + 5 + 0.9 * w, pageWidth() - packingHx);
        ReportText::drawLine(painter, QPointF(c, y + 5), 150, m_totals[line.index],
                             m_locationValueInfoAttr);
        break;
    case LineKind::GrandTotal:
        // The grand total stands at fixed positions on the left instead of in the value column:
        // the label takes 20 to 140 and the amount starts where it ends.
        ReportText::drawLine(painter, QPointF(20, y + 5), 120,
                             m_options.includeWeight ? trPacking("TOTAL WEIGHT:")
                                                     : trPacking("TOTAL VALUE:"),
                             m_locationNameAttr);
        ReportText::drawLine(painter, QPointF(140, y + 5), 150, formatTotal(m_grandTotal),
                             m_locationValueInfoAttr);
        break;
    }
}

// Draws one item around the baseline y: the boxes first, then the name, then the chosen amount in
// the right-aligned column.
void PackingReport::drawRow(QPainter &painter, const Row &row, double y) const
{
    const double w = pageWidth() - 2 * packingHx - 5;
    const double n = hasValueColumn() ? w - 179.5 : w - 24.5;
    // Without location headings the boxes move 5 to the right, but the name column stays where it
    // is.
    const double b1 = m_options.groupByLocation ? packingHx : packingHx + 5;
    const double t = packingHx + (m_options.showTwoBoxes ? 40.1 : 24.5);
    // The 13-high box begins about 10.67 above the baseline and ends about 2.33 below it, which
    // centres it roughly on the text.
    const double boxTop = y - 13 / 1.5 - 2;
    m_box->render(&painter, QRectF(b1, boxTop, 13, 13));
    // The second box starts 15.6 further right, leaving a gap of 2.6. The name column moves by the
    // same 15.6, from 24.5 to 40.1.
    if (m_options.showTwoBoxes)
        m_box->render(&painter, QRectF(b1 + 15.6, boxTop, 13, 13));
    ReportText::drawLine(painter, QPointF(t, y), n, row.name, m_itemAttr);
    const double c = t + n + 5;
    if (m_options.includeWeight && row.weight)
        ReportText::drawLine(
            painter, QPointF(c, y), 150,
            QStringLiteral("%1 %2").arg(ReportNumbers::decimal(*row.weight, 1), m_unit), m_snAttr);
    else if (m_options.includeValue)
        ReportText::drawLine(painter, QPointF(c, y), 150, ReportNumbers::currency(row.value),
                             m_snAttr);
}
