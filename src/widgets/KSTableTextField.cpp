/*
 * Maps the way an edit ended to a key and hands it to a single receiver, the edit delegate before
 * the notification centre; without a table neither hears of it.
 */
#include "widgets/KSTableTextField.h"

#include "platform/NotificationCenter.h"
#include "widgets/HoverEditTableView2.h"

#include <QTableView>

KSTableTextField::KSTableTextField(QWidget *parent) : KSTableFieldBase(parent) {}

void KSTableTextField::reportEndOfEditing(TextMovement movement, const QWidget *replacing)
{
    QTableView *table = tableView();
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
        if (qobject_cast<const HoverEditTableView2 *>(replacing))
            return;
        break;
    }
    if (MQTableViewTextEditDeleagte *delegate = editDelegate()) {
        delegate->textViewFinishedEditing(key, text());
        return;
    }
    QVariantMap userInfo;
    // A focus change leaves the key null, so the map stays empty, while Tab gives {"TAB": "TAB"}.
    // The delegate above gets the null key as it is.
    if (!key.isNull())
        userInfo.insert(key, key);
    NotificationCenter::defaultCenter().post(CategoryValueEditFinished, table, userInfo);
}
