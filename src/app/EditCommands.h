#pragma once

#include <QList>
#include <QObject>
#include <QPointer>

#include <array>

class QAction;
class QMenu;
class QWidget;

// The Edit menu's Undo, Redo, Cut, Copy, Paste and Select All: each is enabled only when the
// control that has the keyboard can do it now, and each hands its command to that control.
class EditCommands : public QObject
{
    Q_OBJECT
public:
    enum class Command { Undo, Redo, Cut, Copy, Paste, SelectAll };
    static constexpr int CommandCount = 6;

    // Adds the commands to `menu`, with a separator after Redo.
    EditCommands(QMenu *menu, QObject *parent);

    QAction *action(Command command) const { return m_actions[std::size_t(command)]; }
    // Whether the text control `widget` (or the text field inside it) can do `command` now.
    static bool canDo(Command command, QWidget *widget);

    // Sets every command's state for the control that has the keyboard.
    void refresh();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The control the commands act on: the one with the keyboard, or the one that had it
    // before a menu took it.
    QWidget *commandTarget() const;
    void perform(Command command);
    // Follows the focused field's text and selection while it has the keyboard.
    void watch(QWidget *focused);

    std::array<QAction *, CommandCount> m_actions{};
    // The menu owns the actions; a focus change at exit may come after it is gone.
    QPointer<QMenu> m_menu;
    QList<QMetaObject::Connection> m_watching;
    QPointer<QWidget> m_target;
    // The focused text control, watched for the menu bar taking the keyboard.
    QPointer<QWidget> m_filtered;
    bool m_passingFocusOut = false;
};
