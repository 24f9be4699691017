/*
 * Supplies the question's texts and hands the class's own notification name to postConfirmation()
 * on confirming.
 */
#include "widgets/ImageEditAskClose.h"

ImageEditAskClose::ImageEditAskClose(QWidget *parent)
    : ConfirmationDialog(tr("Close the image editor?"),
                         tr("Changes not applied to the image will be lost."), parent)
{
}

void ImageEditAskClose::confirm()
{
    postConfirmation(notificationName());
}
