#pragma once

#include <QMainWindow>
#include <QObject>

#include <memory>

// Receives the launch and termination of the application and owns the main window.
class AppDelegate : public QObject
{
    Q_OBJECT
public:
    explicit AppDelegate(QObject *parent = nullptr);
    ~AppDelegate() override;

    void applicationDidFinishLaunching();
    void applicationWillTerminate();

    QMainWindow *window() const { return m_window.get(); }

private:
    std::unique_ptr<QMainWindow> m_window;
};
