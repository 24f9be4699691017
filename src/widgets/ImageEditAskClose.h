#pragma once

#include "platform/NotificationNames.h"
#include "widgets/ConfirmationDialog.h"

// The question before closing the image editor; OK posts "ImageCLoseConfirm".
class ImageEditAskClose : public ConfirmationDialog
{
    Q_OBJECT
public:
    explicit ImageEditAskClose(QWidget *parent = nullptr);

    static constexpr NotificationName notificationName()
    {
        return Notifications::ImageCLoseConfirm;
    }

protected:
    void confirm() override;
};
