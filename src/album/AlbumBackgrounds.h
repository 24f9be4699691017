#pragma once

#include <QImage>
#include <QList>
#include <QObject>
#include <QPainterPath>
#include <QPointer>
#include <QWidget>

class NoiseGradientView;

// A background of a light radial gradient, or of an image filling it; no screen places it.
class AlbumGradientBackground : public QWidget
{
    Q_OBJECT
public:
    explicit AlbumGradientBackground(QWidget *parent = nullptr);

    QImage image() const { return m_image; }
    void setImage(const QImage &image);
    // Where an image of `imageSize` is drawn: scaled to cover the bounds, centred.
    static QRectF imageRect(const QSizeF &bounds, const QSizeF &imageSize);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QImage m_image;
};

// A background that can draw a connector from a selected record towards a detail pane; the
// album never selects a record, so the connector is never drawn there.
class AlbumBgView : public QWidget
{
    Q_OBJECT
public:
    explicit AlbumBgView(QWidget *parent = nullptr);

    bool recordSelected() const { return m_recordSelected; }
    void setRecordSelected(bool selected);
    float recordPosition() const { return m_recordPosition; }
    void setRecordPosition(float position);
    // The connector's three bars for a redrawn height.
    static QList<QPainterPath> connectorPaths(qreal height, float recordPosition);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    bool m_recordSelected = false;
    float m_recordPosition = 0;
};

// An album item with a noise-gradient background; the album makes one and never shows it.
class AlbumCollectionItem : public QObject
{
    Q_OBJECT
public:
    explicit AlbumCollectionItem(QObject *parent = nullptr);
    ~AlbumCollectionItem() override;

    NoiseGradientView *backgroundView() const { return m_backgroundView.get(); }

private:
    std::unique_ptr<NoiseGradientView> m_backgroundView;
};
