#pragma once

#include <QList>
#include <QPointer>
#include <QWidget>

class MainWindow;

// Takes everything behind the lock out of view: the window's content, the popovers over it
// and the windows of their own, so that neither the keyboard nor a screen reader meets the
// household while locked. Lifting it shows them again where they were, with what was typed.
class LockCurtain
{
public:
    // `keep` are the lock's own views, which stay.
    void lower(MainWindow *window, const QList<QWidget *> &keep);
    void lift();
    bool isLowered() const { return m_lowered; }

private:
    QPointer<MainWindow> m_window;
    QList<QPointer<QWidget>> m_hidden;
    QPointer<QWidget> m_focus;
    bool m_lowered = false;
};
