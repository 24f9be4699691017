/*
 * Reports the end of an edit by posting the notification with the table as object and the field
 * itself under ObjKey; the movement plays no part, and a field without a table posts nothing.
 */
#include "widgets/KSNonTabTableTextField.h"

#include "platform/NotificationCenter.h"

#include <QTableView>

KSNonTabTableTextField::KSNonTabTableTextField(QWidget *parent) : KSTableFieldBase(parent) {}

void KSNonTabTableTextField::reportEndOfEditing(TextMovement movement, const QWidget *replacing)
{
    Q_UNUSED(movement)
    Q_UNUSED(replacing)
    QTableView *table = tableView();
    if (!table)
        return;
    const QVariantMap userInfo{{ObjKey, QVariant::fromValue<QObject *>(this)}};
    NotificationCenter::defaultCenter().post(TableTextFieldEditFinished, table, userInfo);
}
