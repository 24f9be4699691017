#pragma once

#include "model/ItemDocument.h"
#include "records/RecordTab.h"

#include <QImage>
#include <QPointer>
#include <QUrl>

class DocumentPreviewPane;
class StoreRoot;
class Location;
class QMimeData;

// The documents tab: the owner's documents, the first of them selected while none is, with
// the selected one's preview beside them. Documents are added and edited in the document
// dialog, taken from the camera or dropped onto the list; their files are opened, revealed,
// replaced, edited or deleted while the record stays. The dialog, the camera and the image
// editor come from MediaOpeners; moving a document to another item is the screen's
// (moveDocumentRequested). On the locations screen the owner is a location: its documents are
// the store's location documents, with their own settings and notification names, and the
// location's main document is never changed.
class DocumentsTab : public RecordTab
{
    Q_OBJECT
public:
    explicit DocumentsTab(QWidget *parent = nullptr);
    DocumentsTab(RecordTabScreen screen, QWidget *parent = nullptr);
    ~DocumentsTab() override;

    // Starts putting the store's documents, on a worker, in the order the item screen's tab
    // will show them: right after loading, its first reload then need not sort them all.
    static void prepareStoreOrder(StoreRoot *model);

    std::shared_ptr<ItemDocument> selectedDocumentRecord() const { return m_selected; }
    std::shared_ptr<ItemDocument> getSelectedInventoryDocument(int *row = nullptr) const;
    std::shared_ptr<ItemDocument> retakeDocumentItem() const { return m_retakeDocumentItem; }

    QAction *openDocumentMenuItem() const { return m_open; }
    QAction *moveDocumentMenuItem() const { return m_move; }
    QAction *revealInFinderMenuItem() const { return m_reveal; }
    QAction *addFileMenuItem() const { return m_addFile; }
    QAction *deleteDocumentMenuItem() const { return m_deleteMenuEntry; }
    QAction *editDocumentMenuItem() const { return m_editMenuEntry; }
    TitleBarButton *addCameraButton() const { return m_addCameraButton; }
    DocumentPreviewPane *previewPane() const { return m_pane; }
    Popover *importMediaPopover() const { return editPopover(); }
    Popover *cameraCapturePopover() const { return m_cameraPopover; }
    Popover *askDeleteFilePopover() const { return m_askDeleteFilePopover; }

    // The five entries are usable only for a document with a stored file.
    void menuWillOpen() override;
    // Has no effect: the table selects a document itself while it is filled.
    void selectFirstDocument() {}

    // Opens the document dialog for the selected document (or a new one), with a file or a
    // picture to take as its new file; a second call while it is shown closes it.
    void addOrEditDocument(QWidget *sender, bool isDoubleClick, const QUrl &fileURL,
                           const QImage &image, bool isAdding);
    // The document dialog for the owner, anchored at `sender` when it is a command-bar
    // button, else below the tab's command bar; a second call while it is shown closes it.
    void mediaAction(QWidget *sender);
    void addDOCFromCameraMenuHandler(QWidget *sender);
    void openButtonClick();
    void revealButtonClick();
    void retakeMenuDeleteCommand();
    void retakeMenuAddFromFileCommand();
    void retakeMenuAddFromCameraCommand();
    void editImageHandler();
    // Makes every dropped file a document of the owner, then saves once; refused without an
    // owner item or without files.
    bool acceptDrop(const QMimeData *data);
    // Chooses a file and adds it as a drop of it on the list would.
    void addFileCommand();

    void reloadAfterSave(const Notification &notification) override;

signals:
    // The user asked to move the document with `documentID` to another item.
    void moveDocumentRequested(const QString &documentID);
    // The owner's documents or its references to them changed: the item list shows them.
    void itemDocumentsChanged();

protected:
    QWidget *makeEditor() override;
    void fillEditor(QWidget *editor, const RecordPtr &record) override;
    ConfirmationDialog *makeDeleteDialog() override;
    void setDeletePrompt(ConfirmationDialog *dialog, const RecordPtr &record) override;
    void removeRecord(const RecordPtr &record) override;
    void afterReload() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildPane();
    void documentSelectionDidChange();
    void previewLoaded(const QString &path, const QImage &image);
    void setFileCommandsEnabled(bool enabled);
    void imageCaptureNotifHandler(const Notification &notification);
    void imageCaptureModifyNotifHandler(const Notification &notification);
    void takeCameraPicture(const Notification &notification, QWidget *sender, bool isAdding);
    void showCameraPopover(QWidget *sender, bool updatingExistingImage);
    void closeCameraPopover();
    void deleteRetakenFile(bool confirmed);
    std::shared_ptr<InventoryItem> ownerItem() const;
    std::shared_ptr<Location> ownerLocation() const;
    QString ownerPrimaryDocumentID() const;

    RecordTabScreen m_screen;
    std::shared_ptr<ItemDocument> m_selected;
    std::shared_ptr<ItemDocument> m_retakeDocumentItem;
    bool m_referencesCleared = false;
    QAction *m_open = nullptr;
    QAction *m_move = nullptr;
    QAction *m_reveal = nullptr;
    QAction *m_addFile = nullptr;
    TitleBarButton *m_addCameraButton = nullptr;
    DocumentPreviewPane *m_pane = nullptr;
    // What the next document dialog is opened with.
    QUrl m_dialogFile;
    QImage m_dialogSnapshot;
    QPointer<Popover> m_cameraPopover;
    QPointer<Popover> m_askDeleteFilePopover;
};
