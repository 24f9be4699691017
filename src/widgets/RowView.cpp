/*
 * Draws the layers of a table row: background with hover band, selection frame and separator. Each
 * drawing call takes the whole row's bounds and a clip, and shapes gradients and corners from the
 * bounds, so slices drawn cell by cell join into one row. The constructor picks locations and
 * colours by member; fadingGradientStops() turns them into stops and horizontalGradient() spreads
 * these over the row. Hover stops are computed anew for each draw, separator stops once per slot
 * in a cache shared by all RowView objects.
 */
#include "widgets/RowView.h"

#include "widgets/ColorCatalog.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <optional>

namespace {

using Member = RowView::Member;
using Slot = RowView::SeparatorSlot;

constexpr RowView::Locations kFadeLocations{0.0, 0.35, 0.65, 1.0};
// Stops are sorted by location, so {0, 1, 0, 1} takes the colours in the order 0, 2, 1, 3: full
// colour across the row, clear only at its two ends.
constexpr RowView::Locations kSwappedLocations{0.0, 1.0, 0.0, 1.0};
constexpr RowView::Locations kMidLocations{0.0, 0.5, 0.5, 1.0};

QColor grey(qreal white, qreal alpha = 1.0)
{
    return QColor::fromRgbF(white, white, white, alpha);
}

const QColor kHoverColor = QColor::fromRgbF(1.0, 0.67, 0.0, 0.2);
const QColor kStrokeColor = QColor::fromRgbF(1.0, 0.67, 0.0, 1.0);

// One gradient a slot, made by the first separator of its members and kept from then on.
std::array<std::optional<QGradientStops>, size_t(Slot::Count)> &separatorCache()
{
    static std::array<std::optional<QGradientStops>, size_t(Slot::Count)> cache;
    return cache;
}

} // namespace

// The initializers hold the common look; a case below overrides only what differs, and a member
// without a case keeps them all.
RowView::RowView(Member member)
    : m_member(member), m_hoverLocations(kFadeLocations), m_separatorLocations(kFadeLocations),
      m_rowTrackingBgColor(kHoverColor), m_separatorColor(grey(0.8)),
      m_selectionStrokeColor(kStrokeColor), m_selectionFillColor(grey(0.82, 0.3))
{
    switch (member) {
    case Member::CompareDateRowView:
        m_hoverLocations = m_separatorLocations = kSwappedLocations;
        m_separatorColor = QColor::fromRgbF(0.36, 0.79, 0.99, 0.07);
        break;
    case Member::DateRowView:
        m_hoverLocations = m_separatorLocations = kMidLocations;
        m_separatorColor = grey(0.8, 0.5);
        break;
    case Member::LoanRowView:
    case Member::JournalRowView:
        m_separatorColor = grey(0.9);
        break;
    case Member::GenericTableRowView:
    case Member::RecordSelectionRowView:
        m_hoverLocations = m_separatorLocations = kSwappedLocations;
        setColors();
        break;
    default:
        break;
    }
}

bool RowView::isConfigurable() const
{
    return m_member == Member::GenericTableRowView || m_member == Member::RecordSelectionRowView;
}

// Members returning the same slot share one cached gradient. TableRowView and ItemRowView can do
// so because the constructor gives both grey 0.8 at the fade locations.
RowView::SeparatorSlot RowView::separatorSlot() const
{
    switch (m_member) {
    case Member::TableRowView:
    case Member::ItemRowView:
    case Member::ValueLogRowView:
    case Member::ExchangeRateRowView:
        return Slot::TableRowView;
    case Member::ClaimRowView:
        return Slot::ClaimRowView;
    case Member::CompareDateRowView:
        return Slot::CompareDateRowView;
    case Member::RoomRowView:
        return Slot::RoomRowView;
    case Member::DateRowView:
        return Slot::DateRowView;
    case Member::LoanRowView:
        return Slot::LoanRowView;
    case Member::LocationRowView:
        return Slot::LocationRowView;
    case Member::JournalRowView:
        return Slot::JournalRowView;
    case Member::ContactSearchRowView:
        return Slot::ContactSearchRowView;
    case Member::MonthlyValueRowView:
        return Slot::MonthlyValueRowView;
    case Member::ChartSettingsRowView:
        return Slot::ChartSettingsRowView;
    case Member::CollectionRowView:
        return Slot::CollectionRowView;
    case Member::DocumentRowView:
        return Slot::DocumentRowView;
    case Member::BulkRowView:
        return Slot::BulkRowView;
    case Member::ContactRowView:
        return Slot::ContactRowView;
    case Member::PackingRowView:
        return Slot::PackingRowView;
    case Member::TagRowView:
        return Slot::TagRowView;
    case Member::InsuranceRowView:
        return Slot::InsuranceRowView;
    case Member::EventsRowView:
    case Member::DashboardEventsRowView:
        return Slot::EventsRowView;
    case Member::GenericTableRowView:
        return Slot::GenericTableRowView;
    case Member::RecordSelectionRowView:
        return Slot::RecordSelectionRowView;
    }
    return Slot::TableRowView;
}

// Overwrites whatever the colour and border setters stored before; the locations stay as they are.
void RowView::setColors()
{
    const ColorCatalog &catalog = ColorCatalog::shared();
    m_rowTrackingBgColor = catalog.color(QStringLiteral("RowTracking"));
    m_separatorColor = catalog.color(QStringLiteral("RowTracking"));
    m_selectionBorderAlpha = 1.0f;
    m_selectionStrokeColor = catalog.color(QStringLiteral("RowSelectedStroke"));
    // Must follow the assignment above, which replaces the alpha along with the colour.
    m_selectionStrokeColor.setAlphaF(m_selectionBorderAlpha);
    m_selectionFillColor = catalog.color(QStringLiteral("RowSelectedBg"));
    m_selectionBorderWidth = 2.0f;
    m_selectionBorderRadius = 1.0f;
}

