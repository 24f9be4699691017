/*
 * Announces the end of an edit by a notification that carries the table and this field, whatever
 * ended it; a field without a table posts nothing.
 */
#include "widgets/NonTabTableTextField.h"

#include "platform/NotificationCenter.h"

#include <QTableView>

NonTabTableTextField::NonTabTableTextField(QWidget *parent) : TableFieldBase(parent) {}

void NonTabTableTextField::reportEndOfEditing(TextMovement movement, const QWidget *replacing)
{
    Q_UNUSED(movement)
    Q_UNUSED(replacing)
    QTableView *table = tableView();
    if (!table)
        return;
    const QVariantMap userInfo{{ObjKey, QVariant::fromValue<QObject *>(this)}};
    NotificationCenter::defaultCenter().post(TableTextFieldEditFinished, table, userInfo);
}
