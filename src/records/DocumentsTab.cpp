/*
 * Runs the documents list of an item or a location together with its preview pane. A change of
 * selection sets m_selected and starts a preview load, whose result comes back to previewLoaded().
 * The file commands of the pane and of the context menu work on the selected document, while new
 * files enter through the document dialog, the camera or a drop. The screen given at construction
 * decides the owner lookup, the setting keys and the notifications, so the same code serves both
 * screens. After each reload, afterReload() brings the cell delegate, the selection and the pane
 * back in line with the model.
 */
#include "records/DocumentsTab.h"

#include "media/DocumentFileAccess.h"
#include "media/DocumentFileScheme.h"
#include "media/MediaOpeners.h"
#include "media/ProportionalScaling.h"
#include "model/InventoryItem.h"
#include "model/Location.h"
#include "model/Store.h"
#include "platform/NotificationCenter.h"
#include "platform/NotificationNames.h"
#include "platform/gui/FileDialogs.h"
#include "records/DocumentCell.h"
#include "records/DocumentPreviewPane.h"
#include "records/DocumentRecords.h"
#include "records/RecordRows.h"
#include "records/RecordTableModel.h"
#include "widgets/CommandBar.h"
#include "widgets/DeleteDocumentDialog.h"
#include "widgets/DeleteFileDialog.h"
#include "widgets/TableView.h"
#include "widgets/TitleBarButton.h"

#include <QCheckBox>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QItemSelectionModel>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QToolButton>
#include <QtDebug>

namespace {

// The notifications of one screen's documents tab: the two screens' dialogs, cameras and
// confirmations never act on each other's documents.
struct DocumentNotifications
{
    // notificationsOn() fills these by position, so a change of their order here needs the same
    // change in both of its lists.
    NotificationName save, remove, deleteFile, captureDone, captureModifyDone;
};

DocumentNotifications notificationsOn(RecordTabScreen screen)
{
    if (screen == RecordTabScreen::Locations)
        return {Notifications::LocDocRecordSave, Notifications::LocDocDelete,
                Notifications::DeleteLocDocAssociatedFile, Notifications::imageLocCaptureDone,
                Notifications::imageLocCaptureModifyDone};
    return {Notifications::DocRecordSave, Notifications::DocDelete,
            Notifications::DeleteDocAssociatedFile, Notifications::imageCaptureDone,
            Notifications::imageCaptureModifyDone};
}

// Depends on the screen alone, because it is called in the constructor's initializer list, before
// any member exists, and again by prepareStoreOrder() without a tab.
RecordTabSpec documentSpec(RecordTabScreen screen)
{
    RecordTabSpec spec;
    spec.kind = QStringLiteral("document");
    spec.sortKeyDefaultsKey = QStringLiteral("sortDocumentBy");
    // The text is the name of a stored setting. Changing its spelling, however odd it looks, would
    // make the tab miss the sort direction already saved under it.
    spec.directionKey = QStringLiteral("InventoryViewController_socumentsSortOrderKey");
    if (screen == RecordTabScreen::Locations) {
        spec.sortKeyDefaultsKey = QStringLiteral("sortLocDocumentBy");
        spec.directionKey = QStringLiteral("LocationsViewController_locDocumentsSortOrderKey");
    }
    spec.sortMenuTitles = {DocumentsTab::tr("Name"), DocumentsTab::tr("Date Added")};
    spec.listName = DocumentsTab::tr("Documents");
    spec.searchName = DocumentsTab::tr("Search documents");
    spec.addToolTip = DocumentsTab::tr("Add a new document");
    spec.editToolTip = DocumentsTab::tr("Edit selected document");
    spec.deleteToolTip = DocumentsTab::tr("Delete selected document");
    spec.saveNotification = notificationsOn(screen).save;
    spec.deleteNotification = notificationsOn(screen).remove;
    return spec;
}

RecordTableModel *documentModel(RecordTabScreen screen)
{
    if (screen == RecordTabScreen::Locations)
        return new RecordTableModelOf<ItemDocument, LocationDocumentTraits>;
    return new RecordTableModelOf<ItemDocument>;
}

// One local file among the URLs is enough. Data with only web links, with no URLs or a null
// pointer gives false.
bool hasFiles(const QMimeData *data)
{
    if (!data)
        return false;
    const QList<QUrl> urls = data->urls();
    return std::any_of(urls.begin(), urls.end(), [](const QUrl &url) { return url.isLocalFile(); });
}

} // namespace

