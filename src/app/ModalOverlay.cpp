/*
 * Lays an opaque sheet with one content widget over the window and keeps mouse and wheel input
 * from what lies beneath. showInWindow() registers it as the window's cover, then moves it onto
 * the window itself and may slide the content in. The slide moves the content and the shake moves
 * a view named by the caller, both through "pos", so each is stopped before its positions are set
 * anew. closeOverlay() stops both and hides, keeping the content for the next showing.
 */
#include "app/ModalOverlay.h"

#include "app/MainWindow.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPropertyAnimation>
#include <QSequentialAnimationGroup>

namespace {
constexpr int ShakeMoves = 10;
constexpr int ShakeMilliseconds = 300;
constexpr int ShowMilliseconds = 300;
} // namespace

ModalOverlay::ModalOverlay(QWidget *parent)
    : QWidget(parent), m_background(palette().color(QPalette::Window)),
      m_shake(new QSequentialAnimationGroup(this)), m_showAnimation(new QPropertyAnimation(this))
{
    setObjectName(QStringLiteral("modalOverlay"));
    // Tells Qt not to clear the area beforehand, so paintEvent has to fill the whole exposed
    // rectangle.
    setAttribute(Qt::WA_OpaquePaintEvent);
    m_showAnimation->setPropertyName("pos");
    m_showAnimation->setDuration(ShowMilliseconds);
    m_showAnimation->setEasingCurve(QEasingCurve::OutCubic);
    // Covers a shake that runs to its end; one cut short is brought home by stopShake().
    connect(m_shake, &QAbstractAnimation::finished, this, [this] {
        if (m_shakeView)
            m_shakeView->move(m_shakeHome);
    });
    hide();
}

void ModalOverlay::setContentWidget(QWidget *content, QWidget *shakeView)
{
    // Setting the same widget again must not delete it. deleteLater() allows a swap from within a
    // handler of the old content.
    if (m_content && m_content != content)
        m_content->deleteLater();
    m_content = content;
    m_shakeView = shakeView;
    if (content) {
        content->setParent(this);
        content->setGeometry(rect());
        content->show();
    }
}

void ModalOverlay::setBackgroundBrush(const QBrush &brush)
{
    m_background = brush;
    update();
}

void ModalOverlay::showInWindow(MainWindow *window)
{
    // Skipped when already the cover, as setCoverView() would move the overlay back into the
    // central widget, below the popovers.
    if (window && window->coverView() != this) {
        window->setCoverView(this);
        // Popovers are children of the window itself; the overlay goes above them too, so
        // that an open editor does not stay usable over the lock. The window keeps laying it
        // out: its central widget starts at the window's origin.
        setParent(window);
    }
    // Needed on the first showing as well, because setParent() has just hidden the overlay.
    show();
    raise();
    if (!m_content)
        return;
    // A slide still running would overwrite the position set next.
    m_showAnimation->stop();
    m_content->setGeometry(rect());
    if (m_animates && m_animationDirection == PushFromLeft) {
        m_showAnimation->setTargetObject(m_content);
        m_showAnimation->setStartValue(QPoint(-width(), 0));
        m_showAnimation->setEndValue(QPoint(0, 0));
        m_showAnimation->start();
    }
}

void ModalOverlay::closeOverlay()
{
    m_showAnimation->stop();
    stopShake();
    hide();
}

bool ModalOverlay::isShown() const
{
    // Asks about the overlay's own state, so it also counts as shown while its window is not
    // visible yet.
    return !isHidden();
}

void ModalOverlay::stopShake()
{
    if (m_shake->state() == QAbstractAnimation::Stopped)
        return;
    m_shake->stop();
    if (m_shakeView)
        m_shakeView->move(m_shakeHome);
}

void ModalOverlay::shake()
{
    if (!m_shakeView)
        return;
    // Must come before the home position is read: taken in mid-shake, an offset place would become
    // the new home and the view would drift with each call.
    stopShake();
    // Deletes the moves of the last shake, which would otherwise play again before the new ones.
    m_shake->clear();
    m_shakeHome = m_shakeView->pos();
    // A view 400 wide swings 6 pixels to each side; a very narrow one still moves by 1.
    const int offset = qMax(1, qRound(m_shakeView->width() * 0.015));
    // Out to one side, across to the other, and back home at the end.
    const int steps = ShakeMoves + 1;
    QPoint from = m_shakeHome;
    // With an offset of 6 the targets are -6, +6, -6 and so on up to +6 at step 9, then home at
    // step 10. Each of the 11 moves lasts 300 / 11 = 27 ms, and starts where the one before ended.
    for (int step = 0; step < steps; ++step) {
        const bool last = step == steps - 1;
        const QPoint to =
            last ? m_shakeHome : m_shakeHome + QPoint(step % 2 == 0 ? -offset : offset, 0);
        auto *move = new QPropertyAnimation(m_shakeView, "pos", m_shake);
        move->setStartValue(from);
        move->setEndValue(to);
        move->setDuration(ShakeMilliseconds / steps);
        m_shake->addAnimation(move);
        from = to;
    }
    m_shake->start();
}

void ModalOverlay::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    painter.fillRect(event->rect(), m_background);
}

void ModalOverlay::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // During a slide only the size may follow; setGeometry() would throw the content to its end
    // position.
    if (m_content && m_showAnimation->state() != QAbstractAnimation::Running)
        m_content->setGeometry(rect());
    else if (m_content)
        m_content->resize(size());
}

void ModalOverlay::mousePressEvent(QMouseEvent *event)
{
    // An accepted event stops here instead of travelling on to the parent widget; the three
    // handlers below do the same.
    event->accept();
}

void ModalOverlay::mouseReleaseEvent(QMouseEvent *event)
{
    event->accept();
}

void ModalOverlay::mouseDoubleClickEvent(QMouseEvent *event)
{
    event->accept();
}

void ModalOverlay::wheelEvent(QWheelEvent *event)
{
    event->accept();
}
