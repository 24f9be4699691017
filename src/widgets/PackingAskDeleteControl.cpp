/*
 * Asks whether to delete the selected packing list; confirming only posts a notification, and the
 * deletion itself is not done here.
 */
#include "widgets/PackingAskDeleteControl.h"

PackingAskDeleteControl::PackingAskDeleteControl(QWidget *parent)
    : ConfirmationDialog(tr("Delete the selected packing list?"),
                         tr("The list will be removed; its items are kept. "
                            "This cannot be undone."),
                         parent),
      m_itemNameCtl(addNameLabel())
{
}

void PackingAskDeleteControl::confirm()
{
    postConfirmation(notificationName());
}
