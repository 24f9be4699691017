#pragma once

#include "media/DragDropImageView.h"

#include <QColor>

// A person's photo: the picture well's drops and drag-out, shown clipped to a circle (a
// rounded rectangle of half the view's width) with an optional border. Pictures given with
// setAVImage() are laid over the earlier ones; clicked() follows a release inside the view.
class MQAvatarImageView : public DragDropImageView
{
    Q_OBJECT
public:
    explicit MQAvatarImageView(QWidget *parent = nullptr);

    QString privateDragType() const override;

    void setBorderColor(const QColor &color);
    QColor borderColor() const { return m_borderColor; }
    void setBorderWidth(float width);
    float borderWidth() const { return m_borderWidth; }
    qreal cornerRadius() const;

    // Shows `image` over what the view showed, or the "EmptyImage" picture when there is
    // none. avImage() keeps the picture unless `clear` is set.
    void setAVImage(const QImage &image, bool clear);
    QImage avImage() const { return m_avImage; }
    // What the view shows under its circle: every picture so far, the newest on top.
    QImage composedImage() const { return m_composed; }

signals:
    void clicked();

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    QImage m_avImage;
    // The pictures laid over each other, flattened as they come: one image however many calls.
    QImage m_composed;
    QColor m_borderColor;
    float m_borderWidth = 0;
};