DocumentsTab::DocumentsTab(QWidget *parent) : DocumentsTab(RecordTabScreen::Items, parent) {}

// Reads the order from the same spec the items tab is built with, so the rows are prepared in the
// order that tab will ask for.
void DocumentsTab::prepareStoreOrder(StoreRoot *model)
{
    const auto [sortKey, ascending] = storedOrder(documentSpec(RecordTabScreen::Items));
    RecordRows<ItemDocument>::prepareOrder(model, sortKey, ascending);
}

DocumentsTab::DocumentsTab(RecordTabScreen screen, QWidget *parent)
    : RecordTab(documentSpec(screen), documentModel(screen), new DocumentCellDelegate, parent),
      m_screen(screen)
{
    // Comes before the rest because the code below changes the menu, the buttons and the table.
    // The pane does not exist yet at this point, which is why documentSelectionDidChange() tests
    // m_pane.
    setUp();
    // The menu in its stated order: open, move, reveal, then delete and edit.
    QMenu *menu = contextMenu();
    m_open = new QAction(tr("Open"), menu);
    m_move = new QAction(tr("Move to another item ..."), menu);
    m_reveal = new QAction(tr("Show in folder"), menu);
    // The three entries go in front of the edit entry, which is then taken out and appended again.
    // That leaves it last, behind the delete entry.
    menu->insertActions(m_editMenuEntry, {m_open, m_move, m_reveal});
    menu->removeAction(m_editMenuEntry);
    menu->addAction(m_editMenuEntry);
    // The keyboard's way to what a file dropped on the list does.
    m_addFile = new QAction(tr("Add a File…"), menu);
    m_addFile->setObjectName(QStringLiteral("addFileMenuEntry"));
    menu->insertAction(m_open, m_addFile);
    connect(m_addFile, &QAction::triggered, this, &DocumentsTab::addFileCommand);
    // A location's documents stay with the location.
    if (screen == RecordTabScreen::Locations)
        menu->removeAction(m_move);
    connect(m_open, &QAction::triggered, this, &DocumentsTab::openButtonClick);
    connect(m_reveal, &QAction::triggered, this, &DocumentsTab::revealButtonClick);
    connect(m_move, &QAction::triggered, this, [this] {
        if (m_selected && !m_selected->path.isEmpty())
            emit moveDocumentRequested(m_selected->ID);
    });

    // The add button opens the document dialog, the camera button the camera.
    disconnect(addButton(), &QAbstractButton::clicked, this, nullptr);
    // The disconnect above removes every connection from this signal to the tab, so it has to run
    // before this one is made. In the other order the new connection would be lost too.
    connect(addButton(), &QAbstractButton::clicked, this, [this] { mediaAction(addButton()); });
    m_addCameraButton = commandBar()->addButton(CommandBar::ButtonKind::AddCamera,
                                                QStringLiteral("addCameraButtonD"),
                                                tr("Add a new document from camera"), true);
    connect(m_addCameraButton, &QAbstractButton::clicked, this,
            [this] { addDOCFromCameraMenuHandler(m_addCameraButton); });
    addButton()->setEnabled(true);

    buildPane();
    connect(table()->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &DocumentsTab::documentSelectionDidChange);
    table()->viewport()->setAcceptDrops(true);
    // A table gets its drag and drop events on the viewport and not on the table widget itself, so
    // both the drop flag and the filter are set there.
    table()->viewport()->installEventFilter(this);

    NotificationCenter &center = NotificationCenter::defaultCenter();
    center.addObserver(this, notificationsOn(screen).captureDone,
                       [this](const Notification &n) { imageCaptureNotifHandler(n); });
    center.addObserver(this, notificationsOn(screen).captureModifyDone,
                       [this](const Notification &n) { imageCaptureModifyNotifHandler(n); });
    // Runs last because it needs the pane and the selection connection: it gives the delegate its
    // owner and sets the pane to its first state.
    afterReload();
}

