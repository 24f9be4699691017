#include "widgets/OpenEditor.h"

#include "widgets/UnsavedChangesQuestion.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

#include <algorithm>
#include <utility>

namespace {

// A field that takes Enter for itself: a date or number box, a combo box's text, a field
// typed into inside a table.
bool usesEnterItself(const QLineEdit *field, const QWidget *editor)
{
    for (const QWidget *w = field->parentWidget(); w && w != editor; w = w->parentWidget()) {
        if (qobject_cast<const QAbstractSpinBox *>(w) || qobject_cast<const QComboBox *>(w) ||
            qobject_cast<const QAbstractItemView *>(w))
            return true;
    }
    return false;
}

QPushButton *defaultButton(const QWidget *editor)
{
    for (QPushButton *button : editor->findChildren<QPushButton *>()) {
        if (button->isDefault() && button->isVisible() && button->isEnabled())
            return button;
    }
    return nullptr;
}

// Buttons made before the fields (a form filled in by a subclass) would come first on Tab: they
// go after the last field, in the order they are shown.
void buttonsLastOnTab(QWidget *editor)
{
    const auto *box = editor->findChild<QDialogButtonBox *>();
    if (!box)
        return;
    QList<QAbstractButton *> buttons = box->buttons();
    std::sort(buttons.begin(), buttons.end(), [box](const QWidget *a, const QWidget *b) {
        const QPoint pa = a->mapTo(box, QPoint());
        const QPoint pb = b->mapTo(box, QPoint());
        return pa.y() != pb.y() ? pa.y() < pb.y() : pa.x() < pb.x();
    });
    QWidget *last = nullptr;
    for (QWidget *w = editor->nextInFocusChain(); w && w != editor; w = w->nextInFocusChain()) {
        if (!editor->isAncestorOf(w))
            break;
        if (!box->isAncestorOf(w) && (w->focusPolicy() & Qt::TabFocus))
            last = w;
    }
    for (QAbstractButton *button : std::as_const(buttons)) {
        if (last)
            QWidget::setTabOrder(last, button);
        last = button;
    }
}

// Sees the keys the editor's fields leave unused, as they travel up to the editor.
class EditorKeyFilter : public QObject
{
public:
    EditorKeyFilter(QWidget *widget, OpenEditor &editor) : QObject(widget), m_editor(editor)
    {
        widget->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched != parent())
            return false;
        if (event->type() == QEvent::Show)
            buttonsLastOnTab(static_cast<QWidget *>(watched));
        if (event->type() != QEvent::KeyPress)
            return false;
        auto *widget = static_cast<QWidget *>(watched);
        const auto *key = static_cast<QKeyEvent *>(event);
        const Qt::KeyboardModifiers modifiers =
            key->modifiers() & ~(Qt::KeypadModifier | Qt::GroupSwitchModifier);
        if (modifiers != Qt::NoModifier)
            return false;
        if (key->key() == Qt::Key_Escape) {
            UnsavedChangesQuestion::closeEditor(m_editor);
            return true;
        }
        if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter)
            return false;
        // The field the key came from: the window's, also while the window system has not
        // told the program yet that its window is the active one again (after a dialog).
        const auto *field = qobject_cast<QLineEdit *>(widget->window()->focusWidget());
        if (!field || !widget->isAncestorOf(field) || usesEnterItself(field, widget))
            return false;
        if (QPushButton *button = defaultButton(widget)) {
            button->click();
            return true;
        }
        return false;
    }

private:
    OpenEditor &m_editor;
};

} // namespace

OpenEditor::~OpenEditor() = default;

void OpenEditor::saveChanges(SaveEnded ended)
{
    m_saveEnded = std::move(ended);
    pressSave();
    // A save refused before it began (an empty name, a number that does not read) ends here.
    if (m_saveEnded && !isSaveRunning())
        saveEnded(false);
}

void OpenEditor::discardThen(SaveEnded ended)
{
    // A save under way decides itself what the disk holds: the editor's Cancel leaves it be.
    const bool saving = isSaveRunning();
    m_giveUpEnded = std::move(ended);
    discardChanges();
    // Nothing to write back: the changes are gone at once.
    if (m_giveUpEnded && (saving || !isSaveRunning()))
        giveUpEnded(true);
}

void OpenEditor::giveUpEnded(bool written)
{
    if (SaveEnded ended = std::exchange(m_giveUpEnded, {}))
        ended(written);
}

void OpenEditor::saveEnded(bool saved)
{
    if (SaveEnded ended = std::exchange(m_saveEnded, {}))
        ended(saved);
}

void OpenEditor::answerKeys(QWidget *editor)
{
    new EditorKeyFilter(editor, *this);
}

QWidget *OpenEditor::widgetOf(OpenEditor *editor)
{
    return dynamic_cast<QWidget *>(editor);
}

bool OpenEditor::isOpen(const QWidget *widget)
{
    if (!widget || widget->isVisible())
        return widget != nullptr;
    // Hidden only by a held popover window on the way up, or by the lock taking a window of
    // its own out of view or onto the shelf it holds out of view.
    for (const QWidget *w = widget; w; w = w->parentWidget()) {
        if (isHeldOutOfView(w)) {
            const QWidget *parent = w->parentWidget();
            return w->isWindow() ||
                   (parent && (parent->isVisible() || isHeldOutOfView(parent)));
        }
        if (w->isHidden())
            return false;
    }
    return false;
}

bool OpenEditor::isHeldOutOfView(const QWidget *widget)
{
    return widget->property(heldOutOfViewProperty).toBool();
}

QList<OpenEditor *> OpenEditor::changedEditors()
{
    QList<OpenEditor *> changed = openEditors();
    changed.removeIf([](const OpenEditor *editor) { return !editor->hasUnsavedChanges(); });
    return changed;
}

QList<OpenEditor *> OpenEditor::openEditors()
{
    QList<OpenEditor *> open;
    const auto consider = [&open](QWidget *widget) {
        auto *editor = dynamic_cast<OpenEditor *>(widget);
        if (editor && isOpen(widget))
            open.append(editor);
    };
    for (QWidget *window : QApplication::topLevelWidgets()) {
        // A window the lock holds out of view keeps its editors, and their changes.
        if (!window->isVisible() && !isHeldOutOfView(window))
            continue;
        consider(window);
        // A window of its own among the children is walked as a window, once.
        for (QWidget *widget : window->findChildren<QWidget *>()) {
            if (widget->window() == window)
                consider(widget);
        }
    }
    return open;
}
