/*
 * Turns groups filed under location and room into a flat list of placed lines, then paints them
 * page by page. The layout walks the groups once and stores a page, a page-relative height, a kind
 * and an index for each line; drawing filters that list by page and adds the page's offset.
 * Heading, room and total texts are built during the walk and kept in lists the index points into,
 * while an item line carries its row number. Lines and texts therefore have to be rebuilt
 * together, and the groups must be in final order before the layout runs.
 */
#include "reports/pages/GroupedListReport.h"

#include "reports/PageWalker.h"
#include "reports/pages/PlacedLines.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

void GroupedListReport::strokeRule(QPainter &painter, double y, double fromX, double toX)
{
    static const QColor ruleColor = QColor::fromRgbF(0.5, 0.5, 0.5, 1.0);
    painter.save();
    // The pen change stays between save and restore, so the caller's pen survives.
    painter.setPen(QPen(ruleColor, 0.1));
    painter.drawLine(QPointF(fromX, y), QPointF(toX, y));
    painter.restore();
}

GroupedListReport::GroupedListReport(const ReportRequest &request, PageHeightRule rule)
    : TitlePageReport(request, rule)
{
    m_locationNameAttr = ReportText::style(ReportFace::Bold, 14);
    m_roomInfoAttr = ReportText::style(ReportFace::Regular, 13);
    m_locationValueInfoAttr = ReportText::style(ReportFace::Bold, 12, Qt::black, Qt::AlignRight);
    m_itemAttr = ReportText::style(ReportFace::Thin, 11);
    m_snAttr = ReportText::style(ReportFace::Thin, 11, Qt::black, Qt::AlignRight);
}

void GroupedListReport::layOutGroups()
{
    m_lines.clear();
    m_locationTexts.clear();
    m_roomTexts.clear();
    m_totalTexts.clear();
    // With no groups the report still counts one page, and drawReport hands it to the base class.
    if (m_groups.isEmpty()) {
        setPageCount(1);
        return;
    }
    // The walk starts on page 1, because page 0 is left to the base class when drawing.
    PageWalker walker(pageHeight(), 1, PageWalker::topOfPage);
    for (const auto &[key, location] : m_groups.locationDictionary()) {
        walker.advance(roomTableOffset);
        walker.breakIfNeeded();
        // The index is the list's size before the append, so it is the position the text takes on
        // the next statement. Swapping the two would shift the index by one.
        m_lines.push_back(
            {walker.page(), walker.y(), LineKind::LocationHeading, int(m_locationTexts.size())});
        m_locationTexts.append(locationHeading(key, location));

        walker.setY(walker.y() + locationNameH + roomTableOffset);
        walker.breakIfNeeded();
        for (const auto &[roomKey, room] : location.roomDictionary) {
            m_lines.push_back({walker.page(), walker.y(), LineKind::Room, int(m_roomTexts.size())});
            m_roomTexts.append(roomText(roomKey, room));
            walker.advance(roomInfoH + roomInfoSpacing);
            for (const int row : room.itemDictionary) {
                m_lines.push_back({walker.page(), walker.y(), LineKind::Item, row});
                walker.advance(itemH + itemSpacing);
            }
        }
        // The 5 extra units belong to the placed line and not to the walker. With the walker at
        // 100 the total sits at 105, the walker moves to 130 and the next heading comes at 135,
        // unless a page break intervenes. The 30 units are taken even when there is no total.
        if (const std::optional<QString> total = locationTotal(location)) {
            m_lines.push_back(
                {walker.page(), walker.y() + 5, LineKind::LocationTotal, int(m_totalTexts.size())});
            m_totalTexts.append(*total);
        }
        walker.setY(walker.y() + locationInfoH);
    }
    setPageCount(walker.pagesUsed());
}

void GroupedListReport::drawReport(QPainter &painter, int page) const
{
    if (page == 0 || !hasContent()) {
        TitlePageReport::drawReport(painter, page);
        return;
    }
    drawPageDetails(painter, page);
    forEachLineOnPage(m_lines, page, [&](const PlacedLine &line) { drawLine(painter, line); });
}

void GroupedListReport::drawLine(QPainter &painter, const PlacedLine &line) const
{
    // Stored heights are relative to their page: y 100 on page 2 with a page height of 800 is
    // drawn at 1700.
    const double top = line.page * pageHeight();
    const double y = top + line.y;
    switch (line.kind) {
    case LineKind::LocationHeading:
        ReportText::drawLine(painter, QPointF(headerStartX, y),
                             pageWidth() * 7 / 10 - 2 * headerStartX, m_locationTexts[line.index],
                             m_locationNameAttr);
        // This comes to 5 below the heading's y, cut to a whole coordinate: 100.4 gives 105.
        strokeRule(painter, std::trunc(y + locationNameH - locationNameH / 2 - 5), headerStartX,
                   pageWidth() - headerStartX);
        break;
    case LineKind::Room:
        drawRoomLine(painter, line.index, m_roomTexts[line.index], y);
        break;
    case LineKind::Item:
        drawItemRow(painter, line.index, y);
        break;
    case LineKind::LocationTotal:
        drawLocationTotal(painter, m_totalTexts[line.index], y);
        break;
    }
}

void GroupedListReport::drawRoomLine(QPainter &painter, int, const QString &text, double y) const
{
    ReportText::drawLine(painter, QPointF(headerStartX + 5, y), contentWidth() * 9 / 10, text,
                         m_roomInfoAttr);
}

void GroupedListReport::drawLocationTotal(QPainter &painter, const QString &text, double y) const
{
    // The rule spans just the narrow column at the right, while the text box is 3/10 of the
    // content width and ends at the same right edge.
    const double w = contentWidth();
    const double left = headerStartX + 5 + w * 9 / 10;
    const double right = pageWidth() - headerStartX;
    strokeRule(painter, std::trunc(y - 20), left, right);
    // A total wider than its column reaches left over the empty line rather than being cut.
    const double width = w * 3 / 10;
    ReportText::drawLine(painter, QPointF(right - width, y), width, text, m_locationValueInfoAttr);
}
