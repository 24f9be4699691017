#pragma once

#include "platform/NotificationName.h"
#include "widgets/ConfirmationDialog.h"

#include <QList>
#include <QUrl>

// The question before deleting document records or the file behind a document: the same
// dialog with the texts of what goes. OK sets confirmed, which the opener reads in the
// popover's close blocks, and posts the configured notification.
class DocumentDeleteConfirmation : public ConfirmationDialog
{
    Q_OBJECT
public:
    enum class Subject { DocumentRecords, File };

    // The URL list is accepted for the callers' convenience and not used.
    void setPropertiesWithNotificationName(NotificationName notificationName,
                                           const QString &fileDisplayName,
                                           const QList<QUrl> &urlList = {});

    NotificationName notificationName() const { return m_notificationName; }
    bool confirmed() const { return m_confirmed; }
    QLabel *itemNameCtl() const { return m_itemNameCtl; }

protected:
    DocumentDeleteConfirmation(Subject subject, QWidget *parent);
    void confirm() override;

private:
    NotificationName m_notificationName;
    bool m_confirmed = false;
    QLabel *m_itemNameCtl;
};
