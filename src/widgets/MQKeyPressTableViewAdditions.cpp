/*
 * Offers a key press to a table's delegate and returns true when the key is used up, so that the
 * caller can handle the rest. An action runs only if the delegate lists it in
 * implementedMethods(). Modifiers are not looked at, so Shift+Left acts like Left.
 */
#include "widgets/MQKeyPressTableViewAdditions.h"

#include "widgets/MQTableViewDelegate.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QItemSelectionModel>
#include <QKeyEvent>

namespace MQKeyPressTableViewAdditions {

bool MQ_performKeyPressFromKeyDown(QAbstractItemView *tableView, MQTableViewDelegate *delegate,
                                   const QKeyEvent *event)
{
    if (!delegate || !event)
        return false;
    const MQTableViewDelegate::Methods methods = delegate->implementedMethods();
    switch (event->key()) {
    case Qt::Key_Left:
        if (!methods.testFlag(MQTableViewDelegate::GoLeft))
            return false;
        delegate->goLeftFromTableView(tableView);
        return true;
    case Qt::Key_Right:
        if (!methods.testFlag(MQTableViewDelegate::GoRight))
            return false;
        delegate->goRightFromTableView(tableView);
        return true;
    case Qt::Key_Delete:
    case Qt::Key_Backspace: {
        if (!methods.testFlag(MQTableViewDelegate::DeleteSelection))
            return false;
        // With nothing selected the key still counts as handled: the user hears a beep, and the
        // delegate is not asked to delete an empty selection.
        const QItemSelectionModel *selection = tableView->selectionModel();
        if (!selection || !selection->hasSelection())
            QApplication::beep();
        else
            delegate->deleteSelectionFromTableView(tableView);
        return true;
    }
    default:
        return false;
    }
}

} // namespace MQKeyPressTableViewAdditions
