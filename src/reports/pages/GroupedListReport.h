#pragma once

#include "reports/TitlePageReport.h"
#include "reports/pages/ReportGroups.h"

#include <QStringList>

#include <vector>

// The grouped list of the title-page reports: a heading per location, a row per room and the
// rooms' rows under it, each level in key order, with an optional total per location. The
// layout is placed once, when the report is made; drawing a page draws only the lines placed
// on it.
class GroupedListReport : public TitlePageReport
{
public:
    GroupedListReport(const ReportRequest &request, PageHeightRule rule);

    const ReportGroups &groups() const { return m_groups; }

    // Layout heights of the grouped list.
    static constexpr double locationNameH = 20, locationInfoH = 30, roomTableOffset = 5,
                            roomInfoH = 20, roomInfoSpacing = 3, itemH = 20, itemSpacing = 3;

    enum class LineKind { LocationHeading, Room, Item, LocationTotal };
    struct PlacedLine
    {
        int page;
        double y; // page-relative
        LineKind kind;
        int index; // location or room ordinal, or row
    };
    const std::vector<PlacedLine> &placedLines() const { return m_lines; }

protected:
    ReportGroups &mutableGroups() { return m_groups; }

    // Places every line and counts the pages. A member calls it last in its constructor,
    // once its rows are filed into the groups and sorted.
    void layOutGroups();

    // Texts of the member, asked once while laying out.
    virtual QString locationHeading(const QString &key, const SummaryLocationInfo &info) const = 0;
    virtual QString roomText(const QString &key, const SummaryRoomInfo &info) const = 0;
    // The location's total, or nothing when the member shows no totals.
    virtual std::optional<QString> locationTotal(const SummaryLocationInfo &info) const = 0;
    // Draws row `row` with its baseline at absolute y `y`.
    virtual void drawItemRow(QPainter &painter, int row, double y) const = 0;
    // Draws the line of room `index` (its ordinal in layout order) at absolute y `y`.
    virtual void drawRoomLine(QPainter &painter, int index, const QString &text, double y) const;
    // Draws a location's total with its baseline at absolute y `y`, the rule 20 above it.
    virtual void drawLocationTotal(QPainter &painter, const QString &text, double y) const;
    static void strokeRule(QPainter &painter, double y, double fromX, double toX);

    bool hasContent() const override { return !m_groups.isEmpty(); }
    void drawReport(QPainter &painter, int page) const override;

    ReportTextStyle m_locationNameAttr, m_roomInfoAttr, m_locationValueInfoAttr, m_itemAttr,
        m_snAttr;

private:
    void drawLine(QPainter &painter, const PlacedLine &line) const;

    ReportGroups m_groups;
    std::vector<PlacedLine> m_lines;
    QStringList m_locationTexts, m_roomTexts, m_totalTexts;
};