DocumentsTab::~DocumentsTab() = default;

void DocumentsTab::buildPane()
{
    // Several controls share one handler, such as the delete button and the delete entry of the
    // retake menu. The handlers therefore take the document from the selection and not from the
    // control that was used.
    m_pane = new DocumentPreviewPane(this);
    addSidePane(m_pane);
    connect(m_pane, &DocumentPreviewPane::previewLoaded, this, &DocumentsTab::previewLoaded);
    connect(m_pane->openButton(), &QPushButton::clicked, this, &DocumentsTab::openButtonClick);
    connect(m_pane->docopenExternalButton(), &QToolButton::clicked, this,
            &DocumentsTab::openButtonClick);
    connect(m_pane->revealButton(), &QPushButton::clicked, this, &DocumentsTab::revealButtonClick);
    connect(m_pane->docRevealInFinderButton(), &QToolButton::clicked, this,
            &DocumentsTab::revealButtonClick);
    connect(m_pane->docImageDeleteButton(), &QToolButton::clicked, this,
            &DocumentsTab::retakeMenuDeleteCommand);
    connect(m_pane->retakeDeleteAction(), &QAction::triggered, this,
            &DocumentsTab::retakeMenuDeleteCommand);
    connect(m_pane->docReplaceFromFileButton(), &QToolButton::clicked, this,
            &DocumentsTab::retakeMenuAddFromFileCommand);
    connect(m_pane->retakeFromFileAction(), &QAction::triggered, this,
            &DocumentsTab::retakeMenuAddFromFileCommand);
    connect(m_pane->docReplaceFromCameraButton(), &QToolButton::clicked, this,
            &DocumentsTab::retakeMenuAddFromCameraCommand);
    connect(m_pane->retakeFromCameraAction(), &QAction::triggered, this,
            &DocumentsTab::retakeMenuAddFromCameraCommand);
    connect(m_pane->docImageEditButton(), &QToolButton::clicked, this,
            &DocumentsTab::editImageHandler);
}

// Looked up by ID at each call and not kept. The result is null without a valid owner and on the
// locations screen, so at most one of ownerItem() and ownerLocation() gives a record.
std::shared_ptr<InventoryItem> DocumentsTab::ownerItem() const
{
    return owner().isValid() && m_screen == RecordTabScreen::Items
               ? Store::shared().getInventoryFromID(owner().ID)
               : nullptr;
}

std::shared_ptr<Location> DocumentsTab::ownerLocation() const
{
    return owner().isValid() && m_screen == RecordTabScreen::Locations
               ? Store::shared().getLocationFromID(owner().ID)
               : nullptr;
}

// Empty when the owner is missing or has no main document.
QString DocumentsTab::ownerPrimaryDocumentID() const
{
    if (const auto item = ownerItem())
        return item->PrimaryDocumentID;
    if (const auto location = ownerLocation())
        return location->PrimaryDocumentID;
    return QString();
}

std::shared_ptr<ItemDocument> DocumentsTab::getSelectedInventoryDocument(int *row) const
{
    return std::dynamic_pointer_cast<ItemDocument>(getSelected(row));
}

void DocumentsTab::menuWillOpen()
{
    // Adding needs only an owner, while the entries below need a selected document that has a
    // file.
    m_addFile->setEnabled(ownerItem() || ownerLocation());
    const bool usable = m_selected && !m_selected->path.isEmpty();
    for (QAction *entry : {m_open, m_move, m_reveal, m_deleteMenuEntry, m_editMenuEntry}) {
        if (entry)
            entry->setEnabled(usable);
    }
}

// ---------------------------------------------------------------------------------------------
// Selection and preview

void DocumentsTab::setFileCommandsEnabled(bool enabled)
{
    // The casts give the braced list one element type, since the controls are of different button
    // classes.
    for (QWidget *control : {static_cast<QWidget *>(m_pane->openButton()),
                             static_cast<QWidget *>(m_pane->revealButton()),
                             static_cast<QWidget *>(m_pane->docImageEditButton()),
                             static_cast<QWidget *>(m_pane->docReplaceFromCameraButton()),
                             static_cast<QWidget *>(m_pane->docReplaceFromFileButton())})
        control->setEnabled(enabled);
    for (QAction *entry : m_pane->retakeDocumentMenu()->actions())
        entry->setEnabled(enabled);
    m_pane->setFileButtonsActive(enabled);
}

