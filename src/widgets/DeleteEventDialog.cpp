/*
 * Words the event question, which also warns about reminders, and turns OK into a notification; no
 * event is deleted here.
 */
#include "widgets/DeleteEventDialog.h"

DeleteEventDialog::DeleteEventDialog(QWidget *parent)
    : ConfirmationDialog(tr("Delete the selected event?"),
                         tr("The event and its reminders will be removed. This cannot be undone."),
                         parent),
      m_itemName(addNameLabel())
{
}

void DeleteEventDialog::confirm()
{
    postConfirmation(notificationName());
}
