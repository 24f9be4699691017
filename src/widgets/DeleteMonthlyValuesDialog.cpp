/*
 * Words the value record question, adds a label for the record's name and posts a notification
 * without user info on OK.
 */
#include "widgets/DeleteMonthlyValuesDialog.h"

DeleteMonthlyValuesDialog::DeleteMonthlyValuesDialog(QWidget *parent)
    : ConfirmationDialog(tr("Delete the selected value record?"),
                         tr("The record will be removed. This cannot be undone."), parent),
      m_itemsNameCtl(addNameLabel())
{
}

void DeleteMonthlyValuesDialog::confirm()
{
    postConfirmation(notificationName());
}
