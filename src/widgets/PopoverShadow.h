#pragma once

#include <QImage>
#include <QPainterPath>
#include <QPointer>
#include <QWidget>

// The soft shadow of a popover window, drawn beneath it by a sibling from an image made once
// per outline. A graphics effect on the window would render the whole popover again, and
// blur it, whenever any of its controls repaints (a button, a blinking cursor); this way a
// repaint inside the popover touches only its own few pixels.
class PopoverShadow : public QWidget
{
public:
    // Follows `window`'s place, size, visibility and stacking; deleted with it.
    explicit PopoverShadow(QWidget *window);

    // The window's outline, in the window's coordinates.
    void setOutline(const QPainterPath &outline);
    // Off while the window fades, as the fade's own effect leaves no room for a shadow.
    void setActive(bool on);
    bool isActive() const { return m_on; }

    static constexpr int BlurRadius = 14;
    static constexpr int OffsetY = 3;
    // Room around the window for the blur to fade out in.
    static constexpr int Margin = 3 * (BlurRadius / 2) + 3;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void follow();

    QPointer<QWidget> m_window;
    QPainterPath m_outline;
    QImage m_image;
    bool m_on = false;
};
