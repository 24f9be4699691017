/*
 * Words the claim question, adds a label for the claim's name and answers OK with a notification.
 */
#include "widgets/DeleteClaimDialog.h"

DeleteClaimDialog::DeleteClaimDialog(QWidget *parent)
    : ConfirmationDialog(tr("Delete the selected claim?"),
                         tr("The claim will be removed. This cannot be undone."), parent),
      m_itemName(addNameLabel())
{
}

void DeleteClaimDialog::confirm()
{
    postConfirmation(notificationName());
}
