/*
 * Builds a nested splitter with placeholder panes, then finishes the job on the first show: the
 * chart replaces the second pane, the divider is placed, and a timed welcome window may cover the
 * top-level window. The chart and the welcome widgets are held in QPointers, which turn null when
 * those objects are deleted elsewhere.
 */
#include "dashboard/DashboardChartPanel.h"

#include "dashboard/LineChartScreen.h"
#include "platform/UserDefaults.h"
#include "platform/gui/ProgressOverlay.h"

#include <QSplitter>
#include <QTimer>
#include <QVBoxLayout>

#include <memory>

DashboardChartPanel::DashboardChartPanel(LineChartScreen *lineChartScreen, QWidget *parent,
                                         Delay delay)
    : QWidget(parent), m_hSplitView(new QSplitter(Qt::Horizontal, this)),
      m_vSplitView(new QSplitter(Qt::Vertical)), m_lineChartScreen(lineChartScreen),
      m_delay(std::move(delay))
{
    // The panel is the timer's context object, so a pending call is dropped once the panel is
    // destroyed.
    if (!m_delay) {
        m_delay = [this](std::chrono::milliseconds wait, std::function<void()> then) {
            QTimer::singleShot(wait, this, std::move(then));
        };
    }
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_hSplitView);
    m_vSplitView->addWidget(new QWidget);
    m_vSplitView->addWidget(new QWidget);
    m_hSplitView->addWidget(m_vSplitView);
    // Stands for the chart until the view loads.
    m_hSplitView->addWidget(new QWidget);
}

DashboardChartPanel::~DashboardChartPanel()
{
    // The overlay's window belongs to the main window, which may outlive this view.
    delete m_welcomeWindow;
}

void DashboardChartPanel::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (m_viewLoaded)
        return;
    // Set before loading, so a show event arriving meanwhile, or after a later hide, loads nothing
    // again.
    m_viewLoaded = true;
    loadView();
    viewDidLoad();
}

void DashboardChartPanel::loadView()
{
    // On a repeated call the chart already fills pane 1 and is left there.
    if (m_lineChartScreen && m_hSplitView->count() > 1 &&
        m_hSplitView->widget(1) != m_lineChartScreen) {
        m_lineChartScreen->setGeometry(m_hSplitView->widget(1)->geometry());
        // replaceWidget hands the old pane back without a parent; the unique_ptr deletes it at the
        // end of this block.
        const std::unique_ptr<QWidget> replaced(m_hSplitView->replaceWidget(1, m_lineChartScreen));
    }
    // With a width of 1000 and a handle of 5, the chart gets 705; below 295 it gets 0, not a
    // negative size.
    const int rest = m_hSplitView->width() - m_hSplitView->handleWidth() - firstDividerPosition;
    m_hSplitView->setSizes({firstDividerPosition, qMax(0, rest)});
}

void DashboardChartPanel::viewDidLoad()
{
    displayWelcomeScreen();
}

ProgressOverlay *DashboardChartPanel::welcomeOverlay() const
{
    return m_welcomeOverlay;
}

bool DashboardChartPanel::shouldHideDividerAtIndex(QSplitter *, int) const
{
    return false;
}

void DashboardChartPanel::displayWelcomeScreen()
{
    const UserDefaults &defaults = UserDefaults::standard();
    // A missing key counts as on; only a stored false skips the overlay.
    if (defaults.hasObjectForKey(showStartFormKey) && !defaults.boolForKey(showStartFormKey))
        return;
    QWidget *const mainWindow = window();
    // A second call takes the first overlay away at once rather than leaving two.
    hideWelcomeScreen(m_welcomeWindow, m_welcomeOverlay);

    auto *welcome = new QWidget(mainWindow, Qt::Tool | Qt::FramelessWindowHint);
    welcome->setAttribute(Qt::WA_TranslucentBackground);
    welcome->setAutoFillBackground(true);
    QPalette palette = welcome->palette();
    palette.setColor(QPalette::Window, QColor::fromRgbF(1, 1, 1, 0.1));
    welcome->setPalette(palette);
    welcome->setWindowOpacity(0.8);
    // Over the window's content, where the dashboard is; the title bar stays free.
    welcome->setGeometry(mainWindow->geometry());
    m_welcomeWindow = welcome;
    m_welcomeOverlay = ProgressOverlay::cover(welcome, tr("Making report ..."));
    welcome->show();

    // The pointers are captured by value, so a timer left from an earlier call ends its own
    // overlay and not a newer one.
    m_delay(welcomeDuration, [welcome = m_welcomeWindow, overlay = m_welcomeOverlay] {
        hideWelcomeScreen(welcome, overlay);
    });
}

void DashboardChartPanel::hideWelcomeScreen(QWidget *welcome, ProgressOverlay *overlay)
{
    if (overlay)
        overlay->end();
    if (welcome) {
        welcome->hide();
        welcome->deleteLater();
    }
}
