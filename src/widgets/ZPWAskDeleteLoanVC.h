#pragma once

#include "widgets/ConfirmationDialog.h"

// The question before deleting a loan; OK posts "LoanDeleteRequest".
class ZPWAskDeleteLoanVC : public ConfirmationDialog
{
    Q_OBJECT
public:
    explicit ZPWAskDeleteLoanVC(QWidget *parent = nullptr);

    static QString notificationName() { return QStringLiteral("LoanDeleteRequest"); }
    QLabel *itemNameCtl() const { return m_itemNameCtl; }

protected:
    void confirm() override;

private:
    QLabel *m_itemNameCtl;
};
