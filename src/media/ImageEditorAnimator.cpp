/*
 * Shows an editor centred on a dimming view over a presenter, and takes it away again. Presenting
 * builds the view, its layout and an opacity effect; both directions then run through animate(),
 * where one running value drives the opacity and, on dismissal, the layout's offset. Clean-up and
 * callbacks wait for that animation to finish. The objects are held in QPointers, since they can
 * be deleted elsewhere, and later steps test them before use. Dismissal without a background view
 * returns at once and does not run its callback.
 */
#include "media/ImageEditorAnimator.h"

#include <QEvent>
#include <QGraphicsOpacityEffect>
#include <QMouseEvent>
#include <QPainter>
#include <QVariantAnimation>
#include <QWidgetItem>

BackgroundView::BackgroundView(QWidget *parent) : QWidget(parent)
{
    // Covers mouse events that have no handler here, such as moves, which would otherwise pass on
    // to the parent.
    setAttribute(Qt::WA_NoMousePropagation);
}

void BackgroundView::paintEvent(QPaintEvent *)
{
    QPainter(this).fillRect(rect(), QColor::fromRgbF(0, 0, 0, 0.5));
}

void BackgroundView::mousePressEvent(QMouseEvent *event)
{
    event->accept();
}

void BackgroundView::mouseReleaseEvent(QMouseEvent *event)
{
    event->accept();
}

void BackgroundView::mouseDoubleClickEvent(QMouseEvent *event)
{
    event->accept();
}

void BackgroundView::wheelEvent(QWheelEvent *event)
{
    event->accept();
}

ImageEditorLayout::ImageEditorLayout(QWidget *parent) : QLayout(parent)
{
    setContentsMargins(0, 0, 0, 0);
}

ImageEditorLayout::~ImageEditorLayout()
{
    delete m_item;
}

void ImageEditorLayout::setCenterYOffset(double offset)
{
    m_centerYOffset = offset;
    invalidate();
    // Placed at once, so that an animation step does not wait for a posted layout request.
    if (parentWidget())
        setGeometry(parentWidget()->rect());
}

void ImageEditorLayout::addItem(QLayoutItem *item)
{
    delete m_item;
    m_item = item;
}

QLayoutItem *ImageEditorLayout::itemAt(int index) const
{
    return index == 0 ? m_item : nullptr;
}

QLayoutItem *ImageEditorLayout::takeAt(int index)
{
    if (index != 0)
        return nullptr;
    // Ownership passes to the caller; the member is cleared so that the destructor does not delete
    // the item too.
    return std::exchange(m_item, nullptr);
}

QSize ImageEditorLayout::sizeHint() const
{
    return m_item ? m_item->sizeHint() + QSize(Inset, Inset) : QSize();
}

QSize ImageEditorLayout::minimumSize() const
{
    return QSize(Inset, Inset);
}

void ImageEditorLayout::setGeometry(const QRect &rect)
{
    QLayout::setGeometry(rect);
    if (!m_item)
        return;
    // Centred; the offset is downwards on screen, so the editor sinks as it grows.
    const QSize size = (rect.size() - QSize(Inset, Inset)).expandedTo(QSize(0, 0));
    // A 400 x 300 area gives 375 x 275 with its top at 12.5, or at 112.5 with an offset of 100;
    // rounding comes last. An area under 25 pixels gives a zero size, not a negative one.
    QRectF placed(QPointF(), size);
    placed.moveCenter(QRectF(rect).center() + QPointF(0, m_centerYOffset));
    m_item->setGeometry(placed.toRect());
}

ImageEditorAnimator::ImageEditorAnimator(int durationMs, QObject *parent)
    : QObject(parent), m_durationMs(durationMs)
{
}

ImageEditorAnimator::~ImageEditorAnimator()
{
    if (m_animation)
        m_animation->stop();
}

double ImageEditorAnimator::backgroundAlpha() const
{
    // Removing the effect after the fade-in deletes it and clears the pointer, so a view without
    // an effect counts as fully shown.
    return m_fade ? m_fade->opacity() : (m_backgroundView ? 1.0 : 0.0);
}

