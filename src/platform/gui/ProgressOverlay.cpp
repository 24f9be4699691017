/*
 * Lays a dimmed panel with a spinner or bar over a window and holds back its input while work goes
 * on. run and runWithProgress start a worker; cover and coverWithProgress leave the end to the
 * caller's end(). Both ways go through blockHost, which sets m_running and installs an
 * application-wide event filter, and through finish, which undoes both, hides the overlay,
 * schedules its deletion and calls any completion. The variants with progress block input at once
 * but stay hidden for showAfterMs.
 */
#include "platform/gui/ProgressOverlay.h"

#include "platform/gui/ProgressSpinner.h"
#include "platform/gui/UnsharedImage.h"

#include <QApplication>
#include <QBackingStore>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPaintEvent>
#include <QPainterPath>
#include <QProgressBar>
#include <QPushButton>
#include <QtConcurrent/QtConcurrentRun>

#include <algorithm>
#include <exception>

namespace {
constexpr int PanelMargin = 18;
constexpr int PanelSpacing = 10;
constexpr int MinimumPanelWidth = 150;
constexpr int ProgressBarWidth = 220;
constexpr int ProgressSteps = 1000;
// How often a shown bar reads the worker's progress.
constexpr int ProgressPollMs = 50;
} // namespace

ProgressOverlay::ProgressOverlay(QWidget *host, const QString &text)
    : QWidget(host), m_host(host), m_label(new QLabel(text, this)),
      m_spinner(new ProgressSpinner(this))
{
    // The focus stays where it is: taking it would end an edit under way in the window.
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_NoSystemBackground);
    m_label->setAlignment(Qt::AlignCenter);
    // Markup characters in the text, a file name's for example, show as they are.
    m_label->setTextFormat(Qt::PlainText);
    QPalette labelPalette = m_label->palette();
    labelPalette.setColor(QPalette::WindowText, Qt::white);
    m_label->setPalette(labelPalette);
    QFont font = m_label->font();
    font.setBold(true);
    m_label->setFont(font);
    // Connected before startWorker sets a future, so even work that ends at once is noticed. The
    // watcher reports through the event loop of the overlay's thread, so finish and the completion
    // run there and not on the worker.
    connect(&m_watcher, &QFutureWatcher<std::optional<QString>>::finished, this,
            [this] { finish(m_watcher.future().result()); });
}

ProgressOverlay::~ProgressOverlay()
{
    // The overlay is a child of the window and can go with it before finish ran, or after the
    // application object is gone.
    if (qApp)
        qApp->removeEventFilter(this);
}

ProgressOverlay *ProgressOverlay::run(QWidget *window, const QString &text, Work work,
                                      Completion completion)
{
    // The host is the top-level window even when a child widget is passed: isBlocked compares each
    // widget's window() with it. Without a window the overlay has no host and is never shown, but
    // the work and the completion still run.
    auto *overlay = new ProgressOverlay(window ? window->window() : nullptr, text);
    overlay->start(std::move(work), std::move(completion));
    return overlay;
}

QString ProgressOverlay::text() const
{
    return m_label->text();
}

void ProgressOverlay::setText(const QString &text)
{
    m_label->setText(text);
    layoutPanel();
    update();
}

ProgressOverlay *ProgressOverlay::cover(QWidget *window, const QString &text)
{
    auto *overlay = new ProgressOverlay(window ? window->window() : nullptr, text);
    overlay->m_covering = true;
    overlay->showOverHost();
    return overlay;
}

void ProgressOverlay::end()
{
    // Does nothing for an overlay that a worker ends, nor on a second call, since finish has
    // cleared m_running.
    if (m_running && m_covering)
        finish(std::nullopt);
}

void ProgressOverlay::blockHost()
{
    // Set even without a host: the progress timer and end() both depend on it.
    m_running = true;
    if (m_host) {
        setGeometry(m_host->rect());
        qApp->installEventFilter(this);
    }
}

void ProgressOverlay::showOverHost()
{
    blockHost();
    if (m_host) {
        raise();
        show();
    }
}

