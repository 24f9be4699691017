#pragma once

#include "widgets/PopoverGeometry.h"

#include <QColor>
#include <QPainterPath>
#include <QRectF>
#include <QSizeF>
#include <QWidget>

#include <memory>

// The arrow-shaped background of a popover: fills its outline with the window colour of the
// current palette and holds the content and outline views.
class PopoverBackgroundView : public QWidget
{
    Q_OBJECT
public:
    PopoverBackgroundView(const QRectF &frame, RectEdge popoverEdge, const QRectF &originScreenRect,
                          QWidget *parent = nullptr);

    static QSizeF sizeForBackgroundViewWithContentSize(const QSizeF &contentSize,
                                                       RectEdge popoverEdge);
    static QRectF contentViewFrameForBackgroundFrame(const QRectF &backgroundFrame,
                                                     RectEdge popoverEdge);
    static std::unique_ptr<PopoverBackgroundView>
    backgroundViewForContentSize(const QSizeF &contentSize, RectEdge popoverEdge,
                                 const QRectF &originScreenRect);

    RectEdge arrowEdgeForPopoverEdge(RectEdge edge) const;
    // The outline for `edge` in `frame`, with the arrow pointing at the anchor.
    QPainterPath newPopoverPathForEdge(RectEdge edge, const QRectF &frame) const;

    RectEdge popoverEdge() const { return m_popoverEdge; }
    void setPopoverEdge(RectEdge edge) { m_popoverEdge = edge; }
    // The anchor in the coordinates of the window the popover is shown in.
    QRectF screenOriginRect() const { return m_screenOriginRect; }
    void setScreenOriginRect(const QRectF &rect) { m_screenOriginRect = rect; }
    QColor fillColor() const { return m_fillColor; }
    void setFillColor(const QColor &color) { m_fillColor = color; }
    QPainterPath clippingPath() const { return m_clippingPath; }
    void setClippingPath(const QPainterPath &path);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    RectEdge m_popoverEdge;
    QRectF m_screenOriginRect;
    QColor m_fillColor;
    QPainterPath m_clippingPath;
};
