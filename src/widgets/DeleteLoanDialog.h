/*
 * Declares the loan prompt; its static notification name serves both confirm() and any screen
 * listening, so the two cannot drift apart.
 */
#pragma once

#include "platform/NotificationNames.h"
#include "widgets/ConfirmationDialog.h"

// The question before deleting a loan; OK posts "LoanDeleteRequest".
class DeleteLoanDialog : public ConfirmationDialog
{
    Q_OBJECT
public:
    explicit DeleteLoanDialog(QWidget *parent = nullptr);

    static constexpr NotificationName notificationName()
    {
        return Notifications::LoanDeleteRequest;
    }
    QLabel *itemNameCtl() const { return m_itemNameCtl; }

protected:
    void confirm() override;

private:
    QLabel *m_itemNameCtl;
};
