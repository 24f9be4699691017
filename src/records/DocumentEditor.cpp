/*
 * Shows a document in a form and writes it back to the Store together with a newly chosen file or
 * picture. The opener sets the record, if there is one, and any file or snapshot first, and then
 * calls setValues(), which reads them. Drops and date picks change the members that Save later
 * reads. Save notes the old values in unsavedWrites(), writes the fields, stores the file through
 * m_fileEdit and starts the save, whose callback commits that file edit. giveUpFiles() is the way
 * back when the save is given up.
 */
#include "records/DocumentEditor.h"

#include "media/DocumentDropWell.h"
#include "media/DocumentFileEdit.h"
#include "media/DocumentFileScheme.h"
#include "media/DragDropImageView.h"
#include "media/FilePreview.h"
#include "model/InventoryItem.h"
#include "model/Store.h"
#include "platform/Clock.h"
#include "platform/NotificationNames.h"
#include "widgets/SegmentedControl.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

DocumentEditor::DocumentEditor(QWidget *parent)
    : RecordEditor(QStringLiteral("DocumentEditCtl"), parent),
      m_fileEdit(std::make_shared<DocumentFileEdit>()),
      m_documentTypeCtl(new SegmentedControl(this))
{
    const DocumentDropWell well = DocumentDropWell::make(this);
    m_imageView = well.imageView;
    m_dropLabel = well.dropLabel;
    form()->addRow(well.layout);

    m_tagNameCtl = addTextRow(tr("Name:"), QStringLiteral("tagNameCtl"));
    m_tagDescCtl = addMultiLineRow(tr("Description:"), QStringLiteral("tagDescCtl"));
    m_dateField = addDateRow(tr("Date:"), QStringLiteral("dateField"), &m_calendarButton);
    m_documentTypeCtl->setObjectName(QStringLiteral("documentTypeCtl"));
    m_documentTypeCtl->setSegmentCount(3);
    m_documentTypeCtl->setLabel(tr("Photo"), 0);
    m_documentTypeCtl->setLabel(tr("Document"), 1);
    m_documentTypeCtl->setLabel(tr("Receipt"), 2);
    m_documentTypeCtl->setSelectedSegment(0);
    form()->addRow(tr("Type:"), m_documentTypeCtl);
    edits().track(m_documentTypeCtl);
    // A file or picture dropped and not stored yet is a change too.
    edits().track(m_imageView, [this] {
        return QVariant(QVariantList{m_fileURL, m_inputImagePathName, m_imageSnapshot.cacheKey()});
    });

    connect(m_calendarButton, &QToolButton::clicked, this, &DocumentEditor::calendarBtnClick);
    connect(m_imageView, &DragDropImageView::dropComplete, this, &DocumentEditor::dropComplete);
}

void DocumentEditor::showInWell(const QImage &image)
{
    m_imageView->setImage(image);
    m_dropLabel->setVisible(image.isNull());
}

void DocumentEditor::showDate()
{
    m_dateField->setText(dateText(m_documentTSB));
}

