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
        if (QWindow *window = under->windowHandle())
            window->requestActivate();
    });
    return false;
}
