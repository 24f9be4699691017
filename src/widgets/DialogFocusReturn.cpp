#include "widgets/DialogFocusReturn.h"

#include <QApplication>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <QWindow>

DialogFocusReturn::DialogFocusReturn(QObject *parent) : QObject(parent)
{
    qApp->installEventFilter(this);
}

DialogFocusReturn::~DialogFocusReturn()
{
    if (qApp)
        qApp->removeEventFilter(this);
}

bool DialogFocusReturn::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::Hide || !watched->isWidgetType())
        return false;
    auto *dialog = static_cast<QWidget *>(watched);
    if (!dialog->isWindow() || !dialog->isModal() || !dialog->parentWidget())
        return false;
    QPointer<QWidget> under = dialog->parentWidget()->window();
    QPointer<QWidget> closed = dialog;
    // Once the dialog's own hiding has run its course: another modal dialog opened at once
    // (a question after a file dialog) keeps the keyboard.
    QTimer::singleShot(0, this, [under, closed] {
        if (!under || !under->isVisible() || under->isMinimized())
            return;
        if (closed && closed->isVisible())
            return;
        if (QWidget *modal = QApplication::activeModalWidget(); modal && modal != under)
            return;
        bringBack(under);
    });
    return false;
}

void DialogFocusReturn::bringBack(QWidget *window)
{
    if (!window || !window->isVisible() || window->isMinimized())
        return;
    // A list or menu still up for a window that has gone (the completion list of a file
    // dialog's name field, answering after the dialog closed) goes with it.
    while (QWidget *popup = QApplication::activePopupWidget()) {
        const QWidget *owner = popup->parentWidget() ? popup->parentWidget()->window() : nullptr;
        if (owner && owner->isVisible())
            break;
        popup->close();
        if (QApplication::activePopupWidget() == popup)
            break;
    }
    QWindow *handle = window->windowHandle();
    if (!handle)
        return;
    // While a popup is up, the program ignores the display's moves of the keyboard between its
    // windows: a window given the keyboard meanwhile has it from the display but does not count
    // as active. Its focus widget still gets the letters, but Tab, the arrows and every focus
    // change go nowhere, and asking the display again changes nothing, since for the display
    // the window is active already.
    if (QGuiApplication::focusWindow() == handle && QApplication::activeWindow() != window &&
        !QApplication::activePopupWidget()) {
        QT_WARNING_PUSH
        QT_WARNING_DISABLE_DEPRECATED
        QApplication::setActiveWindow(window);
        QT_WARNING_POP
    }
    // Asked by name even when the window counts as active: the display may have moved its
    // focus away meanwhile without the program hearing of it yet.
    handle->requestActivate();
}
