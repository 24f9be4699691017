/*
 * Declares the location prompt, whose opener writes the name into itemNameCtl() and can read the
 * notification name from the class alone.
 */
#pragma once

#include "platform/NotificationNames.h"
#include "widgets/ConfirmationDialog.h"

// The question before deleting a location; OK posts "LocDelete".
class DeleteLocationDialog : public ConfirmationDialog
{
    Q_OBJECT
public:
    explicit DeleteLocationDialog(QWidget *parent = nullptr);

    static constexpr NotificationName notificationName() { return Notifications::LocDelete; }
    QLabel *itemNameCtl() const { return m_itemNameCtl; }

protected:
    void confirm() override;

private:
    QLabel *m_itemNameCtl;
};