void ImageEditorAnimator::animatePresentation(QWidget *presented, QWidget *presenter,
                                              std::function<void()> didPresent)
{
    m_presenter = presenter;
    m_presented = presented;
    auto background = new BackgroundView(presenter);
    m_backgroundView = background;
    m_layout = new ImageEditorLayout(background);
    presented->setParent(background);
    m_layout->addWidget(presented);
    // setParent() hid the widget, so it needs an explicit show.
    presented->show();
    fitToPresenter();
    presenter->installEventFilter(this);

    m_fade = new QGraphicsOpacityEffect(background);
    m_fade->setOpacity(0.0);
    background->setGraphicsEffect(m_fade);
    background->raise();
    background->show();
    animate(1.0, 0.0, [this, didPresent = std::move(didPresent)] {
        // Drawn plainly once shown: the effect would redraw the editor through a buffer.
        if (m_backgroundView)
            m_backgroundView->setGraphicsEffect(nullptr);
        if (didPresent)
            didPresent();
    });
}

void ImageEditorAnimator::animateDismissal(std::function<void()> didDismiss)
{
    if (!m_backgroundView)
        return;
    m_fade = new QGraphicsOpacityEffect(m_backgroundView);
    m_fade->setOpacity(1.0);
    m_backgroundView->setGraphicsEffect(m_fade);
    animate(0.0, SinkDistance, [this, didDismiss = std::move(didDismiss)] {
        if (m_presenter)
            m_presenter->removeEventFilter(this);
        // Moved back under the presenter before the background is deleted, which would delete its
        // children too.
        if (m_presented) {
            m_presented->hide();
            m_presented->setParent(m_presenter);
        }
        if (m_backgroundView) {
            m_backgroundView->hide();
            m_backgroundView->deleteLater();
        }
        if (didDismiss)
            didDismiss();
    });
}

void ImageEditorAnimator::animate(double toAlpha, double toOffset, std::function<void()> done)
{
    // Stopping before the end emits no finished signal, so the interrupted run's callback is
    // dropped: a late fade-in callback would otherwise strip the effect that dismissal has just
    // installed.
    if (m_animation)
        m_animation->stop();
    // Half way through a dismissal, t = 0.5 gives opacity 1 + (0 - 1) * 0.5 = 0.5 and offset 0 +
    // (100 - 0) * 0.5 = 50.
    const double fromAlpha = m_fade ? m_fade->opacity() : 1.0;
    const double fromOffset = m_layout ? m_layout->centerYOffset() : 0.0;
    auto animation = new QVariantAnimation(this);
    m_animation = animation;
    animation->setDuration(m_durationMs);
    animation->setStartValue(0.0);
    animation->setEndValue(1.0);
    animation->setEasingCurve(QEasingCurve::InOutQuad);
    connect(animation, &QVariantAnimation::valueChanged, this, [=, this](const QVariant &value) {
        const double t = value.toDouble();
        if (m_fade)
            m_fade->setOpacity(fromAlpha + (toAlpha - fromAlpha) * t);
        // Equal offsets, as in a presentation, skip a relayout on every step.
        if (m_layout && toOffset != fromOffset)
            m_layout->setCenterYOffset(fromOffset + (toOffset - fromOffset) * t);
    });
    connect(animation, &QVariantAnimation::finished, this, [done = std::move(done)] { done(); });
    animation->start(QAbstractAnimation::DeleteWhenStopped);
}

void ImageEditorAnimator::fitToPresenter()
{
    if (m_presenter && m_backgroundView)
        m_backgroundView->setGeometry(m_presenter->rect().adjusted(0, TopMargin, 0, 0));
}

bool ImageEditorAnimator::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_presenter && event->type() == QEvent::Resize)
        fitToPresenter();
    // The base returns false, so the presenter still handles its own resize.
    return QObject::eventFilter(watched, event);
}
