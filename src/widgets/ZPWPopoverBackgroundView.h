#pragma once

#include "widgets/ZPWPopoverGeometry.h"

#include <QColor>
#include <QPainterPath>
#include <QRectF>
#include <QSizeF>
#include <QWidget>

#include <memory>

// The arrow-shaped background of a popover: fills its outline with the window colour of the
// current palette and holds the content and outline views.
class ZPWPopoverBackgroundView : public QWidget
{
    Q_OBJECT
public:
    ZPWPopoverBackgroundView(const QRectF &frame, ZPWRectEdge popoverEdge,
                             const QRectF &originScreenRect, QWidget *parent = nullptr);

    static QSizeF sizeForBackgroundViewWithContentSize(const QSizeF &contentSize,
                                                       ZPWRectEdge popoverEdge);
    static QRectF contentViewFrameForBackgroundFrame(const QRectF &backgroundFrame,
                                                     ZPWRectEdge popoverEdge);
    static std::unique_ptr<ZPWPopoverBackgroundView>
    backgroundViewForContentSize(const QSizeF &contentSize, ZPWRectEdge popoverEdge,
                                 const QRectF &originScreenRect);

    ZPWRectEdge arrowEdgeForPopoverEdge(ZPWRectEdge edge) const;
    // The outline for `edge` in `frame`, with the arrow pointing at the anchor.
    QPainterPath newPopoverPathForEdge(ZPWRectEdge edge, const QRectF &frame) const;

    ZPWRectEdge popoverEdge() const { return m_popoverEdge; }
    void setPopoverEdge(ZPWRectEdge edge) { m_popoverEdge = edge; }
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
    ZPWRectEdge m_popoverEdge;
    QRectF m_screenOriginRect;
    QColor m_fillColor;
    QPainterPath m_clippingPath;
};
