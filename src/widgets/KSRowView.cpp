/*
 * Paints the layers of a table row: the background with its hover band, the separator line and the
 * selection frame. The constructor picks colours and gradient locations by member, and the draw
 * methods turn them into gradients through fadingGradientStops() and horizontalGradient().
 * Separator stops live in one static cache shared by all row views and keyed by slot. The first
 * drawing of a slot therefore fixes its separator for the rest of the run.
 */
#include "widgets/KSRowView.h"

#include "widgets/ColorCatalog.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <optional>

namespace {

using Member = KSRowView::Member;
using Slot = KSRowView::SeparatorSlot;

// The locations pair up with the colours clear, full, full, clear of fadingGradientStops(): this
// band fades in up to 0.35, stays full to 0.65 and fades out to the right edge.
constexpr KSRowView::Locations kFadeLocations{0.0, 0.35, 0.65, 1.0};
// Not in rising order: a clear and a full colour meet at each edge, which gives an even band over
// the whole width with hard ends.
constexpr KSRowView::Locations kSwappedLocations{0.0, 1.0, 0.0, 1.0};
// Both full colours meet in the middle, so the band peaks at 0.5 and fades towards either edge.
constexpr KSRowView::Locations kMidLocations{0.0, 0.5, 0.5, 1.0};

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

KSRowView::KSRowView(Member member)
    : m_member(member), m_hoverLocations(kFadeLocations), m_separatorLocations(kFadeLocations),
      m_rowTrackingBgColor(kHoverColor), m_separatorColor(grey(0.8)),
      m_selectionStrokeColor(kStrokeColor), m_selectionFillColor(grey(0.82, 0.3))
{
    // A member without a case keeps the defaults of the initialiser list, and a case replaces only
    // what differs: LoanRowView changes the separator grey and keeps the fading locations.
    switch (member) {
    case Member::KSCompareDateRowView:
        m_hoverLocations = m_separatorLocations = kSwappedLocations;
        m_separatorColor = QColor::fromRgbF(0.36, 0.79, 0.99, 0.07);
        break;
    case Member::KSDateRowView:
        m_hoverLocations = m_separatorLocations = kMidLocations;
        m_separatorColor = grey(0.8, 0.5);
        break;
    case Member::LoanRowView:
    case Member::KSJournalRowView:
        m_separatorColor = grey(0.9);
        break;
    case Member::MQGenericTableRowView:
    case Member::GenericSelRowView:
        m_hoverLocations = m_separatorLocations = kSwappedLocations;
        setColors();
        break;
    default:
        break;
    }
}

bool KSRowView::isConfigurable() const
{
    return m_member == Member::MQGenericTableRowView || m_member == Member::GenericSelRowView;
}

// Members that return the same slot share one cached gradient, set by whichever draws first, so
// they need equal separator colours and locations. EventsRowView and DashEventsRowView can share
// because the constructor leaves both on the defaults.
KSRowView::SeparatorSlot KSRowView::separatorSlot() const
{
    switch (m_member) {
    case Member::KSTableRowView:
    case Member::KSCategoryRowView:
    case Member::CatLogRowView:
    case Member::XchRowView:
        return Slot::KSTableRowView;
    case Member::ClaimRowView:
        return Slot::ClaimRowView;
    case Member::KSCompareDateRowView:
        return Slot::KSCompareDateRowView;
    case Member::KSRoomRowView:
        return Slot::KSRoomRowView;
    case Member::KSDateRowView:
        return Slot::KSDateRowView;
    case Member::LoanRowView:
        return Slot::LoanRowView;
    case Member::KSLocRowView:
        return Slot::KSLocRowView;
    case Member::KSJournalRowView:
        return Slot::KSJournalRowView;
    case Member::ContactSearchRV:
        return Slot::ContactSearchRV;
    case Member::NSCategoryLogRowView:
        return Slot::NSCategoryLogRowView;
    case Member::LnChartSettingsRowView:
        return Slot::LnChartSettingsRowView;
    case Member::KSCollectionRowView:
        return Slot::KSCollectionRowView;
    case Member::KSDocRowView:
        return Slot::KSDocRowView;
    case Member::BulkRowView:
        return Slot::BulkRowView;
    case Member::KSContactRowView:
        return Slot::KSContactRowView;
    case Member::PackingRowView:
        return Slot::PackingRowView;
    case Member::KSTagRowView:
        return Slot::KSTagRowView;
    case Member::InsuranceRowView:
        return Slot::InsuranceRowView;
    case Member::EventsRowView:
    case Member::DashEventsRowView:
        return Slot::EventsRowView;
    case Member::MQGenericTableRowView:
        return Slot::MQGenericTableRowView;
    case Member::GenericSelRowView:
        return Slot::GenericSelRowView;
    }
    return Slot::KSTableRowView;
}

// Copies the catalog's colours as they are at the call, so a later change in the catalog reaches
// this view only through another call.
void KSRowView::setColors()
{
    const ColorCatalog &catalog = ColorCatalog::shared();
    m_rowTrackingBgColor = catalog.color(QStringLiteral("RowTracking"));
    m_separatorColor = catalog.color(QStringLiteral("RowTracking"));
    m_selectionBorderAlpha = 1.0f;
    m_selectionStrokeColor = catalog.color(QStringLiteral("RowSelectedStroke"));
    // The border alpha replaces any alpha the catalog colour brings along, so at 1.0 the frame is
    // opaque.
    m_selectionStrokeColor.setAlphaF(m_selectionBorderAlpha);
    m_selectionFillColor = catalog.color(QStringLiteral("RowSelectedBg"));
    m_selectionBorderWidth = 2.0f;
    m_selectionBorderRadius = 1.0f;
}

void KSRowView::drawBackgroundInRect(QPainter *painter, const QRectF &bounds,
                                     const QColor &backgroundColor, bool mouseInside,
                                     const QRectF &clip) const
{
    const QRectF area = bounds.intersected(clip);
    if (area.isEmpty())
        return;
    // The background goes first because the hover band has transparent parts and blends over it.
    painter->fillRect(area, backgroundColor);
    if (!mouseInside)
        return;
    const QGradientStops stops = fadingGradientStops(m_rowTrackingBgColor, m_hoverLocations);
    // The gradient spans the whole row although only the clipped area is filled, so cells painted
    // one at a time show matching pieces of a single band.
    painter->fillRect(area, horizontalGradient(bounds, stops));
}

QRectF KSRowView::separatorRect(const QRectF &bounds)
{
    // The line lies inside the row, at its lower edge: a row at y = 20 with height 24 gets the
    // strip from 43 to 44.
    return QRectF(bounds.x(), bounds.y() + bounds.height() - 1.0, bounds.width(), 1.0);
}

void KSRowView::drawSeparatorInRect(QPainter *painter, const QRectF &bounds,
                                    const QRectF &clip) const
{
    const QRectF strip = separatorRect(bounds);
    const QRectF area = strip.intersected(clip);
    if (area.isEmpty())
        return;
    // Taken by reference so that the first drawing fills the cache itself. Once the slot is
    // filled, a different m_separatorColor no longer changes the line.
    auto &slot = separatorCache()[size_t(separatorSlot())];
    if (!slot)
        slot = fadingGradientStops(m_separatorColor, m_separatorLocations);
    painter->fillRect(area, horizontalGradient(strip, *slot));
}

void KSRowView::drawSelectionInRect(QPainter *painter, const QRectF &bounds, bool highlightNone,
                                    const QRectF &clip) const
{
    if (highlightNone || bounds.intersected(clip).isEmpty())
        return;
    painter->save();
    // IntersectClip narrows a clip the painter already has instead of replacing it; save() and
    // restore() keep this clip and the antialiasing from later drawing.
    painter->setClipRect(clip, Qt::IntersectClip);
    painter->setRenderHint(QPainter::Antialiasing);
    const qreal radius = m_selectionBorderRadius;
    QPainterPath fill;
    fill.addRoundedRect(bounds, radius, radius);
    painter->fillPath(fill, m_selectionFillColor);
    // The stroke is centred on the row's edge, so only its inner half shows; it is drawn
    // there as a crisp line of that width.
    const qreal visible = std::max<qreal>(1.0, m_selectionBorderWidth / 2.0);
    // Half the pen width moves the whole line inside the row: a border width of 2 gives a pen of 1
    // and an inset of 0.5, so the left line of a row starting at x = 0 covers 0 to 1.
    const qreal inset = visible / 2.0;
    QPainterPath frame;
    frame.addRoundedRect(bounds.adjusted(inset, inset, -inset, -inset), radius, radius);
    painter->strokePath(frame, QPen(m_selectionStrokeColor, visible));
    painter->restore();
}

QGradientStops KSRowView::fadingGradientStops(const QColor &color, const Locations &locations)
{
    // The clear ends keep the red, green and blue of the colour, so only the opacity changes along
    // the fade.
    QColor clear = color;
    clear.setAlphaF(0.0);
    const std::array<QColor, 4> colors{clear, color, color, clear};
    std::array<int, 4> order{0, 1, 2, 3};
    // The sort must be stable: indexes with equal locations keep their order, which decides the
    // colour on each side of a step.
    std::stable_sort(order.begin(), order.end(),
                     [&](int a, int b) { return locations[a] < locations[b]; });

    // Colours sharing a location become a step: the first one closes the span on its left,
    // the last one opens the span on its right.
    constexpr qreal step = 1e-6;
    QGradientStops stops;
    for (size_t i = 0; i < order.size();) {
        size_t j = i;
        // Moves j to the last index at this location; colours between the first and the last of
        // such a group get no stop.
        while (j + 1 < order.size() && locations[order[j + 1]] == locations[order[i]])
            ++j;
        const qreal at = std::clamp(locations[order[i]], 0.0, 1.0);
        const QColor &first = colors[order[i]];
        const QColor &last = colors[order[j]];
        // QGradient keeps one colour a position and takes positions from 0 to 1, so a step needs
        // two positions slightly apart, and at the right edge the pair moves left to stay in
        // range.
        if (i == j) {
            stops.append({at, first});
        } else if (at + step <= 1.0) {
            stops.append({at, first});
            stops.append({at + step, last});
        } else {
            stops.append({at - step, first});
            stops.append({at, last});
        }
        i = j + 1;
    }
    return stops;
}

QLinearGradient KSRowView::horizontalGradient(const QRectF &rect, const QGradientStops &stops)
{
    QLinearGradient gradient(rect.left(), 0.0, rect.right(), 0.0);
    gradient.setStops(stops);
    return gradient;
}

QGradientStops KSRowView::tableRowSeparatorStops()
{
    // Uses the default colour and locations that the constructor gives this slot's members, so the
    // result is the same whether a row or this call fills the slot first.
    auto &cached = separatorCache()[size_t(Slot::KSTableRowView)];
    if (!cached)
        cached = fadingGradientStops(grey(0.8), kFadeLocations);
    return *cached;
}

// Only looks and never fills the slot; the value indexes the array directly, so it must be below
// Count.
bool KSRowView::isSlotFilled(SeparatorSlot slot)
{
    return separatorCache()[size_t(slot)].has_value();
}
