/*
 * Fills the exposed area with a colour and then lays a tiled pixmap over it. The tile comes from
 * the directly set image, converted once and kept, or from a named file held in Qt's shared pixmap
 * cache.
 */
#include "widgets/ColoredView.h"

#include "widgets/ImageCatalog.h"

#include <QPaintEvent>
#include <QPainter>
#include <QPixmapCache>

ColoredView::ColoredView(QWidget *parent) : QWidget(parent) {}

void ColoredView::setBackgroundColor(const QColor &color)
{
    m_backgroundColor = color;
    update();
}

void ColoredView::setBackgroundImage(const QImage &image)
{
    m_backgroundImage = image;
    update();
}

void ColoredView::setBackgroundImageName(const QString &name)
{
    m_backgroundImageName = name;
    update();
}

QPoint ColoredView::patternOffset(const QSize &viewSize, const QSize &tileSize)
{
    if (tileSize.height() <= 0)
        return {};
    // With a view 100 high and a tile 30 high, the rest is 10 and the offset 20: the top row shows
    // only its last 10 pixels and three whole tiles follow. The outer modulo turns an offset of 30
    // into 0 when the tiles fit exactly.
    const int rest = viewSize.height() % tileSize.height();
    return QPoint(0, (tileSize.height() - rest) % tileSize.height());
}

void ColoredView::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    if (m_backgroundColor.isValid())
        painter.fillRect(event->rect(), m_backgroundColor);
    const QPixmap tile = patternTile();
    if (!tile.isNull())
        painter.drawTiledPixmap(rect(), tile, patternOffset(size(), tile.size()));
}

QPixmap ColoredView::patternTile()
{
    if (!m_backgroundImage.isNull()) {
        // The cache key changes with the image's contents, so the pixmap is rebuilt only for a
        // different image.
        if (m_backgroundImage.cacheKey() != m_tileKey || m_tile.isNull()) {
            m_tile = QPixmap::fromImage(m_backgroundImage);
            m_tileKey = m_backgroundImage.cacheKey();
        }
        return m_tile;
    }
    // The name is looked up at every paint, so a changed image shows at once.
    const QString path = ImageCatalog::path(m_backgroundImageName);
    if (path.isNull())
        return {};
    QPixmap tile;
    // A failed load is not cached; the null tile makes paintEvent draw the colour alone.
    if (!QPixmapCache::find(path, &tile) && tile.load(path))
        QPixmapCache::insert(path, tile);
    return tile;
}