void DocumentsTab::documentSelectionDidChange()
{
    if (!m_pane)
        return;
    QCheckBox *mainBox = m_pane->mainDocumentCeckbox();
    // Forgets a load still running for the former selection before anything else changes. The pane
    // is then set to its empty state, and the steps below turn on again only what the new
    // selection allows.
    m_pane->clearPreview();
    m_pane->quickLookLabel()->show();
    // Shown again only for a picture the image editor can open.
    m_pane->docImageEditButton()->hide();
    m_pane->docImageEditLabel()->hide();
    setFileCommandsEnabled(false);
    if (table()->selectionModel()->selectedRows().isEmpty()) {
        // Dropping the document here keeps the open, reveal and move commands from acting on a row
        // that is no longer selected.
        m_selected.reset();
        mainBox->setChecked(false);
        mainBox->setEnabled(false);
        return;
    }
    mainBox->setEnabled(true);
    int row = -1;
    if (const auto document = getSelectedInventoryDocument(&row); document && owner().isValid())
        m_selected = document;
    if (!m_selected)
        return;
    if (!m_selected->path.isEmpty()) {
        setFileCommandsEnabled(true);
        // The load ends later, in previewLoaded(), which gets this same path back and compares it
        // with the selection of that moment.
        m_pane->loadPreview(m_selected->path.toString(), m_selected->thumbnail.toString());
    }
    mainBox->setChecked(ownerPrimaryDocumentID() == m_selected->ID);
}

void DocumentsTab::previewLoaded(const QString &path, const QImage &image)
{
    // The selection may have moved on while the picture was decoded. If A was loading and B is now
    // selected, the paths differ and the result for A is ignored. A null image leaves the quick
    // look label showing.
    if (image.isNull() || !m_selected || m_selected->path != path)
        return;
    m_pane->quickLookLabel()->hide();
    bool editable = false;
    // One match among the three formats is enough to show the edit button and its label.
    for (const char *extension : {"jpg", "png", "heic"})
        editable =
            editable || ProportionalScaling::isAnImageAtPath(path, QString::fromLatin1(extension));
    m_pane->docImageEditButton()->setVisible(editable);
    m_pane->docImageEditLabel()->setVisible(editable);
}

void DocumentsTab::afterReload()
{
    sortOrderButton()->setToolTip(RecordRowsTexts::documentSortToolTip(sortBy()));
    auto *delegate = static_cast<DocumentCellDelegate *>(cellDelegate());
    DocumentCell::Owner cellOwner;
    cellOwner.PrimaryDocumentID = ownerPrimaryDocumentID();
    if (const auto item = ownerItem())
        cellOwner.InvoiceDocumentID = item->InvoiceDocumentID;
    // The delegate gets the IDs of the owner's main and invoice documents afresh at each reload,
    // as either reference may have changed since the last one. A location has no invoice reference
    // here, so that ID stays empty.
    delegate->setOwner(cellOwner);
    QList<std::shared_ptr<ItemDocument>> firstRow;
    // In an empty list there is no record at row 0, and firstRow stays empty.
    if (const auto first = std::dynamic_pointer_cast<ItemDocument>(model()->recordAt(0)))
        firstRow.append(first);
    m_selected =
        owner().isValid() ? selectedDocumentAfterReload(m_selected, owner().ID, firstRow) : nullptr;
    // Rows can move in a reload, so the row is searched again by record. -1 stands for no document
    // or one that is not in the list.
    const int row = m_selected ? model()->rowOfRecord(m_selected.get()) : -1;
    // Selecting the row reaches documentSelectionDidChange() through the selection signal. Without
    // a row that function is called directly, so that the pane is still emptied.
    if (row >= 0 && table())
        table()->selectionModel()->select(model()->index(row, 0),
                                          QItemSelectionModel::ClearAndSelect |
                                              QItemSelectionModel::Rows);
    else
        documentSelectionDidChange();
}

// ---------------------------------------------------------------------------------------------
// The document dialog and the camera

