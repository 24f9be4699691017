/*
 * Declares a box widget whose look is controlled through properties, with its geometry also
 * available as static functions that need no widget. The setters store a value and then refresh
 * what depends on it, be it the content margins, the drawing or both. Child layouts follow the
 * content margins, which the class computes itself from the border and the title, so margins set
 * from outside are overwritten at the next change of either.
 */
#pragma once

#include <QColor>
#include <QPainterPath>
#include <QRectF>
#include <QString>
#include <QWidget>

// A box with a rounded outline, a title drawn as a tab or a full-width bar, a vertical
// gradient or plain background and an optional noise grain.
class RoundedBox : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(qreal borderWidth READ borderWidth WRITE setBorderWidth)
    Q_PROPERTY(qreal borderRadius READ borderRadius WRITE setBorderRadius)
    Q_PROPERTY(QColor borderColor READ borderColor WRITE setBorderColor)
    Q_PROPERTY(QColor titleColor READ titleColor WRITE setTitleColor)
    Q_PROPERTY(QColor gradientStartColor READ gradientStartColor WRITE setGradientStartColor)
    Q_PROPERTY(QColor gradientEndColor READ gradientEndColor WRITE setGradientEndColor)
    Q_PROPERTY(QColor backgroundColor READ backgroundColor WRITE setBackgroundColor)
    Q_PROPERTY(bool drawsFullTitleBar READ drawsFullTitleBar WRITE setDrawsFullTitleBar)
    Q_PROPERTY(bool drawsTitle READ drawsTitle WRITE setDrawsTitle)
    Q_PROPERTY(bool selected READ isSelected WRITE setSelected)
    Q_PROPERTY(
        bool drawsGradientBackground READ drawsGradientBackground WRITE setDrawsGradientBackground)
    Q_PROPERTY(qreal noiseOpacity READ noiseOpacity WRITE setNoiseOpacity)
    Q_PROPERTY(QString title READ title WRITE setTitle)

public:
    explicit RoundedBox(QWidget *parent = nullptr);

    QString title() const { return m_title; }
    void setTitle(const QString &title);
    qreal borderWidth() const { return m_borderWidth; }
    // Moves the content margins as well as the outline.
    void setBorderWidth(qreal width);
    qreal borderRadius() const { return m_borderRadius; }
    void setBorderRadius(qreal radius);
    QColor borderColor() const { return m_borderColor; }
    void setBorderColor(const QColor &color);
    QColor titleColor() const { return m_titleColor; }
    void setTitleColor(const QColor &color);
    QColor gradientStartColor() const { return m_gradientStartColor; }
    // This is the colour at the bottom edge; the end colour is at the top.
    void setGradientStartColor(const QColor &color);
    QColor gradientEndColor() const { return m_gradientEndColor; }
    void setGradientEndColor(const QColor &color);
    QColor backgroundColor() const { return m_backgroundColor; }
    void setBackgroundColor(const QColor &color);
    bool drawsGradientBackground() const { return m_drawsGradientBackground; }
    void setDrawsGradientBackground(bool draws);
    qreal noiseOpacity() const { return m_noiseOpacity; }
    // Zero or less leaves the grain out altogether.
    void setNoiseOpacity(qreal opacity);
    bool drawsTitle() const { return m_drawsTitle; }
    void setDrawsTitle(bool draws);
    bool drawsFullTitleBar() const { return m_drawsFullTitleBar; }
    // When false, the title still gets a full bar if the box is less than 20 wider than the
    // title's rectangle.
    void setDrawsFullTitleBar(bool draws);
    bool isSelected() const { return m_selected; }
    // Changes just the colour; borderColor() keeps its own value and returns when the selection
    // ends.
    void setSelected(bool selected);
    // Bounds of the title bar as last drawn.
    QRectF titlePathRect() const { return m_titlePathRect; }

    // The widget's font in bold and two points smaller, but not below 7 points.
    QFont titleFont() const;
    // The colour of the outline and the title bar: the highlight colour while selected.
    QColor currentColor() const;
    // The middle line of the border, half a border width inside the widget; the background is
    // filled up to this line.
    QPainterPath outlinePath() const;
    // In widget coordinates and measured from the full title text, so it can reach past the right
    // edge of a narrow box.
    QRectF titleRect() const;
    // Adds the widget's own drawsFullTitleBar() to the static function of the same name.
    QPainterPath titlePathWithinRect(const QRectF &rect, qreal cornerRadius,
                                     const QRectF &titleRect) const;

    // The geometry behind the drawing, free of any widget.
    static QPainterPath outlinePathFor(const QRectF &bounds, qreal borderWidth, qreal borderRadius);
    static QRectF titleRectFor(const QRectF &bounds, const QSizeF &titleSize, qreal borderWidth);
    // The result is anchored at the top left of `rect`, with its edges there cut to whole numbers;
    // `titleRect` decides the height and, for a tab, the width.
    static QPainterPath titlePathWithinRect(const QRectF &rect, qreal cornerRadius,
                                            const QRectF &titleRect, bool fullTitleBar);

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    QSizeF titleSize() const;
    // Has to run after a change to anything titleRect() or the border inset depends on: the title,
    // its visibility, the border width or the font.
    void updateMargins();

    QString m_title;
    qreal m_borderWidth = 2.0;
    qreal m_borderRadius = 4.0;
    QColor m_borderColor{128, 128, 128};
    QColor m_titleColor = Qt::white;
    QColor m_gradientStartColor = QColor::fromRgbF(0.92, 0.92, 0.92);
    QColor m_gradientEndColor = QColor::fromRgbF(0.82, 0.82, 0.82);
    // Used while the gradient is switched off.
    QColor m_backgroundColor = QColor::fromRgbF(0.9, 0.9, 0.9);
    bool m_drawsGradientBackground = true;
    qreal m_noiseOpacity = 0.0;
    bool m_drawsTitle = true;
    bool m_drawsFullTitleBar = false;
    bool m_selected = false;
    // Written by paintEvent() when it draws a title, so it is empty before the first such paint
    // and keeps its last value while the title is hidden.
    QRectF m_titlePathRect;
};
