#include "widgets/Popover.h"

#include "widgets/OpenEditor.h"
#include "widgets/PopoverAnchor.h"
#include "widgets/PopoverBackgroundView.h"
#include "widgets/PopoverClippingView.h"
#include "widgets/PopoverShadow.h"
#include "widgets/PopoverWindow.h"
#include "widgets/UnsavedChangesQuestion.h"

#include <QApplication>
#include <QGraphicsOpacityEffect>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTimer>
#include <QVariantAnimation>
#include <QtMath>

#include <algorithm>

namespace {

QRect windowRect(const QRectF &frame)
{
    return QRect(qFloor(frame.x()), qFloor(frame.y()), qRound(frame.width()),
                 qRound(frame.height()));
}

// Where a popover window keeps the view it was shown at.
const char *anchorViewProperty()
{
    return "stowbookAnchorView";
}

} // namespace

Popover::Popover(QWidget *contentWidget, QObject *parent)
    : QObject(parent), m_contentWidget(contentWidget)
{
}

Popover::~Popover()
{
    removeEventMonitor();
    delete m_popoverWindow.data();
    delete m_contentWidget.data();
}

void Popover::setContentWidget(QWidget *contentWidget)
{
    if (contentWidget == m_contentWidget)
        return;
    if (m_contentWidget)
        m_contentWidget->deleteLater();
    m_contentWidget = contentWidget;
}

void Popover::removeContentWidget()
{
    if (m_contentWidget)
        setContentWidget(nullptr);
}

PopoverBackgroundView *Popover::backgroundView() const
{
    return m_backgroundView;
}

PopoverShadow *Popover::shadow() const
{
    return m_shadow;
}

PopoverWindow *Popover::popoverWindow() const
{
    return m_popoverWindow;
}

bool Popover::isShown() const
{
    return m_popoverWindow && !m_popoverWindow->isHidden();
}

QSize Popover::contentViewSize() const
{
    // A content laid out by a layout asks for the size that layout needs; one without a
    // layout keeps its own size.
    QWidget *content = m_contentWidget;
    if (!content->layout())
        return content->size();
    QSize size = content->sizeHint()
                     .expandedTo(content->minimumSizeHint())
                     .expandedTo(content->minimumSize())
                     .boundedTo(content->maximumSize());
    if (content->hasHeightForWidth())
        size.setHeight(qMax(size.height(), content->heightForWidth(size.width())));
    return size;
}

void Popover::showRelativeToRect(const QRect &rect, QWidget *view, RectEdge preferredEdge)
{
    if (!view || !m_contentWidget) {
        qWarning("ZPWPopover: nothing to show or nowhere to show it");
        return;
    }
    QWidget *host = view->window();
    if (m_anchorView != view) {
        if (m_anchorView)
            m_anchorView->removeEventFilter(this);
        view->installEventFilter(this);
    }
    m_heldWithAnchor = false;
    m_anchorView = view;
    m_anchorRect = rect == QRect() ? view->rect() : rect;
    m_preferredEdge = preferredEdge;
    const QRectF anchor = anchorIn(host);

    // A fade-out still running ends now, with its close blocks, before the new showing.
    if (m_closing)
        finishClose();

    m_originalViewSize = m_contentWidget->size();
    const auto place = [&] {
        const QSize size = m_contentSize == QSize(0, 0) ? contentViewSize() : m_contentSize;
        return PopoverGeometry::placement(anchor, size, preferredEdge, host->rect());
    };
    PopoverPlacement placement = place();

    const bool wasShown = isShown();
    if (wasShown) {
        if (m_backgroundView && m_backgroundView->popoverEdge() == placement.edge &&
            m_popoverWindow->parentWidget() == host) {
            applyFrame(placement.frame, anchor);
            return;
        }
        stopFade();
        m_popoverWindow->hide();
    }

    if (m_willShowBlock)
        m_willShowBlock(this);
    // A monitor left behind by a popover window closed directly must not make a behaviour-0
    // popover close on Escape.
    if (m_behavior != ClosesWhenTold)
        installEventMonitor();
    else
        removeEventMonitor();
    if (!m_contentWidget)
        return;
    // Measured again: the block usually writes the texts the content is sized for.
    placement = place();

    buildWindow(host, placement, anchor);
    m_popoverWindow->raise();
    m_popoverWindow->show();
    focusContent(!wasShown);

    if (m_animates) {
        fade(0.0, 1.0, [this] {
            m_fadingIn = false;
            setSteadyLook();
            if (m_didShowBlock)
                m_didShowBlock(this);
        });
        m_fadingIn = true;
    } else {
        setSteadyLook();
        if (m_didShowBlock)
            m_didShowBlock(this);
    }
}

