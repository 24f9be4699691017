/*
 * Lets the opener replace the general wording and choose the notification, so one dialog serves
 * several kinds of record.
 */
#include "widgets/DeleteRecordDialog.h"

#include <QLabel>

DeleteRecordDialog::DeleteRecordDialog(QWidget *parent)
    : ConfirmationDialog(tr("Confirm deleting selected record"),
                         tr("Please confirm that you want to delete the selected record."), parent),
      m_itemNameCtl(addNameLabel())
{
}

void DeleteRecordDialog::setFormTitle(const QString &title)
{
    m_formTitle = title;
    // An unset text keeps the dialog's own wording.
    if (!title.isNull())
        formTitleCtl()->setText(title);
}

void DeleteRecordDialog::setFormDescription(const QString &description)
{
    m_formDescription = description;
    // Null keeps the current text, while an empty string hides the label; later text shows it
    // again.
    if (!description.isNull()) {
        formDescCtl()->setText(description);
        formDescCtl()->setVisible(!description.isEmpty());
    }
}

void DeleteRecordDialog::confirm()
{
    // Until a name is set, OK posts nothing.
    if (!m_notificationName.isEmpty())
        postConfirmation(m_notificationName);
}
