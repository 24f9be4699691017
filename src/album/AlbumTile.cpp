/*
 * Carries out the commands of one album tile's context menu. makeMenu wires the actions to the
 * command methods; those that edit or delete fetch the current record from the Store by the
 * entry's ids, and editors and prompts appear in popovers anchored at the tile. Deleting and
 * exporting take two steps: the command puts its documents or paths in a pending member and shows
 * a prompt, and the notification from that prompt starts the work on what is pending. The work can
 * outlast the tile, so its completion callbacks hold a QPointer to it and post dataReFetched
 * whether or not it still exists.
 */
#include "album/AlbumTile.h"

#include "album/AlbumGridModel.h"
#include "album/AlbumGridView.h"
#include "album/AlbumScreen.h"
#include "album/DocumentsDeleteRun.h"
#include "album/ExportFolderDialog.h"
#include "items/ItemEditor.h"
#include "media/DocumentFileAccess.h"
#include "model/DocumentFiles.h"
#include "model/Store.h"
#include "platform/NotificationCenter.h"
#include "platform/NotificationNames.h"
#include "platform/gui/ProgressOverlay.h"
#include "records/DocumentEditor.h"
#include "widgets/AlertPopover.h"
#include "widgets/DeleteDocumentDialog.h"

#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QUrl>
#include <QtDebug>

namespace {

// Gives the popover's content as the class asked for, or null when there is no popover or its
// content is of another class.
template <typename Content> Content *contentOf(Popover *popover)
{
    return popover ? qobject_cast<Content *>(popover->contentWidget()) : nullptr;
}

// Closes and forgets a shown popover; true when there was one shown. A changed editor in it
// stays open with what was typed: nobody asked for this close.
bool closeIfShown(QPointer<Popover> &popover)
{
    // The result tells that a popover was shown, not that it went away: if closeAndDeleteLater
    // refuses, the pointer is kept and true is still returned.
    if (!popover || !popover->isShown())
        return false;
    if (popover->closeAndDeleteLater())
        popover = nullptr;
    return true;
}

// The same for a close the person asked for (the command given again): a changed editor asks
// first.
bool askToCloseIfShown(QPointer<Popover> &popover)
{
    if (!popover || !popover->isShown())
        return false;
    if (popover->closeAndDeleteOnRequest())
        popover = nullptr;
    return true;
}

} // namespace

AlbumTile::MenuTitles AlbumTile::initialTitles()
{
    return {tr("Delete"), tr("Delete Selected Items"), tr("Export Selected Items"),
            tr("Resize Selected Photos"), false};
}

AlbumTile::MenuTitles AlbumTile::menuTitles(const QString &documentName, int selectedCount,
                                            const MenuTitles &current)
{
    // Starts from the current titles and overwrites just those this call can fill. With nothing
    // selected the numbered titles keep their last count, say "Delete 3 selected item(s)", and the
    // flag tells the menu to disable them.
    MenuTitles titles = current;
    if (!documentName.isEmpty()) {
        // A name of 20 characters is shown whole; one of 21 becomes its first 20 followed by three
        // dots.
        const QString shown = documentName.size() > 20
                                  ? QStringLiteral("%1...").arg(documentName.left(20))
                                  : documentName;
        titles.deleteItem = tr("Delete (%1)").arg(shown);
    }
    titles.selectionEnabled = selectedCount > 0;
    if (selectedCount > 0) {
        titles.deleteSelected = tr("Delete %1 selected item(s)").arg(selectedCount);
        titles.exportSelected = tr("Export %1 selected item(s)").arg(selectedCount);
        titles.resizeSelected = tr("Resize %1 selected photo(s)").arg(selectedCount);
    }
    return titles;
}

AlbumTile::AlbumTile(AlbumScreen &album, const DocumentViewItem &entry)
    : QObject(&album), m_album(album), m_entry(entry)
{
}

