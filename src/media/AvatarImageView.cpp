/*
 * Paints a stack of pictures through a rounded clip. setAVImage() adds to the stack and discards
 * the flattened copy, which composedImage() rebuilds when painting next needs it or the view's
 * pixel size has changed. A spring changes only the scale used in painting, so neither the stack
 * nor the copy is touched while it runs.
 */
#include "media/AvatarImageView.h"

#include "widgets/ImageCatalog.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVariantAnimation>

AvatarImageView::AvatarImageView(QWidget *parent) : DragDropImageView(parent) {}

QString AvatarImageView::privateDragType() const
{
    return QStringLiteral("application/x-stowbook-avatarimageview");
}

void AvatarImageView::setBorderColor(const QColor &color)
{
    m_borderColor = color;
    update();
}

void AvatarImageView::setBorderWidth(float width)
{
    m_borderWidth = width;
    update();
}

// Follows the width only, so paintEvent() limits it: a view of 100 by 60 gives 50 here but is
// painted with a radius of 30.
qreal AvatarImageView::cornerRadius() const
{
    return width() / 2.0;
}

// Size in device pixels: a width of 100 at a ratio of 1.5 gives 150. The minimum of 1 keeps the
// canvas in composed() from being a null image while the view has no size.
QSize AvatarImageView::pixelSize() const
{
    const qreal ratio = devicePixelRatioF();
    return QSize(qMax(1, qRound(width() * ratio)), qMax(1, qRound(height() * ratio)));
}

QImage AvatarImageView::composed(const QList<QImage> &layers, const QSize &pixels)
{
    QImage canvas(pixels, QImage::Format_ARGB32_Premultiplied);
    canvas.fill(Qt::transparent);
    QPainter painter(&canvas);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // Each picture fills the view, stretched as a layer's contents are.
    for (const QImage &layer : layers)
        painter.drawImage(QRect(QPoint(), pixels), layer);
    return canvas;
}

void AvatarImageView::setAVImage(const QImage &image, bool clear)
{
    // `clear` affects only what avImage() returns; the picture is still shown.
    m_avImage = clear ? QImage() : image;
    QImage layer = image;
    if (layer.isNull()) {
        // Drawn large enough for any avatar; stretched to the view like every picture.
        const QIcon empty = ImageCatalog::icon(QStringLiteral("EmptyImage"));
        layer = empty.pixmap(pixelSize().expandedTo(QSize(128, 128))).toImage();
    }
    // Earlier pictures show only through the transparent parts of later ones.
    if (!layer.hasAlphaChannel())
        m_layers.clear();
    // A null picture has no alpha channel, so when even the empty icon is missing the list was
    // just cleared and the view shows no picture.
    if (!layer.isNull())
        m_layers.append(layer);
    // With a limit of 3, a fourth layer merges the two oldest into one and leaves three. The
    // merged layer has the view's present pixel size and is stretched if the view grows.
    if (m_layers.size() > MaxLayers) {
        const QImage flattened = composed(m_layers.mid(0, 2), pixelSize());
        m_layers = QList<QImage>{flattened} + m_layers.mid(2);
    }
    // A null image measures 0 by 0, which pixelSize() never returns, so the next composedImage()
    // has to rebuild.
    m_composed = QImage();
    update();
}

QImage AvatarImageView::composedImage() const
{
    if (m_layers.isEmpty())
        return QImage();
    if (m_composed.size() != pixelSize())
        m_composed = composed(m_layers, pixelSize());
    // The ratio is set on a copy, so the kept picture stays in plain device pixels.
    QImage shown = m_composed;
    shown.setDevicePixelRatio(devicePixelRatioF());
    return shown;
}

void AvatarImageView::spring(qreal scale, int ms, std::function<void()> done)
{
    if (m_springing)
        return;
    m_springing = true;
    auto *animation = new QVariantAnimation(this);
    animation->setStartValue(scale);
    animation->setEndValue(1.0);
    animation->setDuration(ms);
    // OutBack overshoots: starting at 0.8, the scale rises a little above 1.0 before it settles
    // there.
    animation->setEasingCurve(QEasingCurve::OutBack);
    connect(animation, &QVariantAnimation::valueChanged, this, [this](const QVariant &value) {
        m_paintScale = value.toReal();
        update();
    });
    connect(animation, &QVariantAnimation::finished, this, [this, done = std::move(done)] {
        // The flag is cleared before `done` runs, so `done` can start another spring.
        m_springing = false;
        m_paintScale = 1.0;
        update();
        if (done)
            done();
    });
    animation->start(QAbstractAnimation::DeleteWhenStopped);
}

void AvatarImageView::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton) {
        event->accept();
        // A release outside the view cancels the click, but the event is still accepted and does
        // not reach the base class.
        if (rect().contains(event->position().toPoint()))
            emit clicked();
        return;
    }
    DragDropImageView::mouseReleaseEvent(event);
}

void AvatarImageView::paintEvent(QPaintEvent *event)
{
    Q_UNUSED(event)
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    if (m_paintScale != 1.0) {
        // Moving the centre to the origin and back makes the picture shrink towards its middle and
        // not towards the top left corner.
        const QPointF centre = QRectF(rect()).center();
        painter.translate(centre);
        painter.scale(m_paintScale, m_paintScale);
        painter.translate(-centre);
    }
    const QRectF bounds(rect());
    const qreal radius = qMin(cornerRadius(), qMin(bounds.width(), bounds.height()) / 2.0);
    QPainterPath circle;
    circle.addRoundedRect(bounds, radius, radius);
    if (const QImage shown = composedImage(); !shown.isNull()) {
        painter.save();
        painter.setClipPath(circle);
        painter.drawImage(bounds, shown);
        painter.restore();
    }
    if (m_borderWidth > 0 && m_borderColor.isValid()) {
        // A layer's border lies inside its bounds.
        const qreal half = m_borderWidth / 2.0;
        // A pen is centred on its path. For a width of 4 the path moves in by 2, so the stroke
        // covers the outermost 4 units of the view.
        const QRectF inner = bounds.adjusted(half, half, -half, -half);
        const qreal innerRadius = qMax<qreal>(0, radius - half);
        painter.setPen(QPen(m_borderColor, m_borderWidth));
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(inner, innerRadius, innerRadius);
    }
    // Both come last, outside the clip, so the picture cannot cover them; they follow the spring's
    // scale.
    paintHighlight(painter);
    paintFocus(painter, circle);
}
