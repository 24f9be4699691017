#pragma once

#include "widgets/ConfirmationDialog.h"

// The question before deleting a journal entry; OK posts "JournalDelete".
class ZPWAskDeleteJournalViewController : public ConfirmationDialog
{
    Q_OBJECT
public:
    explicit ZPWAskDeleteJournalViewController(QWidget *parent = nullptr);

    static QString notificationName() { return QStringLiteral("JournalDelete"); }
    QLabel *itemNameCtl() const { return m_itemNameCtl; }

protected:
    void confirm() override;

private:
    QLabel *m_itemNameCtl;
};
