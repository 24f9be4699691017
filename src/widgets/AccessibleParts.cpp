/*
 * Gives screen readers separate objects for the parts of a control drawn in one piece. The factory
 * wraps a widget that implements AccessibleParts in a ControlInterface, which creates a
 * PartInterface for a part when it is first asked for. The part objects store only the control and
 * a number and put each question to the control. Parts are numbered after the control's ordinary
 * accessible children, and the focus event must use the same numbering.
 */
#include "widgets/AccessibleParts.h"

#include <QAccessibleWidget>
#include <QHash>
#include <QPointer>
#include <QWidget>

namespace {

// A cross cast at run time: null for a null widget or one that does not implement AccessibleParts.
AccessibleParts *partsOf(QWidget *widget)
{
    return dynamic_cast<AccessibleParts *>(widget);
}

// One part as an accessible object. A screen reader can hold on to it after the widget is gone or
// has fewer parts, so methods that ask the control about the part check isValid first.
class PartInterface : public QAccessibleInterface, public QAccessibleActionInterface
{
public:
    PartInterface(QWidget *control, int part) : m_control(control), m_part(part) {}

    bool isValid() const override
    {
        // The QPointer turns null when the widget is destroyed. The count is asked anew each time,
        // so part 3 becomes invalid once only three parts remain.
        return m_control && partsOf(m_control) &&
               m_part < partsOf(m_control)->accessiblePartCount();
    }
    // A part has no QObject of its own; it is reached through its parent interface.
    QObject *object() const override { return nullptr; }
    QWindow *window() const override { return parent() ? parent()->window() : nullptr; }
    QAccessibleInterface *focusChild() const override { return nullptr; }
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }
    QAccessibleInterface *parent() const override
    {
        return QAccessible::queryAccessibleInterface(m_control.data());
    }
    QAccessibleInterface *child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }
    QString text(QAccessible::Text t) const override
    {
        if (t != QAccessible::Name || !isValid())
            return QString();
        return partsOf(m_control)->accessiblePartName(m_part);
    }
    void setText(QAccessible::Text, const QString &) override {}
    QRect rect() const override
    {
        if (!isValid())
            return QRect();
        const QRect local = partsOf(m_control)->accessiblePartRect(m_part);
        // Accessibility wants screen coordinates, while the control reports its parts in its own.
        // Only the corner is mapped; the size stays.
        return QRect(m_control->mapToGlobal(local.topLeft()), local.size());
    }
    QAccessible::Role role() const override
    {
        return isValid() ? partsOf(m_control)->accessiblePartRole() : QAccessible::NoRole;
    }
    QAccessible::State state() const override
    {
        QAccessible::State state;
        if (!isValid()) {
            state.invalid = true;
            return state;
        }
        const bool chosen = partsOf(m_control)->isAccessiblePartChosen(m_part);
        state.invisible = !m_control->isVisible();
        state.disabled = !m_control->isEnabled();
        state.focusable = m_control->focusPolicy() != Qt::NoFocus;
        // Keyboard focus belongs to the whole control, so the chosen part stands in for it.
        state.focused = chosen && m_control->hasFocus();
        // Radio buttons report their choice as checked, parts with another role as selected.
        if (role() == QAccessible::RadioButton) {
            state.checkable = true;
            state.checked = chosen;
        } else {
            state.selected = chosen;
        }
        return state;
    }
    void *interface_cast(QAccessible::InterfaceType type) override
    {
        return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface *>(this)
                                                    : nullptr;
    }

    QStringList actionNames() const override { return {pressAction()}; }
    void doAction(const QString &name) override
    {
        // Checked again at the time of the press, since the control may have been disabled or lost
        // parts after the action was offered.
        if (name == pressAction() && isValid() && m_control->isEnabled())
            partsOf(m_control)->pressAccessiblePart(m_part);
    }
    QStringList keyBindingsForAction(const QString &) const override { return {}; }

private:
    QPointer<QWidget> m_control;
    int m_part;
};

