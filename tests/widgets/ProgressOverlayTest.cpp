/*
 * Runs ProgressOverlay on a real, active window and checks it from the main thread while its work
 * sits on a pool thread. A test starts the work, looks at the overlay while a semaphore holds that
 * work back, then releases it and spins the event loop until the completion has run or the overlay
 * is gone. A QPointer to the overlay turns null on deletion, which is how the tests see it go. The
 * same input is often sent twice, once blocked and once after the end, so that a click which never
 * worked cannot pass for a blocked one.
 */
#include "platform/gui/ProgressOverlay.h"
#include "platform/gui/ProgressSpinner.h"

#include "QtPrinters.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QSemaphore>
#include <QSignalSpy>
#include <QTest>
#include <QThread>
#include <QThreadPool>

#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>

namespace {

// Gives a test a shown window with a button and a line edit that has the focus, plus the semaphore
// that holds back blockedWork(). The child widgets belong to the window, so only the window is
// owned here.
class OverlayFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        window = std::make_unique<QWidget>();
        window->resize(640, 480);
        button = new QPushButton(QStringLiteral("Save"), window.get());
        button->setGeometry(20, 20, 100, 30);
        field = new QLineEdit(window.get());
        field->setGeometry(20, 60, 200, 24);
        window->show();
        window->activateWindow();
        // Focus and shortcuts work only in the active window. A fatal failure here skips the test
        // body, but TearDown still runs.
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
        field->setFocus();
    }

    void TearDown() override
    {
        // No work may outlive the semaphore it waits on.
        release.release(10);
        // The release has to come first, or this would wait forever for work that is still
        // blocked. Ten permits are more than enough, as a single work here acquires at most two.
        // The window goes last, once the pool is idle.
        QThreadPool::globalInstance()->waitForDone();
        window.reset();
    }

    // Work that waits until the test lets it end.
    ProgressOverlay::Work blockedWork()
    {
        // The thread is recorded before the wait, so it is known even while the work is held back.
        // It is atomic because the worker writes it and the main thread reads it.
        return [this] {
            workThread = QThread::currentThread();
            release.acquire();
        };
    }

    std::unique_ptr<QWidget> window;
    QPushButton *button = nullptr;
    QLineEdit *field = nullptr;
    QSemaphore release;
    std::atomic<QThread *> workThread = nullptr;
};

// Whether `run` takes this work and completion.
template <typename Work, typename Completion>
concept Runnable = requires(Work work, Completion completion)
{
    // A requires expression is only checked, not run, so the null widget is never used. What
    // counts is whether a call with these argument types is accepted.
    ProgressOverlay::run(nullptr, QString(), work, completion);
};

// An error text returned by the work must not vanish into a completion that only hears of
// exceptions.
static_assert(!Runnable<std::function<std::optional<QString>()>,
                        std::function<void(const std::optional<QString> &)>>);
// With two levels both kinds of failure stay apart: the outer optional is empty if the work threw,
// the inner one holds the error text the work returned.
static_assert(Runnable<std::function<std::optional<QString>()>,
                       std::function<void(std::optional<std::optional<QString>>,
                                          const std::optional<QString> &)>>);
static_assert(Runnable<std::function<void()>, std::function<void(const std::optional<QString> &)>>);

} // namespace

