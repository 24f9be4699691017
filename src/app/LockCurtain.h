#pragma once

#include <QList>
#include <QPointer>
#include <QRect>
#include <QWidget>

class MainWindow;

// Takes everything behind the lock out of view: the window's content, the popovers over it
// and the windows of their own, so that neither the keyboard nor a screen reader meets the
// household while locked. Lifting it shows them again where they were, with what was typed.
//
// Hiding is not enough for a screen reader: the cells of a hidden list or combo judge their
// state by their place in the view and claim to be shown. What lies in the window is therefore
// also moved under a shelf, a window that is never shown and so never reaches the display's
// accessibility tree; models, editors and their text stay as they are.
class LockCurtain
{
public:
    // `keep` are the lock's own views, which stay.
    void lower(MainWindow *window, const QList<QWidget *> &keep);
    void lift();
    bool isLowered() const { return m_lowered; }

private:
    // A widget taken away, and where it goes back: its parent, the slot it had in the
    // parent's layout (held meanwhile by a stand-in), its place otherwise, and the sibling
    // above it. A window of its own is only hidden: it has no parent to leave.
    struct Taken
    {
        QPointer<QWidget> widget;
        bool ownWindow = false;
        // Shown when taken: shown again when the lock lifts.
        bool shown = true;
        QPointer<QWidget> parent;
        QPointer<QWidget> standIn;
        QPointer<QWidget> above;
        QRect geometry;
    };

    void shelve(Taken &taken);
    static void putBack(const Taken &taken);

    QPointer<MainWindow> m_window;
    QPointer<QWidget> m_shelf;
    QList<Taken> m_taken;
    // The window's Tab order before the lock: what comes back from the shelf comes back as
    // one run and takes its old places again.
    QList<QPointer<QWidget>> m_tabOrder;
    QPointer<QWidget> m_focus;
    bool m_lowered = false;
};
