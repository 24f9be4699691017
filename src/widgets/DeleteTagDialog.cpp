/*
 * Words the tag question, warning that tagged items lose the tag, and leaves the removal to the
 * notification's handler.
 */
#include "widgets/DeleteTagDialog.h"

DeleteTagDialog::DeleteTagDialog(QWidget *parent)
    : ConfirmationDialog(tr("Delete the selected tag?"),
                         tr("The tag will be removed from all tagged items. "
                            "This cannot be undone."),
                         parent),
      m_itemNameCtl(addNameLabel())
{
}

void DeleteTagDialog::confirm()
{
    postConfirmation(notificationName());
}
