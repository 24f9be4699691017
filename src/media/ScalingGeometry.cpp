/*
 * Computes sizes and rectangles for scaling images, in functions that keep no state. Where a width
 * factor is compared with a height factor, the smaller one fits the whole source and the larger
 * one covers the target. A source rectangle from resizePlan can reach past the source;
 * clipToSource cuts such a rectangle back and shrinks the target to match. The divisions expect
 * source sides other than zero.
 */
#include "media/ScalingGeometry.h"

#include <QFileInfo>

#include <algorithm>
#include <cmath>

namespace ScalingGeometry {

QRectF proportionalDrawRect(const QSizeF &source, const QSizeF &target)
{
    if (source == target)
        return QRectF(QPointF(0, 0), target);
    // Single precision on purpose: the thumbnails written so far were placed this way, and a
    // redrawn thumbnail must land on the same fractions of a point.
    const float sw = float(source.width());
    const float sh = float(source.height());
    const float tw = float(target.width());
    const float th = float(target.height());
    const float widthFactor = tw / sw;
    const float heightFactor = th / sh;
    // The smaller factor keeps both sides inside: 200 x 100 into 100 x 100 has factors 0.5 and 1,
    // so it is drawn 100 x 50 at y = 25. Equal factors leave both offsets at 0.
    const float scale = std::min(widthFactor, heightFactor);
    const float drawnWidth = sw * scale;
    const float drawnHeight = sh * scale;
    double x = 0;
    double y = 0;
    if (widthFactor < heightFactor)
        y = (double(th) - double(drawnHeight)) * 0.5;
    else if (widthFactor > heightFactor)
        x = (double(tw) - double(drawnWidth)) * 0.5;
    return QRectF(x, y, drawnWidth, drawnHeight);
}

QSizeF coverSize(const QSizeF &source, const QSizeF &target)
{
    if (source == target)
        return target;
    // 200 x 100 covering 50 x 50 takes 0.5 rather than 0.25 and becomes 100 x 50.
    const double scale =
        std::max(target.width() / source.width(), target.height() / source.height());
    return QSizeF(std::ceil(source.width() * scale), std::ceil(source.height() * scale));
}

QSizeF bestFitTarget(const QSizeF &source, const QSizeF &target)
{
    const float ratio = float(source.width()) / float(source.height());
    return QSizeF(std::min(target.width(), double(ratio) * target.height()), target.height());
}

ResizePlan resizePlan(const QSizeF &source, const QSizeF &requested, ScalingMode mode,
                      SizingMode sizing)
{
    const double sw = source.width();
    const double sh = source.height();
    const double w = requested.width();
    const double h = requested.height();
    const bool grows = h > sh || w > sw;
    const bool shrinks = sh > h || sw > w;

    const QSizeF result =
        (!sizing.testFlag(SizingFlag::AlwaysRequestedSize) && grows) ? source : requested;
    double rw = sw;
    double rh = sh;
    // This start shows only in Stretch mode; the other modes overwrite both sides below.
    if (!sizing.testFlag(SizingFlag::WholeSource) && shrinks) {
        rw = w;
        rh = h;
    }
    if (mode != ScalingMode::Stretch) {
        const float heightFactor = float(result.height() / sh);
        const float widthFactor = float(result.width() / sw);
        // Fit and Fill take opposite branches. A 200 x 100 source with a 100 x 100 result has
        // height factor 1 and width factor 0.5: Fit widens the rectangle to 200 x 200, Fill cuts
        // it to 100 x 100.
        if ((heightFactor < widthFactor) != (mode == ScalingMode::Fill)) {
            rw = std::floor(result.width() / double(heightFactor));
            rh = sh;
        } else {
            rw = sw;
            rh = std::floor(result.height() / double(widthFactor));
        }
    }
    // Centred with the odd point on the side a canvas with its origin at the lower left
    // gives it: x rounds down from the left, y rounds down from the bottom.
    const double x = std::floor((sw - rw) * 0.5);
    // With sh = 5 and rh = 2 this is 1, so y becomes 2: the odd point lies above.
    const double yFromBottom = std::floor((sh - rh) * 0.5);
    return ResizePlan{result, QRectF(x, sh - rh - yFromBottom, rw, rh)};
}

ClippedDraw clipToSource(const QRectF &target, const QRectF &sourceRect, const QSizeF &sourceSize)
{
    const QRectF visible = sourceRect.intersected(QRectF(QPointF(0, 0), sourceSize));
    // Must come before the divisions, which need a source rectangle with area.
    if (visible.isEmpty() || sourceRect.isEmpty())
        return {};
    const double sx = target.width() / sourceRect.width();
    const double sy = target.height() / sourceRect.height();
    // For a source rectangle (0, -50, 200, 200) on a 200 x 100 source and a 100 x 100 target at
    // the origin, the visible half lands at (0, 25, 100, 50).
    const QRectF landed(target.x() + (visible.x() - sourceRect.x()) * sx,
                        target.y() + (visible.y() - sourceRect.y()) * sy, visible.width() * sx,
                        visible.height() * sy);
    return ClippedDraw{landed, visible};
}

BitmapFileType fileTypeForFile(const QString &path)
{
    const QString extension = QFileInfo(path).suffix().toLower();
    if (extension == QLatin1String("png"))
        return BitmapFileType::PNG;
    if (extension == QLatin1String("gif"))
        return BitmapFileType::GIF;
    if (extension == QLatin1String("jpg") || extension == QLatin1String("jpeg"))
        return BitmapFileType::JPEG;
    return BitmapFileType::TIFF;
}

} // namespace ScalingGeometry
