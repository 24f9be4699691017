/*
 * Declares the event prompt, pairing a name label for the opener to fill with a notification name
 * that can be read without an instance.
 */
#pragma once

#include "platform/NotificationNames.h"
#include "widgets/ConfirmationDialog.h"

// The question before deleting an event; OK posts "EventsDelete".
class DeleteEventDialog : public ConfirmationDialog
{
    Q_OBJECT
public:
    explicit DeleteEventDialog(QWidget *parent = nullptr);

    static constexpr NotificationName notificationName() { return Notifications::EventsDelete; }
    QLabel *itemName() const { return m_itemName; }

protected:
    void confirm() override;

private:
    QLabel *m_itemName;
};
