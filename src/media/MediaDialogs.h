#pragma once

#include "media/MediaOpeners.h"

// The application's openers: the document and photo dialog and the camera dialog.
class MediaDialogs : public MediaOpeners
{
public:
    QWidget *makeDocumentDialog() override;
    void fillDocumentDialog(QWidget *dialog, const DocumentDialogRequest &request) override;
    QWidget *makeCameraDialog(bool updatingExistingImage) override;
};
