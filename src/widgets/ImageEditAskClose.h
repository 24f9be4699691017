#pragma once

#include "widgets/ConfirmationDialog.h"

// The question before closing the image editor; OK posts "ImageCLoseConfirm".
class ImageEditAskClose : public ConfirmationDialog
{
    Q_OBJECT
public:
    explicit ImageEditAskClose(QWidget *parent = nullptr);

    static QString notificationName() { return QStringLiteral("ImageCLoseConfirm"); }

protected:
    void confirm() override;
};