TEST_F(OverlayFixture, RunsTheWorkOnAWorkerAndTheCompletionOnTheMainThread)
{
    // Doubles as the sign that the completion has run, since nothing else sets it.
    QThread *completionThread = nullptr;
    const QPointer<ProgressOverlay> overlay =
        ProgressOverlay::run(button, QStringLiteral("Saving ..."), blockedWork(),
                             [&](const std::optional<QString> &workError) {
                                 EXPECT_EQ(workError, std::nullopt);
                                 completionThread = QThread::currentThread();
                             });

    ASSERT_TRUE(overlay);
    // The overlay was asked for with the button, yet it covers the button's whole window.
    EXPECT_EQ(overlay->parentWidget(), window.get());
    EXPECT_EQ(overlay->geometry(), window->rect());
    EXPECT_TRUE(overlay->isVisible());
    EXPECT_EQ(overlay->text(), QStringLiteral("Saving ..."));
    EXPECT_TRUE(overlay->spinner()->isSpinning());
    EXPECT_TRUE(overlay->panelRect().contains(overlay->spinner()->geometry()));

    // Up to here the work was held back, so the checks above cannot race with its end. The overlay
    // may be deleted a little later than the completion runs, hence a second wait for it below.
    release.release();
    ASSERT_TRUE(QTest::qWaitFor([&] { return completionThread != nullptr; }, 5000));
    EXPECT_EQ(completionThread, QThread::currentThread());
    EXPECT_NE(workThread.load(), QThread::currentThread());
    ASSERT_TRUE(QTest::qWaitFor([&] { return overlay.isNull(); }, 2000));
}

