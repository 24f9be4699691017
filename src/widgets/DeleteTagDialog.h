/*
 * Declares the tag prompt, giving the opener a label for the tag's name and a notification name
 * readable without an instance.
 */
#pragma once

#include "platform/NotificationNames.h"
#include "widgets/ConfirmationDialog.h"

// The question before deleting a tag; OK posts "TagDelete".
class DeleteTagDialog : public ConfirmationDialog
{
    Q_OBJECT
public:
    explicit DeleteTagDialog(QWidget *parent = nullptr);

    static constexpr NotificationName notificationName() { return Notifications::TagDelete; }
    QLabel *itemNameCtl() const { return m_itemNameCtl; }

protected:
    void confirm() override;

private:
    QLabel *m_itemNameCtl;
};
