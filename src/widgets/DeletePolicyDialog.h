#pragma once

#include "platform/NotificationNames.h"
#include "widgets/ConfirmationDialog.h"

// The question before deleting an insurance policy; OK posts "InsuranceDelete".
class DeletePolicyDialog : public ConfirmationDialog
{
    Q_OBJECT
public:
    explicit DeletePolicyDialog(QWidget *parent = nullptr);

    static constexpr NotificationName notificationName() { return Notifications::InsuranceDelete; }
    QLabel *itemName() const { return m_itemName; }

protected:
    void confirm() override;

private:
    QLabel *m_itemName;
};