AlbumTile::~AlbumTile()
{
    // A delete waiting for the confirmation to fade out goes on without it.
    if (auto closed = std::exchange(m_whenAskClosed, {}))
        closed();
    // m_whenAskClosed is already empty here, so a did-close block set off by this loop does not
    // release the delete a second time.
    for (Popover *popover : {m_editDocumentPopover.data(), m_editCategoryPopover.data(),
                             m_askDeletePopover.data(), m_alertPopover.data()}) {
        // An editor holding changes outlives the tile a reload let go: the album keeps it.
        if (popover && !popover->closeAndDeleteLater())
            popover->setParent(&m_album);
    }
}

std::unique_ptr<QMenu> AlbumTile::makeMenu()
{
    const int selected = int(m_album.collectionView()->selectionModel()->selectedIndexes().size());
    // The titles are stored back, so the next menu for this tile starts from them. The caller owns
    // the returned menu.
    m_titles = menuTitles(m_entry.documentName, selected, m_titles);
    auto menu = std::make_unique<QMenu>();
    menu->addAction(tr("Open"), this, &AlbumTile::openImageFile);
    menu->addAction(tr("Show in File Manager"), this, &AlbumTile::revealInFinder);
    menu->addSeparator();
    menu->addAction(tr("Document Information..."), this, &AlbumTile::viewDocumentInformation);
    menu->addAction(tr("Item Information..."), this, &AlbumTile::viewInventoryItemInformation);
    menu->addAction(tr("Go to Item"), this, &AlbumTile::jumpToItemPage);
    menu->addSeparator();
    menu->addAction(m_titles.deleteItem, this, &AlbumTile::deleteDocument);
    QAction *deleteSelected =
        menu->addAction(m_titles.deleteSelected, this, &AlbumTile::deleteSelectedItemsAction);
    QAction *exportSelected =
        menu->addAction(m_titles.exportSelected, this, &AlbumTile::exportSeletedItemsAction);
    QAction *resizeSelected = menu->addAction(m_titles.resizeSelected);
    for (QAction *action : {deleteSelected, exportSelected, resizeSelected})
        action->setEnabled(m_titles.selectionEnabled);
    return menu;
}

QRect AlbumTile::anchorRect() const
{
    AlbumGridView *grid = m_album.collectionView();
    // The row is looked up by document id each time, since a reload may have moved the tile or
    // dropped it.
    const QModelIndexList found =
        m_album.model()->match(m_album.model()->index(0), AlbumGridModel::DocumentIDRole,
                               m_entry.documentID, 1, Qt::MatchExactly);
    QRect rect = found.isEmpty() ? QRect() : grid->visualRect(found.first());
    // A tile that is gone or scrolled out of view gives way to a strip one pixel high along the
    // top of the viewport: at a height of 600 the bottom edge moves up by 599. The popover thus
    // still has a visible place to point at.
    if (!rect.intersects(grid->viewport()->rect()))
        return grid->viewport()->rect().adjusted(0, 0, 0, -grid->viewport()->height() + 1);
    return rect;
}

void AlbumTile::showAnchored(Popover *popover)
{
    popover->showRelativeToRect(anchorRect(), m_album.collectionView()->viewport(), TopEdge);
}

void AlbumTile::openImageFile()
{
    if (m_entry.documentPath.isEmpty())
        return;
    // A returned text is the reason for a refusal and goes to the user; an empty optional means
    // there is nothing to report.
    if (const std::optional<QString> refused = DocumentFileAccess::open(m_entry.documentPath))
        showError(*refused);
}

void AlbumTile::revealInFinder()
{
    if (m_entry.documentPath.isEmpty())
        return;
    if (const std::optional<QString> refused = DocumentFileAccess::reveal(m_entry.documentPath))
        showError(*refused);
}

void AlbumTile::jumpToItemPage()
{
    NotificationCenter::defaultCenter().post(Notifications::JumpToItem,
                                             std::make_shared<QString>(m_entry.itemID));
}

