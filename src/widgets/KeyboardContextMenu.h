#pragma once

#include <QObject>

class QWidget;

// Opens the context menu of the control that has the keyboard on the Menu key and on
// Shift+F10, where that control shows it: at the current row of a list or table, else at the
// control's middle. A context menu the windowing system makes of the Menu key (at the
// mouse pointer) is replaced by this one.
class KeyboardContextMenu : public QObject
{
    Q_OBJECT
public:
    // Watches the whole application while it lives.
    explicit KeyboardContextMenu(QObject *parent = nullptr);
    ~KeyboardContextMenu() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void open(QWidget *focused);

    // True while the filter sends its own event, which must pass.
    bool m_sending = false;
};
