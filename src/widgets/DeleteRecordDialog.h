#pragma once

#include "platform/NotificationNames.h"
#include "widgets/ConfirmationDialog.h"

// The question before deleting a room, collection or contact: the opener gives the title,
// the description and the notification that OK posts.
class DeleteRecordDialog : public ConfirmationDialog
{
    Q_OBJECT
public:
    explicit DeleteRecordDialog(QWidget *parent = nullptr);

    QString formTitle() const { return m_formTitle; }
    void setFormTitle(const QString &title);
    QString formDescription() const { return m_formDescription; }
    void setFormDescription(const QString &description);
    NotificationName notificationName() const { return m_notificationName; }
    void setNotificationName(NotificationName name) { m_notificationName = name; }

    QLabel *formTitleCtl() const { return titleLabel(); }
    QLabel *formDescCtl() const { return descriptionLabel(); }
    QLabel *itemNameCtl() const { return m_itemNameCtl; }

protected:
    void confirm() override;

private:
    QString m_formTitle;
    QString m_formDescription;
    NotificationName m_notificationName;
    QLabel *m_itemNameCtl;
};
