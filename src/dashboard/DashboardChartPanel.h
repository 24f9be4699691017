#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>

#include <chrono>
#include <functional>

class LineChartScreen;
class ProgressOverlay;
class QSplitter;

// A dashboard container: the value-history chart in the second pane of a horizontal split,
// and when the view first loads, a short welcome overlay over its window unless the user
// turned the start page off.
class DashboardChartPanel : public QWidget
{
    Q_OBJECT
public:
    static inline const QString showStartFormKey = QStringLiteral("ShowStartForm");
    static constexpr int firstDividerPosition = 290;
    static constexpr std::chrono::milliseconds welcomeDuration{3000};

    // Calls `then` on the main thread once `wait` has passed; tests pass one they fire
    // themselves.
    using Delay = std::function<void(std::chrono::milliseconds wait, std::function<void()> then)>;

    // `lineChartScreen` is taken into the split view when the view loads; without one the pane
    // stays empty.
    explicit DashboardChartPanel(LineChartScreen *lineChartScreen, QWidget *parent = nullptr,
                                 Delay delay = {});
    ~DashboardChartPanel() override;

    // Puts the chart into the second pane and the first divider in its place.
    void loadView();
    void viewDidLoad();
    void displayWelcomeScreen();

    // The split view's delegate: resizing changes nothing, no divider is hidden.
    void splitViewDidResizeSubviews() {}
    bool shouldHideDividerAtIndex(QSplitter *splitView, int dividerIndex) const;

    QSplitter *hSplitView() const { return m_hSplitView; }
    QSplitter *vSplitView() const { return m_vSplitView; }
    LineChartScreen *lineChartScreen() const { return m_lineChartScreen; }
    // The welcome overlay's window and overlay until they are taken away, else null.
    QWidget *welcomeWindow() const { return m_welcomeWindow; }
    ProgressOverlay *welcomeOverlay() const;

protected:
    void showEvent(QShowEvent *event) override;

private:
    static void hideWelcomeScreen(QWidget *welcome, ProgressOverlay *overlay);

    QSplitter *m_hSplitView;
    QSplitter *m_vSplitView;
    QPointer<LineChartScreen> m_lineChartScreen;
    Delay m_delay;
    bool m_viewLoaded = false;
    QPointer<QWidget> m_welcomeWindow;
    QPointer<ProgressOverlay> m_welcomeOverlay;
};
