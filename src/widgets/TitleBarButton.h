#pragma once

#include <QAbstractButton>
#include <QIcon>

// A borderless image button of the title bar and the sidebar. It draws one of five images by
// state: the active one, the rollover one under the pointer, the pressed one (while pressed,
// or while a toggle button is on), the inactive one when disabled and the active-not-key one
// while its window is not the active window. Having no text, it names itself to screen readers
// by its tooltip unless it is given an accessible name of its own.
class TitleBarButton : public QAbstractButton
{
    Q_OBJECT
public:
    // The kinds of button by their platform numbers: momentary change shows the pressed
    // image while pressed, toggle while on.
    enum ButtonType { ToggleButton = 2, MomentaryChangeButton = 5 };
    enum class ImageState { Active, Rollover, Pressed, Inactive, ActiveNotKey };

    explicit TitleBarButton(QWidget *parent = nullptr);

    int buttonType() const { return m_buttonType; }
    void setButtonType(int type);

    void setImage(const QIcon &image) { m_image = image; }
    QIcon image() const { return m_image; }
    void setActiveImage(const QIcon &image);
    void setRolloverImage(const QIcon &image);
    void setPressedImage(const QIcon &image);
    void setInactiveImage(const QIcon &image);
    void setActiveNotKeyImage(const QIcon &image);
    // The normal image for the active, inactive and not-key states, and the two others.
    void setImages(const QIcon &normal, const QIcon &rollover, const QIcon &pressed);

    // A key equivalent such as "l" with a modifier mask such as Qt::ControlModifier.
    void setKeyEquivalent(const QString &key);
    QString keyEquivalent() const { return m_keyEquivalent; }
    void setKeyEquivalentModifierMask(Qt::KeyboardModifiers mask);
    Qt::KeyboardModifiers keyEquivalentModifierMask() const { return m_keyMask; }

    // Keeps its distance from the right edge of its parent when the parent is resized.
    bool hasFlexibleLeftMargin() const { return m_flexibleLeftMargin; }
    void setFlexibleLeftMargin(bool flexible) { m_flexibleLeftMargin = flexible; }

    // Tab reaches the button, which then draws a focus ring; Space, Enter and Return press it.
    // Off by default: an image button inside a form would take the focus from its fields.
    void setKeyboardFocusable(bool focusable);

    // Starts following the pointer for the rollover image.
    void updateTrackingAreas();

    // The state whose image is drawn now, and that image.
    ImageState imageState() const;
    QIcon shownImage() const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    bool event(QEvent *event) override;
    void changeEvent(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    void updateShortcut();

    int m_buttonType = MomentaryChangeButton;
    QIcon m_image;
    QIcon m_activeImage;
    QIcon m_rolloverImage;
    QIcon m_pressedImage;
    QIcon m_inactiveImage;
    QIcon m_activeNotKeyImage;
    QString m_keyEquivalent;
    Qt::KeyboardModifiers m_keyMask;
    bool m_flexibleLeftMargin = false;
    bool m_hovered = false;
    // The accessible name this button took from its tooltip, which a new tooltip replaces.
    QString m_nameFromToolTip;
};