// Fills the form in edit mode when a record is set, otherwise in add mode. In both, a file URL
// goes before a snapshot; in edit mode the stored thumbnail is shown when neither is there.
// Nothing is written to the record here.
void DocumentEditor::setValues()
{
    if (m_documentRecord) {
        ItemDocument &document = *m_documentRecord;
        showHeading(tr("Edit document"));
        const int type = intValue(document.type);
        // A type outside 0 to 2 is shown as Photo. With a type of 5, segment 0 is selected and
        // m_shownType becomes 0, so a Save that leaves the segment alone keeps the 5.
        m_documentTypeCtl->setSelectedSegment(type >= 0 && type <= 2 ? type : 0);
        m_tagNameCtl->setText(document.name.toString());
        m_tagDescCtl->setText(document.desc.toString());
        m_documentTSB = document.dateAdded;
        if (!m_fileURL.isEmpty()) {
            m_isReplacingOldFile = true;
            m_docHandler.cacheTheDocument(m_fileURL);
            showInWell(m_docHandler.thumbnail);
        } else if (!m_imageSnapshot.isNull()) {
            m_isReplacingOldFile = true;
            m_docHandler.createThumbnail(m_imageSnapshot);
            showInWell(m_docHandler.thumbnail);
        } else {
            showInWell(
                document.thumbnail.isEmpty()
                    ? QImage()
                    : FilePreview::readImage(document.thumbnail.toString(), FileOrigin::Record));
        }
    } else {
        showHeading(tr("Add a new document"));
        m_tagNameCtl->setText(inventoryItemName());
        m_tagDescCtl->setText(QString());
        m_documentTSB = Clock::current().now();
        showInWell(QImage());
        if (!m_fileURL.isEmpty()) {
            m_docHandler.cacheTheDocument(m_fileURL);
            showInWell(m_docHandler.thumbnail);
        } else if (!m_imageSnapshot.isNull()) {
            m_docHandler.createThumbnail(m_imageSnapshot);
            showInWell(m_docHandler.thumbnail);
        }
        m_documentTypeCtl->setSelectedSegment(0);
    }
    showDate();
    // Taken from the control after it was set, so it holds the segment really shown.
    // setUnchanged() comes last for the same reason: what was just filled in is the starting point
    // for later edits.
    m_shownType = m_documentTypeCtl->selectedSegment();
    edits().setUnchanged();
}

void DocumentEditor::calendarBtnClick()
{
    pickDate(m_calendarPopover, m_calendarButton, m_documentTSB,
             [this](const QDateTime &day) { didSelectDate(day); });
}

void DocumentEditor::didSelectDate(const QDateTime &date)
{
    m_documentTSB = date;
    showDate();
}

// A null path means that the well received a picture with no file behind it.
void DocumentEditor::dropComplete(const QString &path)
{
    m_inputImagePathName = path;
    // A picture dropped without a file is kept as a picture, so that Save stores it.
    m_imageSnapshot = path.isNull() ? m_imageView->image() : QImage();
    // storeFiles() looks at the URL first, so a URL left from before would be stored in place of
    // the dropped picture.
    if (path.isNull())
        m_fileURL = QUrl();
    m_dropLabel->hide();
}

// Stores one source: the URL if set, else the snapshot, else the dropped path. With none of them
// it returns at once, leaving the document's file and thumbnail as they are.
std::optional<QString> DocumentEditor::storeFiles(ItemDocument &document)
{
    std::optional<QString> error;
    constexpr auto any = DocumentFiles::Accept::FilesAndFolders;
    if (!m_fileURL.isEmpty())
        error =
            DocumentFileScheme::storeFile(document, m_fileURL.toLocalFile(), any, m_fileEdit.get());
    else if (!m_imageSnapshot.isNull())
        error = DocumentFileScheme::storeSnapshot(document, m_imageSnapshot, m_fileEdit.get());
    else if (!m_inputImagePathName.isEmpty())
        error =
            DocumentFileScheme::storeFile(document, m_inputImagePathName, any, m_fileEdit.get());
    else
        return std::nullopt;
    // Both error returns come before the inputs are cleared, so the choice is still there when
    // Save is pressed again.
    if (error)
        return error;
    if (const std::optional<QString> thumbnailError =
            DocumentFileScheme::writeThumbnail(document, m_imageView->image(), m_fileEdit.get()))
        return thumbnailError;
    // Stored: a second Save does not store it again.
    m_fileURL = QUrl();
    m_imageSnapshot = QImage();
    m_inputImagePathName.clear();
    return std::nullopt;
}