void Popover::buildWindow(QWidget *host, const PopoverPlacement &placement, const QRectF &anchor)
{
    const QPointer<PopoverWindow> previous = m_popoverWindow;
    const QSizeF contentSize = PopoverGeometry::contentViewFrameForBackgroundFrame(
                                   QRectF(QPointF(), placement.frame.size()), placement.edge)
                                   .size();

    auto *window = new PopoverWindow(host);
    window->setCanBeKey(m_canBecomeKey);
    // Its hiding tells when it has closed, by whatever route.
    window->installEventFilter(this);
    window->setProperty(anchorViewProperty(), QVariant::fromValue(QPointer<QWidget>(m_anchorView)));
    // The application-wide event monitor would otherwise meet the window half destroyed,
    // while the host's teardown deletes its children.
    connect(window, &PopoverWindow::destroying, this, [this, window] {
        if (m_popoverWindow != window)
            return;
        removeEventMonitor();
        m_popoverWindow = nullptr;
    });
    std::unique_ptr<PopoverBackgroundView> background =
        PopoverBackgroundView::backgroundViewForContentSize(contentSize, placement.edge, anchor);
    background->setFillColor(background->palette().color(QPalette::Window));
    m_backgroundView = background.get();
    window->setGeometry(windowRect(placement.frame));
    window->setContentView(background.release());

    m_contentWidget->setParent(m_backgroundView);
    m_contentWidget->installEventFilter(this);
    m_clippingView = new PopoverClippingView(m_backgroundView->rect(), m_backgroundView);
    m_popoverWindow = window;
    m_shadow = new PopoverShadow(window);
    applyFrame(placement.frame, anchor);
    m_contentWidget->show();
    m_clippingView->raise();
    m_clippingView->show();

    if (previous)
        previous->deleteLater();
}

QRectF Popover::anchorIn(const QWidget *host) const
{
    return QRectF(m_anchorView->mapTo(host, m_anchorRect.topLeft()), m_anchorRect.size());
}

void Popover::refitToContent()
{
    m_refitQueued = false;
    if (!isShown() || m_closing || !m_anchorView || !m_backgroundView || !m_contentWidget ||
        m_contentSize != QSize(0, 0))
        return;
    QWidget *host = m_anchorView->window();
    const QSize size = contentViewSize();
    if (m_popoverWindow->parentWidget() != host || size == m_contentWidget->size())
        return;
    const QRectF anchor = anchorIn(host);
    const PopoverPlacement placement =
        PopoverGeometry::placement(anchor, size, m_preferredEdge, host->rect());
    // Moving to another side would need a new outline: the popover stays where it is.
    if (placement.edge == m_backgroundView->popoverEdge())
        applyFrame(placement.frame, anchor);
}

void Popover::applyFrame(const QRectF &frame, const QRectF &anchor)
{
    m_popoverWindow->setGeometry(windowRect(frame));
    const QRect bounds = m_backgroundView->rect();
    const RectEdge edge = m_backgroundView->popoverEdge();
    m_backgroundView->setScreenOriginRect(anchor);
    const QRectF contentFrame =
        PopoverGeometry::contentViewFrameForBackgroundFrame(QRectF(bounds), edge);
    m_contentWidget->setGeometry(contentFrame.toRect());

    const QPainterPath path = m_backgroundView->newPopoverPathForEdge(edge, QRectF(bounds));
    m_backgroundView->setClippingPath(path);
    if (m_shadow)
        m_shadow->setOutline(path);
    m_clippingView->setGeometry(bounds);
    m_clippingView->setClippingPath(path);
    // Square corners of a content that paints its own background stay inside the outline.
    m_contentWidget->setMask(
        QRegion(path.translated(-contentFrame.topLeft()).toFillPolygon().toPolygon()));
}

