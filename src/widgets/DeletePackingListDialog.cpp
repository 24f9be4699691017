/*
 * Words the packing list question, assuring the user that the items stay, and leaves removing the
 * list to the notification's handler.
 */
#include "widgets/DeletePackingListDialog.h"

DeletePackingListDialog::DeletePackingListDialog(QWidget *parent)
    : ConfirmationDialog(tr("Delete the selected packing list?"),
                         tr("The list will be removed; its items are kept. "
                            "This cannot be undone."),
                         parent),
      m_itemNameCtl(addNameLabel())
{
}

void DeletePackingListDialog::confirm()
{
    postConfirmation(notificationName());
}
