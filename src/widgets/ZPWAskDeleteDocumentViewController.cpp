/*
 * Asks before a document record is removed and posts the notification its caller chose. The name
 * has to be set before confirm(), which does nothing while it is empty.
 */
#include "widgets/ZPWAskDeleteDocumentViewController.h"

#include <QLabel>

ZPWAskDeleteDocumentViewController::ZPWAskDeleteDocumentViewController(QWidget *parent)
    : ConfirmationDialog(tr("Delete the selected document?"),
                         tr("The document record will be removed. "
                            "This cannot be undone."),
                         parent),
      m_itemNameCtl(addNameLabel())
{
}

void ZPWAskDeleteDocumentViewController::setPropertiesWithNotificationName(
    NotificationName notificationName, const QString &fileDisplayName, const QList<QUrl> &)
{
    // Clears the answer of an earlier use.
    m_confirmed = false;
    m_notificationName = notificationName;
    m_itemNameCtl->setText(fileDisplayName.isNull() ? QString() : fileDisplayName);
}

void ZPWAskDeleteDocumentViewController::confirm()
{
    if (m_notificationName.isEmpty())
        return;
    // Set before the post, so a receiver that runs during it already finds the answer.
    m_confirmed = true;
    postConfirmation(m_notificationName);
}
