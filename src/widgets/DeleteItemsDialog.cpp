/*
 * Words the inventory item question, warning that attached records go too, and leaves the deletion
 * itself to whoever handles the posted notification.
 */
#include "widgets/DeleteItemsDialog.h"

DeleteItemsDialog::DeleteItemsDialog(QWidget *parent)
    : ConfirmationDialog(tr("Delete the selected inventory item?"),
                         tr("The item and the records attached to it will be removed. "
                            "This cannot be undone."),
                         parent),
      m_itemNameCtl(addNameLabel())
{
}

void DeleteItemsDialog::confirm()
{
    postConfirmation(notificationName());
}
