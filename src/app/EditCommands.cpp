/*
 * Keeps a menu's six editing actions in step with the text field in use. A focus change records
 * the control, moves the watching to it and refreshes; later changes to its text or selection, or
 * to the clipboard, refresh again by way of canDo. Triggering an action leads to perform, which
 * asks canDo once more and then calls the field's own slot. The Command enum, the action array and
 * the tables of texts, object names and slot names share one order, so a new command needs its
 * place in each.
 */
#include "app/EditCommands.h"

#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFocusEvent>
#include <QKeySequence>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMetaMethod>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace {

// The field that takes the text commands: the control itself, or the line inside a spin box
// or an editable combo box.
QWidget *textTarget(QWidget *widget)
{
    if (!widget)
        return nullptr;
    if (qobject_cast<QLineEdit *>(widget) || qobject_cast<QPlainTextEdit *>(widget) ||
        qobject_cast<QTextEdit *>(widget))
        return widget;
    // A combo box that is not editable holds no line edit, so the search gives null, as for a
    // widget that takes no text.
    if (qobject_cast<QAbstractSpinBox *>(widget) || qobject_cast<QComboBox *>(widget))
        return widget->findChild<QLineEdit *>();
    return nullptr;
}

// Null casts to null, so having no focused widget does not count as a menu: the focus handler then
// clears its target.
bool isMenu(const QWidget *widget)
{
    return qobject_cast<const QMenuBar *>(widget) || qobject_cast<const QMenu *>(widget);
}

bool clipboardHasText()
{
    const QMimeData *data = QApplication::clipboard()->mimeData();
    return data && data->hasText();
}

// A template because QPlainTextEdit and QTextEdit offer the same calls without a shared base class
// that declares them. Copy and Select All do not ask for a writable field, so they work on
// read-only text too.
template <typename Edit> bool canDoInDocument(EditCommands::Command command, const Edit *edit)
{
    using Command = EditCommands::Command;
    const bool writable = !edit->isReadOnly();
    const bool selected = edit->textCursor().hasSelection();
    switch (command) {
    case Command::Undo:
        return writable && edit->document()->isUndoAvailable();
    case Command::Redo:
        return writable && edit->document()->isRedoAvailable();
    case Command::Cut:
        return writable && selected;
    case Command::Copy:
        return selected;
    case Command::Paste:
        return writable && edit->canPaste();
    case Command::SelectAll:
        return !edit->document()->isEmpty();
    }
    return false;
}

} // namespace

EditCommands::EditCommands(QMenu *menu, QObject *parent) : QObject(parent)
{
    const std::pair<QString, QKeySequence::StandardKey> commands[] = {
        {tr("&Undo"), QKeySequence::Undo},   {tr("&Redo"), QKeySequence::Redo},
        {tr("Cu&t"), QKeySequence::Cut},     {tr("&Copy"), QKeySequence::Copy},
        {tr("&Paste"), QKeySequence::Paste}, {tr("Select &All"), QKeySequence::SelectAll},
    };
    const char *const names[] = {"undoAction", "redoAction",  "cutAction",
                                 "copyAction", "pasteAction", "selectAllAction"};
    for (int index = 0; index < CommandCount; ++index) {
        QAction *action = menu->addAction(commands[index].first);
        action->setObjectName(QLatin1String(names[index]));
        action->setShortcut(commands[index].second);
        // The fields take these keys themselves; the menu offers them to the mouse.
        action->setShortcutContext(Qt::WidgetShortcut);
        // Captured by value below, so each action keeps its own command while the loop moves on.
        const auto command = Command(index);
        connect(action, &QAction::triggered, this, [this, command] { perform(command); });
        m_actions[std::size_t(index)] = action;
        if (command == Command::Redo)
            menu->addSeparator();
    }
    m_menu = menu;
    // Catches changes that no followed signal reports, such as a line field turned read-only since
    // the last refresh.
    connect(menu, &QMenu::aboutToShow, this, &EditCommands::refresh);
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget *, QWidget *now) {
        // The menu bar takes the keyboard while its menus are worked from the keyboard: the
        // commands stay with the control the user was in.
        if (isMenu(now))
            return;
        m_target = now;
        watch(now);
        refresh();
    });
    // Paste in a line field depends on the clipboard, which can change without any change of focus
    // or text.
    connect(QApplication::clipboard(), &QClipboard::dataChanged, this, &EditCommands::refresh);
    refresh();
}

