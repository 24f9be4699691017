// The save of the document dialog: the record, the owner's references, the files and the
// store, each step traced.
#include "media/DocumentDialog.h"

#include "media/DocumentFileEdit.h"
#include "media/DocumentFileScheme.h"
#include "media/DragDropImageView.h"
#include "model/InventoryItem.h"
#include "model/ItemDocument.h"
#include "model/Location.h"
#include "model/Store.h"
#include "platform/DataFolder.h"
#include "platform/NotificationCenter.h"
#include "platform/NotificationNames.h"
#include "widgets/DataSaver.h"
#include "widgets/GoneRecordRefusal.h"
#include "widgets/SegmentedControl.h"

#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

#include <algorithm>

// Items are looked up through the scheme, locations by a scan of the model's location documents.
// Without loaded data a location counts as having none.
bool DocumentDialog::ownerHasDocuments() const
{
    if (!isLocationDocument)
        return DocumentFileScheme::ownerHasDocuments(inventoryItemID);
    const auto &model = Store::shared().appData;
    if (!model)
        return false;
    const auto &documents = listOrEmpty(model->locationDocuments);
    return std::any_of(documents.begin(), documents.end(),
                       [this](const auto &document) { return document->itemID == locationID; });
}

// Checks the input, inserts or notes the record, writes its fields, stores the pending file, sets
// the owner's references and last starts the store save. The returns before the insertion leave
// the record untouched.
void DocumentDialog::saveClick()
{
    // Set by saveStore() and cleared by finishSave(), so a second click while the save runs does
    // nothing.
    if (m_saving)
        return;
    m_logBtn->show();
    log(QStringLiteral("------------- saveClick ----------------"));
    removeAllObservers();
    log(QStringLiteral("1: removeAllObservers done"));
    m_errorLabel->hide();
    if (const auto refusal = GoneRecordRefusal::forSave(documentRecord.get())) {
        m_errorLabel->setText(*refusal);
        m_errorLabel->show();
        return;
    }
    // The trimmed text serves the check and the log only: three blanks are refused, while " Bill "
    // goes into the record with its blanks.
    const QString name = trimWhitespace(m_tagNameCtl->text());
    log(QStringLiteral("2: name=%1").arg(name));
    if (name.isEmpty()) {
        log(QStringLiteral("2.1: error:name is empty"));
        m_errorLabel->setText(tr("A document name cannot be empty!"));
        m_errorLabel->show();
        return;
    }

    Store &store = Store::shared();
    // Taken before the insertion fills documentRecord, since the steps below still need to know.
    // After a failed store save the record stays, so the next Save takes the path of an existing
    // document.
    const bool isNew = !documentRecord;
    // The first document of an owner is its main one, whatever the checkbox says.
    const bool firstOfOwner = isNew && !ownerHasDocuments();
    if (isNew) {
        log(QStringLiteral("3: _documentRecord is nil"));
        documentRecord =
            isLocationDocument
                ? store.insertNewLocationDocument(m_tagNameCtl->text(), m_tagDescCtl->text(),
                                                  QStringLiteral(""), QString(), m_documentTSB)
                : store.insertNewInventoryDocument(m_tagNameCtl->text(), m_tagDescCtl->text(),
                                                   QStringLiteral(""), QString(), m_documentTSB);
    }
    // The fields written here; the files written over the document's are kept by the file edit.
    if (isNew) {
        m_unsaved.keepInserted(documentRecord, isLocationDocument ? &StoreRoot::locationDocuments
                                                                  : &StoreRoot::documents);
    } else {
        // The old values must be noted before the assignments below overwrite them. The path and
        // the thumbnail are included because storePendingSource() changes them later.
        m_unsaved.keep(documentRecord, &ItemDocument::itemID);
        m_unsaved.keep(documentRecord, &ItemDocument::name);
        m_unsaved.keep(documentRecord, &ItemDocument::desc);
        m_unsaved.keep(documentRecord, &ItemDocument::dateAdded);
        m_unsaved.keep(documentRecord, &ItemDocument::type);
        m_unsaved.keep(documentRecord, &ItemDocument::path);
        m_unsaved.keep(documentRecord, &ItemDocument::thumbnail);
    }
    ItemDocument &document = *documentRecord;
    document.itemID = isLocationDocument ? locationID : inventoryItemID;
    document.name = m_tagNameCtl->text();
    document.desc = m_tagDescCtl->text();
    document.dateAdded = m_documentTSB;
    // With no segment selected the index is -1, which is stored as 0; segment 2 is stored as 2.0.
    document.type = double(qMax(0, m_documentTypeCtl->selectedSegment()));
    store.noteDocumentsEdited();
    log(QStringLiteral("4: documentRecord.name=%1").arg(document.name.toString()));

    const QString docsDirectory = DataFolder::documentsPath();
    log(QStringLiteral("5: paths.lenth=%1").arg(1));
    log(QStringLiteral("6: docsDirectoryStr=%1").arg(docsDirectory));
    // A replaced file is removed by the scheme only once the new one is in place.
    if (!m_isReplacingOldFile) {
        if (QFileInfo(docsDirectory).isDir()) {
            log(QStringLiteral("8: fileExistsAtPath %1").arg(docsDirectory));
        } else {
            log(QStringLiteral("7: !fileExistsAtPath %1").arg(docsDirectory));
            // Makes missing parent folders too; the files stored below go into this folder.
            QDir().mkpath(docsDirectory);
        }
    }
    // Needs the record's ID, from which the file names are built, and runs before the owner's
    // references are set, so that a failure leaves those as they were.
    if (const std::optional<QString> error = storePendingSource(document)) {
        // A new document is not kept without its file, nor made anyone's main document.
        if (isNew) {
            if (isLocationDocument)
                store.deleteLocationDocument(documentRecord);
            else
                store.deleteInventoryDocument(documentRecord);
            // With the pointer empty the next Save inserts a fresh record. The reference
            // `document` must not be used after this.
            documentRecord.reset();
        }
        m_errorLabel->setText(*error);
        m_errorLabel->show();
        return;
    }
    setOwnerReferences(document.ID, firstOfOwner);
    saveStore();
}

