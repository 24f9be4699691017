#pragma once

#include <QImage>
#include <QString>
#include <QUrl>

#include <memory>

class ItemDocument;
class QWidget;

// What the document and photo dialog is opened with.
struct DocumentDialogRequest
{
    // None: a new document.
    std::shared_ptr<ItemDocument> documentRecord;
    // A file or a picture to take as the document's new file.
    QUrl fileURL;
    QImage imageSnapshot;
    QString inventoryItemID;
    QString inventoryItemName;
    bool isLocationDocument = false;
    QString locationID;
    QString locationName;
};

// Makes the document and photo dialog, the camera dialog and the image editor for the
// screens that open them, so that a screen needs none of them to be built and tests can put
// fakes in their place. Without one installed, the application's own (MediaDialogs) open;
// what they do not make, nothing opens.
class MediaOpeners
{
public:
    virtual ~MediaOpeners() = default;

    // A new document dialog, the content of a popover; none when there is no dialog. It saves
    // the document itself and posts "DocRecordSave" with itself as object.
    virtual QWidget *makeDocumentDialog() { return nullptr; }
    // Fills the dialog from the request; called when its popover is about to show.
    virtual void fillDocumentDialog(QWidget *dialog, const DocumentDialogRequest &request)
    {
        Q_UNUSED(dialog)
        Q_UNUSED(request)
    }
    // A new camera dialog, the content of a popover. It posts "imageCaptureModifyDone" with
    // the picture when `updatingExistingImage`, else "imageCaptureDone"; for a location's
    // documents "imageLocCaptureModifyDone" and "imageLocCaptureDone".
    virtual QWidget *makeCameraDialog(bool updatingExistingImage, bool forLocation)
    {
        Q_UNUSED(updatingExistingImage)
        Q_UNUSED(forLocation)
        return nullptr;
    }
    // Presents the image editor of the document over `presenter`; its save writes the
    // document's file and thumbnail and posts "DocRecordSave".
    virtual void presentImageEditor(QWidget *presenter,
                                    const std::shared_ptr<ItemDocument> &document)
    {
        Q_UNUSED(presenter)
        Q_UNUSED(document)
    }

    static MediaOpeners &current();
    static void setCurrent(MediaOpeners *openers);
};
