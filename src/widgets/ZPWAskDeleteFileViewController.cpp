/*
 * Asks before a file is removed from the disk, but removes nothing itself: confirming posts the
 * notification given beforehand. The list of URLs passed with the name is not used here.
 */
#include "widgets/ZPWAskDeleteFileViewController.h"

#include <QLabel>

ZPWAskDeleteFileViewController::ZPWAskDeleteFileViewController(QWidget *parent)
    : ConfirmationDialog(tr("Delete the file?"),
                         tr("The file will be removed from the disk. "
                            "This cannot be undone."),
                         parent),
      m_itemNameCtl(addNameLabel())
{
}

void ZPWAskDeleteFileViewController::setPropertiesWithNotificationName(
    NotificationName notificationName, const QString &fileDisplayName, const QList<QUrl> &)
{
    m_confirmed = false;
    m_notificationName = notificationName;
    m_itemNameCtl->setText(fileDisplayName.isNull() ? QString() : fileDisplayName);
}

void ZPWAskDeleteFileViewController::confirm()
{
    // Without a notification name there is nothing to post, and the dialog stays unconfirmed.
    if (m_notificationName.isEmpty())
        return;
    m_confirmed = true;
    postConfirmation(m_notificationName);
}