QWidget *DocumentsTab::makeEditor()
{
    return MediaOpeners::current().makeDocumentDialog();
}

void DocumentsTab::fillEditor(QWidget *editor, const RecordPtr &record)
{
    DocumentDialogRequest request;
    request.documentRecord = std::dynamic_pointer_cast<ItemDocument>(record);
    // The file and the snapshot were put in these members by the code that opened the editor,
    // since this override is passed only the widget and the record.
    request.fileURL = m_dialogFile;
    request.imageSnapshot = m_dialogSnapshot;
    request.isLocationDocument = m_screen == RecordTabScreen::Locations;
    if (request.isLocationDocument) {
        request.locationID = owner().ID;
        request.locationName = owner().name;
    } else {
        request.inventoryItemID = owner().ID;
        request.inventoryItemName = owner().name;
    }
    MediaOpeners::current().fillDocumentDialog(editor, request);
}

void DocumentsTab::addOrEditDocument(QWidget *sender, bool isDoubleClick, const QUrl &fileURL,
                                     const QImage &image, bool isAdding)
{
    Q_UNUSED(isDoubleClick)
    int row = -1;
    RecordPtr document;
    // An edit needs a selected record and ends quietly without one. When adding, `document` stays
    // null and `row` stays -1.
    if (!isAdding) {
        document = getSelected(&row);
        if (!document)
            return;
    }
    if (!owner().isValid())
        return;
    // Must be set before openEditor(), because fillEditor() reads both members.
    m_dialogFile = fileURL;
    m_dialogSnapshot = image;
    openEditor(sender, document, row, !isCommandBarButton(sender));
}

void DocumentsTab::mediaAction(QWidget *sender)
{
    // With the editor already showing, the file and snapshot of the open dialog are left alone,
    // and the owner is not checked.
    if (editPopover() && editPopover()->isShown()) {
        openEditor(sender, nullptr, -1, false);
        return;
    }
    if (!owner().isValid())
        return;
    // Emptied so that a file or picture from an earlier replacement does not turn up in the dialog
    // for a new document.
    m_dialogFile = QUrl();
    m_dialogSnapshot = QImage();
    if (isCommandBarButton(sender)) {
        openEditor(sender, nullptr, -1, false);
        return;
    }
    const QRect bar = commandBar()->rect();
    // A flat strip in the right part of the bar. For a bar of 200 by 40 it starts at (120, 8) and
    // measures 60 by 4. A bar less than 5 high would round to a height of 0, so at least 1 is
    // used.
    const QRect anchor(
        QPoint(bar.x() + qRound(bar.width() * 0.6), bar.y() + qRound(bar.height() * 0.2)),
        QSize(qRound(bar.width() * 0.3), qMax(1, qRound(bar.height() * 0.1))));
    openEditor(commandBar(), nullptr, -1, false, anchor);
}

// The preview goes before the base class reloads. On the locations screen the selection is dropped
// too, so afterReload() starts without a former document. On the items screen the signal is sent
// only after the reload, when the list is current.
void DocumentsTab::reloadAfterSave(const Notification &notification)
{
    m_pane->clearPreview();
    if (m_screen == RecordTabScreen::Locations)
        m_selected.reset();
    RecordTab::reloadAfterSave(notification);
    if (m_screen == RecordTabScreen::Items)
        emit itemDocumentsChanged();
}

// ---------------------------------------------------------------------------------------------
// The document's file

void DocumentsTab::openButtonClick()
{
    if (!m_selected || m_selected->path.isEmpty())
        return;
    // A value here is the text of a refusal to show to the user; no value means nothing was
    // refused.
    if (const std::optional<QString> refused =
            DocumentFileAccess::open(m_selected->path.toString()))
        showError(*refused);
}

void DocumentsTab::revealButtonClick()
{
    if (!m_selected || m_selected->path.isEmpty())
        return;
    if (const std::optional<QString> refused =
            DocumentFileAccess::reveal(m_selected->path.toString()))
        showError(*refused);
}