TEST_F(OverlayFixture, NoInputReachesTheWindowWhileItIsShown)
{
    // The spies count what gets through: button clicks here, the Ctrl+S shortcut below. Both must
    // stay at zero during the work and reach one afterwards.
    QSignalSpy clicks(button, &QPushButton::clicked);
    QAction shortcut(QStringLiteral("Save"));
    shortcut.setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    window->addAction(&shortcut);
    QSignalSpy shortcuts(&shortcut, &QAction::triggered);
    bool completed = false;
    const QPointer<ProgressOverlay> overlay =
        ProgressOverlay::run(window.get(), QStringLiteral("Restoring ..."), blockedWork(),
                             [&](const std::optional<QString> &) {
                                 // The overlay is gone before the completion runs.
                                 EXPECT_FALSE(overlay && overlay->isVisible());
                                 completed = true;
                             });

    // What lies under the pointer is the overlay, everywhere in the window.
    for (const QPoint &point : {button->geometry().center(), field->geometry().center()}) {
        // childAt() returns the deepest child at the point, which may be a part of the overlay
        // rather than the overlay itself, so its descendants count as well.
        const QWidget *hit = window->childAt(point);
        EXPECT_TRUE(hit == overlay || overlay->isAncestorOf(hit));
    }
    // The edit under way keeps its focus, but no key reaches it.
    EXPECT_TRUE(field->hasFocus());
    // These events go straight to the field, past any search for the widget under the pointer.
    // Lying on top would not stop them; the overlay has to filter them out.
    QTest::keyClicks(field, QStringLiteral("abc"));
    QTest::keyClick(field, Qt::Key_Tab);
    QTest::keyClick(window.get(), Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(field->text(), QString());
    EXPECT_TRUE(field->hasFocus());
    EXPECT_EQ(shortcuts.count(), 0);
    // Nor do clicks sent to the controls themselves.
    QTest::mouseClick(window.get(), Qt::LeftButton, {}, QPoint(300, 300));
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(clicks.count(), 0);
    // Closing the window would end the program under the running work.
    EXPECT_FALSE(window->close());
    EXPECT_TRUE(window->isVisible());

    release.release();
    ASSERT_TRUE(QTest::qWaitFor([&] { return completed; }, 5000));
    // The same click, typing and shortcut now have to work, which shows that the block ends with
    // the work and that the checks above could have failed.
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(clicks.count(), 1);
    QTest::keyClicks(field, QStringLiteral("ok"));
    EXPECT_EQ(field->text(), QStringLiteral("ok"));
    QTest::keyClick(window.get(), Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(shortcuts.count(), 1);
}

TEST_F(OverlayFixture, ValueOfTheWorkReachesTheCompletion)
{
    // The work returns a plain QString and the completion takes it as an optional. Its text starts
    // with "ERROR" but is an ordinary value, so workError stays empty.
    QString received;
    ProgressOverlay::run(
        window.get(), QStringLiteral("Saving ..."),
        [] { return QStringLiteral("ERROR: the disk is full"); },
        [&](const std::optional<QString> &error, const std::optional<QString> &workError) {
            EXPECT_EQ(workError, std::nullopt);
            received = error.value_or(QString());
        });
    ASSERT_TRUE(QTest::qWaitFor([&] { return !received.isEmpty(); }, 5000));
    EXPECT_EQ(received, QStringLiteral("ERROR: the disk is full"));

    // Starts out filled, so that becoming empty proves the completion ran. value_or() removes only
    // the outer level: work that returned an empty optional gives an empty result, while work that
    // threw would give "threw" and let the wait run out.
    std::optional<QString> none = QStringLiteral("unset");
    ProgressOverlay::run(
        window.get(), QStringLiteral("Saving ..."), [] { return std::optional<QString>(); },
        [&](std::optional<std::optional<QString>> error, const std::optional<QString> &) {
            none = error.value_or(QStringLiteral("threw"));
        });
    ASSERT_TRUE(QTest::qWaitFor([&] { return !none.has_value(); }, 5000));
}

TEST_F(OverlayFixture, FollowsTheWindowsSize)
{
    // A completion may be left out. The work is still blocked when the test ends, and TearDown
    // lets it go.
    const QPointer<ProgressOverlay> overlay =
        ProgressOverlay::run(window.get(), QStringLiteral("Importing ..."), blockedWork());
    // No event loop runs between the resize and the check, so the overlay has to follow within the
    // resize call itself.
    window->resize(700, 520);
    EXPECT_EQ(overlay->geometry(), QRect(0, 0, 700, 520));
    overlay->setText(QStringLiteral("Importing 3 of 7 ..."));
    EXPECT_EQ(overlay->text(), QStringLiteral("Importing 3 of 7 ..."));
}

TEST_F(OverlayFixture, ItShowsTheWindowDimmedAndRepaintsNothingBeneathIt)
{
    // Counts its paints and fills itself with one known colour, so the test can tell both whether
    // it was repainted and how far it was dimmed.
    class PaintCounter : public QWidget
    {
    public:
        using QWidget::QWidget;
        int paints = 0;

    protected:
        void paintEvent(QPaintEvent *) override
        {
            ++paints;
            QPainter(this).fillRect(rect(), QColor(200, 120, 40));
        }
    };
    auto *beneath = new PaintCounter(window.get());
    beneath->setGeometry(300, 300, 80, 80);
    beneath->show();
    // The first paint must be over before the overlay comes, or it would be counted against the
    // overlay later.
    QTRY_VERIFY(beneath->paints > 0);
    const QPointer<ProgressOverlay> overlay =
        ProgressOverlay::cover(window.get(), QStringLiteral("Saving ..."));
    // Lets the paints caused by putting up the overlay settle before the starting count is taken.
    QTest::qWait(100);
    const int paintsBefore = beneath->paints;
    // Qt merges updates that are requested together, so each round waits for its own paint.
    // Updating a plain translucent widget would repaint what lies beneath it each time and raise
    // the count.
    for (int i = 0; i < 3; ++i) {
        overlay->update();
        QTest::qWait(30);
    }
    EXPECT_EQ(beneath->paints, paintsBefore);
    // What shows through is the window's frame, dimmed.
    const QColor shown = overlay->grab().toImage().pixelColor(340, 340);
    // The point (340, 340) lies inside the square, which covers 300 to 379 both ways. Dimming
    // leaves 219 of 255 parts of each channel: red 200 becomes 171 and green 120 becomes 103, with
    // 2 to spare for rounding.
    EXPECT_NEAR(shown.red(), 200 * (255 - 36) / 255, 2);
    EXPECT_NEAR(shown.green(), 120 * (255 - 36) / 255, 2);
    // Resized, it lets the window show through again.
    window->resize(700, 520);
    // With this attribute set, Qt does not paint what lies under the widget. A frame taken at the
    // old size no longer fits the window, so the attribute has to be off again.
    EXPECT_FALSE(overlay->testAttribute(Qt::WA_OpaquePaintEvent));
    overlay->end();
}

TEST_F(OverlayFixture, WorkThatThrowsStillRunsTheCompletionWithTheReason)
{
    // Stays empty if the completion never runs or hears of no exception, and both would fail the
    // check below.
    std::optional<QString> reported;
    const QPointer<ProgressOverlay> overlay = ProgressOverlay::run(
        window.get(), QStringLiteral("Saving ..."), [] { throw std::runtime_error("no space"); },
        [&](const std::optional<QString> &workError) { reported = workError; });
    // Waits for the overlay only, not for the report, so this also requires that the completion
    // has run by the time the overlay is deleted.
    ASSERT_TRUE(QTest::qWaitFor([&] { return overlay.isNull(); }, 5000));
    ASSERT_TRUE(reported.has_value());
    EXPECT_TRUE(reported->contains(QStringLiteral("no space"))) << reported->toStdString();

    // A value-returning work that throws gives no value, only the reason; so does a throw of
    // something that is no standard exception.
    std::optional<std::optional<int>> value;
    std::optional<QString> valueError;
    ProgressOverlay::run(
        window.get(), QStringLiteral("Saving ..."), []() -> int { throw 42; },
        [&](std::optional<int> result, const std::optional<QString> &workError) {
            // Assigning an optional<int>, even an empty one, fills the outer optional. A filled
            // value therefore means that the completion ran, and its inner level tells whether the
            // work gave a number.
            value = result;
            valueError = workError;
        });
    ASSERT_TRUE(QTest::qWaitFor([&] { return value.has_value(); }, 5000));
    EXPECT_EQ(*value, std::nullopt);
    EXPECT_TRUE(valueError.has_value());
    // A throw must lift the input block just as a normal end does.
    QSignalSpy clicks(button, &QPushButton::clicked);
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(clicks.count(), 1);
}

TEST_F(OverlayFixture, ACoverBlocksInputUntilEnded)
{
    QSignalSpy clicks(button, &QPushButton::clicked);
    // A cover has no work behind it, so nothing but end() takes it away. Like run(), it accepts a
    // widget inside the window.
    const QPointer<ProgressOverlay> overlay =
        ProgressOverlay::cover(button, QStringLiteral("Loading ..."));
    ASSERT_TRUE(overlay);
    EXPECT_TRUE(overlay->isVisible());
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(clicks.count(), 0);

    overlay->end();
    // The overlay need not be deleted within end() itself, so its going is awaited.
    ASSERT_TRUE(QTest::qWaitFor([&] { return overlay.isNull(); }, 2000));
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(clicks.count(), 1);
}

TEST_F(OverlayFixture, WorkWithProgressBlocksAtOnceAndShowsItsBarOnlyAfterTheDelay)
{
    QSignalSpy clicks(button, &QPushButton::clicked);
    // Tells the test that the first progress value has been set, while release holds the work at
    // two points, before and after the second value.
    QSemaphore halfway;
    bool completed = false;
    const QPointer<ProgressOverlay> overlay = ProgressOverlay::runWithProgress(
        window.get(), QStringLiteral("Deleting ..."), 150,
        [&](WorkProgress &progress) {
            progress.set(1, 4);
            halfway.release();
            release.acquire();
            progress.set(3, 4);
            release.acquire();
        },
        [&](const std::optional<QString> &) { completed = true; });

    // Hidden, yet no click gets through.
    ASSERT_TRUE(overlay);
    // Checked before the event loop runs again, so the delay of 150 cannot have passed yet.
    // Blocking must not depend on the overlay being visible.
    EXPECT_FALSE(overlay->isVisible());
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(clicks.count(), 0);

    // This wait runs no events, so the overlay cannot appear during it. The first value is thus
    // set before the overlay shows.
    ASSERT_TRUE(halfway.tryAcquire(1, 5000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return overlay->isVisible(); }, 5000));
    ASSERT_NE(overlay->progressBar(), nullptr);
    const QProgressBar *bar = overlay->progressBar();
    const auto fraction = [bar] {
        // Measured against the bar's own range, so the test does not depend on the scale the
        // overlay picks.
        return double(bar->value() - bar->minimum()) / (bar->maximum() - bar->minimum());
    };
    // The step 1 of 4 was reported while the overlay was still hidden and must not be lost.
    EXPECT_DOUBLE_EQ(fraction(), 0.25);
    // Passes the first of the two waits, after which 3 of 4 is reported. The exact comparison with
    // 0.75 needs a bar range that can be divided by four.
    release.release();
    ASSERT_TRUE(QTest::qWaitFor([&] { return fraction() == 0.75; }, 5000));
    EXPECT_FALSE(overlay->spinner()->isVisible());

    release.release();
    ASSERT_TRUE(QTest::qWaitFor([&] { return completed; }, 5000));
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(clicks.count(), 1);
}

TEST_F(OverlayFixture, ProgressTakesTheSpinnersPlaceAndStaysInRange)
{
    const QPointer<ProgressOverlay> overlay =
        ProgressOverlay::cover(window.get(), QStringLiteral("Loading ..."));
    // The bar does not exist until there is progress to show.
    EXPECT_EQ(overlay->progressBar(), nullptr);
    // A size of zero, overshoots and negative counts stay within the bar.
    const struct
    {
        qint64 done, total;
        double fraction;
    } steps[] = {{0, 0, 0.0}, {50, 200, 0.25}, {300, 200, 1.0}, {-5, 200, 0.0}};
    // Traced through: 0 of 0 gives 0 and not a division by zero, 50 of 200 gives 0.25, 300 of 200
    // would be 1.5 and is held at 1, and -5 of 200 is held at 0. The last step also shows that the
    // bar may move backwards.
    for (const auto &step : steps) {
        overlay->setProgress(step.done, step.total);
        const QProgressBar *bar = overlay->progressBar();
        ASSERT_NE(bar, nullptr);
        EXPECT_DOUBLE_EQ(double(bar->value() - bar->minimum()) / (bar->maximum() - bar->minimum()),
                         step.fraction)
            << step.done << "/" << step.total;
    }
    EXPECT_FALSE(overlay->spinner()->isVisible());
    EXPECT_TRUE(overlay->panelRect().contains(overlay->progressBar()->geometry()));
    overlay->end();
}

TEST_F(OverlayFixture, ACancelButtonAsksOnceAndTheCompletionStillRuns)
{
    // Set by the cancel handler on the main thread and polled by the work on its own, hence
    // atomic.
    std::atomic_bool stop = false;
    bool completed = false;
    const QPointer<ProgressOverlay> overlay = ProgressOverlay::run(
        window.get(), QStringLiteral("Saving ..."),
        [&] {
            // Bounded, so that a failed test cannot leave it running.
            for (int i = 0; i < 20000 && !stop; ++i)
                QThread::msleep(1);
        },
        [&](const std::optional<QString> &) { completed = true; });
    // There is no button until a handler is set, so work that cannot be cancelled does not offer
    // it.
    EXPECT_EQ(overlay->cancelButton(), nullptr);
    int requests = 0;
    // Cancelling is only a request. The handler raises the flag, the work sees it in its next
    // round and returns, and the completion then runs as after any other end.
    overlay->setCancelHandler([&] {
        ++requests;
        stop = true;
    });
    QPushButton *cancel = overlay->cancelButton();
    ASSERT_TRUE(cancel);
    EXPECT_TRUE(overlay->panelRect().contains(cancel->geometry()));
    // The overlay's own button takes the click the window does not get.
    QTest::mouseClick(cancel, Qt::LeftButton);
    // The first click disables the button, so this second one must not call the handler again.
    QTest::mouseClick(cancel, Qt::LeftButton);
    EXPECT_EQ(requests, 1);
    EXPECT_FALSE(cancel->isEnabled());
    QTRY_VERIFY(completed);
    QTRY_VERIFY(overlay.isNull());
}
