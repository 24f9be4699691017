#pragma once

#include <QFlags>
#include <QRectF>
#include <QSizeF>
#include <QString>

// The arithmetic of the image scaling operations, apart from any drawing, so that each case
// can be checked as numbers. Rectangles use Qt's coordinates (y grows downwards); sizes are in
// points, one pixel a point.
namespace ScalingGeometry {

// How `resizedToSize` corrects the proportions of the part of the source it draws.
enum class ScalingMode {
    // The source rectangle is stretched onto the whole result.
    Stretch = 0,
    // The source rectangle is widened to the result's aspect ratio: empty bands on two sides.
    Fit = 1,
    // The source rectangle is cut to the result's aspect ratio: the overflow is cropped.
    Fill = 2,
};

// Two independent choices of `resizedToSize`.
enum class SizingFlag {
    // The result always has the requested size; without it a request larger than the source
    // on either side keeps the source's size.
    AlwaysRequestedSize = 1,
    // The source rectangle starts as the whole source; without it a source larger than the
    // request starts as a centred part of the requested size.
    WholeSource = 2,
};
Q_DECLARE_FLAGS(SizingMode, SizingFlag)

// Bitmap file kinds, with the numbers callers store.
enum class BitmapFileType { TIFF = 0, GIF = 2, JPEG = 3, PNG = 4 };

// Where a source of size `source` is drawn inside a canvas of exactly `target`: fitted and
// centred. Factors and drawn size are computed in single precision, the offsets in double,
// and nothing is rounded to whole points.
QRectF proportionalDrawRect(const QSizeF &source, const QSizeF &target);

// The size of the source scaled to cover `target`, sides rounded up; one side may be longer
// than the target's, nothing is cut away.
QSizeF coverSize(const QSizeF &source, const QSizeF &target);

// The target that best fit hands to covering: the requested height and the width the
// source's aspect ratio gives it, never wider than requested.
QSizeF bestFitTarget(const QSizeF &source, const QSizeF &target);

struct ResizePlan
{
    QSizeF resultSize;
    // The part of the source drawn onto the whole result; it may reach past the source's
    // edges (negative origin) in fit mode.
    QRectF sourceRect;

    bool operator==(const ResizePlan &) const = default;
};

ResizePlan resizePlan(const QSizeF &source, const QSizeF &requested, ScalingMode mode,
                      SizingMode sizing);

// The part of `sourceRect` that lies on a source of `sourceSize`, and where that part lands
// inside `target`: the rest of the source rectangle draws nothing. Empty when they miss.
struct ClippedDraw
{
    QRectF target;
    QRectF source;
};
ClippedDraw clipToSource(const QRectF &target, const QRectF &sourceRect, const QSizeF &sourceSize);

// The bitmap kind named by the path's extension, lower-cased: png, gif, jpg/jpeg; TIFF else.
BitmapFileType fileTypeForFile(const QString &path);

} // namespace ScalingGeometry

Q_DECLARE_OPERATORS_FOR_FLAGS(ScalingGeometry::SizingMode)
