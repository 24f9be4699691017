/*
 * Makes marked buttons appear to assistive technology as radio buttons. mark() sets a dynamic
 * property on the button, and a factory registered with QAccessible returns the custom interface
 * only for buttons that carry it. That interface reads the checked state from the live button and
 * presses it through click().
 */
#include "widgets/OneOfGroup.h"

#include <QAbstractButton>
#include <QAccessibleWidget>

namespace {

const char markProperty[] = "stowbookOneOfGroup";

class GroupButtonInterface : public QAccessibleWidget
{
public:
    explicit GroupButtonInterface(QAbstractButton *button)
        : QAccessibleWidget(button, QAccessible::RadioButton)
    {
    }

    QString text(QAccessible::Text t) const override
    {
        QString text = QAccessibleWidget::text(t);
        // Without a name from the base class the button's text serves, stripped of its mnemonic
        // mark ("&Items" is read as "Items"), and a button without text is named by its tooltip.
        if (t == QAccessible::Name && text.isEmpty()) {
            text = button()->text();
            text.remove(QLatin1Char('&'));
            if (text.isEmpty())
                text = button()->toolTip();
        }
        return text;
    }
    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.checkable = true;
        state.checked = button()->isChecked();
        return state;
    }
    QStringList actionNames() const override
    {
        return QStringList{pressAction()} + QAccessibleWidget::actionNames();
    }
    void doAction(const QString &name) override
    {
        if (name == pressAction() && button()->isEnabled())
            button()->click();
        else
            QAccessibleWidget::doAction(name);
    }

private:
    QAbstractButton *button() const { return static_cast<QAbstractButton *>(widget()); }
};

QAccessibleInterface *groupButtonFactory(const QString &, QObject *object)
{
    auto *button = qobject_cast<QAbstractButton *>(object);
    // Null lets QAccessible go on to its other factories, so unmarked buttons keep their usual
    // interface.
    if (!button || !button->property(markProperty).toBool())
        return nullptr;
    return new GroupButtonInterface(button);
}

} // namespace

void OneOfGroup::mark(QAbstractButton *button)
{
    // The static initialiser runs once, so the factory is installed a single time however many
    // buttons are marked.
    static const bool installed = [] {
        QAccessible::installFactory(groupButtonFactory);
        return true;
    }();
    Q_UNUSED(installed)
    button->setProperty(markProperty, true);
    // An interface made before the mark would keep the button's old role.
    QAccessibleInterface *made = QAccessible::queryAccessibleInterface(button);
    // After the deletion, the next query builds a new interface through the factory.
    if (made && made->role() != QAccessible::RadioButton)
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(made));
}