void Popover::focusContent(bool rememberFocus)
{
    if (!m_canBecomeKey)
        return;
    // A rebuilt window keeps the focus remembered by the first: hiding the old window has
    // sent the focus somewhere else meanwhile.
    QWidget *focus = QApplication::focusWidget();
    if (rememberFocus && focus && !isInsidePopover(focus))
        m_previousFocus = focus;
    QWidget *content = m_contentWidget;
    // A content that put the keyboard in a field of its choosing as it showed (an editor's
    // name) keeps it there.
    if (focus && content->isAncestorOf(focus))
        return;
    for (QWidget *w = content->nextInFocusChain(); w && w != content; w = w->nextInFocusChain()) {
        if (!content->isAncestorOf(w))
            break;
        if ((w->focusPolicy() & Qt::TabFocus) && w->isEnabled() && !w->isHidden()) {
            w->setFocus(Qt::PopupFocusReason);
            return;
        }
    }
    // Nothing inside takes the keyboard (a message): it stays where it is, since Tab and
    // typing would go nowhere in the popover. Escape still closes it.
}

void Popover::close()
{
    if (!isShown() || m_closing || holdsChangedEditor())
        return;
    m_closing = true;
    removeEventMonitor();
    if (m_willCloseBlock)
        m_willCloseBlock(this);
    if (!m_closing || !m_popoverWindow)
        return;
    if (m_fadingIn)
        finishFadeIn();
    if (m_animates)
        fade(windowAlpha(), 0.0, [this] { finishClose(); });
    else
        finishClose();
}

void Popover::performClose(QObject *)
{
    close();
}

bool Popover::closeOnRequest()
{
    if (!isShown() && !keepsChangedEditor())
        return false;
    if (QWidget *editor = changedEditor()) {
        const QPointer<Popover> self(this);
        // Discard closes the editor by itself, now or once what it gives up is written.
        if (!UnsavedChangesQuestion::mayCloseEditorIn(editor) || !self)
            return false;
    }
    if (!isShown() || m_closing)
        return isShown();
    close();
    return true;
}

bool Popover::closeAndDeleteLater()
{
    if (keepsChangedEditor())
        return false;
    if (!isShown()) {
        deleteLater();
        return true;
    }
    // Deleted once the close has finished, however long a loaded machine stretches the fade.
    m_deleteAfterClose = true;
    close();
    return true;
}

bool Popover::closeAndDeleteOnRequest()
{
    if (QWidget *editor = changedEditor(); editor && keepsChangedEditor()) {
        const QPointer<Popover> self(this);
        if (!UnsavedChangesQuestion::mayCloseEditorIn(editor) || !self)
            return false;
    }
    return closeAndDeleteLater();
}

bool Popover::keepsChangedEditor() const
{
    const bool open =
        isShown() || (m_popoverWindow && OpenEditor::isHeldOutOfView(m_popoverWindow));
    return open && holdsChangedEditor();
}

void Popover::closeWindowContaining(QWidget *content)
{
    for (QWidget *w = content ? content->parentWidget() : nullptr; w; w = w->parentWidget()) {
        if (auto *popoverWindow = qobject_cast<PopoverWindow *>(w)) {
            // Closed while away with its screen: it does not come back.
            popoverWindow->setProperty(OpenEditor::heldOutOfViewProperty, false);
            popoverWindow->hide();
            return;
        }
    }
    if (content && content->isWindow()) {
        // Closed while the lock holds it: it does not come back either.
        content->setProperty(OpenEditor::heldOutOfViewProperty, false);
        content->close();
    }
}

QWidget *popoverAnchorOf(const QWidget *content)
{
    for (const QWidget *w = content; w; w = w->parentWidget()) {
        if (qobject_cast<const PopoverWindow *>(w))
            return w->property(anchorViewProperty()).value<QPointer<QWidget>>();
    }
    return nullptr;
}

