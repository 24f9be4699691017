/*
 * Builds the application's real dialogs and hands them the values they work on. The document
 * dialog is made empty and filled later in a separate call, the camera dialog gets its flags at
 * creation, and the image editor is fetched for its presenter and given the document just before
 * it shows.
 */
#include "media/MediaDialogs.h"

#include "media/CameraBackend.h"
#include "media/CameraCaptureDialog.h"
#include "media/DocumentDialog.h"
#include "media/DocumentFileAccess.h"
#include "media/ImageEditor.h"
#include "model/ItemDocument.h"

QWidget *MediaDialogs::makeDocumentDialog()
{
    return new DocumentDialog;
}

void MediaDialogs::fillDocumentDialog(QWidget *dialog, const DocumentDialogRequest &request)
{
    // The cast gives null for no dialog or one of another class, which is then left untouched.
    auto *browser = qobject_cast<DocumentDialog *>(dialog);
    if (!browser)
        return;
    browser->documentRecord = request.documentRecord;
    browser->fileURL = request.fileURL;
    browser->imageSnapshot = request.imageSnapshot;
    browser->inventoryItemID = request.inventoryItemID;
    browser->inventoryItemName = request.inventoryItemName;
    // A location's ID and name are passed on only for a location request; in the other case the
    // dialog keeps what it had in those two fields.
    if (request.isLocationDocument) {
        browser->locationID = request.locationID;
        browser->locationName = request.locationName;
        browser->setValuesForLocation();
    } else {
        browser->setValues();
    }
}

QWidget *MediaDialogs::makeCameraDialog(bool updatingExistingImage, bool forLocation)
{
    // The dialog has no parent yet, so the caller must take ownership of it.
    auto *camera = new CameraCaptureDialog(std::make_unique<QtCameraBackend>());
    camera->IsUpdatingExistingImage = updatingExistingImage;
    camera->IsForLocationImages = forLocation;
    return camera;
}

void MediaDialogs::presentImageEditor(QWidget *presenter,
                                      const std::shared_ptr<ItemDocument> &document)
{
    // The editor reads and writes only files inside the documents folder.
    if (!presenter || !document || DocumentFileAccess::refusal(document->path.toString()))
        return;
    ImageEditor *editor = ImageEditor::editorFor(presenter);
    // An editor already on screen keeps its document; the second request is dropped.
    if (editor->isPresented())
        return;
    editor->setDocument(document);
    editor->presentOver(presenter);
}