void AlbumTile::viewDocumentInformation()
{
    const auto document = Store::shared().getDocumentfromID(m_entry.documentID);
    if (!document)
        return;
    auto &center = NotificationCenter::defaultCenter();
    // Removing first keeps registrations from piling up when the command is given repeatedly. The
    // observer names no sender, so saves from other editors arrive too; closeIfShown makes them
    // count only while this tile's popover is open.
    center.removeObserver(this, Notifications::DocRecordSave);
    center.addObserver(this, Notifications::DocRecordSave, [this](const Notification &) {
        if (closeIfShown(m_editDocumentPopover))
            NotificationCenter::defaultCenter().post(Notifications::dataReFetched);
    });
    // Giving the command again while the editor is shown works as a toggle: it asks to close and
    // stops here, even if the editor stays open.
    if (askToCloseIfShown(m_editDocumentPopover))
        return;
    // What is left at this point is a popover that exists but is not shown. It is replaced, so
    // that the new editor starts from the record just fetched.
    if (m_editDocumentPopover)
        m_editDocumentPopover->closeAndDeleteLater();
    auto *editor = new DocumentEditor;
    m_editDocumentPopover = new Popover(editor, this);
    m_editDocumentPopover->setCanBecomeKey(true);
    m_editDocumentPopover->setBehavior(ClosesOnOutsideClick);
    // The block runs when the popover is about to show, so it holds its own copy of the entry and
    // a share in the document and does not reach back into the tile.
    const DocumentViewItem entry = m_entry;
    m_editDocumentPopover->setWillShowBlock([editor, document, entry](Popover *) {
        editor->setDocumentRecord(document);
        editor->setFileURL(QUrl());
        editor->setImageSnapshot(QImage());
        editor->setInventoryItemID(entry.itemID);
        editor->setInventoryItemName(entry.itemName);
        editor->setValues();
    });
    showAnchored(m_editDocumentPopover);
}

void AlbumTile::viewInventoryItemInformation()
{
    const auto item = Store::shared().getInventoryFromID(m_entry.itemID);
    if (!item)
        return;
    auto &center = NotificationCenter::defaultCenter();
    // The same order as for the document editor: renew the observer, toggle, then replace. Here a
    // save only closes the popover and posts no dataReFetched from the tile.
    center.removeObserver(this, Notifications::AssetCategorySave);
    center.addObserver(this, Notifications::AssetCategorySave,
                       [this](const Notification &) { closeIfShown(m_editCategoryPopover); });
    if (askToCloseIfShown(m_editCategoryPopover))
        return;
    if (m_editCategoryPopover)
        m_editCategoryPopover->closeAndDeleteLater();
    auto *editor = new ItemEditor;
    m_editCategoryPopover = new Popover(editor, this);
    m_editCategoryPopover->setCanBecomeKey(true);
    m_editCategoryPopover->setBehavior(ClosesWhenTold);
    m_editCategoryPopover->setWillShowBlock([editor, item](Popover *) {
        editor->setAssetRecord(item);
        editor->setValues();
    });
    showAnchored(m_editCategoryPopover);
}

void AlbumTile::deleteDocument()
{
    const auto document = Store::shared().getDocumentfromID(m_entry.documentID);
    if (!document)
        return;
    askDelete(Notifications::DocDeleteFromAlbum, m_entry.documentName, {document});
}

QList<std::shared_ptr<ItemDocument>> AlbumTile::selectedDocuments() const
{
    // The selection, not the tiles on screen: entries are looked up by their place.
    const QModelIndexList selected = m_album.collectionView()->selectionModel()->selectedIndexes();
    // Indexes without an entry in the model and documents the store no longer finds are left out,
    // so the list can be shorter than the selection.
    QList<std::shared_ptr<ItemDocument>> documents;
    for (const QModelIndex &index : selected) {
        if (const DocumentViewItem *entry = m_album.model()->entry(index)) {
            if (auto document = Store::shared().getDocumentfromID(entry->documentID))
                documents.append(document);
        }
    }
    return documents;
}

void AlbumTile::deleteSelectedItemsAction()
{
    const auto selected = m_album.collectionView()->selectionModel()->selectedIndexes().size();
    askDelete(Notifications::DocsDeleteFromAlbum, QStringLiteral("%1 selected items").arg(selected),
              selectedDocuments());
}

