/*
 * Words the loan question and reports OK as a request; the loan itself is not touched here.
 */
#include "widgets/DeleteLoanDialog.h"

DeleteLoanDialog::DeleteLoanDialog(QWidget *parent)
    : ConfirmationDialog(tr("Delete the selected loan?"),
                         tr("The loan will be removed. This cannot be undone."), parent),
      m_itemNameCtl(addNameLabel())
{
}

void DeleteLoanDialog::confirm()
{
    postConfirmation(notificationName());
}
