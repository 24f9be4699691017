/*
 * Words the question about deleting a claim and adds a name label; confirming posts a notification
 * and deletes nothing here.
 */
#include "widgets/ZPWAskDeleteClaimViewController.h"

ZPWAskDeleteClaimViewController::ZPWAskDeleteClaimViewController(QWidget *parent)
    : ConfirmationDialog(tr("Delete the selected claim?"),
                         tr("The claim will be removed. This cannot be undone."), parent),
      m_itemName(addNameLabel())
{
}

void ZPWAskDeleteClaimViewController::confirm()
{
    postConfirmation(notificationName());
}
