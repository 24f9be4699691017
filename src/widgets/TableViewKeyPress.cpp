/*
 * Decides whether a list's owner or the view itself deals with a key press: the owner's method
 * mask is read first, a key it covers goes to the matching method, and the returned value tells
 * the caller who took the key.
 */
#include "widgets/TableViewKeyPress.h"

#include "widgets/TableViewListener.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QItemSelectionModel>
#include <QKeyEvent>

namespace TableViewKeyPress {

bool performKeyPressFromKeyDown(QAbstractItemView *tableView, TableViewListener *delegate,
                                const QKeyEvent *event)
{
    // Without an owner each key is reported as not handled; tableView itself is not checked and
    // must exist once Delete is implemented.
    if (!delegate || !event)
        return false;
    const TableViewListener::Methods methods = delegate->implementedMethods();
    switch (event->key()) {
    case Qt::Key_Left:
        if (!methods.testFlag(TableViewListener::GoLeft))
            return false;
        delegate->goLeftFromTableView(tableView);
        return true;
    case Qt::Key_Right:
        if (!methods.testFlag(TableViewListener::GoRight))
            return false;
        delegate->goRightFromTableView(tableView);
        return true;
    case Qt::Key_Delete:
    case Qt::Key_Backspace: {
        if (!methods.testFlag(TableViewListener::DeleteSelection))
            return false;
        const QItemSelectionModel *selection = tableView->selectionModel();
        // The beep counts as handled too, so true is returned although the owner was not called.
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

} // namespace TableViewKeyPress
