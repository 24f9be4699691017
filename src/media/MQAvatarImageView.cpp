/*
 * Flattens the pictures it is given into one image at the view's pixel size and paints that image
 * clipped to a round shape, with the border and then the drop highlight on top. setAVImage() does
 * the flattening, so painting only scales a finished picture. The setters change a field and ask
 * for a repaint.
 */
#include "media/MQAvatarImageView.h"

#include "widgets/ImageCatalog.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

MQAvatarImageView::MQAvatarImageView(QWidget *parent) : DragDropImageView(parent) {}

QString MQAvatarImageView::privateDragType() const
{
    return QStringLiteral("application/x-stowbook-avatarimageview");
}

void MQAvatarImageView::setBorderColor(const QColor &color)
{
    m_borderColor = color;
    update();
}

void MQAvatarImageView::setBorderWidth(float width)
{
    m_borderWidth = width;
    update();
}

qreal MQAvatarImageView::cornerRadius() const
{
    return width() / 2.0;
}

void MQAvatarImageView::setAVImage(const QImage &image, bool clear)
{
    // `clear` affects only what avImage() returns; the picture is still drawn.
    m_avImage = clear ? QImage() : image;
    const qreal ratio = devicePixelRatioF();
    // Device pixels: a 50-wide view at ratio 1.5 gets 75. At least 1 a side, as a QImage without
    // size is null and cannot be painted on.
    const QSize pixels(qMax(1, qRound(width() * ratio)), qMax(1, qRound(height() * ratio)));
    QImage layer = image;
    if (layer.isNull()) {
        const QIcon empty = ImageCatalog::icon(QStringLiteral("EmptyImage"));
        layer = empty.pixmap(pixels).toImage();
    }
    QImage composed(pixels, QImage::Format_ARGB32_Premultiplied);
    composed.fill(Qt::transparent);
    QPainter painter(&composed);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // Each picture fills the view, stretched as a layer's contents are; earlier ones show only
    // through its transparent parts.
    if (!m_composed.isNull() && layer.hasAlphaChannel())
        painter.drawImage(QRect(QPoint(), pixels), m_composed);
    if (!layer.isNull())
        painter.drawImage(QRect(QPoint(), pixels), layer);
    painter.end();
    // Set after painting, so that the drawing above could count in device pixels.
    composed.setDevicePixelRatio(ratio);
    m_composed = composed;
    update();
}

void MQAvatarImageView::mouseReleaseEvent(QMouseEvent *event)
{
    // A left release ends here, inside the view or not; the base class receives only those of
    // other buttons.
    if (event->button() == Qt::LeftButton) {
        event->accept();
        if (rect().contains(event->position().toPoint()))
            emit clicked();
        return;
    }
    DragDropImageView::mouseReleaseEvent(event);
}

void MQAvatarImageView::paintEvent(QPaintEvent *event)
{
    Q_UNUSED(event)
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const QRectF bounds(rect());
    // Keeps the corners within the shorter side: a 100 × 60 view asks for 50 and gets 30.
    const qreal radius = qMin(cornerRadius(), qMin(bounds.width(), bounds.height()) / 2.0);
    QPainterPath circle;
    circle.addRoundedRect(bounds, radius, radius);
    if (!m_composed.isNull()) {
        painter.save();
        painter.setClipPath(circle);
        painter.drawImage(bounds, m_composed);
        // Lifts the clip, which would otherwise also cut the border and the highlight.
        painter.restore();
    }
    if (m_borderWidth > 0 && m_borderColor.isValid()) {
        // A layer's border lies inside its bounds.
        const qreal half = m_borderWidth / 2.0;
        // The pen straddles its path, so a border of 4 is drawn 2 inside the edge and covers
        // exactly the outer 4.
        const QRectF inner = bounds.adjusted(half, half, -half, -half);
        const qreal innerRadius = qMax<qreal>(0, radius - half);
        painter.setPen(QPen(m_borderColor, m_borderWidth));
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(inner, innerRadius, innerRadius);
    }
    paintHighlight(painter);
}