// Notes each old reference in m_unsaved before replacing it. An owner that is not found is
// skipped, and a cleared checkbox leaves the existing reference alone.
void DocumentDialog::setOwnerReferences(const QString &documentID, bool firstOfOwner)
{
    Store &store = Store::shared();
    const auto setMain = [this, &documentID](const auto &owner) {
        // The type is derived from the pointer passed in, so the same lambda serves items and
        // locations.
        m_unsaved.keep(owner, &std::decay_t<decltype(*owner)>::PrimaryDocumentID);
        owner->PrimaryDocumentID = documentID;
    };
    // The owner is looked up by its ID here, while the checkboxes below work on the parent the
    // dialog holds. Where both apply, the same ID is simply written again.
    if (firstOfOwner) {
        if (isLocationDocument) {
            if (const auto location = store.getLocationFromID(locationID))
                setMain(location);
        } else if (const auto item = store.getInventoryFromID(inventoryItemID)) {
            setMain(item);
        }
    }
    if (m_purchaseInvoice->isChecked() && m_parentItem) {
        m_unsaved.keep(m_parentItem, &InventoryItem::InvoiceDocumentID);
        m_parentItem->InvoiceDocumentID = documentID;
    }
    if (m_mainDocument->isChecked()) {
        if (m_parentItem)
            setMain(m_parentItem);
        else if (m_parentLocation)
            setMain(m_parentLocation);
    }
}

// Stores at most one pending source: a picked file comes first, then a picture held in memory,
// then the input image's path. With nothing pending, as when only the name was edited, it succeeds
// and leaves the files alone.
std::optional<QString> DocumentDialog::storePendingSource(ItemDocument &document)
{
    std::optional<QString> error;
    // A media library image is kept out of this branch even when it has a URL, so that its picture
    // is stored instead of a copy of the file.
    if (!fileURL.isEmpty() && !m_isMediaLibraryImage) {
        log(QStringLiteral("9: From a file: savingFileURL = %1").arg(fileURL.toLocalFile()));
        error = copyFile(document, fileURL.toLocalFile());
    } else if (!imageSnapshot.isNull() || !m_mediaLibraryImage.isNull()) {
        log(QStringLiteral("10: From camera or media library"));
        // Worked out for the log only; storeSnapshot() derives the same path from the ID itself.
        const QString target = DocumentFileScheme::snapshotPath(document.ID);
        log(QStringLiteral("11: _docURL = %1").arg(target));
        log(QStringLiteral("12: docURL = %1").arg(target));
        error = DocumentFileScheme::storeSnapshot(
            document, m_mediaLibraryImage.isNull() ? imageSnapshot : m_mediaLibraryImage,
            m_fileEdit.get());
        // The 14 is the number of the first log line: writeThumbnail() counts on from it to 17,
        // and the next branch starts at 18.
        if (!error) {
            log(QStringLiteral("13: [data writeToFile] completed"));
            error = writeThumbnail(document, 14);
        }
    } else if (!m_inputImagePathName.isEmpty()) {
        log(QStringLiteral("18: inputImagePathName = %1").arg(m_inputImagePathName));
        log(QStringLiteral("19: savingFileURL = %1")
                .arg(QUrl::fromLocalFile(m_inputImagePathName).toString()));
        error = copyFile(document, m_inputImagePathName);
    } else {
        return std::nullopt;
    }
    // The sources stay set on failure, even when the document was stored and only its thumbnail
    // failed, so the next Save stores both again.
    if (error)
        return error;
    // Stored: a second save after a failing store save does not store it again.
    fileURL = QUrl();
    imageSnapshot = QImage();
    m_mediaLibraryImage = QImage();
    m_isMediaLibraryImage = false;
    m_inputImagePathName.clear();
    m_isReplacingOldFile = false;
    return std::nullopt;
}

