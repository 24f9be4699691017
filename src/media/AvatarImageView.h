#pragma once

#include "media/DragDropImageView.h"

#include <QColor>

#include <functional>

// A person's photo: the picture well's drops and drag-out, shown clipped to a circle (a
// rounded rectangle of half the view's width) with an optional border. Pictures given with
// setAVImage() are laid over the earlier ones; clicked() follows a release inside the view,
// and Enter, Space or the context menu of a view that takes drops.
class AvatarImageView : public DragDropImageView
{
    Q_OBJECT
public:
    explicit AvatarImageView(QWidget *parent = nullptr);

    QString privateDragType() const override;
    // Its owner chooses the picture, as on a click.
    void chooseFile() override { emit clicked(); }

    void setBorderColor(const QColor &color);
    QColor borderColor() const { return m_borderColor; }
    void setBorderWidth(float width);
    float borderWidth() const { return m_borderWidth; }
    qreal cornerRadius() const;

    // Shows `image` over what the view showed, or the "EmptyImage" picture when there is
    // none. avImage() keeps the picture unless `clear` is set.
    void setAVImage(const QImage &image, bool clear);
    QImage avImage() const { return m_avImage; }
    // What the view shows under its circle, at its size: every picture so far stretched to
    // the view, the newest on top.
    QImage composedImage() const;

    // Presses the picture in to `scale` and lets it spring back over `ms` milliseconds, then
    // calls `done`; a spring under way is left to finish and `done` is not called.
    void spring(qreal scale, int ms, std::function<void()> done);
    bool isSpringing() const { return m_springing; }

signals:
    void clicked();

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    // More layers than this are flattened into one: memory stays bounded however many calls.
    static constexpr int MaxLayers = 3;

    static QImage composed(const QList<QImage> &layers, const QSize &pixels);
    QSize pixelSize() const;

    QImage m_avImage;
    // The pictures still visible, oldest first; an opaque picture hides all before it.
    QList<QImage> m_layers;
    mutable QImage m_composed;
    QColor m_borderColor;
    float m_borderWidth = 0;
    qreal m_paintScale = 1.0;
    bool m_springing = false;
};
