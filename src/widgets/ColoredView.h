#pragma once

#include <QColor>
#include <QImage>
#include <QPixmap>
#include <QString>
#include <QWidget>

// A view that paints a background colour and, over it, a tiled image. The tiles start at the
// view's own lower-left corner wherever the view lies in its window. An image set directly
// wins over an image name; the name is looked up at every paint.
class ColoredView : public QWidget
{
    Q_OBJECT
public:
    explicit ColoredView(QWidget *parent = nullptr);

    QColor backgroundColor() const { return m_backgroundColor; }
    void setBackgroundColor(const QColor &color);
    QImage backgroundImage() const { return m_backgroundImage; }
    void setBackgroundImage(const QImage &image);
    QString backgroundImageName() const { return m_backgroundImageName; }
    void setBackgroundImageName(const QString &name);

    // Where the tiling starts inside a tile, so that whole tiles sit on the lower-left corner.
    static QPoint patternOffset(const QSize &viewSize, const QSize &tileSize);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QPixmap patternTile();

    QColor m_backgroundColor = Qt::white;
    QImage m_backgroundImage;
    QString m_backgroundImageName;
    QPixmap m_tile;
    qint64 m_tileKey = 0;
};
