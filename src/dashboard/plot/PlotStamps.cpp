/*
 * Speeds up bars, ellipses and polylines by working in whole device pixels. Each route first asks
 * devicePixels for the mapping; without one it draws plainly through QPainter or leaves the shapes
 * to the caller. Bars are painted shortened into a scratch image whose pieces are copied out and
 * repeated, ellipses come from sheets kept as long as their stamper lives, and polylines are
 * stroked piecewise under adjoining clips. Images move by whole pixels only, so the fraction of a
 * position has to be painted into them. The painter's transform is replaced meanwhile, so saves
 * and restores must pair up.
 */
#include "dashboard/plot/PlotStamps.h"

#include <QPaintEngine>
#include <QPainter>

#include <algorithm>
#include <climits>
#include <cmath>
#include <vector>

namespace PlotStamps {

namespace {

// Bars are laid side by side in a scratch image; denser bars are drawn one by one.
constexpr int maxLanes = 8;
// Rows of a bar's body copied at once; stretching a single row costs more per pixel.
constexpr int bodyTileRows = 64;
// Symbols are placed to a quarter of a pixel, closer than the eye can tell.
constexpr int symbolPhases = 4;
// Points of a polyline stroked at once.
constexpr int bandPoints = 32;
// Far beyond any device, yet clear of integer overflow.
constexpr double farAway = 1 << 24;

// NoBrush passes because it paints nothing. A gradient or pattern depends on where it lies, so a
// copy moved elsewhere would show the wrong part of it.
bool isSolid(const QBrush &brush)
{
    return brush.style() == Qt::SolidPattern || brush.style() == Qt::NoBrush;
}

// Dashes run along the outline, so shortening a bar would shift them.
bool isPlainPen(const QPen &pen)
{
    return pen.style() == Qt::NoPen || (pen.style() == Qt::SolidLine && isSolid(pen.brush()));
}

// The pen as it draws in device pixels at `scale`.
QPen devicePen(QPen pen, double scale)
{
    // A cosmetic pen already has its width in device pixels; another grows with the scale, so 1.5
    // at scale 2 becomes 3.
    if (!pen.isCosmetic())
        pen.setWidthF(pen.widthF() * scale);
    return pen;
}

// How far a device pen's stroke reaches beside its line, with one pixel of antialiasing.
double reachOf(const QPen &pen)
{
    if (pen.style() == Qt::NoPen)
        return 1;
    // A pen thinner than a pixel counts as one pixel wide; a width of 3 reaches 2.5 pixels.
    return std::max(pen.widthF(), 1.0) / 2 + 1;
}

// The clip in device pixels, or everywhere.
QRectF deviceBounds(const QPainter &painter, const QTransform &toDevice)
{
    if (!painter.hasClipping())
        return QRectF(-farAway, -farAway, 2 * farAway, 2 * farAway);
    return toDevice.mapRect(painter.clipBoundingRect());
}

// While it lives, the painter draws in device pixels, and copies images pixel for pixel.
class InDevicePixels
{
public:
    InDevicePixels(QPainter &painter, const QTransform &toDevice) : m_painter(painter)
    {
        painter.save();
        // The inverse undoes the whole mapping and the world part is put back, so whatever the
        // painter applies after its world transform cancels out and one unit is one device pixel.
        painter.setWorldTransform(toDevice.inverted() * painter.worldTransform());
        painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    }
    ~InDevicePixels() { m_painter.restore(); }
    InDevicePixels(const InDevicePixels &) = delete;
    InDevicePixels &operator=(const InDevicePixels &) = delete;

private:
    QPainter &m_painter;
};

// A bar in device pixels. Its rows between the rounded ends are all alike, so the scratch
// image holds a copy shortened to one such row, which is stretched back over them.
struct StampedBar
{
    QRectF rect;
    int left = 0; // the columns and rows it touches: [left, right) x [top, bottom)
    int right = 0;
    int top = 0;
    int bottom = 0;
    int bodyTop = 0; // the rows alike: [bodyTop, bodyTop + bodyRows)
    // Stays 0 for a bar too short to shorten, which is then copied whole.
    int bodyRows = 0;
    int shift = 0; // device row minus scratch row, above the body
};

} // namespace

std::optional<QTransform> devicePixels(const QPainter &painter)
{
    const QPaintEngine *engine = painter.paintEngine();
    if (!engine || engine->type() != QPaintEngine::Raster)
        return std::nullopt;
    const QTransform toDevice = painter.deviceTransform();
    // One positive scale for both axes lets widths and radii be multiplied by m11 alone. Rotation,
    // shear and mirroring are refused; a flipped y axis fails the comparison because m22 is then
    // negative.
    if (toDevice.type() > QTransform::TxScale || toDevice.m11() <= 0 ||
        !qFuzzyCompare(toDevice.m11(), toDevice.m22()))
        return std::nullopt;
    return toDevice;
}

// Works in stages: cut the visible bars and give them lanes, paint them shortened, build the body
// tiles, then copy. The painter is first drawn on in the last stage, so each false return leaves
// it untouched for the caller.
bool drawBars(QPainter &painter, const QList<QRectF> &bars, const PlotStyle &style)
{
    const auto toDevice = devicePixels(painter);
    if (!toDevice || !painter.hasClipping() || !isSolid(style.barFill) ||
        !isPlainPen(style.dataLine))
        return false;
    const double scale = toDevice->m11();
    const QPen pen = devicePen(style.dataLine, scale);
    const double radius = style.barCornerRadius * scale;
    const double reach = reachOf(pen);
    const QRectF visible = deviceBounds(painter, *toDevice);
    // Beyond this the bars are cut short: the cut is never seen.
    const QRectF bounds = visible.adjusted(-radius - 4 * reach, -radius - 4 * reach,
                                           radius + 4 * reach, radius + 4 * reach);

    std::vector<StampedBar> stamped;
    stamped.reserve(bars.size());
    std::vector<int> laneEnds;
    std::vector<int> lanes;
    int laneHeight = 0;
    int minLeft = INT_MAX;
    int maxRight = INT_MIN;
    for (const QRectF &bar : bars) {
        const QRectF mapped = toDevice->mapRect(bar);
        // Written as a negation so that a bar with a NaN edge, which fails a comparison, is
        // skipped too and does not reach the conversions to int.
        if (!(mapped.right() + reach > visible.left() && mapped.left() - reach < visible.right() &&
              mapped.bottom() + reach > visible.top() && mapped.top() - reach < visible.bottom()))
            continue;
        StampedBar b;
        b.rect = QRectF(
            QPointF(std::max(mapped.left(), bounds.left()), std::max(mapped.top(), bounds.top())),
            QPointF(std::min(mapped.right(), bounds.right()),
                    std::min(mapped.bottom(), bounds.bottom())));
        // Outermost pixels the stroke can touch: with reach 1.5, a bar from 10.3 to 20.6 takes the
        // columns 8 up to, but not including, 23.
        b.left = int(std::floor(b.rect.left() - reach));
        b.right = int(std::ceil(b.rect.right() + reach));
        b.top = int(std::floor(b.rect.top() - reach));
        b.bottom = int(std::ceil(b.rect.bottom() + reach));
        // Rows clear of both the rounding and the stroke of the ends. With top 10.5, bottom 100.2,
        // radius 3 and reach 1.5 the body runs from 15 to 95, which is 80 rows.
        const int bodyTop = int(std::ceil(b.rect.top() + radius + reach));
        const int bodyEnd = int(std::floor(b.rect.bottom() - radius - reach));
        if (bodyEnd - bodyTop >= 2) {
            b.bodyTop = bodyTop;
            b.bodyRows = bodyEnd - bodyTop;
        }
        // Takes the first lane whose last bar ends at or before this one's left, so bars in a lane
        // share no column. Columns [0, 10), [8, 18) and [10, 20) get lanes 0, 1 and 0. Bars listed
        // from right to left open new lanes and soon run out of them.
        const auto lane =
            std::find_if(laneEnds.begin(), laneEnds.end(), [&](int end) { return end <= b.left; });
        if (lane == laneEnds.end()) {
            if (int(laneEnds.size()) == maxLanes)
                return false;
            laneEnds.push_back(b.right);
            lanes.push_back(int(laneEnds.size()) - 1);
        } else {
            *lane = b.right;
            lanes.push_back(int(lane - laneEnds.begin()));
        }
        // Height left once the body is down to one row: the bar above touches rows 9 to 102, and
        // 93 less 79 leaves 14.
        laneHeight = std::max(laneHeight, b.bottom - b.top - std::max(b.bodyRows - 1, 0));
        minLeft = std::min(minLeft, b.left);
        maxRight = std::max(maxRight, b.right);
        stamped.push_back(b);
    }
    // With no bar in view there is nothing to draw, so the caller need not draw either.
    if (stamped.empty())
        return true;

    QImage scratch(maxRight - minLeft, int(laneEnds.size()) * laneHeight,
                   QImage::Format_ARGB32_Premultiplied);
    if (scratch.isNull())
        return false;
    // A new QImage holds undefined pixels, which would otherwise show around the bars.
    scratch.fill(Qt::transparent);
    {
        QPainter shorter(&scratch);
        shorter.setRenderHint(QPainter::Antialiasing);
        shorter.setPen(pen);
        shorter.setBrush(style.barFill);
        for (std::size_t i = 0; i < stamped.size(); ++i) {
            StampedBar &b = stamped[i];
            // Moves the bar's first row to the first row of its lane. Both this shift and the
            // removed height are whole numbers, so the edges keep their fractions and thus their
            // antialiasing.
            b.shift = b.top - lanes[i] * laneHeight;
            const double removed = std::max(b.bodyRows - 1, 0);
            shorter.drawRoundedRect(QRectF(b.rect.left() - minLeft, b.rect.top() - b.shift,
                                           b.rect.width(), b.rect.height() - removed),
                                    radius, radius);
        }
    }

    // Each lane's body rows side by side, repeated down a tile.
    QImage tile(scratch.width(), int(laneEnds.size()) * bodyTileRows,
                QImage::Format_ARGB32_Premultiplied);
    if (tile.isNull())
        return false;
    tile.fill(Qt::transparent);
    for (std::size_t i = 0; i < stamped.size(); ++i) {
        const StampedBar &b = stamped[i];
        if (b.bodyRows > 0) {
            // Copies only this bar's own columns, since the same row of the lane may hold part of
            // another bar.
            const auto *from =
                reinterpret_cast<const QRgb *>(scratch.constScanLine(b.bodyTop - b.shift));
            auto *to = reinterpret_cast<QRgb *>(tile.scanLine(lanes[i] * bodyTileRows));
            std::copy(from + b.left - minLeft, from + b.right - minLeft, to + b.left - minLeft);
        }
    }
    // The first row of each lane's tile is now complete across all its bars, so it can be repeated
    // whole.
    for (int lane = 0; lane < int(laneEnds.size()); ++lane) {
        const uchar *row = tile.constScanLine(lane * bodyTileRows);
        for (int copy = 1; copy < bodyTileRows; ++copy)
            std::copy(row, row + tile.bytesPerLine(), tile.scanLine(lane * bodyTileRows + copy));
    }

    const InDevicePixels inDevicePixels(painter, *toDevice);
    // Copies in list order, so that where bars overlap the later one lies on top.
    for (std::size_t i = 0; i < stamped.size(); ++i) {
        const StampedBar &b = stamped[i];
        const int width = b.right - b.left;
        const int x = b.left - minLeft;
        if (b.bodyRows == 0) {
            painter.drawImage(QPoint(b.left, b.top), scratch,
                              QRect(x, b.top - b.shift, width, b.bottom - b.top));
            continue;
        }
        const int bodyEnd = b.bodyTop + b.bodyRows;
        painter.drawImage(QPoint(b.left, b.top), scratch,
                          QRect(x, b.top - b.shift, width, b.bodyTop - b.top));
        // A body of 80 rows starting at 15 takes two copies: 64 rows at 15 and 16 rows at 79.
        for (int y = b.bodyTop; y < bodyEnd; y += bodyTileRows) {
            painter.drawImage(
                QPoint(b.left, y), tile,
                QRect(x, lanes[i] * bodyTileRows, width, std::min(bodyTileRows, bodyEnd - y)));
        }
        // The lower end follows directly below the single body row in the scratch image, hence the
        // 1.
        painter.drawImage(QPoint(b.left, bodyEnd), scratch,
                          QRect(x, b.bodyTop - b.shift + 1, width, b.bottom - bodyEnd));
    }
    return true;
}

// The painter stays saved and in device pixels until the destructor, so anything the caller saves
// on it in between must be restored before then. The bounds are read before the transform changes,
// because the clip is reported in the painter's current coordinates.
SymbolStamper::SymbolStamper(QPainter &painter)
    : m_painter(painter), m_toDevice(devicePixels(painter))
{
    if (m_toDevice) {
        m_world = painter.worldTransform();
        m_bounds = deviceBounds(painter, *m_toDevice);
        painter.save();
        painter.setWorldTransform(m_toDevice->inverted() * m_world);
        painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    }
}

SymbolStamper::~SymbolStamper()
{
    if (m_toDevice)
        m_painter.restore();
}

void SymbolStamper::draw(const PlotSymbol &symbol, const QPointF &centre)
{
    if (symbol.size.isEmpty())
        return;
    const bool stampable = isSolid(symbol.fill) && isPlainPen(symbol.outline);
    if (!m_toDevice || !stampable) {
        // A symbol that cannot be stamped is drawn in the original coordinates, so the transform
        // from before the stamper is put back for it.
        if (m_toDevice) {
            m_painter.save();
            m_painter.setWorldTransform(m_world);
        }
        m_painter.setPen(symbol.outline);
        m_painter.setBrush(symbol.fill);
        m_painter.drawEllipse(centre, symbol.size.width() / 2, symbol.size.height() / 2);
        if (m_toDevice)
            m_painter.restore();
        return;
    }
    // The reference holds only until the next sheetFor call, which may append to the list and move
    // its sheets.
    const Sheet &sheet = sheetFor(symbol);
    const QPointF at = m_toDevice->map(centre);
    if (!m_bounds.adjusted(-sheet.reach, -sheet.reach, sheet.reach, sheet.reach).contains(at))
        return;
    // Splits a coordinate into a whole pixel, rounded down, and 0 to 3 quarters: 10.3 gives 10 and
    // 1, while -0.3 gives -1 and 3. Plain integer division rounds towards zero and would give a
    // negative phase there, outside the sheet.
    const auto place = [](double coordinate, int *phase) {
        const long long quarters = std::llround(coordinate * symbolPhases);
        const long long whole = quarters >= 0 ? quarters / symbolPhases
                                              : -((-quarters + symbolPhases - 1) / symbolPhases);
        *phase = int(quarters - whole * symbolPhases);
        return int(whole);
    };
    int phaseX = 0;
    int phaseY = 0;
    const int x = place(at.x(), &phaseX);
    const int y = place(at.y(), &phaseY);
    m_painter.drawImage(QPoint(x - sheet.reach, y - sheet.reach), sheet.image,
                        QRect(phaseX * sheet.cell, phaseY * sheet.cell, sheet.cell, sheet.cell));
}

// Looks through the sheets one by one and paints a new one when size, outline or fill differs.
// Sheets hold pixels for the scale found at construction.
const SymbolStamper::Sheet &SymbolStamper::sheetFor(const PlotSymbol &symbol)
{
    for (const Sheet &sheet : std::as_const(m_sheets)) {
        if (sheet.symbol.size == symbol.size && sheet.symbol.outline == symbol.outline &&
            sheet.symbol.fill == symbol.fill)
            return sheet;
    }
    const double scale = m_toDevice->m11();
    const QPen pen = devicePen(symbol.outline, scale);
    const double radiusX = symbol.size.width() / 2 * scale;
    const double radiusY = symbol.size.height() / 2 * scale;
    Sheet sheet;
    sheet.symbol = symbol;
    // The extra pixel makes room for the shift of up to three quarters. A symbol 6 wide and high
    // without outline at scale 2 has radius 6, reach 8 and cells of 17 pixels.
    sheet.reach = int(std::ceil(std::max(radiusX, radiusY) + reachOf(pen))) + 1;
    sheet.cell = 2 * sheet.reach + 1;
    // One cell per position: a quarter pixel further right in each column, lower in each row.
    sheet.image = QImage(symbolPhases * sheet.cell, symbolPhases * sheet.cell,
                         QImage::Format_ARGB32_Premultiplied);
    sheet.image.fill(Qt::transparent);
    QPainter painter(&sheet.image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(pen);
    painter.setBrush(symbol.fill);
    for (int row = 0; row < symbolPhases; ++row) {
        for (int column = 0; column < symbolPhases; ++column) {
            const QPointF centre(column * sheet.cell + sheet.reach + double(column) / symbolPhases,
                                 row * sheet.cell + sheet.reach + double(row) / symbolPhases);
            painter.drawEllipse(centre, radiusX, radiusY);
        }
    }
    // The painter must let go of the image before it is moved into the list.
    painter.end();
    m_sheets.append(std::move(sheet));
    return m_sheets.constLast();
}

void drawPolyline(QPainter &painter, const QPolygonF &points, const QPen &pen)
{
    const auto toDevice = devicePixels(painter);
    // Sorted x keeps the points near a band in one contiguous run. Mitred joins could stick out
    // past the reach, and dashes would start afresh in each band, so such pens are stroked in one
    // go.
    const bool banded =
        toDevice && points.size() >= 2 * bandPoints && pen.style() == Qt::SolidLine &&
        (pen.joinStyle() == Qt::RoundJoin || pen.joinStyle() == Qt::BevelJoin) &&
        std::is_sorted(points.cbegin(), points.cend(),
                       [](const QPointF &a, const QPointF &b) { return a.x() < b.x(); });
    if (!banded) {
        painter.setPen(pen);
        painter.drawPolyline(points);
        return;
    }
    const QPen onDevice = devicePen(pen, toDevice->m11());
    // Pixels this far from a band's edges may be touched by the stroke of a point beyond.
    const double reach = reachOf(onDevice) + 1;
    const QRectF bounds = deviceBounds(painter, *toDevice);
    QPolygonF mapped = toDevice->map(points);
    // Keeps later conversions to int in range; clamping does not disturb the order the searches
    // below rely on.
    for (QPointF &p : mapped)
        p.setX(std::clamp(p.x(), -farAway, farAway));
    const InDevicePixels inDevicePixels(painter, *toDevice);
    painter.setPen(onDevice);
    const int top = int(std::max(std::floor(bounds.top()), -farAway));
    const int height = int(std::min(std::ceil(bounds.bottom()), farAway)) - top;
    const qsizetype count = mapped.size();
    const auto xAt = [&](qsizetype i) { return int(std::floor(mapped[i].x())); };
    const auto byX = [](const QPointF &p, double x) { return p.x() < x; };
    for (qsizetype start = 0; start < count; start += bandPoints) {
        // Bands meet at whole pixel columns, so no column is stroked twice, which would show in a
        // translucent line. The first and last bands are open outwards; 100 points make bands
        // starting at 0, 32, 64 and 96.
        const int left = start == 0 ? -int(farAway) : xAt(start);
        const int right = start + bandPoints >= count ? int(farAway) : xAt(start + bandPoints);
        // The next band starts in this same column and covers it.
        if (right <= left)
            continue;
        const qsizetype first =
            std::lower_bound(mapped.cbegin(), mapped.cend(), left - reach, byX) - mapped.cbegin();
        const qsizetype last =
            std::upper_bound(mapped.cbegin(), mapped.cend(), right + reach,
                             [](double x, const QPointF &p) { return x < p.x(); }) -
            mapped.cbegin();
        // Takes one point more on either side, so that a segment crossing the band's edge has both
        // its ends.
        const qsizetype from = std::max<qsizetype>(first - 1, 0);
        const qsizetype to = std::min(last, count - 1);
        painter.save();
        // Narrows the caller's clip rather than replacing it. Without the restore after each band,
        // the clips would add up and leave the next band empty.
        painter.setClipRect(QRect(left, top, right - left, height), Qt::IntersectClip);
        painter.drawPolyline(mapped.constData() + from, int(to - from + 1));
        painter.restore();
    }
}

} // namespace PlotStamps
