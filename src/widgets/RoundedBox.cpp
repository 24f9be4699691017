/*
 * Computes the shapes of a titled box and paints them. The static functions derive the outline,
 * the title rectangle and the title bar from plain numbers, and the members of the same purpose
 * feed them the widget's own state. Margins and painting both start from titleRect(), which keeps
 * child widgets clear of the title. Painting goes from back to front: background, noise, title
 * bar, outline, title text.
 */
#include "widgets/RoundedBox.h"

#include "platform/gui/NoiseTexture.h"
#include "widgets/PathUtils.h"

#include <QApplication>
#include <QEvent>
#include <QLinearGradient>
#include <QPainter>

#include <cmath>

RoundedBox::RoundedBox(QWidget *parent) : QWidget(parent)
{
    updateMargins();
}

void RoundedBox::setTitle(const QString &title)
{
    m_title = title;
    updateMargins();
    update();
}

void RoundedBox::setBorderWidth(qreal width)
{
    // The width enters both the margins and the position of the title, so a repaint alone would
    // leave the children in the wrong place.
    m_borderWidth = width;
    updateMargins();
    update();
}

void RoundedBox::setBorderRadius(qreal radius)
{
    m_borderRadius = radius;
    update();
}

void RoundedBox::setBorderColor(const QColor &color)
{
    m_borderColor = color;
    update();
}

void RoundedBox::setTitleColor(const QColor &color)
{
    m_titleColor = color;
    update();
}

void RoundedBox::setGradientStartColor(const QColor &color)
{
    // Stored in either mode but repainted just when the gradient is in use;
    // setDrawsGradientBackground() repaints when the mode changes.
    m_gradientStartColor = color;
    if (m_drawsGradientBackground)
        update();
}

void RoundedBox::setGradientEndColor(const QColor &color)
{
    m_gradientEndColor = color;
    if (m_drawsGradientBackground)
        update();
}

void RoundedBox::setBackgroundColor(const QColor &color)
{
    m_backgroundColor = color;
    if (!m_drawsGradientBackground)
        update();
}

void RoundedBox::setDrawsGradientBackground(bool draws)
{
    m_drawsGradientBackground = draws;
    update();
}

void RoundedBox::setNoiseOpacity(qreal opacity)
{
    m_noiseOpacity = opacity;
    update();
}

void RoundedBox::setDrawsTitle(bool draws)
{
    m_drawsTitle = draws;
    updateMargins();
}

void RoundedBox::setDrawsFullTitleBar(bool draws)
{
    m_drawsFullTitleBar = draws;
    update();
}

void RoundedBox::setSelected(bool selected)
{
    m_selected = selected;
    update();
}

// A 13 point widget font gives 11 points, an 8 point one stops at 7. A font sized in pixels
// reports -1 points and so ends at 7 too.
QFont RoundedBox::titleFont() const
{
    QFont font = this->font();
    font.setBold(true);
    // The small control size: two points under the regular text.
    font.setPointSizeF(qMax<qreal>(7.0, font.pointSizeF() - 2.0));
    return font;
}

// Rounds the text's measures up and adds a little room: an advance of 50.3 gives a width of 55.
QSizeF RoundedBox::titleSize() const
{
    const QFontMetricsF metrics(titleFont());
    return {std::ceil(metrics.horizontalAdvance(m_title)) + 4, std::ceil(metrics.height()) + 2};
}

QColor RoundedBox::currentColor() const
{
    return m_selected ? palette().color(QPalette::Highlight) : m_borderColor;
}

// With a border of 2 and no title, all four margins are 6. A title 16 high ends at 4 + 16 = 20, so
// the top margin becomes 20 + 2 + 4 = 26. The title's bottom edge does not depend on the widget's
// size, which is why resizing needs no new margins.
void RoundedBox::updateMargins()
{
    const int inset = int(std::ceil(m_borderWidth)) + 4;
    const int top = m_drawsTitle ? int(std::ceil(titleRect().bottom() + m_borderWidth)) + 4 : inset;
    setContentsMargins(inset, top, inset, inset);
}

void RoundedBox::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    // The title font is derived from the widget's font, so a new font changes the height of the
    // title.
    if (event->type() == QEvent::FontChange)
        updateMargins();
}

QPainterPath RoundedBox::outlinePathFor(const QRectF &bounds, qreal borderWidth, qreal borderRadius)
{
    // A pen draws half its width to each side of the path. Moving the path in by that half keeps
    // the stroke inside the bounds: with a border of 2 the path runs at 1 and the stroke covers 0
    // to 2.
    const qreal half = borderWidth / 2;
    const QRectF r = bounds.adjusted(half, half, -half, -half);
    const QPointF center = r.center();
    QPainterPath path;
    // Starts in the middle of the bottom edge and goes round by way of the bottom right corner,
    // heading from each corner for the middle of the next side, so the path does not begin inside
    // a rounded corner.
    path.moveTo(center.x(), r.bottom());
    PathUtils::appendArcFromPoint(path, r.bottomRight(), {r.right(), center.y()}, borderRadius);
    PathUtils::appendArcFromPoint(path, r.topRight(), {center.x(), r.top()}, borderRadius);
    PathUtils::appendArcFromPoint(path, r.topLeft(), {r.left(), center.y()}, borderRadius);
    PathUtils::appendArcFromPoint(path, r.bottomLeft(), {center.x(), r.bottom()}, borderRadius);
    path.closeSubpath();
    return path;
}