ProgressOverlay *ProgressOverlay::runWithProgress(QWidget *window, const QString &text,
                                                  int showAfterMs, ProgressWork work,
                                                  Completion completion)
{
    auto *overlay = new ProgressOverlay(window ? window->window() : nullptr, text);
    // Shared by the worker, which writes it, and the timer's handler, which reads it, so it
    // outlives whichever of them goes first.
    auto progress = std::make_shared<WorkProgress>();
    overlay->followProgress(showAfterMs, progress);
    // Set before the worker starts, so the completion is in place whenever the work ends.
    overlay->m_completion = std::move(completion);
    overlay->startWorker([work = std::move(work), progress] {
        if (work)
            work(*progress);
    });
    return overlay;
}

ProgressOverlay *ProgressOverlay::coverWithProgress(QWidget *window, const QString &text,
                                                    int showAfterMs,
                                                    std::shared_ptr<const WorkProgress> progress)
{
    auto *overlay = new ProgressOverlay(window ? window->window() : nullptr, text);
    overlay->m_covering = true;
    overlay->followProgress(showAfterMs, std::move(progress));
    return overlay;
}

void ProgressOverlay::followProgress(int showAfterMs, std::shared_ptr<const WorkProgress> progress)
{
    // An explicit hide keeps Qt from showing this child along with its window before the delay is
    // over.
    hide();
    blockHost();
    // Styled now rather than as it shows, perhaps while a save's child shares the pages written.
    for (QWidget *part : {static_cast<QWidget *>(this), static_cast<QWidget *>(m_label),
                          static_cast<QWidget *>(m_spinner)})
        part->ensurePolished();
    // The first timeout shows the overlay; with a progress object each one also reads the count
    // and starts the single-shot timer again, until finish stops it.
    connect(&m_progressTimer, &QTimer::timeout, this, [this, progress = std::move(progress)] {
        if (!m_running)
            return;
        if (isHidden() && m_host) {
            raise();
            show();
        }
        // Without a count the spinner shows, and nothing is to be read again.
        if (progress) {
            setProgress(progress->done(), progress->total());
            m_progressTimer.start(ProgressPollMs);
        }
    });
    m_progressTimer.setSingleShot(true);
    // With no delay the handler runs right here, so the overlay is visible on return. blockHost
    // must have run by now, or the handler would leave at its m_running check.
    if (showAfterMs > 0)
        m_progressTimer.start(showAfterMs);
    else
        emit m_progressTimer.timeout({});
}

void ProgressOverlay::setProgress(qint64 done, qint64 total)
{
    // The bar replaces the spinner on the first count and stays. It is shown explicitly because a
    // child added to a visible parent stays hidden otherwise.
    if (!m_bar) {
        m_bar = new QProgressBar(this);
        m_bar->setRange(0, ProgressSteps);
        m_bar->setTextVisible(false);
        m_bar->setFixedWidth(ProgressBarWidth);
        m_bar->show();
        m_spinner->hide();
        layoutPanel();
        // The panel grows around the bar: its background is painted anew, not just the bar's.
        update();
    }
    // A total of 0 gives an empty bar, and a count past the total is held at the total. For 3 of 8
    // the fraction is 0.375 and the bar stands at 375 of 1000 steps.
    const double fraction = total > 0 ? double(qBound<qint64>(0, done, total)) / double(total) : 0;
    m_bar->setValue(int(fraction * ProgressSteps));
}

void ProgressOverlay::setCancelHandler(std::function<void()> onCancel)
{
    if (!m_cancelButton) {
        m_cancelButton = new QPushButton(tr("Cancel"), this);
        m_cancelButton->setFocusPolicy(Qt::NoFocus);
        m_cancelButton->show();
    }
    m_cancelButton->setEnabled(true);
    // Drops the earlier handler, so a click calls only the latest one; calling this again also
    // makes a used button clickable again.
    m_cancelButton->disconnect(this);
    connect(m_cancelButton, &QPushButton::clicked, this, [this, onCancel = std::move(onCancel)] {
        // Disabled before the handler runs, so a second click cannot ask again. Cancelling does
        // not close the overlay: it stays until the work returns or end() is called.
        m_cancelButton->setEnabled(false);
        if (onCancel)
            onCancel();
    });
    layoutPanel();
    update();
}

void ProgressOverlay::start(Work work, Completion completion)
{
    m_completion = std::move(completion);
    showOverHost();
    startWorker(std::move(work));
}

