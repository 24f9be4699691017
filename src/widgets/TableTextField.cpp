/*
 * Turns the end of an edit into a single report, made either to the listener or through the
 * notification centre. The movement is first mapped to a key text, which stays null for a change
 * of focus.
 */
#include "widgets/TableTextField.h"

#include "platform/NotificationCenter.h"
#include "widgets/ThumbnailEditTableView.h"

#include <QTableView>

TableTextField::TableTextField(QWidget *parent) : TableFieldBase(parent) {}

void TableTextField::reportEndOfEditing(TextMovement movement, const QWidget *replacing)
{
    QTableView *table = tableView();
    // Outside a table nothing is reported, not even to a listener.
    if (!table)
        return;
    QString key;
    switch (movement) {
    case TextMovement::Return:
    case TextMovement::Tab:
        key = TabKey;
        break;
    case TextMovement::Backtab:
        key = ShiftTabKey;
        break;
    case TextMovement::Other:
        if (qobject_cast<const ThumbnailEditTableView *>(replacing))
            return;
        break;
    }
    if (TableTextEditListener *delegate = editListener()) {
        delegate->textViewFinishedEditing(key, text());
        return;
    }
    QVariantMap userInfo;
    // The null key of a focus change leaves the user info empty.
    if (!key.isNull())
        userInfo.insert(key, key);
    NotificationCenter::defaultCenter().post(CategoryValueEditFinished, table, userInfo);
}
