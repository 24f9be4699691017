#pragma once

#include <QList>
#include <QMainWindow>
#include <QPointer>

#include <functional>

class QMenu;
class SidebarView;
class TitleBarButton;
class TitleBarView;

// The main window as the application delegate finds it: the title bar strip, the sidebar with
// its twelve buttons, the screen container with its placeholder and the data menu. The
// delegate configures the buttons and swaps the screens.
class MainWindow : public QMainWindow
{
    Q_OBJECT
public:
    static constexpr int SidebarButtonCount = 12;

    explicit MainWindow(QWidget *parent = nullptr);
    ~MainWindow() override;

    TitleBarView *titleBarView() const { return m_titleBarView; }
    // Everything below the title bar: the sidebar and the screen container.
    QWidget *windowContentView() const { return m_windowContentView; }
    // The container of the current screen, right of the sidebar.
    QWidget *mainView() const { return m_mainView; }
    // The view the container holds before the first screen replaces it.
    QWidget *contentView() const { return m_contentView; }
    SidebarView *sidebarView() const { return m_sidebarView; }
    // Sidebar button 1 to 12.
    TitleBarButton *sideBarBtn(int number) const;
    QMenu *backupMenu() const { return m_backupMenu; }

    // Asked before the window closes (Quit closes it too); false keeps it open.
    void setCloseQuestion(std::function<bool()> mayClose) { m_mayClose = std::move(mayClose); }

    // Lays `cover` over everything below the title bar until it is deleted.
    void setCoverView(QWidget *cover);
    QWidget *coverView() const { return m_coverView; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void layoutCover();

    TitleBarView *m_titleBarView;
    QWidget *m_windowContentView;
    SidebarView *m_sidebarView;
    QWidget *m_mainView;
    QWidget *m_contentView;
    QList<TitleBarButton *> m_sidebarButtons;
    QMenu *m_backupMenu;
    QPointer<QWidget> m_coverView;
    std::function<bool()> m_mayClose;
    bool m_asking = false;
};
