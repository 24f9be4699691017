#pragma once

#include <QColor>
#include <QPainterPath>
#include <QWidget>

// Draws the popover's outline above its content; clicks pass through it to the content.
class PopoverClippingView : public QWidget
{
    Q_OBJECT
public:
    explicit PopoverClippingView(const QRect &frame, QWidget *parent = nullptr);

    QPainterPath clippingPath() const { return m_clippingPath; }
    void setClippingPath(const QPainterPath &path);

    // The colour of the outline: the palette's accent at half strength.
    QColor frameColor() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void drawFrame(QPainter &painter) const;

    QPainterPath m_clippingPath;
};