// With bounds at 0 and a border of 2 the title starts at x = 6 and y = 4. The width includes one
// border on each side, which paintEvent() takes off again for the text.
QRectF RoundedBox::titleRectFor(const QRectF &bounds, const QSizeF &titleSize, qreal borderWidth)
{
    const float x = float(bounds.left()) + float(borderWidth) + 4.0f;
    return {qreal(x), bounds.top() + 2 * borderWidth, titleSize.width() + 2 * borderWidth,
            titleSize.height()};
}

// Draws a tab when the box is at least 20 wider than the title, otherwise a bar over the full
// width. For a rect starting at (1, 1) and a title at (6, 4) of 59 by 16, the bottom is 20 + 3 =
// 23 and the right edge 59 + 1 + 2 * 5 = 70, which leaves 5 on both sides of the title.
QPainterPath RoundedBox::titlePathWithinRect(const QRectF &rect, qreal cornerRadius,
                                             const QRectF &titleRect, bool fullTitleBar)
{
    const qreal left = std::trunc(rect.left());
    const qreal top = std::trunc(rect.top());
    // As much room under the title as above it.
    const qreal bottom = std::trunc(titleRect.bottom() + (titleRect.top() - top));
    QPainterPath path;
    path.moveTo(left, bottom);
    if (rect.width() - titleRect.width() >= 20 && !fullTitleBar) {
        const qreal right =
            std::trunc(titleRect.width() + left + 2 * (titleRect.left() - rect.left()));
        // The tab's free corner, at the bottom right, is rounded; its top right one lies on the
        // box's upper edge and stays square.
        PathUtils::appendArcFromPoint(path, {right, bottom}, {right, top}, cornerRadius);
        path.lineTo(right, top);
    } else {
        path.lineTo(rect.right(), bottom);
        PathUtils::appendArcFromPoint(path, {rect.right(), top},
                                      {rect.left() + rect.width() / 2, top}, cornerRadius);
    }
    PathUtils::appendArcFromPoint(path, {left, top}, {left, bottom}, cornerRadius);
    path.closeSubpath();
    return path;
}

QPainterPath RoundedBox::outlinePath() const
{
    return outlinePathFor(QRectF(rect()), m_borderWidth, m_borderRadius);
}

QRectF RoundedBox::titleRect() const
{
    return titleRectFor(QRectF(rect()), titleSize(), m_borderWidth);
}

QPainterPath RoundedBox::titlePathWithinRect(const QRectF &rect, qreal cornerRadius,
                                             const QRectF &titleRect) const
{
    return titlePathWithinRect(rect, cornerRadius, titleRect, m_drawsFullTitleBar);
}

void RoundedBox::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF bounds(rect());
    const qreal half = m_borderWidth / 2;
    const QRectF inner = bounds.adjusted(half, half, -half, -half);
    const QPainterPath outline = outlinePath();

    if (m_drawsGradientBackground) {
        // The gradient runs upwards, so the start colour is at the bottom of the box.
        QLinearGradient gradient(inner.left(), inner.bottom(), inner.left(), inner.top());
        gradient.setColorAt(0, m_gradientStartColor);
        gradient.setColorAt(1, m_gradientEndColor);
        painter.fillPath(outline, gradient);
    } else {
        painter.fillPath(outline, m_backgroundColor);
    }
    if (m_noiseOpacity > 0) {
        // The clip must be gone before the outline is drawn: it follows the middle of the border
        // and would cut off the outer half of the stroke.
        painter.save();
        painter.setClipPath(outline);
        NoiseTexture::draw(painter, inner, m_noiseOpacity);
        painter.restore();
    }

    const QRectF title = titleRect();
    const QColor color = currentColor();
    if (m_drawsTitle) {
        const QPainterPath bar = titlePathWithinRect(inner, float(m_borderRadius), title);
        painter.fillPath(bar, color);
        m_titlePathRect = bar.boundingRect();
    }
    // Drawn over the title bar so that the border stays whole where they meet. A width of zero has
    // to be skipped, since Qt draws a pen of width 0 as a line one pixel wide.
    if (m_borderWidth > 0) {
        painter.setPen(QPen(color, m_borderWidth));
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(outline);
    }
    if (m_drawsTitle) {
        painter.setFont(titleFont());
        painter.setPen(m_titleColor);
        // Cut to the inside of the box, so a title too long for it is shortened with an ellipsis
        // instead of running over the border.
        const QRectF textRect =
            title.adjusted(m_borderWidth, 0, -m_borderWidth, 0).intersected(inner);
        const QString text =
            painter.fontMetrics().elidedText(m_title, Qt::ElideRight, int(textRect.width()));
        painter.drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter, text);
    }
}