void AlbumTile::exportSeletedItemsAction()
{
    // The paths are taken here, on the main thread; the copying runs elsewhere.
    QStringList paths;
    for (const auto &document : selectedDocuments()) {
        if (!document->path.isEmpty())
            paths.append(document->path.toString());
    }
    // The prompt is kept for reuse until exportConfirmed drops it after a folder was chosen, so
    // the observer is added once per prompt. Naming the prompt as sender keeps out confirmations
    // from other tiles' prompts.
    if (!m_askExportPopover) {
        qInfo().noquote() << QStringLiteral("NEW zpwAskExportDocumentPopover");
        auto *prompt = new ExportFolderDialog;
        m_askExportPopover = new Popover(prompt, this);
        m_askExportPopover->setCanBecomeKey(true);
        NotificationCenter::defaultCenter().addObserver(
            this, Notifications::DocsExportFromAlbum,
            [this](const Notification &notification) {
                exportConfirmed(notification.userInfo().value(QStringLiteral("url")).toUrl());
            },
            prompt);
    }
    // A second choice of the command only closes the prompt; the paths just gathered are
    // discarded, and m_pendingExport changes only when the prompt is about to show.
    if (m_askExportPopover->isShown()) {
        m_askExportPopover->close();
        return;
    }
    m_pendingExport = paths;
    m_askExportPopover->setBehavior(ClosesWhenTold);
    auto *prompt = contentOf<ExportFolderDialog>(m_askExportPopover);
    m_askExportPopover->setWillShowBlock([prompt](Popover *) {
        prompt->setPropertiesWithNotificationName(Notifications::DocsExportFromAlbum);
    });
    showAnchored(m_askExportPopover);
}

void AlbumTile::exportConfirmed(const QUrl &folder)
{
    if (m_askExportPopover && m_askExportPopover->isShown())
        m_askExportPopover->close();
    // Without a folder nothing is copied, and the closed prompt stays for the next time.
    if (folder.isEmpty())
        return;
    // A new prompt for the next export.
    if (m_askExportPopover)
        m_askExportPopover->closeAndDeleteLater();
    m_askExportPopover = nullptr;
    const QStringList paths = std::exchange(m_pendingExport, {});
    const QString target = folder.toLocalFile();
    const QPointer<AlbumTile> self(this);
    // The work gets the paths and the target by value and touches no member, because it runs off
    // the main thread and the tile may be deleted meanwhile.
    ProgressOverlay::run(
        m_album.window(), QStringLiteral("Exporting ..."),
        [paths, target] {
            int notCopied = 0;
            // A file of that name already in the folder is never replaced.
            for (const QString &path : paths) {
                // Two selected documents with the same file name count here as well: the second
                // finds the first one's copy already in the folder.
                if (!DocumentFiles::copyOut(path, target, QFileInfo(path).fileName()))
                    ++notCopied;
            }
            return notCopied;
        },
        [self](std::optional<int> notCopied, const std::optional<QString> &workError) {
            // Posted before the tile is checked: an observer may reload the album and let this
            // tile go, and the QPointer then reads null.
            NotificationCenter::defaultCenter().post(Notifications::dataReFetched);
            if (!self)
                return;
            if (workError)
                self->showError(*workError);
            else if (notCopied && *notCopied > 0)
                self->showError(
                    tr("%n file(s) were not exported: a file of the same name is already in "
                       "the folder, or the file could not be read or written.",
                       nullptr, *notCopied));
        });
}

