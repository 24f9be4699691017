#pragma once

#include "widgets/ConfirmationDialog.h"

// The question before deleting a location; OK posts "LocDelete".
class LocAskDeleteControl : public ConfirmationDialog
{
    Q_OBJECT
public:
    explicit LocAskDeleteControl(QWidget *parent = nullptr);

    static QString notificationName() { return QStringLiteral("LocDelete"); }
    QLabel *itemNameCtl() const { return m_itemNameCtl; }

protected:
    void confirm() override;

private:
    QLabel *m_itemNameCtl;
};
