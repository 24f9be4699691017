#pragma once

#include <QColor>
#include <QGradient>
#include <QRectF>

#include <array>

class QPainter;

// The look shared by the rows of the lists: a warm hover band fading in from the left and out
// towards the right, a 1-pixel separator at the bottom that fades the same way, and a selection
// frame with a thin stroke and a translucent fill. Cells keep their normal text colours on a
// selected row (the interior is always light).
//
// Every member of the family is one value of `Member`; they differ only in a few constants.
// The configurable members (GenericTableRowView, RecordSelectionRowView) take their colours from
// the colour catalogue in setColors(). One instance paints every row of a list: the per-row
// state (hovered, selected) is handed to the drawing calls.
class RowView
{
public:
    enum class Member {
        TableRowView,
        ClaimRowView,
        CompareDateRowView,
        RoomRowView,
        DateRowView,
        LoanRowView,
        LocationRowView,
        ItemRowView,
        JournalRowView,
        ContactSearchRowView,
        MonthlyValueRowView,
        ChartSettingsRowView,
        CollectionRowView,
        DocumentRowView,
        BulkRowView,
        ContactRowView,
        PackingRowView,
        ValueLogRowView,
        ExchangeRateRowView,
        TagRowView,
        InsuranceRowView,
        EventsRowView,
        DashboardEventsRowView,
        GenericTableRowView,
        RecordSelectionRowView,
    };

    // Each member draws its separators with the gradient cached in its slot; the slot is
    // filled by the first separator drawn and kept for the life of the process.
    enum class SeparatorSlot {
        TableRowView, // also ItemRowView, ValueLogRowView, ExchangeRateRowView and table grids
        ClaimRowView,
        CompareDateRowView,
        RoomRowView,
        DateRowView,
        LoanRowView,
        LocationRowView,
        JournalRowView,
        ContactSearchRowView,
        MonthlyValueRowView,
        ChartSettingsRowView,
        CollectionRowView,
        DocumentRowView,
        BulkRowView,
        ContactRowView,
        PackingRowView,
        TagRowView,
        InsuranceRowView,
        EventsRowView, // also DashboardEventsRowView
        GenericTableRowView,
        RecordSelectionRowView,
        Count
    };

    using Locations = std::array<qreal, 4>;

    explicit RowView(Member member = Member::TableRowView);

    Member member() const { return m_member; }
    bool isConfigurable() const;
    SeparatorSlot separatorSlot() const;

    // Colours of the configurable members; set to their defaults when the row view is made.
    void setColors();
    QColor rowTrackingBgColor() const { return m_rowTrackingBgColor; }
    void setRowTrackingBgColor(const QColor &color) { m_rowTrackingBgColor = color; }
    QColor separatorColor() const { return m_separatorColor; }
    void setSeparatorColor(const QColor &color) { m_separatorColor = color; }
    float selectionBorderAlpha() const { return m_selectionBorderAlpha; }
    void setSelectionBorderAlpha(float alpha) { m_selectionBorderAlpha = alpha; }
    QColor selectionStrokeColor() const { return m_selectionStrokeColor; }
    void setSelectionStrokeColor(const QColor &color) { m_selectionStrokeColor = color; }
    QColor selectionFillColor() const { return m_selectionFillColor; }
    void setSelectionFillColor(const QColor &color) { m_selectionFillColor = color; }
    float selectionBorderWidth() const { return m_selectionBorderWidth; }
    void setSelectionBorderWidth(float width) { m_selectionBorderWidth = width; }
    float selectionBorderRadius() const { return m_selectionBorderRadius; }
    void setSelectionBorderRadius(float radius) { m_selectionBorderRadius = radius; }

    Locations hoverLocations() const { return m_hoverLocations; }
    Locations separatorLocations() const { return m_separatorLocations; }

    // The drawing calls take the whole row's rectangle and paint only inside `clip`, so a
    // delegate can paint the part of the row that lies under one cell.
    void drawBackgroundInRect(QPainter *painter, const QRectF &bounds,
                              const QColor &backgroundColor, bool mouseInside,
                              const QRectF &clip) const;
    static QRectF separatorRect(const QRectF &bounds);
    void drawSeparatorInRect(QPainter *painter, const QRectF &bounds, const QRectF &clip) const;
    // Nothing is drawn when the table's selection highlight style is none.
    void drawSelectionInRect(QPainter *painter, const QRectF &bounds, bool highlightNone,
                             const QRectF &clip) const;

    // The stops of a band of `color` fading in and out at `locations`, taken in the order
    // given: stops are ordered by location, and where several share a location the gradient
    // arrives with the first of them and leaves with the last.
    static QGradientStops fadingGradientStops(const QColor &color, const Locations &locations);
    // A gradient with `stops` running from the left to the right edge of `rect`.
    static QLinearGradient horizontalGradient(const QRectF &rect, const QGradientStops &stops);
    // The separator of TableRowView, which table grids draw below the last row.
    static QGradientStops tableRowSeparatorStops();
    // Test support: whether a slot has been filled.
    static bool isSlotFilled(SeparatorSlot slot);

private:
    Member m_member;
    Locations m_hoverLocations;
    Locations m_separatorLocations;
    QColor m_rowTrackingBgColor;
    QColor m_separatorColor;
    float m_selectionBorderAlpha = 1.0f;
    QColor m_selectionStrokeColor;
    QColor m_selectionFillColor;
    float m_selectionBorderWidth = 1.0f;
    float m_selectionBorderRadius = 1.0f;
};
