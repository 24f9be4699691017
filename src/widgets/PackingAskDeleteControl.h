#pragma once

#include "widgets/ConfirmationDialog.h"

// The question before deleting a packing list; OK posts "PListDelete".
class PackingAskDeleteControl : public ConfirmationDialog
{
    Q_OBJECT
public:
    explicit PackingAskDeleteControl(QWidget *parent = nullptr);

    static QString notificationName() { return QStringLiteral("PListDelete"); }
    QLabel *itemNameCtl() const { return m_itemNameCtl; }

protected:
    void confirm() override;

private:
    QLabel *m_itemNameCtl;
};
