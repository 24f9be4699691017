/*
 * Collects the documents chosen by the options, groups them by location and by room or collection,
 * and prints them as a grid of captioned pictures. The constructor runs collectRows and then
 * layOut, which needs the finished rows and groups. Groups and placed lines refer to rows by
 * index, so rows must not be reordered after collection. Painting reads the rows and placed lines,
 * and image files are opened only when their page is drawn.
 */
#include "reports/pages/PhotoReport.h"

#include "model/InventoryItem.h"
#include "model/ItemDocument.h"
#include "model/Store.h"
#include "model/StoreRoot.h"
#include "reports/pages/PlacedLines.h"
#include "reports/pages/ReportItemSelection.h"
#include "reports/pages/ReportPicture.h"

#include <QCoreApplication>
#include <QPainter>

#include <cmath>

namespace {

QString trPhoto(const char *text)
{
    return QCoreApplication::translate("PhotoReport", text);
}

constexpr double photoHx = TitlePageReport::headerStartX;

// Heights the break tests reserve: a location heading with a group heading and a row of
// pictures, a location heading, a group block, a group heading, a picture with its captions.
constexpr double locationBlock = 256, locationHeading = 45, locationAdvance = 25, groupBlock = 231,
                 groupHeading = 43, groupAdvance = 23, pictureBlock = 208, rowAdvance = 188,
                 locationInfoH = 30;

// A document without a type counts as type 0. Choices 1, 2 and 3 accept types 0, 1 and 2, so
// choice 2 keeps only documents of type 1; other values accept every document.
bool acceptsType(int documentType, const ItemDocument &document)
{
    const int type = document.type ? int(*document.type) : 0;
    switch (documentType) {
    case 1:
        return type == 0;
    case 2:
        return type == 1;
    case 3:
        return type == 2;
    default:
        return true;
    }
}

} // namespace

PhotoReport::PhotoReport(const ReportRequest &request, const Store &store)
    : TitlePageReport(request, PageHeightRule::A4Adjusted),
      m_options(std::get<PhotoOptions>(request.options))
{
    // A choice outside 0 to 4 falls back to 0, which accepts all documents.
    if (m_options.documentType < 0 || m_options.documentType > 4)
        m_options.documentType = 0;
    // Image pixels per unit of printed size: quality 1 gives 2, quality 2 gives 1, and anything
    // else gives 3.
    m_photoSizeMultiplier = m_options.photoQuality == 1 ? 2 : m_options.photoQuality == 2 ? 1 : 3;
    m_locationNameAttr = ReportText::style(ReportFace::Bold, 14);
    m_roomInfoAttr = ReportText::style(ReportFace::Regular, 13);
    m_photoTitleFontAttr = ReportText::style(ReportFace::Thin, 11,
                                             QColor::fromRgbF(0.25, 0.25, 0.25), Qt::AlignHCenter);
    ReportGroups groups;
    collectRows(store, groups);
    layOut(groups);
}

// Width of one picture in a row of three. If 485 remains between the side margins, it is (485 - 5
// - 30) / 3 = 150. As layOut starts a row 15 in and steps by 160, the third picture ends at 15 +
// 320 + 150 = 485, exactly at the right margin.
double PhotoReport::maxImageW() const
{
    return (pageWidth() - 2 * photoHx - 5 - 3 * imageHSpacing) / 3;
}

// Fills the rows and files each index under its group. A store without data leaves both empty, and
// the report is then its title page alone.
void PhotoReport::collectRows(const Store &store, ReportGroups &groups)
{
    if (!store.appData)
        return;
    const ReportFilters &filters = request().filters;
    // The index is taken before the row is appended, so it is that row's position. Collection
    // names go into the room level of the groups when grouping by collection, and the amount is 0
    // because this report prints no totals.
    auto add = [&](const ItemDocument &document, const std::shared_ptr<InventoryItem> &item) {
        const SelectedItem named = ReportItemSelection::describe(store, item);
        const int row = int(m_rows.size());
        m_rows.push_back({document.path.toString(), document.thumbnail.toString(),
                          item->Name.toString(), document.name.toString(),
                          intValue(item->quantity)});
        groups.add(named.LocationName,
                   m_options.groupBy == 1 ? named.CollectionName : named.RoomName, row, 0);
    };
    // Choice 4 walks the items and prints at most one picture for each; an item with no document
    // found is left out. The other choices walk the documents, so one item may appear several
    // times.
    if (m_options.documentType == 4) {
        for (const auto &item : listOrEmpty(store.appData->items)) {
            if (!item || !ReportItemSelection::passes(*item, filters))
                continue;
            if (const auto document =
                    store.getAnyOrMainDocumentForItemID(item->ID, item->PrimaryDocumentID))
                add(*document, item);
        }
        return;
    }
    for (const auto &document : listOrEmpty(store.appData->documents)) {
        if (!document || !acceptsType(m_options.documentType, *document))
            continue;
        // A document is dropped when its item cannot be found, is archived or fails the filters.
        const auto item = store.getInventoryFromID(document->itemID);
        if (item && ReportItemSelection::passes(*item, filters))
            add(*document, item);
    }
}