void AlbumTile::askDelete(NotificationName name, const QString &displayName,
                          QList<std::shared_ptr<ItemDocument>> documents)
{
    // One dialog serves both the single and the multiple delete, so both names are observed from
    // the start, and the name in use is set each time the dialog shows.
    if (!m_askDeletePopover) {
        auto *dialog = new DeleteDocumentDialog;
        m_askDeletePopover = new Popover(dialog, this);
        m_askDeletePopover->setCanBecomeKey(true);
        // Only this tile's own dialog answers it: other tiles' dialogs post the same names.
        const void *sender = static_cast<ConfirmationDialog *>(dialog);
        auto &center = NotificationCenter::defaultCenter();
        for (NotificationName confirmed :
             {Notifications::DocDeleteFromAlbum, Notifications::DocsDeleteFromAlbum})
            center.addObserver(
                this, confirmed, [this](const Notification &) { deleteConfirmed(); }, sender);
        // A list the person turned down must not be left for a later confirmation to act on.
        connect(dialog, &ConfirmationDialog::closedWithoutConfirmation, this,
                [this] { m_pendingDelete.clear(); });
        // The function is taken out of the member before it is called, so it runs once even though
        // the destructor can call it too.
        m_askDeletePopover->setDidCloseBlock([this](Popover *) {
            if (auto closed = std::exchange(m_whenAskClosed, {}))
                closed();
        });
    }
    if (m_askDeletePopover->isShown()) {
        m_askDeletePopover->close();
        return;
    }
    m_pendingDelete = std::move(documents);
    m_askDeletePopover->setBehavior(ClosesOnOutsideClick);
    auto *dialog = contentOf<DeleteDocumentDialog>(m_askDeletePopover);
    m_askDeletePopover->setWillShowBlock([dialog, name, displayName](Popover *) {
        dialog->setPropertiesWithNotificationName(name, displayName);
    });
    showAnchored(m_askDeletePopover);
}

void AlbumTile::deleteConfirmed()
{
    // Taking the list empties the pending one, so a second confirmation ends in the branch below
    // and starts no second run.
    auto documents = std::exchange(m_pendingDelete, {});
    if (documents.isEmpty()) {
        if (m_askDeletePopover && m_askDeletePopover->isShown())
            m_askDeletePopover->close();
        return;
    }
    {
        // One message for them all: a line each would be a write each. Made in one block, not
        // of a text a line: many small blocks freed at once leave the heap to be tidied up
        // later, maybe while the save's child shares its pages.
        QString lines;
        for (const auto &document : std::as_const(documents)) {
            if (!lines.isEmpty())
                lines += QLatin1Char('\n');
            lines += QLatin1StringView("DELETE document ");
            document->name.visit([&lines](auto name) { lines += name; });
        }
        qInfo().noquote() << lines;
    }
    const QPointer<AlbumTile> self(this);
    // The run takes the documents over, so their names had to be read for the log before this
    // call.
    const QPointer<DocumentsDeleteRun> run = DocumentsDeleteRun::start(
        m_album.window(), std::move(documents),
        [self](const std::optional<QString> &error, const QStringList &notRemoved) {
            // The error is shown before the post, since the reload that follows may delete the
            // tile. The post goes out even when the delete failed or the tile is gone.
            if (self && error)
                self->showError(*error);
            else if (self && !notRemoved.isEmpty())
                self->showError(tr("The change was saved, but %n document file(s) could not be "
                                   "removed.",
                                   nullptr, int(notRemoved.size())));
            NotificationCenter::defaultCenter().post(Notifications::dataReFetched,
                                                     Notifications::orderKept());
        });
    if (m_askDeletePopover && m_askDeletePopover->isShown()) {
        // The order matters: the run is held back and the release function set before close(),
        // because the did-close block is what calls that function. If the prompt is not shown, the
        // run is not held at all. The function holds a QPointer, so it does nothing when the run
        // has gone.
        run->holdBack();
        m_whenAskClosed = [run] {
            if (run)
                run->release();
        };
        m_askDeletePopover->close();
    }
}

void AlbumTile::showError(const QString &text)
{
    qWarning().noquote() << QStringLiteral("ERROR: %1").arg(text);
    // The alert is kept and its text replaced in place, so of two errors in a row the popover
    // shows the second, while the log has both.
    if (!m_alertPopover) {
        m_alertPopover = new Popover(new AlertPopover, this);
        m_alertPopover->setBehavior(ClosesOnOutsideClick);
    }
    contentOf<AlertPopover>(m_alertPopover)->alertCtl()->setText(text);
    if (!m_alertPopover->isShown())
        showAnchored(m_alertPopover);
}
