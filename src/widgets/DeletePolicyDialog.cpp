/*
 * Words the policy question, warning that covered items lose the policy, and posts the
 * notification on OK without touching any record.
 */
#include "widgets/DeletePolicyDialog.h"

DeletePolicyDialog::DeletePolicyDialog(QWidget *parent)
    : ConfirmationDialog(tr("Delete the selected insurance policy?"),
                         tr("The policy will be removed from every item it covers. "
                            "This cannot be undone."),
                         parent),
      m_itemName(addNameLabel())
{
}

void DeletePolicyDialog::confirm()
{
    postConfirmation(notificationName());
}