void DocumentsTab::retakeMenuDeleteCommand()
{
    // Kept in its own member because the answer comes later, when the popover closes. The file to
    // delete is that of the document selected at the click, even if the selection has changed by
    // then.
    m_retakeDocumentItem = getSelectedInventoryDocument();
    if (!m_retakeDocumentItem || m_retakeDocumentItem->path.isEmpty())
        return;
    // The dialog, its popover and the observer are made at the first use and then reused, so the
    // observer is registered only once.
    if (!m_askDeleteFilePopover) {
        auto *dialog = new DeleteFileDialog;
        m_askDeleteFilePopover = new Popover(dialog, this);
        m_askDeleteFilePopover->setCanBecomeKey(true);
        NotificationCenter::defaultCenter().addObserver(
            this, notificationsOn(m_screen).deleteFile, [this, dialog](const Notification &n) {
                // The notification name is shared by the whole screen, so the sender is compared
                // to react only to this tab's own dialog.
                if (n.objectIdentity() == dialog && m_askDeleteFilePopover &&
                    m_askDeleteFilePopover->isShown())
                    m_askDeleteFilePopover->close();
            });
    }
    if (m_askDeleteFilePopover->isShown()) {
        m_askDeleteFilePopover->close();
        return;
    }
    m_askDeleteFilePopover->setBehavior(ClosesOnOutsideClick);
    const QString name = m_retakeDocumentItem->name.toString();
    const NotificationName deleteFile = notificationsOn(m_screen).deleteFile;
    // The name and the notification are captured by value, because the block runs after this
    // function's locals may be gone.
    m_askDeleteFilePopover->setWillShowBlock([name, deleteFile](Popover *shown) {
        if (auto *ask = qobject_cast<DeleteFileDialog *>(shown->contentWidget()))
            ask->setPropertiesWithNotificationName(deleteFile, name);
    });
    // The deletion hangs on the closing of the popover, however it was closed. Without a
    // confirmation the block only releases the remembered document.
    m_askDeleteFilePopover->setDidCloseBlock([this](Popover *closed) {
        const auto *ask = qobject_cast<DeleteFileDialog *>(closed->contentWidget());
        deleteRetakenFile(ask && ask->confirmed());
    });
    QToolButton *button = m_pane->docImageDeleteButton();
    m_askDeleteFilePopover->showRelativeToRect(button->rect(), button, TopEdge);
}

void DocumentsTab::deleteRetakenFile(bool confirmed)
{
    // Moved into a local and cleared first, so the member is empty on every way out, including a
    // refusal.
    const auto document = m_retakeDocumentItem;
    m_retakeDocumentItem.reset();
    if (!document || !confirmed)
        return;
    qInfo().noquote()
        << QStringLiteral("DELETE file of document %1").arg(document->name.toString());
    m_pane->clearPreview();
    // Only the files go; the record stays in the list. The reload then shows it without them, and
    // the save follows.
    DocumentFileScheme::deleteFiles(*document);
    reloadData();
    saveShowingErrors();
}

void DocumentsTab::retakeMenuAddFromFileCommand()
{
    if (!getSelectedInventoryDocument())
        return;
    const QString path = FileDialogs::current().getOpenFileName(window(), tr("Replace a document"),
                                                                QString(), QString());
    if (path.isEmpty())
        return;
    // Passes false for isAdding, so the selected document is edited with the chosen file filled
    // in. The file dialog comes first, and cancelling it leaves everything as it was.
    addOrEditDocument(m_pane->docReplaceFromFileButton(), false, QUrl::fromLocalFile(path),
                      QImage(), false);
}

void DocumentsTab::retakeMenuAddFromCameraCommand()
{
    // An open camera popover is enough to go on, even when no document is selected any more.
    if (getSelectedInventoryDocument() || (m_cameraPopover && m_cameraPopover->isShown()))
        showCameraPopover(m_pane->docReplaceFromCameraButton(), true);
}

void DocumentsTab::editImageHandler()
{
    const auto document = getSelectedInventoryDocument();
    if (!document)
        return;
    // Asked before the editor is opened, so a refused path ends in a message and no editor window.
    if (const std::optional<QString> refused =
            DocumentFileAccess::refusal(document->path.toString())) {
        showError(*refused);
        return;
    }
    MediaOpeners::current().presentImageEditor(window(), document);
}

// ---------------------------------------------------------------------------------------------
// Drops

