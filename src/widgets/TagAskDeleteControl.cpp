/*
 * Asks before a tag is deleted; confirm() removes nothing itself but hands notificationName() to
 * postConfirmation().
 */
#include "widgets/TagAskDeleteControl.h"

TagAskDeleteControl::TagAskDeleteControl(QWidget *parent)
    : ConfirmationDialog(tr("Delete the selected tag?"),
                         tr("The tag will be removed from all tagged items. "
                            "This cannot be undone."),
                         parent),
      m_itemNameCtl(addNameLabel())
{
}

void TagAskDeleteControl::confirm()
{
    postConfirmation(notificationName());
}
