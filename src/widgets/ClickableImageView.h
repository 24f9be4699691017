#pragma once

#include "widgets/ClickableImageViewListener.h"
#include "widgets/WeakListener.h"

#include <QImage>
#include <QWidget>

// An image view that reports every click to its delegate and does nothing else with it: it
// never drags or edits its image. Without a delegate clicks are ignored.
class ClickableImageView : public QWidget
{
    Q_OBJECT
public:
    explicit ClickableImageView(QWidget *parent = nullptr);

    template <typename T> void setListener(T *delegate) { m_delegate.reset(delegate); }
    ClickableImageViewListener *delegate() const { return m_delegate.get(); }

    QImage image() const { return m_image; }
    void setImage(const QImage &image);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    WeakListener<ClickableImageViewListener> m_delegate;
    QImage m_image;
};
