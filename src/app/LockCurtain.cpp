#include "app/LockCurtain.h"

#include "app/MainWindow.h"
#include "widgets/OpenEditor.h"
#include "widgets/PopoverWindow.h"

#include <QApplication>

#include <algorithm>

namespace {

// A window of its own that the lock may take away for a while: not a menu or a tip, and not
// one whose answer a caller waits for.
bool isPlainWindow(const QWidget *widget)
{
    const Qt::WindowType type = widget->windowType();
    return type != Qt::Popup && type != Qt::ToolTip && type != Qt::SplashScreen &&
           widget->windowModality() == Qt::NonModal;
}

bool holdsEditor(QWidget *widget)
{
    if (dynamic_cast<OpenEditor *>(widget))
        return true;
    const QList<QWidget *> inside = widget->findChildren<QWidget *>();
    return std::any_of(inside.cbegin(), inside.cend(),
                       [](QWidget *child) { return dynamic_cast<OpenEditor *>(child) != nullptr; });
}

} // namespace

void LockCurtain::lower(MainWindow *window, const QList<QWidget *> &keep)
{
    if (m_lowered || !window)
        return;
    m_lowered = true;
    m_window = window;
    m_focus = QApplication::focusWidget();
    QList<QWidget *> hide;
    // Popovers first: hidden with their content, they would close or follow their anchor.
    // An editor presented straight over the window (the picture editor, on a background of
    // its own) lies outside the content: it goes with the popovers.
    QWidget *const content = window->windowContentView();
    for (QObject *child : window->children()) {
        auto *widget = qobject_cast<QWidget *>(child);
        if (!widget || widget == content || !widget->isVisible() || keep.contains(widget))
            continue;
        if (qobject_cast<PopoverWindow *>(widget) || holdsEditor(widget))
            hide.append(widget);
    }
    for (QWidget *top : QApplication::topLevelWidgets()) {
        if (top != window && top->isVisible() && isPlainWindow(top) && !keep.contains(top))
            hide.append(top);
    }
    if (content->isVisible())
        hide.append(content);
    for (QWidget *widget : std::as_const(hide)) {
        // Quitting while locked still finds an editor held here and asks about its changes.
        widget->setProperty(OpenEditor::heldOutOfViewProperty, true);
        widget->hide();
        m_hidden.append(widget);
    }
    // The lock takes the keyboard, also from a window of its own that had it.
    window->activateWindow();
}

void LockCurtain::lift()
{
    if (!m_lowered)
        return;
    m_lowered = false;
    // Nothing has the keyboard while the views come back, so that a popover shown again
    // keeps the control that opened it.
    if (QWidget *focus = QApplication::focusWidget())
        focus->clearFocus();
    // Back in the opposite order: the content before the popovers over it.
    for (auto it = m_hidden.crbegin(); it != m_hidden.crend(); ++it) {
        QWidget *widget = *it;
        if (!widget || !widget->property(OpenEditor::heldOutOfViewProperty).toBool())
            continue;
        widget->setProperty(OpenEditor::heldOutOfViewProperty, false);
        widget->show();
        if (widget->isWindow())
            widget->raise();
    }
    m_hidden.clear();
    if (m_window)
        m_window->activateWindow();
    if (m_focus && m_focus->isVisible() && m_focus->isEnabled())
        m_focus->setFocus(Qt::OtherFocusReason);
    m_focus = nullptr;
}
