#pragma once

#include "widgets/MQNSImageViewDelegate.h"
#include "widgets/WeakDelegate.h"

#include <QImage>
#include <QWidget>

// An image view that reports every click to its delegate and does nothing else with it: it
// never drags or edits its image. Without a delegate clicks are ignored.
class MQNSImageView : public QWidget
{
    Q_OBJECT
public:
    explicit MQNSImageView(QWidget *parent = nullptr);

    template <typename T> void setDelegate(T *delegate) { m_delegate.reset(delegate); }
    MQNSImageViewDelegate *delegate() const { return m_delegate.get(); }

    QImage image() const { return m_image; }
    void setImage(const QImage &image);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    WeakDelegate<MQNSImageViewDelegate> m_delegate;
    QImage m_image;
};
