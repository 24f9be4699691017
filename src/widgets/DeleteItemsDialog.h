/*
 * Declares the inventory item prompt; the opener fills itemNameCtl(), and the notification name is
 * a compile-time constant shared by poster and handler.
 */
#pragma once

#include "platform/NotificationNames.h"
#include "widgets/ConfirmationDialog.h"

// The question before deleting inventory items; OK posts "CategoryDelete".
class DeleteItemsDialog : public ConfirmationDialog
{
    Q_OBJECT
public:
    explicit DeleteItemsDialog(QWidget *parent = nullptr);

    static constexpr NotificationName notificationName() { return Notifications::CategoryDelete; }
    QLabel *itemNameCtl() const { return m_itemNameCtl; }

protected:
    void confirm() override;

private:
    QLabel *m_itemNameCtl;
};
