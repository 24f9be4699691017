#include "app/LockCurtain.h"

#include "app/MainWindow.h"
#include "widgets/OpenEditor.h"
#include "widgets/PopoverWindow.h"
#include "widgets/TabOrder.h"

#include <QApplication>
#include <QLayout>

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
    // A popover closed a moment ago, not gone yet, or one held with another screen's view,
    // still holds what it showed: it waits on the shelf too, and stays hidden after.
    QList<QWidget *> hidden;
    QWidget *const content = window->windowContentView();
    for (QObject *child : window->children()) {
        auto *widget = qobject_cast<QWidget *>(child);
        if (!widget || widget == content || widget == m_shelf || keep.contains(widget))
            continue;
        if (!widget->isVisible()) {
            if (qobject_cast<PopoverWindow *>(widget))
                hidden.append(widget);
        } else if (qobject_cast<PopoverWindow *>(widget) || holdsEditor(widget)) {
            hide.append(widget);
        }
    }
    for (QWidget *top : QApplication::topLevelWidgets()) {
        if (top != window && top->isVisible() && isPlainWindow(top) && !keep.contains(top))
            hide.append(top);
    }
    if (content->isVisible())
        hide.append(content);
    if (!m_shelf) {
        // Owned by the window, so that what is on it goes with the window, and found among
        // its children by whoever looks for an editor there.
        m_shelf = new QWidget(window, Qt::Window);
        m_shelf->setObjectName(QStringLiteral("lockShelf"));
        // Quitting while locked still finds the editors on it.
        m_shelf->setProperty(OpenEditor::heldOutOfViewProperty, true);
    }
    m_tabOrder = TabOrder::controls(window);
    // Each is marked before any is hidden: a popover whose anchor lies in another taken view
    // (a question over the picture editor, a pick list over an editor) then knows, as its
    // anchor hides, that it is held, not closed. Quitting while locked still finds an editor
    // held here and asks about its changes.
    for (QWidget *widget : std::as_const(hide))
        widget->setProperty(OpenEditor::heldOutOfViewProperty, true);
    for (QWidget *widget : std::as_const(hide)) {
        widget->hide();
        Taken taken;
        taken.widget = widget;
        taken.ownWindow = widget->isWindow();
        if (!taken.ownWindow) {
            taken.parent = widget->parentWidget();
            shelve(taken);
        }
        m_taken.append(taken);
    }
    for (QWidget *widget : std::as_const(hidden)) {
        Taken taken;
        taken.widget = widget;
        taken.shown = false;
        taken.parent = widget->parentWidget();
        shelve(taken);
        m_taken.append(taken);
    }
    // The lock takes the keyboard, also from a window of its own that had it.
    window->activateWindow();
}

void LockCurtain::shelve(Taken &taken)
{
    QWidget *widget = taken.widget;
    QWidget *parent = taken.parent;
    taken.geometry = widget->geometry();
    const QObjectList &siblings = parent->children();
    for (qsizetype i = siblings.indexOf(widget) + 1; i < siblings.size(); ++i) {
        if (auto *sibling = qobject_cast<QWidget *>(siblings.at(i))) {
            taken.above = sibling;
            break;
        }
    }
    if (QLayout *layout = parent->layout()) {
        auto *standIn = new QWidget(parent);
        standIn->hide();
        if (QLayoutItem *item = layout->replaceWidget(widget, standIn)) {
            delete item;
            taken.standIn = standIn;
        } else {
            delete standIn;
        }
    }
    widget->setParent(m_shelf);
}

void LockCurtain::putBack(const Taken &taken)
{
    QWidget *widget = taken.widget;
    if (!taken.parent) {
        // Its parent went while it was away: it goes the same way.
        widget->deleteLater();
        return;
    }
    widget->setParent(taken.parent);
    if (taken.standIn && taken.parent->layout())
        delete taken.parent->layout()->replaceWidget(taken.standIn, widget);
    else
        widget->setGeometry(taken.geometry);
    delete taken.standIn.data();
    if (taken.above && taken.above->parentWidget() == taken.parent)
        widget->stackUnder(taken.above);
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
    for (auto it = m_taken.crbegin(); it != m_taken.crend(); ++it) {
        QWidget *widget = it->widget;
        if (!widget)
            continue;
        if (!it->ownWindow) {
            putBack(*it);
            if (!it->parent)
                continue;
        }
        if (!it->shown || !widget->property(OpenEditor::heldOutOfViewProperty).toBool())
            continue;
        widget->setProperty(OpenEditor::heldOutOfViewProperty, false);
        widget->show();
        if (widget->isWindow())
            widget->raise();
    }
    m_taken.clear();
    TabOrder::restore(m_tabOrder);
    m_tabOrder.clear();
    if (m_window)
        m_window->activateWindow();
    if (m_focus && m_focus->isVisible() && m_focus->isEnabled())
        m_focus->setFocus(Qt::OtherFocusReason);
    m_focus = nullptr;
}
