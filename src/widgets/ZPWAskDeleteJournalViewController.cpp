/*
 * Sets the wording for deleting a journal entry and adds its name label; confirming posts the
 * fixed name and deletes nothing itself.
 */
#include "widgets/ZPWAskDeleteJournalViewController.h"

ZPWAskDeleteJournalViewController::ZPWAskDeleteJournalViewController(QWidget *parent)
    : ConfirmationDialog(tr("Delete the selected journal entry?"),
                         tr("The entry will be removed. This cannot be undone."), parent),
      m_itemNameCtl(addNameLabel())
{
}

void ZPWAskDeleteJournalViewController::confirm()
{
    postConfirmation(notificationName());
}
