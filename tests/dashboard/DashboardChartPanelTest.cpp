// The dashboard container: the chart in its split view and the welcome overlay over the main
// window, timed by a delay the test fires itself.
#include "ChartFixture.h"

#include "dashboard/DashboardChartPanel.h"
#include "dashboard/LineChartScreen.h"
#include "platform/gui/ProgressOverlay.h"

#include <QSplitter>
#include <QVBoxLayout>

#include <chrono>
#include <functional>

namespace {

// Shows the panel in a window of its own and holds the callbacks of its delays in pending until
// passTime runs them, so the tests need not wait for the overlay to end.
class DashboardChartPanelTest : public ChartFixture
{
protected:
    void SetUp() override
    {
        ChartFixture::SetUp();
        // This setting decides whether the overlay appears. Each test starts with it absent and
        // TearDown removes it again.
        UserDefaults::standard().removeObjectForKey(DashboardChartPanel::showStartFormKey);
    }
    void TearDown() override
    {
        // The window goes first, and with it the panel and the chart, while the settings and the
        // listener of the base fixture are still in place.
        mainWindow.reset();
        UserDefaults::standard().removeObjectForKey(DashboardChartPanel::showStartFormKey);
        ChartFixture::TearDown();
    }

    // The container inside a main window, shown as the shell would show a screen.
    DashboardChartPanel *showContainer()
    {
        // A second call replaces the window and so destroys the earlier panel and chart with it.
        mainWindow = std::make_unique<QWidget>();
        mainWindow->setGeometry(60, 80, 1000, 640);
        auto *layout = new QVBoxLayout(mainWindow.get());
        layout->setContentsMargins(0, 0, 0, 0);
        // The chart ends up in the panel's splitter and is deleted with the window; the member is
        // a plain pointer that owns nothing.
        chart = new LineChartScreen;
        auto *container = new DashboardChartPanel(
            chart, nullptr, [this](std::chrono::milliseconds wait, std::function<void()> then) {
                waits.append(wait);
                pending.append(std::move(then));
            });
        layout->addWidget(container);
        mainWindow->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(mainWindow.get()));
        return container;
    }
    void passTime()
    {
        // The list is emptied before the callbacks run, so a delay requested by one of them goes
        // into the new list and does not disturb the loop.
        const QList<std::function<void()>> due = std::exchange(pending, {});
        for (const auto &then : due)
            then();
        // Objects given to deleteLater are normally removed by the event loop. Sending those
        // events here lets a test see right after passTime that the overlay is gone.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    std::unique_ptr<QWidget> mainWindow;
    LineChartScreen *chart = nullptr;
    QList<std::chrono::milliseconds> waits;
    QList<std::function<void()>> pending;
};

TEST_F(DashboardChartPanelTest, TheChartTakesTheSecondPaneAndTheFirstDividerIsAt290)
{
    DashboardChartPanel *container = showContainer();
    QSplitter *split = container->hSplitView();
    ASSERT_EQ(split->count(), 2);
    EXPECT_EQ(split->orientation(), Qt::Horizontal);
    EXPECT_EQ(split->widget(1), chart);
    EXPECT_EQ(container->lineChartScreen(), chart);
    EXPECT_TRUE(chart->isVisible());
    EXPECT_EQ(split->widget(0), container->vSplitView());
    EXPECT_EQ(split->sizes().first(), 290);
    // The divider's handle lies between the panes, so the chart begins after 290 plus its width.
    // QRect::right is the last pixel inside, hence the −1 on the next line.
    EXPECT_EQ(chart->x(), 290 + split->handleWidth());
    EXPECT_EQ(chart->geometry().right(), split->width() - 1);
    EXPECT_FALSE(container->shouldHideDividerAtIndex(split, 0));

    // Loading again changes nothing: the chart stays where it is.
    container->loadView();
    // A repeated load must not add a third pane or move the chart.
    EXPECT_EQ(split->count(), 2);
    EXPECT_EQ(split->widget(1), chart);
}

TEST_F(DashboardChartPanelTest, WithoutAChartThePaneStays)
{
    mainWindow = std::make_unique<QWidget>();
    // The delay given here drops its callback, so nothing ends the overlay during this test.
    auto *container =
        new DashboardChartPanel(nullptr, mainWindow.get(), [](auto, std::function<void()>) {});
    mainWindow->resize(800, 500);
    container->resize(800, 500);
    mainWindow->show();
    ASSERT_EQ(container->hSplitView()->count(), 2);
    EXPECT_NE(container->hSplitView()->widget(1), nullptr);
    EXPECT_EQ(container->hSplitView()->sizes().first(), 290);
}

TEST_F(DashboardChartPanelTest, TheWelcomeOverlayCoversTheMainWindowForThreeSeconds)
{
    // An absent setting and a stored true both mean that the overlay is shown. The absent case has
    // to run first, because the value stored in the second round stays.
    for (const QVariant &stored : {QVariant(), QVariant(true)}) {
        SCOPED_TRACE(stored.isValid() ? "ShowStartForm true" : "ShowStartForm absent");
        if (stored.isValid())
            setDefault("ShowStartForm", stored);
        waits.clear();
        DashboardChartPanel *container = showContainer();

        // QPointer turns null when its object is deleted, which is how the end of the overlay is
        // checked below.
        const QPointer<QWidget> welcome = container->welcomeWindow();
        const QPointer<ProgressOverlay> overlay = container->welcomeOverlay();
        ASSERT_TRUE(welcome);
        ASSERT_TRUE(overlay);
        EXPECT_TRUE(welcome->isWindow());
        EXPECT_EQ(welcome->parentWidget(), mainWindow.get());
        EXPECT_TRUE(welcome->windowFlags().testFlag(Qt::FramelessWindowHint));
        EXPECT_TRUE(welcome->isVisible());
        EXPECT_EQ(welcome->geometry(), mainWindow->geometry());
        EXPECT_DOUBLE_EQ(welcome->windowOpacity(), 0.8);
        EXPECT_TRUE(welcome->testAttribute(Qt::WA_TranslucentBackground));
        const QColor fill = welcome->palette().color(QPalette::Window);
        // rgb() leaves out the transparency, so the colour and the alpha are compared separately;
        // the alpha gets a tolerance because QColor stores it as an integer.
        EXPECT_EQ(fill.rgb(), QColor(Qt::white).rgb());
        EXPECT_NEAR(fill.alphaF(), 0.1, 0.001);
        EXPECT_EQ(overlay->window(), welcome.data());
        EXPECT_EQ(overlay->text(), "Making report ...");
        EXPECT_TRUE(overlay->isVisible());
        EXPECT_TRUE(overlay->isRunning());
        ASSERT_EQ(waits, (QList<std::chrono::milliseconds>{std::chrono::milliseconds(3000)}));

        // Showing the view again is no new load.
        mainWindow->hide();
        mainWindow->show();
        // Still one delay: hiding and showing the window must not start the overlay again.
        EXPECT_EQ(waits.size(), 1);

        passTime();
        EXPECT_FALSE(welcome);
        EXPECT_FALSE(overlay);
        EXPECT_EQ(container->welcomeWindow(), nullptr);
        EXPECT_TRUE(mainWindow->isVisible());
        EXPECT_TRUE(chart->isVisible());
    }
}

TEST_F(DashboardChartPanelTest, NoWelcomeOverlayWhenTheStartPageIsOff)
{
    setDefault("ShowStartForm", false);
    DashboardChartPanel *container = showContainer();
    EXPECT_EQ(container->welcomeWindow(), nullptr);
    EXPECT_EQ(container->welcomeOverlay(), nullptr);
    EXPECT_TRUE(waits.isEmpty());
    // Looks beyond the panel's own accessors: no visible window of any kind may belong to the main
    // window.
    for (QWidget *top : QApplication::topLevelWidgets())
        EXPECT_FALSE(top->isVisible() && top->parentWidget() == mainWindow.get());
}

TEST_F(DashboardChartPanelTest, TheOverlayGoesWithAViewRemovedBeforeItsTime)
{
    DashboardChartPanel *container = showContainer();
    const QPointer<QWidget> welcome = container->welcomeWindow();
    ASSERT_TRUE(welcome);
    // The callback is still in pending at this point, so passTime below calls it after the panel
    // and the overlay are gone.
    delete container;
    EXPECT_FALSE(welcome);
    // The delay's end, when it still comes, finds nothing left to take away.
    passTime();
    EXPECT_TRUE(mainWindow->isVisible());
}

TEST_F(DashboardChartPanelTest, TheRealDelayEndsTheOverlay)
{
    mainWindow = std::make_unique<QWidget>();
    mainWindow->resize(700, 400);
    // Without a third argument the panel uses its own timer, so this test really waits. The ten
    // seconds are only the limit for failing; the wait ends as soon as the overlay is deleted.
    auto *container = new DashboardChartPanel(nullptr, mainWindow.get());
    mainWindow->show();
    const QPointer<QWidget> welcome = container->welcomeWindow();
    ASSERT_TRUE(welcome);
    EXPECT_TRUE(welcome->isVisible());
    QTRY_VERIFY_WITH_TIMEOUT(!welcome, 10000);
}

} // namespace