class ControlInterface : public QAccessibleWidget
{
public:
    explicit ControlInterface(QWidget *widget) : QAccessibleWidget(widget, QAccessible::Grouping)
    {
    }
    ~ControlInterface() override
    {
        // The parts were registered by this object, so it removes them by their ids when it goes.
        for (const QAccessible::Id id : std::as_const(m_parts))
            QAccessible::deleteAccessibleInterface(id);
    }

    int childCount() const override
    {
        // Ordinary children come first. With 2 child widgets and 3 segments the count is 5, and
        // the segments have the indexes 2 to 4.
        return QAccessibleWidget::childCount() + parts()->accessiblePartCount();
    }
    QAccessibleInterface *child(int index) const override
    {
        const int own = QAccessibleWidget::childCount();
        if (index < own)
            return QAccessibleWidget::child(index);
        const int part = index - own;
        if (part >= parts()->accessiblePartCount())
            return nullptr;
        // Each part is made once and remembered by id, so repeated questions get the same object.
        // The hash is mutable because child is const.
        if (!m_parts.contains(part)) {
            auto *made = new PartInterface(widget(), part);
            m_parts.insert(part, QAccessible::registerAccessibleInterface(made));
        }
        return QAccessible::accessibleInterface(m_parts.value(part));
    }
    int indexOfChild(const QAccessibleInterface *child) const override
    {
        // Only parts that were already handed out can match; anything else is looked up among the
        // ordinary children.
        for (auto it = m_parts.cbegin(); it != m_parts.cend(); ++it) {
            if (QAccessible::accessibleInterface(it.value()) == child)
                return QAccessibleWidget::childCount() + it.key();
        }
        return QAccessibleWidget::indexOfChild(child);
    }
    QAccessibleInterface *focusChild() const override
    {
        // Without the focus no part is named, even when one is chosen.
        const int part = widget()->hasFocus() ? parts()->accessibleCurrentPart() : -1;
        return part < 0 ? nullptr : child(QAccessibleWidget::childCount() + part);
    }
    QAccessibleInterface *childAt(int x, int y) const override
    {
        const QPoint local = widget()->mapFromGlobal(QPoint(x, y));
        // Parts are tested before child widgets, and where rectangles overlap the lowest number
        // wins.
        for (int part = 0; part < parts()->accessiblePartCount(); ++part) {
            if (parts()->accessiblePartRect(part).contains(local))
                return child(QAccessibleWidget::childCount() + part);
        }
        return QAccessibleWidget::childAt(x, y);
    }

private:
    AccessibleParts *parts() const { return partsOf(widget()); }

    mutable QHash<int, QAccessible::Id> m_parts;
};

QAccessibleInterface *partsFactory(const QString &, QObject *object)
{
    if (!object || !object->isWidgetType())
        return nullptr;
    auto *widget = static_cast<QWidget *>(object);
    // Null leaves the widget to the other accessibility factories.
    return partsOf(widget) ? new ControlInterface(widget) : nullptr;
}

} // namespace

int AccessibleParts::accessibleCurrentPart() const
{
    for (int part = 0; part < accessiblePartCount(); ++part) {
        if (isAccessiblePartChosen(part))
            return part;
    }
    return -1;
}

void AccessibleParts::announceCurrentPart(QWidget *control)
{
    AccessibleParts *parts = partsOf(control);
    // Checking for an active screen reader first avoids building interfaces nobody uses.
    if (!QAccessible::isActive() || !parts || !control->hasFocus())
        return;
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(control);
    const int part = parts->accessibleCurrentPart();
    if (!iface || part < 0)
        return;
    QAccessibleEvent event(control, QAccessible::Focus);
    // The child count includes the parts, so taking them off gives the first part's index: 5 - 3 +
    // 1 = 3 for the second of three segments after 2 children.
    event.setChild(iface->childCount() - parts->accessiblePartCount() + part);
    QAccessible::updateAccessibility(&event);
}

void AccessibleParts::install()
{
    // The static runs its initialiser once, so calls from many constructors install the factory a
    // single time.
    static const bool installed = [] {
        QAccessible::installFactory(partsFactory);
        return true;
    }();
    Q_UNUSED(installed)
}
