#pragma once

#include "media/MediaOpeners.h"

// The application's openers: the document and photo dialog, the camera dialog and the image
// editor.
class MediaDialogs : public MediaOpeners
{
public:
    QWidget *makeDocumentDialog() override;
    void fillDocumentDialog(QWidget *dialog, const DocumentDialogRequest &request) override;
    QWidget *makeCameraDialog(bool updatingExistingImage, bool forLocation) override;
    // The presenter's one editor, reused for every document.
    void presentImageEditor(QWidget *presenter,
                            const std::shared_ptr<ItemDocument> &document) override;
};
