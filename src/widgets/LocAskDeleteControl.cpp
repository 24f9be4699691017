/*
 * Gives the confirmation dialog its question and a name label, and on confirm() passes its own
 * notification name to postConfirmation().
 */
#include "widgets/LocAskDeleteControl.h"

LocAskDeleteControl::LocAskDeleteControl(QWidget *parent)
    : ConfirmationDialog(tr("Delete the selected location?"),
                         tr("The location will be removed from all assigned items. "
                            "This cannot be undone."),
                         parent),
      m_itemNameCtl(addNameLabel())
{
}

void LocAskDeleteControl::confirm()
{
    postConfirmation(notificationName());
}
