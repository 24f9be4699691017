/*
 * Paints two album backgrounds and sets up a third. In the two painted widgets a setter stores its
 * value and asks for a repaint, and the paint event works from the stored values and the widget's
 * size. Their geometry comes from static functions that need no widget. The collection item paints
 * nothing itself; it owns a noise view coloured once from the colour catalogue.
 */
#include "album/AlbumBackgrounds.h"

#include "widgets/ColorCatalog.h"
#include "widgets/ColorUtils.h"
#include "widgets/NoiseGradientView.h"
#include "widgets/PathUtils.h"

#include <QPaintEvent>
#include <QPainter>
#include <QRadialGradient>

#include <cmath>

AlbumGradientBackground::AlbumGradientBackground(QWidget *parent) : QWidget(parent)
{
    // Qt does not clear the widget before painting any more, so paintEvent has to cover the whole
    // area itself, with the gradient or with an image scaled to cover.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void AlbumGradientBackground::setImage(const QImage &image)
{
    if (image == m_image)
        return;
    m_image = image;
    update();
}

QRectF AlbumGradientBackground::imageRect(const QSizeF &bounds, const QSizeF &imageSize)
{
    if (imageSize.isEmpty())
        return {};
    // The larger ratio makes the image cover both directions, and the overhang is split evenly.
    // Bounds of 400 by 300 and an image of 200 by 100 give ratios 2 and 3, so a size of 600 by 300
    // at x -100.
    const qreal scale =
        std::max(bounds.width() / imageSize.width(), bounds.height() / imageSize.height());
    const QSizeF size = imageSize * scale;
    return {(bounds.width() - size.width()) / 2, (bounds.height() - size.height()) / 2,
            size.width(), size.height()};
}

void AlbumGradientBackground::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    if (m_image.isNull()) {
        const QRectF bounds = rect();
        QRadialGradient gradient(bounds.center(), std::hypot(bounds.width(), bounds.height()) / 2);
        gradient.setColorAt(0, QColor::fromRgbF(0.969f, 0.99f, 0.852f));
        gradient.setColorAt(1, QColor::fromRgbF(1.0f, 0.996f, 0.618f));
        painter.fillRect(bounds, gradient);
        return;
    }
    painter.drawImage(imageRect(size(), m_image.size()), m_image);
}

AlbumBgView::AlbumBgView(QWidget *parent) : QWidget(parent) {}

void AlbumBgView::setRecordSelected(bool selected)
{
    m_recordSelected = selected;
    update();
}

void AlbumBgView::setRecordPosition(float position)
{
    m_recordPosition = position;
    update();
}

QList<QPainterPath> AlbumBgView::connectorPaths(qreal height, float recordPosition)
{
    const float top = float(height - 70);
    const qreal row = std::trunc(height - 95 - recordPosition);
    QList<QPainterPath> paths;
    // Here y grows upwards. At height 600 and position 100.5, row is 404 and top is 530. The
    // upright then runs from 399.5 to 534.5, half of 9 past either end, which fills the corners
    // between x 466 and 475.
    paths.append(PathUtils::bezierPathWithArrowFromPoint({405, row}, {466, row}, 9, 0, 0));
    if (row > top)
        paths.append(PathUtils::bezierPathWithArrowFromPoint({470.5, row + 4.5}, {470.5, top - 4.5},
                                                             9, 0, 0));
    else
        paths.append(PathUtils::bezierPathWithArrowFromPoint({470.5, row - 4.5}, {470.5, top + 4.5},
                                                             9, 0, 0));
    paths.append(PathUtils::bezierPathWithArrowFromPoint({475, top}, {545, top}, 9, 20, 20));
    return paths;
}

void AlbumBgView::paintEvent(QPaintEvent *)
{
    if (!m_recordSelected)
        return;
    QPainter painter(this);
    painter.save();
    // Laid out from the bottom edge up over the whole height, so that a partial repaint
    // does not move it.
    painter.translate(0, height());
    painter.scale(1, -1);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor fill = ColorUtils::colorFromHex(QStringLiteral("0xFEA71D30"));
    for (const QPainterPath &path : connectorPaths(height(), m_recordPosition))
        painter.fillPath(path, fill);
    painter.restore();
}

AlbumCollectionItem::AlbumCollectionItem(QObject *parent)
    : QObject(parent), m_backgroundView(std::make_unique<NoiseGradientView>())
{
    const ColorCatalog &colors = ColorCatalog::shared();
    m_backgroundView->setBackgroundColor(colors.color(QStringLiteral("CommandBarBG1")));
    m_backgroundView->setAlternateBackgroundColor(colors.color(QStringLiteral("CommandBarBG2")));
    m_backgroundView->setNoiseBlendMode(NoiseGradientView::MultiplyBlend);
    m_backgroundView->setNoiseOpacity(0.03);
}

// Defined here because the header only declares NoiseGradientView, and the unique_ptr needs the
// complete type to delete it.
AlbumCollectionItem::~AlbumCollectionItem() = default;