void ProgressOverlay::startWorker(Work work)
{
    // The task captures the work and not the overlay, so it can run on after the overlay is
    // destroyed; its result is then not delivered. An empty result means success.
    m_watcher.setFuture(QtConcurrent::run([work = std::move(work)]() -> std::optional<QString> {
        // An exception must not end the program from a worker thread; it becomes the error
        // the completion receives.
        try {
            if (work)
                work();
            return std::nullopt;
        } catch (const std::exception &e) {
            qCritical("ProgressOverlay: the work failed: %s", e.what());
            return workErrorText(e.what());
        } catch (...) {
            qCritical("ProgressOverlay: the work failed");
        }
        return workErrorText(nullptr);
    }));
}

QString ProgressOverlay::workErrorText(const char *what)
{
    if (!what || !*what)
        return tr("The operation failed unexpectedly.");
    return tr("The operation failed unexpectedly: %1").arg(QString::fromLocal8Bit(what));
}

void ProgressOverlay::finish(const std::optional<QString> &workError)
{
    // Cleared first, so that the filter and the timer's handler let everything pass from here on,
    // whatever the slots and the completion do.
    m_running = false;
    m_progressTimer.stop();
    qApp->removeEventFilter(this);
    hide();
    emit finished();
    // Moved into a local before it is called: the completion may run an event loop of its own in
    // which the overlay is deleted, so no member is touched after it. Slots of finished() have run
    // by then.
    Completion completion = std::exchange(m_completion, {});
    deleteLater();
    if (completion)
        completion(workError);
}

bool ProgressOverlay::isBlocked(QObject *receiver) const
{
    if (!m_host || !receiver->isWidgetType())
        return false;
    const auto *widget = static_cast<QWidget *>(receiver);
    // Other windows, such as a dialog opened meanwhile, keep their input.
    if (widget->window() != m_host)
        return false;
    // A widget inside an overlay is let through, which is what keeps the Cancel button working.
    for (const QWidget *w = widget; w; w = w->parentWidget()) {
        if (qobject_cast<const ProgressOverlay *>(w))
            return false;
    }
    return true;
}

bool ProgressOverlay::eventFilter(QObject *watched, QEvent *event)
{
    if (!m_running)
        return false;
    switch (event->type()) {
    case QEvent::Resize:
        // The overlay follows the window's size; the event still goes on to the window itself.
        if (watched == m_host)
            setGeometry(m_host->rect());
        return false;
    case QEvent::Close:
        // Closing the window would end the program under the running work.
        if (watched == m_host) {
            event->ignore();
            return true;
        }
        return false;
    case QEvent::ShortcutOverride:
        // An accepted override makes the key a plain key press, which is dropped below.
        if (!isBlocked(watched))
            return false;
        event->accept();
        return true;
    case QEvent::Shortcut:
        // Shortcuts can belong to actions as well as widgets, so the active window decides here
        // instead of isBlocked.
        return m_host && QApplication::activeWindow() == m_host;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::InputMethod:
    case QEvent::ContextMenu:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TabletPress:
    case QEvent::TabletRelease:
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop:
    case QEvent::ToolTip:
        return isBlocked(watched);
    // Painting, timers and focus changes pass, so the window goes on living beneath the overlay.
    default:
        return false;
    }
}

QSize ProgressOverlay::indicatorSize() const
{
    return m_bar ? QSize(ProgressBarWidth, m_bar->sizeHint().height()) : m_spinner->sizeHint();
}

QRect ProgressOverlay::panelRect() const
{
    const QSize labelSize = m_label->sizeHint();
    const QSize spinnerSize = indicatorSize();
    // With a 90 by 17 label and a 32 by 32 spinner the width is max(150, 126, 68) = 150 and the
    // height 36 + 32 + 10 + 17 = 95; a button 24 high adds 34. layoutPanel stacks the parts with
    // the same margins and spacing, so both must change together.
    const int w = qMax(qMax(MinimumPanelWidth, labelSize.width() + 2 * PanelMargin),
                       spinnerSize.width() + 2 * PanelMargin);
    int h = 2 * PanelMargin + spinnerSize.height() + PanelSpacing + labelSize.height();
    if (m_cancelButton)
        h += PanelSpacing + m_cancelButton->sizeHint().height();
    return QRect((width() - w) / 2, (height() - h) / 2, w, h);
}