void DocumentsTab::addFileCommand()
{
    if (!ownerItem() && !ownerLocation())
        return;
    const QString path =
        FileDialogs::current().getOpenFileName(window(), tr("Add a File…"), QString(), QString());
    if (path.isEmpty())
        return;
    // Wraps the chosen path as if it had been dropped, so both ways share the same checks, errors
    // and save. The object can live on the stack because acceptDrop() is done with it when it
    // returns.
    QMimeData dropped;
    dropped.setUrls({QUrl::fromLocalFile(path)});
    acceptDrop(&dropped);
}

bool DocumentsTab::acceptDrop(const QMimeData *data)
{
    const auto item = ownerItem();
    const auto location = ownerLocation();
    if ((!item && !location) || !hasFiles(data))
        return false;
    QStringList paths;
    // Other URLs are skipped silently: two local files and a web link give two paths.
    for (const QUrl &url : data->urls()) {
        if (url.isLocalFile())
            paths.append(url.toLocalFile());
    }
    const DocumentRecords::DropResult result =
        item ? DocumentRecords::addDropFilesFor(*item, paths)
             : DocumentRecords::addDropFilesFor(*location, paths);
    // Reloaded even if some files failed, so the list shows what was added before the errors
    // appear.
    reloadData();
    if (!result.errors.isEmpty())
        showError(result.errors.join(QLatin1Char('\n')));
    // Nothing was added when no file could be copied: nothing to save.
    if (result.added == 0)
        return true;
    // The notifications are handed to the save and not posted here, so that the save decides when
    // they go out.
    saveShowingErrors([] {
        NotificationCenter &center = NotificationCenter::defaultCenter();
        center.post(Notifications::dataReFetched);
        center.post(Notifications::PieChartSettingsChange);
    });
    return true;
}

bool DocumentsTab::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != table()->viewport())
        return RecordTab::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        // QDragEnterEvent derives from QDragMoveEvent, so one cast serves both event types.
        auto *drag = static_cast<QDragMoveEvent *>(event);
        if (hasFiles(drag->mimeData())) {
            drag->acceptProposedAction();
            return true;
        }
        return false;
    }
    case QEvent::Drop: {
        auto *drop = static_cast<QDropEvent *>(event);
        if (acceptDrop(drop->mimeData()))
            drop->acceptProposedAction();
        else
            drop->ignore();
        // True in both cases, so the table does not handle the drop a second time with its own
        // code.
        return true;
    }
    default:
        return RecordTab::eventFilter(watched, event);
    }
}

// ---------------------------------------------------------------------------------------------
// Deleting a document

ConfirmationDialog *DocumentsTab::makeDeleteDialog()
{
    auto *dialog = new DeleteDocumentDialog;
    // The name is still unknown here and left empty; setDeletePrompt() sets it for the record in
    // question.
    dialog->setPropertiesWithNotificationName(notificationsOn(m_screen).remove, QString());
    return dialog;
}

void DocumentsTab::setDeletePrompt(ConfirmationDialog *dialog, const RecordPtr &record)
{
    auto *ask = qobject_cast<DeleteDocumentDialog *>(dialog);
    if (const auto document = std::dynamic_pointer_cast<ItemDocument>(record); ask && document)
        ask->setPropertiesWithNotificationName(notificationsOn(m_screen).remove,
                                               document->name.toString());
}

void DocumentsTab::removeRecord(const RecordPtr &record)
{
    const auto document = std::dynamic_pointer_cast<ItemDocument>(record);
    if (!document)
        return;
    qInfo().noquote() << QStringLiteral("DELETE document %1").arg(document->name.toString());
    if (m_screen == RecordTabScreen::Locations) {
        // The item branch below accepts a null item: the document is then deleted, no reference is
        // cleared and no signal is sent. The temporary pointer from ownerItem() lives until the
        // call has returned.
        DocumentRecords::deleteLocationDocument(document);
    } else if (DocumentRecords::deleteItemDocument(ownerItem().get(), document)) {
        m_pane->mainDocumentCeckbox()->setChecked(false);
        emit itemDocumentsChanged();
    }
    // A different selected document is kept, but the preview is cleared in either case.
    if (m_selected == document)
        m_selected.reset();
    m_pane->clearPreview();
}