void Popover::finishClose()
{
    stopFade();
    m_closing = false;
    if (m_popoverWindow) {
        QWidget *focus = QApplication::focusWidget();
        if (focus && isInsidePopover(focus) && m_previousFocus)
            m_previousFocus->setFocus(Qt::PopupFocusReason);
        m_popoverWindow->hide();
        // Closed while the lock held it out of view: it stays closed when the lock lifts.
        if (!m_heldWithAnchor && OpenEditor::isHeldOutOfView(m_popoverWindow)) {
            m_popoverWindow->setProperty(OpenEditor::heldOutOfViewProperty, false);
            forgetClosed();
        }
        setSteadyLook();
    }
    if (m_didCloseBlock)
        m_didCloseBlock(this);
    // Undo any size change made while shown, unless the block showed the popover again.
    if (m_contentWidget && !isShown() && m_originalViewSize.isValid())
        m_contentWidget->resize(m_originalViewSize);
    emit closed();
    // A little later, so that whatever the close blocks started has run too.
    if (std::exchange(m_deleteAfterClose, false))
        QTimer::singleShot(250, this, &QObject::deleteLater);
}

void Popover::finishFadeIn()
{
    if (!m_fadingIn)
        return;
    std::function<void()> done = std::exchange(m_fadeDone, {});
    stopFade();
    if (done)
        done();
}

void Popover::fade(qreal from, qreal to, std::function<void()> done)
{
    stopFade();
    if (m_shadow)
        m_shadow->setActive(false);
    auto *effect = new QGraphicsOpacityEffect;
    effect->setOpacity(from);
    m_popoverWindow->setGraphicsEffect(effect);
    auto *animation = new QVariantAnimation(m_popoverWindow);
    animation->setDuration(qMax(0, qRound(m_fadeDuration * 1000)));
    animation->setStartValue(from);
    animation->setEndValue(to);
    const QPointer<QGraphicsOpacityEffect> target = effect;
    connect(animation, &QVariantAnimation::valueChanged, effect, [target](const QVariant &v) {
        if (target)
            target->setOpacity(v.toReal());
    });
    m_fadeDone = std::move(done);
    connect(animation, &QVariantAnimation::finished, this, [this] {
        std::function<void()> finished = std::exchange(m_fadeDone, {});
        m_fadeAnimation = nullptr;
        if (finished)
            finished();
    });
    m_fadeAnimation = animation;
    animation->start(QAbstractAnimation::DeleteWhenStopped);
}

void Popover::stopFade()
{
    m_fadeDone = {};
    m_fadingIn = false;
    if (QVariantAnimation *animation = std::exchange(m_fadeAnimation, nullptr))
        animation->stop();
}

void Popover::setSteadyLook()
{
    if (!m_popoverWindow)
        return;
    // The fades' opacity effect goes, and the shadow beneath the window takes over.
    m_popoverWindow->setGraphicsEffect(nullptr);
    if (m_shadow)
        m_shadow->setActive(true);
}

qreal Popover::windowAlpha() const
{
    if (!isShown())
        return 0.0;
    if (const auto *effect =
            qobject_cast<QGraphicsOpacityEffect *>(m_popoverWindow->graphicsEffect()))
        return effect->opacity();
    return 1.0;
}

void Popover::installEventMonitor()
{
    removeEventMonitor();
    qApp->installEventFilter(this);
    m_monitorInstalled = true;
}

void Popover::removeEventMonitor()
{
    if (!m_monitorInstalled)
        return;
    if (qApp)
        qApp->removeEventFilter(this);
    m_monitorInstalled = false;
}

bool Popover::holdsEditor() const
{
    QWidget *content = m_contentWidget;
    if (!content)
        return false;
    if (dynamic_cast<OpenEditor *>(content))
        return true;
    const QList<QWidget *> children = content->findChildren<QWidget *>();
    return std::any_of(children.begin(), children.end(),
                       [](QWidget *w) { return dynamic_cast<OpenEditor *>(w) != nullptr; });
}

bool Popover::holdsChangedEditor() const
{
    return changedEditor() != nullptr;
}

QWidget *Popover::changedEditor() const
{
    QWidget *content = m_contentWidget;
    if (!content)
        return nullptr;
    QList<QWidget *> widgets = content->findChildren<QWidget *>();
    widgets.prepend(content);
    const auto found = std::find_if(widgets.begin(), widgets.end(), [](QWidget *w) {
        const auto *editor = dynamic_cast<OpenEditor *>(w);
        return editor && editor->hasUnsavedChanges();
    });
    return found == widgets.end() ? nullptr : *found;
}

