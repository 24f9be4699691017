/*
 * Draws a button from a set of pictures, one for each state. Setters and events only record state
 * and ask for a repaint; paintEvent() then gets the picture through shownImage(), which relies on
 * imageState() to rank the current conditions. The hover flag is kept here, while pressed,
 * checked, enabled and window activation are read from Qt at that moment. The button takes no
 * keyboard focus until setKeyboardFocusable() allows it.
 */
#include "widgets/TitleBarButton.h"

#include <QEvent>
#include <QKeyEvent>
#include <QPainter>

TitleBarButton::TitleBarButton(QWidget *parent) : QAbstractButton(parent)
{
    setFocusPolicy(Qt::NoFocus);
    setCursor(Qt::ArrowCursor);
}

void TitleBarButton::setButtonType(int type)
{
    m_buttonType = type;
    // ToggleButton alone can be checked, and imageState() shows a checked button as pressed.
    setCheckable(type == ToggleButton);
    update();
}

void TitleBarButton::setActiveImage(const QIcon &image)
{
    m_activeImage = image;
    update();
}

void TitleBarButton::setRolloverImage(const QIcon &image)
{
    m_rolloverImage = image;
    update();
}

void TitleBarButton::setPressedImage(const QIcon &image)
{
    m_pressedImage = image;
    update();
}

void TitleBarButton::setInactiveImage(const QIcon &image)
{
    m_inactiveImage = image;
    update();
}

void TitleBarButton::setActiveNotKeyImage(const QIcon &image)
{
    m_activeNotKeyImage = image;
    update();
}

// One picture serves the active, inactive and not-key states, so only hovering and pressing change
// the look. Calling this replaces whatever the single setters stored before.
void TitleBarButton::setImages(const QIcon &normal, const QIcon &rollover, const QIcon &pressed)
{
    m_activeImage = normal;
    m_inactiveImage = normal;
    m_activeNotKeyImage = normal;
    m_rolloverImage = rollover;
    m_pressedImage = pressed;
    update();
}

void TitleBarButton::setKeyEquivalent(const QString &key)
{
    m_keyEquivalent = key;
    updateShortcut();
}

void TitleBarButton::setKeyEquivalentModifierMask(Qt::KeyboardModifiers mask)
{
    m_keyMask = mask;
    updateShortcut();
}

// Rebuilds the whole shortcut from the stored key and mask, so the two setters may be called in
// either order. The key "s" with Control and Shift becomes "Ctrl+Shift+S"; an empty key removes
// the shortcut whatever the mask.
void TitleBarButton::updateShortcut()
{
    if (m_keyEquivalent.isEmpty()) {
        setShortcut(QKeySequence());
        return;
    }
    QString text;
    if (m_keyMask & Qt::ControlModifier)
        text += QStringLiteral("Ctrl+");
    if (m_keyMask & Qt::AltModifier)
        text += QStringLiteral("Alt+");
    if (m_keyMask & Qt::ShiftModifier)
        text += QStringLiteral("Shift+");
    if (m_keyMask & Qt::MetaModifier)
        text += QStringLiteral("Meta+");
    // The modifier names above are the portable ones, which do not depend on the user's language.
    setShortcut(QKeySequence(text + m_keyEquivalent.toUpper(), QKeySequence::PortableText));
}

bool TitleBarButton::event(QEvent *event)
{
    if (event->type() == QEvent::ToolTipChange) {
        // The tool tip doubles as the accessible name until another name is set. Remembering the
        // last copied text tells the two apart: "Close" copied from a tool tip follows its next
        // change, whereas a name given by the owner is left alone.
        if (accessibleName().isEmpty() || accessibleName() == m_nameFromToolTip) {
            m_nameFromToolTip = toolTip();
            setAccessibleName(m_nameFromToolTip);
        }
    }
    return QAbstractButton::event(event);
}

void TitleBarButton::setKeyboardFocusable(bool focusable)
{
    setFocusPolicy(focusable ? Qt::TabFocus : Qt::NoFocus);
}

void TitleBarButton::keyPressEvent(QKeyEvent *event)
{
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    // Return clicks only when no modifier is held and the button may take focus; other keys keep
    // the base class's handling.
    if (enter && event->modifiers() == Qt::NoModifier && focusPolicy() != Qt::NoFocus) {
        click();
        return;
    }
    QAbstractButton::keyPressEvent(event);
}

void TitleBarButton::focusInEvent(QFocusEvent *event)
{
    QAbstractButton::focusInEvent(event);
    // The focus ring is part of paintEvent(), so gaining or losing focus needs a repaint.
    update();
}

void TitleBarButton::focusOutEvent(QFocusEvent *event)
{
    QAbstractButton::focusOutEvent(event);
    update();
}

void TitleBarButton::updateTrackingAreas()
{
    setAttribute(Qt::WA_Hover, true);
    setMouseTracking(true);
    // Brings the flag in line with Qt's own record, in case it was not set by an enter or leave
    // event.
    m_hovered = underMouse();
    update();
}

// The order of the tests is the ranking. A disabled button looks inactive even when checked, a
// checked one looks pressed even in a window in the background, and hovering shows only in the
// active window.
TitleBarButton::ImageState TitleBarButton::imageState() const
{
    if (!isEnabled())
        return ImageState::Inactive;
    if (isDown() || (isCheckable() && isChecked()))
        return ImageState::Pressed;
    if (!isActiveWindow())
        return ImageState::ActiveNotKey;
    if (m_hovered)
        return ImageState::Rollover;
    return ImageState::Active;
}

QIcon TitleBarButton::shownImage() const
{
    switch (imageState()) {
    case ImageState::Inactive:
        return m_inactiveImage;
    case ImageState::Pressed:
        return m_pressedImage;
    case ImageState::ActiveNotKey:
        return m_activeNotKeyImage;
    case ImageState::Rollover:
        return m_rolloverImage;
    case ImageState::Active:
        break;
    }
    // Only the active state falls back to m_image; the others return their own picture even if it
    // is null, and paintEvent() then draws none.
    return m_activeImage.isNull() ? m_image : m_activeImage;
}

QSize TitleBarButton::sizeHint() const
{
    return QSize(23, 23);
}

void TitleBarButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QIcon image = shownImage();
    if (!image.isNull()) {
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        image.paint(&painter, rect(), Qt::AlignCenter);
    }
    if (hasFocus()) {
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(palette().color(QPalette::Highlight), 2));
        painter.setBrush(Qt::NoBrush);
        // Half of the 2 pixel pen falls outside the path, so the inset of 1 keeps the ring within
        // the widget.
        painter.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 4, 4);
    }
}

void TitleBarButton::enterEvent(QEnterEvent *event)
{
    m_hovered = true;
    update();
    QAbstractButton::enterEvent(event);
}

void TitleBarButton::leaveEvent(QEvent *event)
{
    m_hovered = false;
    update();
    QAbstractButton::leaveEvent(event);
}

void TitleBarButton::changeEvent(QEvent *event)
{
    // Both changes can alter the result of imageState() without any mouse event.
    if (event->type() == QEvent::ActivationChange || event->type() == QEvent::EnabledChange)
        update();
    QAbstractButton::changeEvent(event);
}