// A null widget, or one without a text field, passes through the casts as null and gets false for
// each command.
bool EditCommands::canDo(Command command, QWidget *widget)
{
    QWidget *target = textTarget(widget);
    if (const auto *plain = qobject_cast<QPlainTextEdit *>(target))
        return canDoInDocument(command, plain);
    if (const auto *rich = qobject_cast<QTextEdit *>(target))
        return canDoInDocument(command, rich);
    const auto *line = qobject_cast<QLineEdit *>(target);
    if (!line)
        return false;
    const bool writable = !line->isReadOnly();
    // A password is never copied out of its field.
    const bool shown = line->echoMode() == QLineEdit::Normal;
    switch (command) {
    case Command::Undo:
        return writable && line->isUndoAvailable();
    case Command::Redo:
        return writable && line->isRedoAvailable();
    case Command::Cut:
        return writable && shown && line->hasSelectedText();
    case Command::Copy:
        return shown && line->hasSelectedText();
    // A line edit has no canPaste of its own, unlike the two document editors, so the clipboard is
    // asked directly.
    case Command::Paste:
        return writable && clipboardHasText();
    case Command::SelectAll:
        return !line->text().isEmpty();
    }
    return false;
}

QWidget *EditCommands::commandTarget() const
{
    QWidget *focused = QApplication::focusWidget();
    // While a menu has the focus, the last control outside the menus is used. It is held in a
    // QPointer, so if it has been deleted this gives null and every command is disabled.
    return focused && !isMenu(focused) ? focused : m_target.data();
}

void EditCommands::refresh()
{
    if (!m_menu)
        return;
    QWidget *focused = commandTarget();
    for (int index = 0; index < CommandCount; ++index)
        m_actions[std::size_t(index)]->setEnabled(canDo(Command(index), focused));
}

// Drops the old field's connections and event filter before adding the new ones; otherwise each
// focus change would leave another set behind, and fields left long ago would still cause
// refreshes.
void EditCommands::watch(QWidget *focused)
{
    for (const QMetaObject::Connection &connection : std::as_const(m_watching))
        disconnect(connection);
    m_watching.clear();
    if (m_filtered)
        m_filtered->removeEventFilter(this);
    m_filtered = nullptr;
    QWidget *target = textTarget(focused);
    if (target) {
        // The filter goes on the control that has the focus, such as the spin box itself, since
        // the FocusOut event is sent there; the signals below come from the line inside it.
        m_filtered = focused;
        focused->installEventFilter(this);
    }
    const auto follow = [this](auto *sender, auto signal) {
        m_watching.append(connect(sender, signal, this, &EditCommands::refresh));
    };
    // QLineEdit has no signals for undo and redo becoming available, so its text changes have to
    // stand for them.
    if (auto *line = qobject_cast<QLineEdit *>(target)) {
        follow(line, &QLineEdit::textChanged);
        follow(line, &QLineEdit::selectionChanged);
    } else if (auto *plain = qobject_cast<QPlainTextEdit *>(target)) {
        follow(plain, &QPlainTextEdit::textChanged);
        follow(plain, &QPlainTextEdit::selectionChanged);
        follow(plain, &QPlainTextEdit::undoAvailable);
        follow(plain, &QPlainTextEdit::redoAvailable);
    } else if (auto *rich = qobject_cast<QTextEdit *>(target)) {
        follow(rich, &QTextEdit::textChanged);
        follow(rich, &QTextEdit::selectionChanged);
        follow(rich, &QTextEdit::undoAvailable);
        follow(rich, &QTextEdit::redoAvailable);
    }
}

void EditCommands::perform(Command command)
{
    QWidget *focused = commandTarget();
    // The state may have changed since the last refresh. A true answer also proves that textTarget
    // finds a field, so the pointer below is not null.
    if (!canDo(command, focused))
        return;
    QWidget *target = textTarget(focused);
    const char *const methods[] = {"undo()", "redo()", "cut()", "copy()", "paste()", "selectAll()"};
    // Looking the slot up by name lets one path serve three classes that declare these slots
    // separately. Command::Cut, for example, has the value 2 and picks "cut()".
    const int index = target->metaObject()->indexOfSlot(methods[int(command)]);
    if (index >= 0)
        target->metaObject()->method(index).invoke(target);
    refresh();
}

bool EditCommands::eventFilter(QObject *watched, QEvent *event)
{
    // The menu bar takes the keyboard for its menus, and a line field would drop its selection
    // on losing it: the field loses it as to a popup instead, so that Cut and Copy still find
    // the selection they are to act on.
    if (event->type() == QEvent::FocusOut && !m_passingFocusOut &&
        static_cast<QFocusEvent *>(event)->reason() == Qt::MenuBarFocusReason) {
        // This replacement passes through the same filter again, where both its popup reason and
        // the flag let it reach the field. Returning true afterwards stops the original event, so
        // the field sees just one loss of focus.
        QFocusEvent toMenu(QEvent::FocusOut, Qt::PopupFocusReason);
        m_passingFocusOut = true;
        QCoreApplication::sendEvent(watched, &toMenu);
        m_passingFocusOut = false;
        return true;
    }
    return QObject::eventFilter(watched, event);
}
