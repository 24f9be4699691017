#pragma once

#include "platform/NotificationNames.h"
#include "widgets/ConfirmationDialog.h"

// The question before deleting a journal entry; OK posts "JournalDelete".
class DeleteJournalEntryDialog : public ConfirmationDialog
{
    Q_OBJECT
public:
    explicit DeleteJournalEntryDialog(QWidget *parent = nullptr);

    static constexpr NotificationName notificationName() { return Notifications::JournalDelete; }
    QLabel *itemNameCtl() const { return m_itemNameCtl; }

protected:
    void confirm() override;

private:
    QLabel *m_itemNameCtl;
};
