#pragma once

#include <QBrush>
#include <QPointer>
#include <QWidget>

class MainWindow;
class QPropertyAnimation;
class QSequentialAnimationGroup;

// Covers the main window's content below the title bar with a background and shows a content
// view over it; nothing beneath can be clicked while it is shown. It can shake one view of
// its content, as a "no" to the user.
class ModalOverlay : public QWidget
{
    Q_OBJECT
public:
    // The directions in which the content comes in; only the push from the left is used.
    enum AnimationDirection { PushFromLeft = 3 };

    explicit ModalOverlay(QWidget *parent = nullptr);

    // Takes ownership of `content`; `shakeView` is the view of it that shake() moves.
    void setContentWidget(QWidget *content, QWidget *shakeView);
    QWidget *contentWidget() const { return m_content; }

    bool animates() const { return m_animates; }
    void setAnimates(bool animates) { m_animates = animates; }
    int animationDirection() const { return m_animationDirection; }
    void setAnimationDirection(int direction) { m_animationDirection = direction; }
    QBrush backgroundBrush() const { return m_background; }
    void setBackgroundBrush(const QBrush &brush);

    // Lays the overlay over the window's content and shows it.
    void showInWindow(MainWindow *window);
    void closeOverlay();
    bool isShown() const;

    // Ten moves of 1.5 % of the view's width to either side in 0.3 seconds, ending in place.
    void shake();
    QSequentialAnimationGroup *shakeAnimation() const { return m_shake; }
    QPropertyAnimation *showAnimation() const { return m_showAnimation; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;

private:
    void stopShake();

    QPointer<QWidget> m_content;
    QPointer<QWidget> m_shakeView;
    QBrush m_background;
    bool m_animates = true;
    int m_animationDirection = PushFromLeft;
    QPoint m_shakeHome;
    QSequentialAnimationGroup *m_shake;
    QPropertyAnimation *m_showAnimation;
};