// Checks first and writes afterwards: a save under way, a record that is gone or a blank name ends
// it before the Store is touched. The editor stays open afterwards, and since m_documentRecord is
// then set, the next Save edits the same document instead of inserting a second one.
void DocumentEditor::saveButtonClick()
{
    if (isSaving())
        return;
    hideError();
    if (refusesGoneRecord(m_documentRecord.get()))
        return;
    if (trimWhitespace(m_tagNameCtl->text()).isEmpty()) {
        showError(tr("A document name cannot be empty!"));
        return;
    }
    // Lets the field being edited handle its loss of focus before its text is read below.
    if (QWidget *focused = focusWidget())
        focused->clearFocus();
    Store &store = Store::shared();
    const bool isNew = !m_documentRecord;
    // Asked before the insert, so that the new document itself cannot count as one the owner
    // already has.
    const bool firstOfItem = isNew && !DocumentFileScheme::ownerHasDocuments(inventoryItemID());
    if (isNew) {
        // Path and thumbnail are empty at first; storeFiles() is given the document to fill them
        // in.
        m_documentRecord = store.insertNewInventoryDocument(
            m_tagNameCtl->text(), m_tagDescCtl->text(), QString(), QString(), m_documentTSB);
    }
    // The fields Save writes; the files written over the document's are kept by the file edit.
    if (isNew) {
        unsavedWrites().keepInserted(m_documentRecord, &StoreRoot::documents);
    } else {
        // The old values must be noted before the writes below replace them. A new document has
        // none, so noting the insertion is enough.
        for (StoredText ItemDocument::*text : {&ItemDocument::name, &ItemDocument::desc,
                                               &ItemDocument::path, &ItemDocument::thumbnail})
            unsavedWrites().keep(m_documentRecord, text);
        unsavedWrites().keep(m_documentRecord, &ItemDocument::dateAdded);
        unsavedWrites().keep(m_documentRecord, &ItemDocument::type);
    }
    ItemDocument &document = *m_documentRecord;
    if (isNew)
        document.itemID = inventoryItemID();
    writeIfEdited(isNew, m_tagNameCtl, document.name, m_tagNameCtl->text());
    writeIfEdited(isNew, m_tagDescCtl, document.desc, m_tagDescCtl->text());
    writeIfEdited(isNew, m_dateField, document.dateAdded, m_documentTSB);
    store.noteDocumentsEdited();
    const int type = m_documentTypeCtl->selectedSegment();
    // Writes the type for a new document or a changed segment. qMax turns -1, no segment selected,
    // into 0.
    if (isNew || type != m_shownType)
        document.type = double(qMax(0, type));
    // A file that could not be stored is told here, and the editor stays open; a new
    // document is not kept without it.
    if (const std::optional<QString> error = storeFiles(document)) {
        // Resetting the pointer puts the editor back in add mode, so the next Save inserts again
        // instead of writing to a deleted document.
        if (isNew) {
            store.deleteInventoryDocument(m_documentRecord);
            m_documentRecord.reset();
        }
        showError(*error);
        return;
    }
    // The owner's first document becomes its main one. This waits until the files are stored, so a
    // failed new document is never named as the main one.
    if (firstOfItem) {
        if (const auto item = store.getInventoryFromID(inventoryItemID())) {
            unsavedWrites().keep(item, &InventoryItem::PrimaryDocumentID);
            item->PrimaryDocumentID = m_documentRecord->ID;
        }
    }
    // The next Save compares with the type just written, not with the one shown at opening. The
    // callback below holds its own share of the file edit, which therefore outlives the editor if
    // the save is still running.
    m_shownType = type;
    // The data file names the new files: the old bytes may go. An edit that cannot say so is
    // not saved: Save tries again, Cancel gives it up.
    saveAndPost({Notifications::DocRecordSave}, {}, [edit = m_fileEdit] { return edit->commit(); });
}

std::function<void()> DocumentEditor::giveUpFiles()
{
    // The files are given up first, because that result decides which of the document's fields are
    // left out when unsavedWrites() puts the old values back.
    DocumentFileEdit::GivenUp files = DocumentFileEdit::giveUpUntilSaved(m_fileEdit);
    files.leaveTakenFields(m_documentRecord, unsavedWrites());
    return std::move(files.savedBack);
}