std::optional<QString> DocumentDialog::copyFile(ItemDocument &document, const QString &source)
{
    log(QStringLiteral("20: savingFileURL is not nil"));
    // The name is the ID with the source's last suffix: for ID "42", "bill.PDF" gives "42.PDF" and
    // "scan.tar.gz" gives "42.gz".
    const QString target = DocumentFileScheme::copyPath(document.ID, source);
    log(QStringLiteral("21: url = %1").arg(target));
    log(QStringLiteral("22: docURL = %1").arg(target));
    // Passing the shared edit keeps the bytes of a replaced file until the commit in saveStore().
    // With a null edit they would go as soon as the new file is in place.
    if (const std::optional<QString> error = DocumentFileScheme::storeFile(
            document, source, DocumentFiles::Accept::FilesAndFolders, m_fileEdit.get())) {
        log(QStringLiteral("23: [fileManager copyItemAtURL] failed. Error = %1").arg(*error));
        return error;
    }
    log(QStringLiteral("25: [fileManager copyItemAtURL] success."));
    return writeThumbnail(document, 26);
}

// Writes the picture the view shows at this moment. An empty view is no error: the document keeps
// the thumbnail it had.
std::optional<QString> DocumentDialog::writeThumbnail(ItemDocument &document, int firstLine)
{
    const QImage shown = m_imageView->image();
    if (shown.isNull())
        return std::nullopt;
    const QString target = DocumentFileScheme::thumbnailPath(document.ID);
    log(QStringLiteral("%1: thumbnail").arg(firstLine));
    log(QStringLiteral("%1: _thumbnailURL = %2").arg(firstLine + 1).arg(target));
    log(QStringLiteral("%1: thumbnailURL = %2").arg(firstLine + 2).arg(target));
    if (const std::optional<QString> error =
            DocumentFileScheme::writeThumbnail(document, shown, m_fileEdit.get()))
        return error;
    log(QStringLiteral("%1: thumbnail written").arg(firstLine + 3));
    return std::nullopt;
}

void DocumentDialog::saveStore()
{
    m_unsaved.noteWritten();
    m_saving = true;
    log(QStringLiteral("30: saving hud is on"));
    // The dialog may be destroyed while the save runs, so the callback tests this pointer and
    // holds its own copies of the flag and the file edit. The commit thus works without the
    // dialog.
    const QPointer<DocumentDialog> self(this);
    const bool location = isLocationDocument;
    DataSaver::saveBehindOverlay(
        this,
        [self, location, edit = m_fileEdit](const std::optional<QString> &saveError) {
            // The data file names the new files: the old bytes may go, whoever waits. An edit
            // that cannot say so is not saved: Save tries again, Cancel gives it up.
            const std::optional<QString> error = saveError ? saveError : edit->commit();
            // A dialog still there reports the result itself. Otherwise a success is still
            // announced, without a sender, and an error reaches no label.
            if (self) {
                self->finishSave(error);
            } else if (!error) {
                NotificationCenter::defaultCenter().post(location ? Notifications::LocDocRecordSave
                                                                  : Notifications::DocRecordSave);
            }
        },
        tr("Saving ..."));
}

// Ends the save in the dialog. An error is shown and leaves m_unsaved as it is, so the old values
// are still there for a later Save or Cancel.
void DocumentDialog::finishSave(const std::optional<QString> &error)
{
    // Cleared on both outcomes, or Save would stay blocked after an error.
    m_saving = false;
    for (const QString &line : std::as_const(Store::shared().lastSaveLog))
        log(QStringLiteral("31: %1").arg(line));
    log(QStringLiteral("32: [data saveData] completed with %1")
            .arg(error ? *error : QStringLiteral("(null)")));
    log(QStringLiteral("33: saving hud removed"));
    if (error) {
        log(QStringLiteral("34: display error string: %1").arg(*error));
        m_errorLabel->setText(*error);
        m_errorLabel->show();
        saveEnded(false);
        return;
    }
    markFilled();
    // The old values may go only now that the data file is saved and the file edit is committed.
    m_unsaved.drop();
    saveEnded(true);
    log(QStringLiteral("35: no error, sending KSNOTIF_DOC_RECORD_SAVE"));
    // Sent last, once the dialog's own state is settled, with the dialog as sender.
    NotificationCenter::defaultCenter().post(
        isLocationDocument ? Notifications::LocDocRecordSave : Notifications::DocRecordSave, this);
}
