#pragma once

#include <QAbstractButton>
#include <QColor>
#include <QIcon>

// A push button drawn as a rounded vertical gradient with an image as its title; while held
// down it draws its highlighted gradient. Presses and releases arrive as the usual
// pressed() and released() signals, the press at once on mouse-down.
class GradientButton : public QAbstractButton
{
    Q_OBJECT
public:
    explicit GradientButton(QWidget *parent = nullptr);

    void setGradient(const QColor &top, const QColor &bottom);
    void setHighlightedGradient(const QColor &top, const QColor &bottom);
    QIcon image() const { return m_image; }
    void setImage(const QIcon &image);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QColor m_top;
    QColor m_bottom;
    QColor m_highlightedTop;
    QColor m_highlightedBottom;
    QIcon m_image;
};
