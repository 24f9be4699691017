#pragma once

#include "platform/NotificationNames.h"
#include "widgets/ConfirmationDialog.h"

// The question before deleting a packing list; OK posts "PListDelete".
class DeletePackingListDialog : public ConfirmationDialog
{
    Q_OBJECT
public:
    explicit DeletePackingListDialog(QWidget *parent = nullptr);

    static constexpr NotificationName notificationName() { return Notifications::PListDelete; }
    QLabel *itemNameCtl() const { return m_itemNameCtl; }

protected:
    void confirm() override;

private:
    QLabel *m_itemNameCtl;
};