void Popover::holdWithAnchor(bool held)
{
    if (!m_popoverWindow || held == m_heldWithAnchor)
        return;
    m_heldWithAnchor = held;
    // Quitting still finds an editor held here and asks about its changes.
    if (held) {
        m_popoverWindow->setProperty(OpenEditor::heldOutOfViewProperty, true);
        m_popoverWindow->hide();
        return;
    }
    if (!m_popoverWindow->property(OpenEditor::heldOutOfViewProperty).toBool())
        return;
    m_popoverWindow->setProperty(OpenEditor::heldOutOfViewProperty, false);
    m_popoverWindow->show();
    m_popoverWindow->raise();
    focusContent(false);
}

bool Popover::isInsidePopover(const QWidget *widget) const
{
    return m_popoverWindow && (widget == m_popoverWindow || m_popoverWindow->isAncestorOf(widget));
}

void Popover::forgetClosed()
{
    if (m_forgetQueued || !(m_forgottenWhenClosed || holdsEditor()))
        return;
    m_forgetQueued = true;
    // A little later, as after closeAndDeleteLater(), so that what the close started has run;
    // a popover shown again meanwhile, or held out of view, stays.
    QTimer::singleShot(250, this, [this] {
        m_forgetQueued = false;
        // Hidden with its whole window (a minimised one) it is still open.
        if (!m_popoverWindow || !m_popoverWindow->isHidden() || m_closing || m_heldWithAnchor ||
            OpenEditor::isHeldOutOfView(m_popoverWindow))
            return;
        deleteLater();
    });
}

bool Popover::eventFilter(QObject *watched, QEvent *event)
{
    // An editor, or a popover built for one opening, that has closed is not kept, hidden with
    // what it showed, until its next opening: its popover goes, and with it its content.
    if (event->type() == QEvent::Hide && watched == m_popoverWindow) {
        if (!m_heldWithAnchor && !OpenEditor::isHeldOutOfView(m_popoverWindow))
            forgetClosed();
        return false;
    }
    // The content's layout asks for another size, once per turn of the event loop at most.
    if (event->type() == QEvent::LayoutRequest && watched == m_contentWidget) {
        if (!m_refitQueued) {
            m_refitQueued = true;
            QTimer::singleShot(0, this, &Popover::refitToContent);
        }
        return false;
    }
    // A screen switched away takes its popovers along instead of leaving them over the next.
    // One held out of view with its anchor's view (the lock's) comes back as it was.
    if (watched == m_anchorView && !event->spontaneous() &&
        (event->type() == QEvent::Hide || event->type() == QEvent::Show) &&
        !(m_popoverWindow && OpenEditor::isHeldOutOfView(m_popoverWindow) && !m_heldWithAnchor)) {
        const bool windowShown = m_anchorView->window()->isVisible();
        // An editor keeps what was typed; anything else simply closes. An anchor hidden by
        // itself (a button that a state turns off) leaves its popover where it is.
        if (event->type() == QEvent::Hide && isShown() && !m_closing && windowShown &&
            !m_anchorView->isHidden())
            holdsEditor() ? holdWithAnchor(true) : close();
        else if (event->type() == QEvent::Show && m_heldWithAnchor)
            holdWithAnchor(false);
        return false;
    }
    // Watches the whole application and never consumes anything.
    // isNull(), not a conversion: the filter also sees events sent while the window is being
    // destroyed, when it is no longer of its own class.
    if (!m_monitorInstalled || m_popoverWindow.isNull() || !watched->isWidgetType())
        return false;
    const auto *widget = static_cast<QWidget *>(watched);
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick: {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() != Qt::LeftButton && mouse->button() != Qt::RightButton)
            break;
        // Menus and other windows opened from the popover's content are not outside it.
        if (widget->window() != m_popoverWindow->window() || isInsidePopover(widget))
            break;
        const QRect frame(m_popoverWindow->mapToGlobal(QPoint(0, 0)), m_popoverWindow->size());
        // Typed changes are not lost to a stray click: Cancel, Escape or Save end such an
        // editor, asking first.
        if (m_behavior == ClosesOnOutsideClick &&
            !frame.contains(mouse->globalPosition().toPoint()) && !holdsChangedEditor())
            close();
        break;
    }
    case QEvent::KeyRelease: {
        const auto *key = static_cast<QKeyEvent *>(event);
        // An editor answers Escape itself, asking first when it holds changes.
        if (m_closeOnESCKey && key->key() == Qt::Key_Escape && !holdsEditor())
            close();
        break;
    }
    default:
        break;
    }
    return false;
}
