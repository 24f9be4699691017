#pragma once

#include "platform/CheckedFile.h"

#include <optional>

#include "media/ImageAdjustments.h"
#include "media/SelectionBorder.h"

#include <QColor>
#include <QImage>
#include <QString>
#include <QUndoStack>
#include <QWidget>

// Shows one picture turned about its centre and zoomed, with a crop tool: in crop mode a
// selection over the picture marks what crop() keeps. The picture shown is drawn from a copy
// at screen size, so a large photo costs nothing per paint; the full picture is touched only
// when the current picture is asked for.
class ImageCanvas : public QWidget
{
    Q_OBJECT
public:
    enum class ToolMode { None, Crop };

    explicit ImageCanvas(QWidget *parent = nullptr);

    // Reads the whole picture from the file (large photos too); false and the canvas blank
    // when the file holds none. Rotation and adjustments start afresh, undo is emptied.
    [[nodiscard]] bool setImageWithURL(const std::optional<CheckedFile> &file);
    // The same for a picture in memory; the zoom is left alone.
    void setImage(const QImage &image);
    // The picture as loaded or last cropped.
    QImage image() const { return m_image; }
    // The picture as shown: adjusted, then turned by the rotation angle into its bounding box.
    // The corners a turn uncovers are transparent, or of `background` when it is opaque: one
    // pass where a JPEG would need the turned picture drawn on white again.
    QImage currentImage(const QColor &background = Qt::transparent) const;
    // The picture turned as currentImage() turns it, without the adjustments: what a crop or
    // a turn made final keeps, so that the adjustments are applied once, over the result.
    QImage turnedImage(const QColor &background = Qt::transparent) const;
    // The pixel size currentImage() has, without making it.
    QSize currentImageSize() const;

    // Counter-clockwise, in radians, about the picture's centre.
    double rotationAngle() const { return m_rotation; }
    void setRotationAngle(double radians);
    double zoomFactor() const { return m_zoom; }
    void zoomImageToFit();

    ImageAdjustments adjustments() const { return m_adjustments; }
    void setAdjustments(const ImageAdjustments &adjustments);

    ToolMode currentToolMode() const { return m_toolMode; }
    void setCurrentToolMode(ToolMode mode);
    // Keeps the part of the turned picture under the selection as the new picture; the
    // adjustments stay on it.
    void crop();

    SelectionBorder &selection() { return m_selection; }
    const SelectionBorder &selection() const { return m_selection; }
    // Where the current picture lies on the canvas, in the selection's y-up coordinates.
    QRectF imageFrame() const;
    QRectF boundsRect() const { return QRectF(0, 0, width(), height()); }
    QUndoStack *undoManager() { return &m_undo; }

signals:
    // The picture itself was replaced (load, crop, undo).
    void imageDidChange();
    // The adjustments changed, whoever changed them: a new picture starts them afresh.
    void adjustmentsChanged();

protected:
    // Whether the selection is drawn and takes the mouse.
    virtual bool showsSelection() const { return m_toolMode == ToolMode::Crop; }

    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    friend class ImageCanvasCropCommand;

    void replaceImage(const QImage &image);
    // Takes `adjustments` for the picture now held, without a new preview.
    void takeAdjustments(const ImageAdjustments &adjustments);
    void updatePreview();
    QImage turned(const QImage &picture, const QColor &background) const;
    QPointF yUp(const QPointF &point) const;
    QSizeF rotatedSize(const QSizeF &size) const;

    QImage m_image;
    // m_image at screen size, adjusted; what paints draw.
    QImage m_preview;
    double m_rotation = 0.0;
    double m_zoom = 1.0;
    bool m_fitsView = true;
    ImageAdjustments m_adjustments;
    ToolMode m_toolMode = ToolMode::None;
    SelectionBorder m_selection;
    QUndoStack m_undo;
};
