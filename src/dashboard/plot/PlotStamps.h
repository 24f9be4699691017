#pragma once

#include "dashboard/plot/PlotStyle.h"

#include <QImage>
#include <QList>
#include <QPolygonF>
#include <QRectF>
#include <QTransform>

#include <optional>

class QPainter;

// Shortcuts for the shapes a plot draws by the hundred, for painters on the raster engine
// (images and widgets) without rotation. The raster engine hands every long run of
// translucent spans to its thread pool and waits for it, which for tall bars costs many times
// the drawing; and it strokes and fills each small symbol anew. Here such shapes are painted
// once, small, by QPainter itself and copied into place, pixel for pixel as QPainter would
// have drawn them one by one. Every other painter (printer, PDF, picture) gets the shapes.
namespace PlotStamps {

// The painter's mapping to device pixels, when the shortcuts can work in them.
std::optional<QTransform> devicePixels(const QPainter &painter);

// Rounded bars with `style`'s outline and fill; false when they were not drawn, so that the
// caller draws them itself. Needs a clip, which bounds the work.
bool drawBars(QPainter &painter, const QList<QRectF> &bars, const PlotStyle &style);

// Draws ellipse symbols: each distinct symbol is painted once at each quarter-pixel position
// and copied to its points. Painters without device pixels get the ellipses.
class SymbolStamper
{
public:
    explicit SymbolStamper(QPainter &painter);
    ~SymbolStamper();
    SymbolStamper(const SymbolStamper &) = delete;
    SymbolStamper &operator=(const SymbolStamper &) = delete;

    void draw(const PlotSymbol &symbol, const QPointF &centre);

private:
    struct Sheet
    {
        PlotSymbol symbol;
        QImage image;
        int cell = 0;
        int reach = 0;
    };
    const Sheet &sheetFor(const PlotSymbol &symbol);

    QPainter &m_painter;
    std::optional<QTransform> m_toDevice;
    QTransform m_world;
    QRectF m_bounds;
    QList<Sheet> m_sheets;
};

// A polyline whose x never decreases, stroked in vertical bands of a few dozen points each:
// the raster engine restarts a large stroke several times over as its work memory runs out.
// Each band is clipped to where its own points lie and takes in enough of its neighbours'
// that the pixels come out as from one stroke.
void drawPolyline(QPainter &painter, const QPolygonF &points, const QPen &pen);

} // namespace PlotStamps
