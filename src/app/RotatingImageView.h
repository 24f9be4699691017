#pragma once

#include <QIcon>
#include <QWidget>

// An image drawn turned about its centre by an angle that an animation may change.
class RotatingImageView : public QWidget
{
    Q_OBJECT
public:
    explicit RotatingImageView(QWidget *parent = nullptr);

    QIcon image() const { return m_image; }
    void setImage(const QIcon &image);
    // Radians, clockwise.
    qreal rotation() const { return m_rotation; }
    void setRotation(qreal radians);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QIcon m_image;
    qreal m_rotation = 0;
};