// Walks the groups in key order and fixes the page and position of each heading and picture.
// Nothing is painted or decoded here.
void PhotoReport::layOut(const ReportGroups &groups)
{
    if (m_rows.empty()) {
        setPageCount(1);
        return;
    }
    int page = 1;
    // Breaks the page when the needed height does not fit, and otherwise moves down by the
    // advance, which is usually smaller. With a page height of 700 and 208 needed, y = 490 stays
    // on the page, but y = 500 goes to 25 on the next one. The advance is dropped on a break.
    auto test = [&](double y, double needed, double advance) {
        if (y + needed > pageHeight()) {
            ++page;
            return 25.0;
        }
        return y + advance;
    };
    const double x0 = photoHx + 15;
    const double cell = maxImageW() + imageHSpacing;
    double y = 25;
    for (const auto &[key, location] : groups.locationDictionary()) {
        // The 256 reserved is the heading's advance of 25 plus a group block of 231, which is in
        // turn 23 plus a picture's 208. A location heading therefore stays together with its first
        // group heading and first row of pictures; keep these constants in step.
        y = test(y + 5, locationBlock, 0);
        m_lines.push_back({page, y, photoHx, LineKind::LocationHeading, int(m_headings.size())});
        m_headings.append(key == ReportGroups::undefinedKey()
                              ? trPhoto("(items with unspecified location)")
                              : location.locationName);
        y = test(y, locationHeading, locationAdvance);
        bool first = true;
        for (const auto &[groupKey, group] : location.roomDictionary) {
            double top = 25;
            // The first group stays below its location heading even when page breaks between
            // groups are on; only later groups are then forced onto a new page.
            if (first || !m_options.includePageBreakForRooms)
                top = test(y, groupBlock, 0);
            else
                ++page;
            first = false;
            QString heading = group.roomName;
            if (groupKey == ReportGroups::undefinedKey())
                heading = m_options.groupBy == 1 ? trPhoto("(collection not specified)")
                                                 : trPhoto("(room not specified)");
            m_lines.push_back(
                {page, top + 5, photoHx + 5, LineKind::GroupHeading, int(m_headings.size())});
            m_headings.append(heading);
            y = test(top, groupHeading, groupAdvance);
            int column = 0;
            double x = x0;
            for (const int row : group.itemDictionary) {
                // The test runs for each picture, but y does not change within a row, so a row
                // that fits at its first picture is not split.
                y = test(y, pictureBlock, 0);
                // A row without a file keeps its place in the count but leaves its cell to
                // the next picture.
                if (!m_rows[std::size_t(row)].path.isEmpty()) {
                    m_lines.push_back({page, y, x, LineKind::Picture, row});
                    x += cell;
                }
                // The row ends after three entries, with or without files. If the second of three
                // has no file, the third is placed in the second cell and the last cell stays
                // blank.
                if (column == 2) {
                    y += rowAdvance;
                    column = 0;
                    x = x0;
                } else {
                    ++column;
                }
            }
            // A partly filled last row still takes its full height; a complete one has already
            // been added in the loop.
            if (column != 0)
                y += rowAdvance;
        }
        y += locationInfoH;
    }
    // The last page used is a zero-based index with the title page as 0, so the count is one more.
    setPageCount(page + 1);
}

void PhotoReport::drawReport(QPainter &painter, int page) const
{
    if (page == 0 || !hasContent()) {
        TitlePageReport::drawReport(painter, page);
        return;
    }
    drawPageDetails(painter, page);
    forEachLineOnPage(m_lines, page, [&](const PlacedLine &line) { drawLine(painter, line); });
}

void PhotoReport::drawLine(QPainter &painter, const PlacedLine &line) const
{
    // Pages follow one another down the painter's coordinates, so the page's offset is added to
    // the placed height.
    const double top = line.page * pageHeight() + line.y;
    switch (line.kind) {
    case LineKind::LocationHeading: {
        ReportText::drawLine(painter, QPointF(photoHx, top), 7 * pageWidth() / 10 - 2 * photoHx,
                             m_headings[line.index], m_locationNameAttr);
        painter.save();
        painter.setPen(QPen(QColor::fromRgbF(0.5, 0.5, 0.5, 1.0), 0.1));
        // Cutting off the fraction puts the thin rule on a whole coordinate, so a baseline of
        // 100.7 gives a rule at 105.
        const double rule = std::trunc(top + 5);
        painter.drawLine(QPointF(photoHx, rule), QPointF(pageWidth() - photoHx, rule));
        painter.restore();
        break;
    }
    case LineKind::GroupHeading:
        ReportText::drawLine(painter, QPointF(line.x, top),
                             (pageWidth() - 2 * photoHx - 5) * 9 / 10, m_headings[line.index],
                             m_roomInfoAttr);
        break;
    case LineKind::Picture: {
        const Row &row = m_rows[std::size_t(line.index)];
        const double w = maxImageW();
        // Decoded here, on the thread that writes the page, no larger than it is printed;
        // a file that cannot be read leaves its cell empty and keeps the captions.
        const QSizeF size(w * m_photoSizeMultiplier, maxImageH * m_photoSizeMultiplier);
        // The target size is the printed size times the quality multiplier: a cell of 150 by 150
        // at multiplier 3 asks for 450 by 450.
        const QImage image = ReportPicture::fitted(row.path, size, row.thumbnail);
        if (!image.isNull())
            painter.drawImage(QRectF(line.x, top, w, maxImageH), image);
        // Caption baselines start 13 below the picture area. One extra caption comes 12 further
        // down, while two are tightened to 10 and 20. The lowest is then 150 + 13 + 20 = 183 below
        // the top, within the row advance of 188.
        const double caption = top + maxImageH + 13;
        const bool name = m_options.includePhotoName, quantity = m_options.includeQuantity;
        ReportText::drawLine(painter, QPointF(line.x, caption), w, row.ItemName,
                             m_photoTitleFontAttr);
        if (name)
            ReportText::drawLine(painter, QPointF(line.x, caption + (quantity ? 10 : 12)), w,
                                 row.name, m_photoTitleFontAttr);
        if (quantity)
            ReportText::drawLine(painter, QPointF(line.x, caption + (name ? 20 : 12)), w,
                                 trPhoto("quantity: %1").arg(row.quantity), m_photoTitleFontAttr);
        break;
    }
    }
}
