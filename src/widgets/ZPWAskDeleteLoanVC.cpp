/*
 * Sets the wording for deleting a loan; confirming posts the fixed name, and no loan is touched
 * here.
 */
#include "widgets/ZPWAskDeleteLoanVC.h"

ZPWAskDeleteLoanVC::ZPWAskDeleteLoanVC(QWidget *parent)
    : ConfirmationDialog(tr("Delete the selected loan?"),
                         tr("The loan will be removed. This cannot be undone."), parent),
      m_itemNameCtl(addNameLabel())
{
}

void ZPWAskDeleteLoanVC::confirm()
{
    postConfirmation(notificationName());
}
