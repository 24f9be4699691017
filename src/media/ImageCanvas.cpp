/*
 * A loaded, cropped or restored picture goes through replaceImage(), which clears the turn and
 * rebuilds the preview. Painting draws that preview, already adjusted, and applies zoom and
 * rotation through the painter, so those two need no new preview while a change of adjustments
 * does. The full picture is adjusted and turned when currentImage() is called. Widget coordinates
 * grow downwards but the selection's grow upwards, so mouse points pass through yUp() and the
 * painter is flipped before the selection is drawn.
 */
#include "media/ImageCanvas.h"

#include "media/FilePreview.h"

#include <QMouseEvent>
#include <QNativeGestureEvent>
#include <QPainter>
#include <QPolygonF>
#include <QUndoCommand>

#include <algorithm>
#include <cmath>

namespace {

// The long side of the copy that paints draw; enough for a large screen at twice the density.
constexpr int kPreviewSide = 2560;

QTransform turn(double radians)
{
    // Counter-clockwise on screen, where y grows downwards. In whole degrees where it can be,
    // so that quarter turns are exact and keep the picture's size.
    const double degrees = std::round(radians * 180.0 / M_PI * 1e9) / 1e9;
    // A positive angle turns clockwise on screen in Qt, hence the minus: pi / 2 becomes
    // rotate(-90).
    return QTransform().rotate(-degrees);
}

} // namespace

// A crop keeps the part marked of the picture as turned; the adjustments stay as they are,
// applied once over whatever picture the canvas holds.
class ImageCanvasCropCommand : public QUndoCommand
{
public:
    // QUndoStack::push() calls redo() at once, so crop() only pushes the command and never
    // replaces the picture itself. The canvas owns the stack, which keeps the bare pointer valid
    // for as long as commands can run.
    ImageCanvasCropCommand(ImageCanvas *canvas, QImage before, double rotationBefore, QImage after)
        : QUndoCommand(QObject::tr("Crop")), m_canvas(canvas), m_before(std::move(before)),
          m_rotationBefore(rotationBefore), m_after(std::move(after))
    {
    }
    void undo() override
    {
        m_canvas->replaceImage(m_before);
        // Must follow replaceImage(), which sets the rotation to zero.
        m_canvas->setRotationAngle(m_rotationBefore);
    }
    void redo() override { m_canvas->replaceImage(m_after); }

private:
    ImageCanvas *m_canvas;
    QImage m_before;
    double m_rotationBefore;
    QImage m_after;
};

