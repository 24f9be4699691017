/*
 * Warns that deleting a policy takes it from every item it covers; confirming posts the class's
 * fixed notification, and the removal is not done here.
 */
#include "widgets/ZPWAskDeleteInsuranceViewController.h"

ZPWAskDeleteInsuranceViewController::ZPWAskDeleteInsuranceViewController(QWidget *parent)
    : ConfirmationDialog(tr("Delete the selected insurance policy?"),
                         tr("The policy will be removed from every item it covers. "
                            "This cannot be undone."),
                         parent),
      m_itemName(addNameLabel())
{
}

void ZPWAskDeleteInsuranceViewController::confirm()
{
    postConfirmation(notificationName());
}
