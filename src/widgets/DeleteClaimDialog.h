/*
 * Declares the claim prompt; the static notification name lets a screen refer to it without a
 * dialog, and itemName() takes the claim's name.
 */
#pragma once

#include "platform/NotificationNames.h"
#include "widgets/ConfirmationDialog.h"

// The question before deleting a claim; OK posts "ClaimDelete".
class DeleteClaimDialog : public ConfirmationDialog
{
    Q_OBJECT
public:
    explicit DeleteClaimDialog(QWidget *parent = nullptr);

    static constexpr NotificationName notificationName() { return Notifications::ClaimDelete; }
    QLabel *itemName() const { return m_itemName; }

protected:
    void confirm() override;

private:
    QLabel *m_itemName;
};
