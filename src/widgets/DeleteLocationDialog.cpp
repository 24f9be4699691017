/*
 * Words the location question, telling the user that assigned items lose it, and passes OK on as a
 * notification without changing items.
 */
#include "widgets/DeleteLocationDialog.h"

DeleteLocationDialog::DeleteLocationDialog(QWidget *parent)
    : ConfirmationDialog(tr("Delete the selected location?"),
                         tr("The location will be removed from all assigned items. "
                            "This cannot be undone."),
                         parent),
      m_itemNameCtl(addNameLabel())
{
}

void DeleteLocationDialog::confirm()
{
    postConfirmation(notificationName());
}
