#pragma once

#include <QFutureWatcher>
#include <QImage>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <QWidget>

#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>

class QLabel;
class QProgressBar;
class QPushButton;
class ProgressSpinner;

// How far a worker has come, told from its thread and read by the overlay on the main thread.
class WorkProgress
{
public:
    void set(qint64 done, qint64 total)
    {
        m_total.store(total, std::memory_order_relaxed);
        m_done.store(done, std::memory_order_relaxed);
    }
    qint64 done() const { return m_done.load(std::memory_order_relaxed); }
    qint64 total() const { return m_total.load(std::memory_order_relaxed); }

private:
    std::atomic<qint64> m_done = 0;
    std::atomic<qint64> m_total = 0;
};

// A modal overlay over a window, with a text ("Saving ...") and a spinner, shown while work
// runs on a worker thread. No input reaches the window until the work has ended; the overlay
// then goes away and the completion runs on the main thread, always: when the work threw, it
// receives the reason, so that no caller is left waiting. The work touches no widget.
class ProgressOverlay : public QWidget
{
    Q_OBJECT
public:
    using Work = std::function<void()>;
    // `workError` is set when the work threw.
    using Completion = std::function<void(const std::optional<QString> &workError)>;

    ~ProgressOverlay() override;

    // Covers the window of `window`. The overlay deletes itself when the work has ended.
    static ProgressOverlay *run(QWidget *window, const QString &text, Work work,
                                Completion completion = {});

    // The same for work that returns a value; the completion receives it, or nothing and
    // the reason when the work threw.
    template <typename ValueWork, typename ValueCompletion>
    requires(!std::is_void_v<std::invoke_result_t<ValueWork &>> &&
             std::is_invocable_v<ValueCompletion &,
                                 std::optional<std::decay_t<std::invoke_result_t<ValueWork &>>>,
                                 const std::optional<QString> &>) static ProgressOverlay
        *run(QWidget *window, const QString &text, ValueWork work, ValueCompletion completion)
    {
        using Value = std::decay_t<std::invoke_result_t<ValueWork &>>;
        auto value = std::make_shared<std::optional<Value>>();
        return run(
            window, text, [work = std::move(work), value]() mutable { value->emplace(work()); },
            [completion = std::move(completion),
             value](const std::optional<QString> &workError) mutable {
                completion(workError ? std::nullopt : std::move(*value), workError);
            });
    }

    // Work that returns a value with a completion that does not take it: without this, the
    // value (often an error text) would be dropped silently through the form above.
    template <typename ValueWork, typename OtherCompletion>
    requires(!std::is_void_v<std::invoke_result_t<ValueWork &>> &&
             !std::is_invocable_v<OtherCompletion &,
                                  std::optional<std::decay_t<std::invoke_result_t<ValueWork &>>>,
                                  const std::optional<QString> &>) static ProgressOverlay
        *run(QWidget *window, const QString &text, ValueWork work,
             OtherCompletion completion) = delete;

    using ProgressWork = std::function<void(WorkProgress &progress)>;
    // Work that tells how far it has come: the window takes no input from the start, but the
    // overlay shows only once the work has lasted `showAfterMs`, then with a bar that follows
    // the progress (at once for 0). A short command thus does not flash an overlay.
    static ProgressOverlay *runWithProgress(QWidget *window, const QString &text, int showAfterMs,
                                            ProgressWork work, Completion completion = {});
    // The same for work that runs elsewhere, in steps of its own, until end() is called; the
    // bar follows `progress`.
    static ProgressOverlay *coverWithProgress(QWidget *window, const QString &text,
                                              int showAfterMs,
                                              std::shared_ptr<const WorkProgress> progress);

    // Covers the window for work that runs elsewhere, until end() is called.
    static ProgressOverlay *cover(QWidget *window, const QString &text);
    // Takes a covering overlay away; it deletes itself.
    void end();
    // The text a completion receives for work that threw `what` (null for a non-standard
    // exception).
    [[nodiscard]] static QString workErrorText(const char *what);

    QString text() const;
    void setText(const QString &text);
    // Shows how far the work has come in place of the spinner.
    void setProgress(qint64 done, qint64 total);
    // The bar that setProgress shows, or null before it is first called.
    QProgressBar *progressBar() const { return m_bar; }
    // Offers a Cancel button under the text. Its click calls `onCancel` once on the main
    // thread and disables the button; the work has to notice the request and end early, and
    // the completion still runs.
    void setCancelHandler(std::function<void()> onCancel);
    // The Cancel button, or null when none is offered.
    QPushButton *cancelButton() const { return m_cancelButton; }
    bool isRunning() const { return m_running; }
    ProgressSpinner *spinner() const { return m_spinner; }
    // The rounded panel that holds the spinner and the text, in overlay coordinates.
    QRect panelRect() const;

signals:
    void finished();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;

private:
    ProgressOverlay(QWidget *host, const QString &text);

    void start(Work work, Completion completion);
    void startWorker(Work work);
    void showOverHost();
    // Takes the window's input without showing the overlay yet.
    void blockHost();
    // Takes the window's input at once and shows the overlay after `showAfterMs` with a bar
    // that follows `progress`.
    void followProgress(int showAfterMs, std::shared_ptr<const WorkProgress> progress);
    void finish(const std::optional<QString> &workError);
    bool isBlocked(QObject *receiver) const;
    void layoutPanel();
    // The spinner's size, or the progress bar's once there is one.
    QSize indicatorSize() const;
    // Keeps, dimmed, what the window shows beneath the overlay, which then paints alone.
    void keepWhatIsBeneath();
    void dropWhatIsBeneath();

    QPointer<QWidget> m_host;
    QImage m_beneath;
    QLabel *m_label;
    ProgressSpinner *m_spinner;
    QProgressBar *m_bar = nullptr;
    QPushButton *m_cancelButton = nullptr;
    QFutureWatcher<std::optional<QString>> m_watcher;
    QTimer m_progressTimer;
    Completion m_completion;
    bool m_running = false;
    bool m_covering = false;
};
