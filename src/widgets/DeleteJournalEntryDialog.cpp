/*
 * Words the journal entry question, adds the label for its name, and reports OK through the base
 * class's posting method.
 */
#include "widgets/DeleteJournalEntryDialog.h"

DeleteJournalEntryDialog::DeleteJournalEntryDialog(QWidget *parent)
    : ConfirmationDialog(tr("Delete the selected journal entry?"),
                         tr("The entry will be removed. This cannot be undone."), parent),
      m_itemNameCtl(addNameLabel())
{
}

void DeleteJournalEntryDialog::confirm()
{
    postConfirmation(notificationName());
}
