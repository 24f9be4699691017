#pragma once

// What a screen reader and the Tab key meet in a shown window or popover: the accessible
// objects with their roles and names, and the round Tab makes through the controls.
#include "InterfaceWalker.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAccessible>
#include <QAccessibleInterface>
#include <QApplication>
#include <QDialogButtonBox>
#include <QRadioButton>
#include <QTest>

#include <functional>

namespace AccessibilityWalker {

// The roles of what a user acts on: a screen reader must be able to say what each is for.
inline bool isInteractive(QAccessible::Role role)
{
    switch (role) {
    case QAccessible::PushButton:
    case QAccessible::CheckBox:
    case QAccessible::RadioButton:
    case QAccessible::ComboBox:
    case QAccessible::EditableText:
    case QAccessible::SpinBox:
    case QAccessible::Slider:
    case QAccessible::Dial:
    case QAccessible::List:
    case QAccessible::Table:
    case QAccessible::Tree:
    case QAccessible::PageTabList:
    case QAccessible::PageTab:
    case QAccessible::ButtonMenu:
    case QAccessible::ButtonDropDown:
    case QAccessible::ButtonDropGrid:
    case QAccessible::Link:
    case QAccessible::HotkeyField:
        return true;
    default:
        return false;
    }
}

// The roles that say no more than "panel".
inline bool isPanel(QAccessible::Role role)
{
    switch (role) {
    case QAccessible::NoRole:
    case QAccessible::Client:
    case QAccessible::Pane:
    case QAccessible::Grouping:
    case QAccessible::Border:
    case QAccessible::LayeredPane:
    case QAccessible::Window:
        return true;
    default:
        return false;
    }
}

// Rows and cells of lists and tables are named by what they show; a menu by its entries.
inline bool holdsRows(QAccessible::Role role)
{
    return role == QAccessible::List || role == QAccessible::Table ||
           role == QAccessible::Tree || role == QAccessible::PopupMenu ||
           role == QAccessible::ComboBox;
}

inline QString describe(QAccessibleInterface *object)
{
    QObject *owner = object->object();
    QString place;
    if (owner && owner->isWidgetType())
        place = InterfaceWalker::describe(static_cast<QWidget *>(owner));
    else if (QAccessibleInterface *parent = object->parent(); parent && parent->object() &&
                                                                 parent->object()->isWidgetType())
        place = InterfaceWalker::describe(static_cast<QWidget *>(parent->object())) +
                QLatin1String("/part");
    return QStringLiteral("%1 (role %2)").arg(place).arg(int(object->role()), 0, 16);
}

// Calls `visit` on every accessible object shown in the window or popover of `root`.
inline void walk(QWidget *root, const std::function<void(QAccessibleInterface *)> &visit)
{
    const QWidget *place = InterfaceWalker::shownIn(root);
    const std::function<void(QAccessibleInterface *, int)> down =
        [&](QAccessibleInterface *object, int depth) {
            if (!object || !object->isValid() || depth > 60)
                return;
            if (QObject *owner = object->object(); owner && owner->isWidgetType()) {
                const auto *widget = static_cast<QWidget *>(owner);
                if (!widget->isVisible() || InterfaceWalker::shownIn(widget) != place)
                    return;
            } else if (object->state().invisible) {
                return;
            }
            visit(object);
            if (holdsRows(object->role()))
                return;
            for (int index = 0; index < object->childCount(); ++index)
                down(object->child(index), depth + 1);
        };
    down(QAccessible::queryAccessibleInterface(root), 0);
}

// A panel a screen reader meets as a thing of its own and can say nothing of: one that takes
// the keyboard, one whose parts it draws itself (the segments of a segmented control), or a
// group of buttons that stand as one choice (the screens of the sidebar). Plain radio buttons
// say their choice in their own words.
inline bool isUnnamedPanelOfControls(QAccessibleInterface *object)
{
    if (!isPanel(object->role()) || !object->text(QAccessible::Name).trimmed().isEmpty())
        return false;
    auto *widget = qobject_cast<QWidget *>(object->object());
    if (!widget || widget->isWindow() || widget->inherits("PopoverWindow"))
        return false;
    if (object->state().focusable)
        return true;
    int choices = 0;
    for (int index = 0; index < object->childCount(); ++index) {
        QAccessibleInterface *child = object->child(index);
        if (!child || child->state().invisible || !isInteractive(child->role()))
            continue;
        // Parts drawn by the panel itself.
        if (!child->object())
            return true;
        if (child->role() == QAccessible::RadioButton && !qobject_cast<QRadioButton *>(child->object()))
            ++choices;
    }
    return choices >= 2;
}

// The controls Tab must reach in the window or popover of `root`, in the order of the focus
// chain: shown, enabled, taking Tab, and not inside a list's rows (the arrows move there).
inline QList<QWidget *> tabStops(QWidget *root)
{
    QList<QWidget *> stops;
    const QList<QWidget *> shown = InterfaceWalker::shownWidgets(root);
    const QSet<QWidget *> shownSet(shown.cbegin(), shown.cend());
    QWidget *w = root;
    do {
        w = w->nextInFocusChain();
        if (!shownSet.contains(w) || w == root || !w->isEnabled() ||
            !(w->focusPolicy() & Qt::TabFocus) || w->focusProxy())
            continue;
        bool inRows = false;
        for (QWidget *up = w->parentWidget(); up && up != root; up = up->parentWidget()) {
            if (qobject_cast<QAbstractItemView *>(up))
                inRows = true;
        }
        // Of radio buttons that exclude each other, Tab meets the chosen one; arrows the rest.
        const auto *radio = qobject_cast<QRadioButton *>(w);
        const bool otherChoice = radio && radio->autoExclusive() && !radio->isChecked();
        if (!inRows && !otherChoice && !stops.contains(w))
            stops.append(w);
    } while (w && w != root);
    return stops;
}

struct TabRound
{
    // The controls in the order Tab reached them, the first one first.
    QList<QWidget *> order;
    bool returned = false;
    // The control outside the window or popover Tab went to, if it left.
    QWidget *left = nullptr;
    // The control Tab did not leave, or where it went round again without the first.
    QWidget *stuck = nullptr;
    QWidget *circled = nullptr;
};

// Tab from `first` until the keyboard comes back to it, leaves the place of `root`, or more
// presses than there are controls have gone by.
inline TabRound tabRound(QWidget *root, QWidget *first, int stopCount)
{
    TabRound round;
    first->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    QWidget *focus = QApplication::focusWidget();
    if (focus != first)
        return round;
    round.order.append(first);
    const QWidget *place = InterfaceWalker::shownIn(root);
    // A control may keep a Tab or two for stops of its own, as a text does for its links.
    int kept = 0;
    for (int press = 0; press < 2 * stopCount + 8; ++press) {
        QWidget *before = focus;
        QTest::keyClick(focus, Qt::Key_Tab);
        QApplication::processEvents();
        focus = QApplication::focusWidget();
        if (!focus)
            return round;
        kept = focus == before ? kept + 1 : 0;
        if (kept > 2 && stopCount > 1) {
            round.stuck = focus;
            return round;
        }
        if (kept > 0)
            continue;
        if (focus == first) {
            round.returned = true;
            return round;
        }
        if (InterfaceWalker::shownIn(focus) != place) {
            round.left = focus;
            return round;
        }
        if (round.order.contains(focus)) {
            round.circled = focus;
            return round;
        }
        round.order.append(focus);
    }
    return round;
}

inline bool inButtonBox(const QWidget *widget)
{
    return qobject_cast<const QDialogButtonBox *>(widget->parentWidget()) != nullptr;
}

// Where Tab goes backwards in reading order: to a control above and to the left of the one
// before, or from the buttons that end a form back to a field.
inline QStringList readingOrderBreaks(const QList<QWidget *> &order)
{
    QStringList breaks;
    for (int index = 1; index < order.size(); ++index) {
        const QWidget *before = order[index - 1];
        const QWidget *now = order[index];
        if (inButtonBox(before) && !inButtonBox(now)) {
            breaks.append(InterfaceWalker::describe(before) + QLatin1String(" -> ") +
                          InterfaceWalker::describe(now));
            continue;
        }
        const QRect a(before->mapToGlobal(QPoint(0, 0)), before->size());
        const QRect b(now->mapToGlobal(QPoint(0, 0)), now->size());
        if (b.bottom() < a.top() && b.left() < a.left())
            breaks.append(InterfaceWalker::describe(before) + QLatin1String(" -> ") +
                          InterfaceWalker::describe(now));
    }
    return breaks;
}

} // namespace AccessibilityWalker