void RowView::drawBackgroundInRect(QPainter *painter, const QRectF &bounds,
                                   const QColor &backgroundColor, bool mouseInside,
                                   const QRectF &clip) const
{
    const QRectF area = bounds.intersected(clip);
    if (area.isEmpty())
        return;
    painter->fillRect(area, backgroundColor);
    if (!mouseInside)
        return;
    const QGradientStops stops = fadingGradientStops(m_rowTrackingBgColor, m_hoverLocations);
    // Laid over the fill above, which shows through where the band is translucent. With a gradient
    // spanning area instead of bounds, the fade would restart in every cell.
    painter->fillRect(area, horizontalGradient(bounds, stops));
}

QRectF RowView::separatorRect(const QRectF &bounds)
{
    // The last unit of height inside the bounds: y 20 and height 24 give a strip from 43 to 44.
    return QRectF(bounds.x(), bounds.y() + bounds.height() - 1.0, bounds.width(), 1.0);
}

void RowView::drawSeparatorInRect(QPainter *painter, const QRectF &bounds, const QRectF &clip) const
{
    const QRectF strip = separatorRect(bounds);
    const QRectF area = strip.intersected(clip);
    if (area.isEmpty())
        return;
    // A reference into the cache, so stops computed below are kept for later draws of this slot,
    // by whichever RowView.
    auto &slot = separatorCache()[size_t(separatorSlot())];
    if (!slot)
        slot = fadingGradientStops(m_separatorColor, m_separatorLocations);
    painter->fillRect(area, horizontalGradient(strip, *slot));
}

void RowView::drawSelectionInRect(QPainter *painter, const QRectF &bounds, bool highlightNone,
                                  const QRectF &clip) const
{
    if (highlightNone || bounds.intersected(clip).isEmpty())
        return;
    painter->save();
    // Intersecting keeps a clip the painter already has; replacing it could let the frame paint
    // outside that area.
    painter->setClipRect(clip, Qt::IntersectClip);
    painter->setRenderHint(QPainter::Antialiasing);
    const qreal radius = m_selectionBorderRadius;
    QPainterPath fill;
    fill.addRoundedRect(bounds, radius, radius);
    painter->fillPath(fill, m_selectionFillColor);
    // The stroke is centred on the row's edge, so only its inner half shows; it is drawn
    // there as a crisp line of that width.
    const qreal visible = std::max<qreal>(1.0, m_selectionBorderWidth / 2.0);
    // A pen straddles its path, so moving the path in by half the pen keeps the line inside the
    // row. Border width 2 gives visible 1 and inset 0.5; width 4 gives 2 and 1.
    const qreal inset = visible / 2.0;
    QPainterPath frame;
    frame.addRoundedRect(bounds.adjusted(inset, inset, -inset, -inset), radius, radius);
    painter->strokePath(frame, QPen(m_selectionStrokeColor, visible));
    painter->restore();
}

QGradientStops RowView::fadingGradientStops(const QColor &color, const Locations &locations)
{
    QColor clear = color;
    clear.setAlphaF(0.0);
    const std::array<QColor, 4> colors{clear, color, color, clear};
    std::array<int, 4> order{0, 1, 2, 3};
    // Stability matters: entries with equal locations keep their given order, and that order
    // decides which colour is first and which is last below.
    std::stable_sort(order.begin(), order.end(),
                     [&](int a, int b) { return locations[a] < locations[b]; });

    // Colours sharing a location become a step: the first one closes the span on its left,
    // the last one opens the span on its right.
    constexpr qreal step = 1e-6;
    QGradientStops stops;
    for (size_t i = 0; i < order.size();) {
        size_t j = i;
        while (j + 1 < order.size() && locations[order[j + 1]] == locations[order[i]])
            ++j;
        const qreal at = std::clamp(locations[order[i]], 0.0, 1.0);
        const QColor &first = colors[order[i]];
        const QColor &last = colors[order[j]];
        if (i == j) {
            stops.append({at, first});
        } else if (at + step <= 1.0) {
            // For {0, 1, 0, 1} the group at 0 gives clear at 0 and full colour at 0.000001.
            stops.append({at, first});
            stops.append({at + step, last});
        } else {
            // There is no room to the right of 1, so the step moves left: the group at 1 gives
            // full colour at 0.999999 and clear at 1.
            stops.append({at - step, first});
            stops.append({at, last});
        }
        i = j + 1;
    }
    return stops;
}

QLinearGradient RowView::horizontalGradient(const QRectF &rect, const QGradientStops &stops)
{
    QLinearGradient gradient(rect.left(), 0.0, rect.right(), 0.0);
    gradient.setStops(stops);
    return gradient;
}

QGradientStops RowView::tableRowSeparatorStops()
{
    auto &cached = separatorCache()[size_t(Slot::TableRowView)];
    // The same colour and locations that the constructor gives TableRowView, so a row view with
    // those defaults and this method fill the slot alike, whichever comes first.
    if (!cached)
        cached = fadingGradientStops(grey(0.8), kFadeLocations);
    return *cached;
}

bool RowView::isSlotFilled(SeparatorSlot slot)
{
    return separatorCache()[size_t(slot)].has_value();
}
