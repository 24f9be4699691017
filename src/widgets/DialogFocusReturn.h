#pragma once

#include <QObject>

class QWidget;

// Gives the keyboard back to the window a modal dialog was over once the dialog closes. A
// desktop's window manager does this by itself; without one (a bare X server, a kiosk
// session) the display's focus falls to the screen's root, while the program's own idea of
// the active window may lag behind: keys then reach the window, but Tab moves nothing that
// is shown or said and shortcuts stay silent. Asking for the activation by name mends both.
class DialogFocusReturn : public QObject
{
    Q_OBJECT
public:
    // Watches the whole application while it lives.
    explicit DialogFocusReturn(QObject *parent = nullptr);
    ~DialogFocusReturn() override;

    // Makes `window` the active window, for the display and for the program alike. Every
    // return of the keyboard to a window goes through here.
    static void bringBack(QWidget *window);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};
