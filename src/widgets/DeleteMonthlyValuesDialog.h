#pragma once

#include "platform/NotificationNames.h"
#include "widgets/ConfirmationDialog.h"

// The question before deleting a monthly value record; OK posts "ksRecordDelete".
class DeleteMonthlyValuesDialog : public ConfirmationDialog
{
    Q_OBJECT
public:
    explicit DeleteMonthlyValuesDialog(QWidget *parent = nullptr);

    static constexpr NotificationName notificationName() { return Notifications::ksRecordDelete; }
    QLabel *itemsNameCtl() const { return m_itemsNameCtl; }

protected:
    void confirm() override;

private:
    QLabel *m_itemsNameCtl;
};