void ProgressOverlay::layoutPanel()
{
    const QRect panel = panelRect();
    QWidget *const indicator = m_bar ? static_cast<QWidget *>(m_bar) : m_spinner;
    const QSize spinnerSize = indicatorSize();
    indicator->setGeometry(panel.center().x() - spinnerSize.width() / 2, panel.top() + PanelMargin,
                           spinnerSize.width(), spinnerSize.height());
    m_label->setGeometry(panel.left() + PanelMargin / 2,
                         indicator->geometry().bottom() + 1 + PanelSpacing,
                         panel.width() - PanelMargin, m_label->sizeHint().height());
    if (m_cancelButton) {
        const QSize button = m_cancelButton->sizeHint();
        m_cancelButton->setGeometry(panel.center().x() - button.width() / 2,
                                    m_label->geometry().bottom() + 1 + PanelSpacing, button.width(),
                                    button.height());
    }
}

void ProgressOverlay::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // A picture of another size no longer matches the window. It is taken only on showing, so
    // after a resize the overlay paints see-through until it is shown again.
    if (!m_beneath.isNull() && m_beneath.deviceIndependentSize() != QSizeF(size()))
        dropWhatIsBeneath();
    layoutPanel();
}

void ProgressOverlay::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // The show event comes before the overlay's first paint, so the window's frame does not hold
    // the overlay yet.
    keepWhatIsBeneath();
}

void ProgressOverlay::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    dropWhatIsBeneath();
}

// A see-through overlay has every widget beneath it painted again for each of its own
// repaints, the spinner's included: while a save's child shares their pages, that is a copy of
// each page they write. The window's last frame, dimmed once, lets the overlay paint alone.
void ProgressOverlay::keepWhatIsBeneath()
{
    dropWhatIsBeneath();
    QWidget *top = window();
    QBackingStore *store = top && top != this ? top->backingStore() : nullptr;
    QPaintDevice *device = store ? store->paintDevice() : nullptr;
    // Only a raster backing store can be read as an image; for others the overlay stays
    // see-through.
    if (!device || device->devType() != QInternal::Image)
        return;
    const auto &frame = *static_cast<const QImage *>(device);
    const qreal ratio = frame.devicePixelRatio();
    // The frame is measured in device pixels: at a ratio of 2, an 800 by 600 overlay takes 1600 by
    // 1200 of them. An area reaching outside the frame is not copied.
    const QRect area(QPointF(mapTo(top, QPoint(0, 0))).toPoint() * ratio, size() * ratio);
    if (area.isEmpty() || !frame.rect().contains(area))
        return;
    // Shown while a save's child lives: a copy into recycled heap would copy each page first.
    m_beneath = UnsharedImage::copy(frame, area);
    if (m_beneath.isNull())
        return;
    m_beneath.setDevicePixelRatio(ratio);
    QPainter dim(&m_beneath);
    // The ratio set above lets size() cover the whole picture. The shade is the one paintEvent
    // uses without a picture, so both ways look alike.
    dim.fillRect(QRect(QPoint(0, 0), size()), QColor(0, 0, 0, 36));
    // Tells Qt to skip the widgets beneath, so it may be set only while m_beneath covers the
    // overlay; dropWhatIsBeneath clears both together.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void ProgressOverlay::dropWhatIsBeneath()
{
    m_beneath = QImage();
    setAttribute(Qt::WA_OpaquePaintEvent, false);
}

void ProgressOverlay::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (m_beneath.isNull())
        painter.fillRect(rect(), QColor(0, 0, 0, 36));
    else
        painter.drawImage(event->rect(), m_beneath,
                          QRectF(QPointF(event->rect().topLeft()) * m_beneath.devicePixelRatio(),
                                 QSizeF(event->rect().size()) * m_beneath.devicePixelRatio()));
    QPainterPath panel;
    panel.addRoundedRect(QRectF(panelRect()), 10, 10);
    painter.fillPath(panel, QColor(28, 28, 30, 215));
}

void ProgressOverlay::mousePressEvent(QMouseEvent *event)
{
    // Qt passes an ignored mouse event on to the parent widget, here the window; accepting ends it
    // at the overlay.
    event->accept();
}

void ProgressOverlay::mouseReleaseEvent(QMouseEvent *event)
{
    event->accept();
}

void ProgressOverlay::mouseDoubleClickEvent(QMouseEvent *event)
{
    event->accept();
}

void ProgressOverlay::wheelEvent(QWheelEvent *event)
{
    event->accept();
}