ImageCanvas::ImageCanvas(QWidget *parent) : QWidget(parent)
{
    setMouseTracking(false);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

bool ImageCanvas::setImageWithURL(const std::optional<CheckedFile> &file)
{
    const QImage picture = file ? FilePreview::readImage(*file) : QImage();
    m_undo.clear();
    m_rotation = 0.0;
    // Reset before replaceImage(), whose preview is made with whatever adjustments are held at
    // that moment. Listeners to adjustmentsChanged() therefore run while the old picture is still
    // in place.
    takeAdjustments({});
    replaceImage(picture);
    zoomImageToFit();
    return !picture.isNull();
}

// A canvas still in fit mode is fitted again by replaceImage(); a zoom chosen by pinching stays as
// it is.
void ImageCanvas::setImage(const QImage &image)
{
    m_undo.clear();
    m_rotation = 0.0;
    takeAdjustments({});
    replaceImage(image);
}

// Stores and announces the values but leaves the preview out of date, so a caller has to follow
// with updatePreview() or replaceImage().
void ImageCanvas::takeAdjustments(const ImageAdjustments &adjustments)
{
    if (adjustments == m_adjustments)
        return;
    m_adjustments = adjustments;
    emit adjustmentsChanged();
}

void ImageCanvas::replaceImage(const QImage &image)
{
    m_image = image;
    m_rotation = 0.0;
    updatePreview();
    if (m_fitsView)
        zoomImageToFit();
    update();
    emit imageDidChange();
}

void ImageCanvas::updatePreview()
{
    // An 8000 x 6000 photo is cut quickly to 5120 x 3840, then smoothed to 2560 x 1920. A picture
    // of at most 2560 pixels a side skips both steps and is never enlarged.
    QImage preview = m_image;
    // A quick halving first: smoothing a large photo straight down costs as much as a decode.
    if (std::max(m_image.width(), m_image.height()) > 2 * kPreviewSide)
        preview = m_image.scaled(2 * kPreviewSide, 2 * kPreviewSide, Qt::KeepAspectRatio,
                                 Qt::FastTransformation);
    if (std::max(preview.width(), preview.height()) > kPreviewSide)
        preview = preview.scaled(kPreviewSide, kPreviewSide, Qt::KeepAspectRatio,
                                 Qt::SmoothTransformation);
    // Adjusted last, on the reduced copy, so that moving a slider does not work through the full
    // picture.
    m_preview = m_adjustments.applied(preview);
}

QImage ImageCanvas::currentImage(const QColor &background) const
{
    // Adjusting comes before the turn, so the uncovered corners keep the exact background colour.
    return turned(m_adjustments.applied(m_image), background);
}

QImage ImageCanvas::turnedImage(const QColor &background) const
{
    return turned(m_image, background);
}

// `picture` must have the size of m_image, because the opaque branch takes its canvas from
// currentImageSize(). With no rotation the picture comes back as it is and the background plays no
// part.
QImage ImageCanvas::turned(const QImage &picture, const QColor &background) const
{
    if (m_rotation == 0.0 || picture.isNull())
        return picture;
    if (background.alpha() < 255)
        return picture.transformed(turn(m_rotation), Qt::SmoothTransformation);
    QImage turned(currentImageSize(), QImage::Format_RGB32);
    turned.fill(background);
    QPainter painter(&turned);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // trueMatrix() adds the shift that puts the turned picture's bounding box at 0, 0; the bare
    // rotation would leave part of it at negative coordinates.
    painter.setTransform(QImage::trueMatrix(turn(m_rotation), picture.width(), picture.height()));
    painter.drawImage(0, 0, picture);
    painter.end();
    return turned;
}

QSize ImageCanvas::currentImageSize() const
{
    if (m_rotation == 0.0 || m_image.isNull())
        return m_image.size();
    // As QImage::transformed sizes its result.
    const QTransform matrix =
        QImage::trueMatrix(turn(m_rotation), m_image.width(), m_image.height());
    const QPolygonF corners = matrix.map(QPolygonF(QRectF(QPointF(0, 0), m_image.size())));
    return corners.boundingRect().toAlignedRect().size();
}

// The bounding box of a turned rectangle, left unrounded for layout: 100 x 100 at 45 degrees gives
// about 141.4 each way, and 400 x 300 at 90 degrees gives 300 x 400.
QSizeF ImageCanvas::rotatedSize(const QSizeF &size) const
{
    const double c = std::abs(std::cos(m_rotation)), s = std::abs(std::sin(m_rotation));
    return QSizeF(size.width() * c + size.height() * s, size.width() * s + size.height() * c);
}

// The zoom is not refitted here, even in fit mode; a caller wanting the turned picture to fit
// calls zoomImageToFit() afterwards.
void ImageCanvas::setRotationAngle(double radians)
{
    m_rotation = radians;
    update();
}

void ImageCanvas::zoomImageToFit()
{
    // Stays set until a pinch, so later resizes and new pictures are fitted too.
    m_fitsView = true;
    const QSizeF shown = rotatedSize(m_image.size());
    if (shown.isEmpty() || width() <= 0 || height() <= 0)
        m_zoom = 1.0;
    else
        m_zoom = std::min(width() / shown.width(), height() / shown.height());
    update();
}

void ImageCanvas::setAdjustments(const ImageAdjustments &adjustments)
{
    if (adjustments == m_adjustments)
        return;
    takeAdjustments(adjustments);
    updatePreview();
    update();
}

void ImageCanvas::setCurrentToolMode(ToolMode mode)
{
    // Only entering crop mode resets the selection, to the visible part of the picture; setting
    // Crop again keeps what the user marked.
    if (mode == ToolMode::Crop && m_toolMode != ToolMode::Crop)
        m_selection.setSelectedRect(imageFrame().intersected(boundsRect()));
    m_toolMode = mode;
    update();
}

QRectF ImageCanvas::imageFrame() const
{
    const QSizeF shown = rotatedSize(m_image.size()) * m_zoom;
    return QRectF((width() - shown.width()) / 2, (height() - shown.height()) / 2, shown.width(),
                  shown.height());
}

void ImageCanvas::crop()
{
    if (m_image.isNull())
        return;
    const QImage current = turnedImage();
    const QRectF frame = imageFrame();
    const QRectF marked = m_selection.selectedRect().intersected(frame);
    if (marked.isEmpty() || frame.isEmpty())
        return;
    // The frame is symmetric about the centre, so its y-up and y-down placements agree.
    const double sx = current.width() / frame.width(), sy = current.height() / frame.height();
    // QRectF::bottom() is y plus height, which in y-up coordinates is the upper edge. With an 800
    // x 600 picture in a 400 x 300 frame at 0, 0 and a mark at (100, 150) of 200 x 100, top is 300
    // - 250 = 50, and at scale 2 the pixels kept are (200, 100), 400 x 200.
    const double top = frame.bottom() - marked.bottom();
    // toAlignedRect() rounds outwards and can pass the picture's edge by a pixel; copy() would
    // fill that strip with blank pixels, so the rectangle is cut to the picture.
    const QRect pixels =
        QRectF((marked.x() - frame.x()) * sx, top * sy, marked.width() * sx, marked.height() * sy)
            .toAlignedRect()
            .intersected(current.rect());
    m_undo.push(new ImageCanvasCropCommand(this, m_image, m_rotation, current.copy(pixels)));
}

QPointF ImageCanvas::yUp(const QPointF &point) const
{
    return QPointF(point.x(), height() - point.y());
}

bool ImageCanvas::event(QEvent *event)
{
    if (event->type() == QEvent::NativeGesture) {
        const auto *gesture = static_cast<QNativeGestureEvent *>(event);
        if (gesture->gestureType() == Qt::ZoomNativeGesture) {
            // From here on a resize keeps the zoom the user chose. The gesture's value is a step,
            // not a total: 0.1 enlarges by a tenth.
            m_fitsView = false;
            m_zoom *= 1.0 + gesture->value();
            update();
            return true;
        }
        if (gesture->gestureType() == Qt::RotateNativeGesture) {
            setRotationAngle(m_rotation + gesture->value() * M_PI / 180.0);
            return true;
        }
    }
    return QWidget::event(event);
}

void ImageCanvas::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    if (!m_preview.isNull()) {
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.save();
        painter.translate(width() / 2.0, height() / 2.0);
        painter.scale(m_zoom, m_zoom);
        // `true` combines the turn with the translation and scale already set instead of replacing
        // them.
        painter.setTransform(turn(m_rotation), true);
        const QSizeF size = m_image.size();
        // The target has the full picture's size, centred on the origin, so m_zoom means the same
        // whether or not the preview was reduced.
        painter.drawImage(QRectF(QPointF(-size.width() / 2, -size.height() / 2), size), m_preview);
        painter.restore();
    }
    if (showsSelection()) {
        painter.translate(0, height());
        painter.scale(1, -1);
        m_selection.drawContent(painter, boundsRect());
    }
}

void ImageCanvas::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (m_fitsView)
        zoomImageToFit();
}

void ImageCanvas::mousePressEvent(QMouseEvent *event)
{
    if (!showsSelection() || event->button() != Qt::LeftButton)
        return QWidget::mousePressEvent(event);
    m_selection.pressAt(yUp(event->position()), boundsRect());
    update();
}

void ImageCanvas::mouseMoveEvent(QMouseEvent *event)
{
    // The test is isTracking(), not the tool mode, so a drag under way still gets its moves and
    // its release if the mode changes meanwhile.
    if (!m_selection.isTracking() || !(event->buttons() & Qt::LeftButton))
        return QWidget::mouseMoveEvent(event);
    m_selection.dragTo(yUp(event->position()), boundsRect());
    update();
}

void ImageCanvas::mouseReleaseEvent(QMouseEvent *event)
{
    if (!m_selection.isTracking() || event->button() != Qt::LeftButton)
        return QWidget::mouseReleaseEvent(event);
    m_selection.releaseAt(yUp(event->position()), boundsRect());
    update();
}
