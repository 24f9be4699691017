/*
 * Turns a folder of pictures into item documents in stages. scanFolder() makes the rows, plan()
 * picks those with a name, prepare() copies the files and makes thumbnails under temporary names,
 * and commit() creates the records and moves the files to names built from the document IDs. A
 * PreparedFile points to its row by index, so the same list, neither reordered nor shortened, has
 * to go through all the later stages. Prepared files that will not be committed belong in
 * discard().
 */
#include "exchange/BulkImportEngine.h"

#include "media/DocumentFileHandler.h"
#include "media/DocumentFileScheme.h"
#include "media/FilePreview.h"
#include "media/ProportionalScaling.h"
#include "model/DocumentFiles.h"
#include "model/InventoryItem.h"
#include "model/ItemDocument.h"
#include "model/Store.h"
#include "platform/CheckedSourceFile.h"
#include "platform/Clock.h"
#include "platform/DataFolder.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QObject>
#include <QUuid>

namespace BulkImportEngine {

QList<BulkImportItem> scanFolder(const QString &folder)
{
    QList<BulkImportItem> rows;
    if (folder.isEmpty())
        return rows;
    const QMimeDatabase types;
    // Without QDir::Hidden the iterator neither lists hidden files nor descends into hidden
    // folders; unreadable entries are passed over.
    QDirIterator entries(folder, QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot,
                         QDirIterator::Subdirectories);
    while (entries.hasNext()) {
        entries.next();
        const QFileInfo info = entries.fileInfo();
        if (info.isDir())
            continue;
        // Only the extension decides, so no file is opened here. A text file called a.png gets a
        // row too; it simply fails to decode later and ends up with an icon as its thumbnail.
        if (!types.mimeTypeForFile(info.fileName(), QMimeDatabase::MatchExtension)
                 .name()
                 .startsWith(QLatin1String("image/")))
            continue;
        BulkImportItem row;
        row.imagePath = info.filePath();
        row.imageURL = QUrl::fromLocalFile(row.imagePath);
        rows.append(std::move(row));
    }
    return rows;
}

QString nameFromFile(const QUrl &url)
{
    QString name = QFileInfo(url.toLocalFile()).fileName();
    const qsizetype dot = name.lastIndexOf(u'.');
    // A dot in first place is part of the name: ".png" stays as it is, while "tea.pot.jpg" becomes
    // "tea.pot".
    if (dot > 0)
        name.truncate(dot);
    if (name.size() <= NameLength)
        return name;
    // When unit 128 is the first half of a pair, its second half would fall beyond the cut, so the
    // name ends at 127 units instead.
    qsizetype length = NameLength;
    // A surrogate pair is one character: it stays whole or goes.
    if (name.at(length - 1).isHighSurrogate())
        --length;
    return name.left(length);
}

void finishNameEdit(BulkImportItem &row, const std::optional<QString> &text)
{
    if (!text || text->isEmpty()) {
        row.inventoryName = text;
        row.inventoryID.reset();
        return;
    }
    // Leaving the field with its text unchanged keeps the chosen item. After a real change the ID
    // must go, because commit() looks at the ID before the name and would still file the picture
    // under the old item.
    if (row.inventoryID) {
        if (*text == row.inventoryName)
            return;
        row.inventoryID.reset();
    }
    row.inventoryName = text;
}

QImage thumbnailForFile(const QString &path)
{
    const std::optional<CheckedSourceFile> file = CheckedSourceFile::open(path);
    if (!file)
        return QImage();
    // Decoded at twice the box: still larger than it, so the scheme fits it, and a
    // 12-megapixel file never lands in memory whole.
    const QImage picture = FilePreview::decodeImage(*file, ThumbnailBox.toSize() * 2);
    if (picture.isNull())
        return {};
    return DocumentFileScheme::thumbnailFileImage(picture);
}

QList<PreparedFile> plan(QList<BulkImportItem> &rows, const BulkNaming &naming)
{
    QList<PreparedFile> planned;
    for (qsizetype index = 0; index < rows.size(); ++index) {
        BulkImportItem &row = rows[index];
        const bool empty = !row.inventoryName || row.inventoryName->isEmpty();
        // The name is written into the caller's row as well as the plan, so the list afterwards
        // holds the name used.
        if (empty && naming.automatic && !naming.newItemEach)
            row.inventoryName = nameFromFile(row.imageURL);
        if (!row.inventoryName || row.inventoryName->isEmpty())
            continue;
        // Rows without a name were passed over, so positions in the plan and in the list differ:
        // with only rows 0 and 2 named, the second planned file has row 2.
        PreparedFile file;
        file.row = index;
        file.name = *row.inventoryName;
        planned.append(file);
    }
    return planned;
}

void discard(const QList<PreparedFile> &prepared)
{
    // Best effort: a copy left behind is named by no record; nothing of the user's is lost.
    for (const PreparedFile &file : prepared) {
        // An empty path means that file was never made: a failed copy leaves both empty, an
        // undecodable picture just the thumbnail.
        if (!file.copy.isEmpty())
            (void)DocumentFiles::remove(file.copy);
        if (!file.thumbnail.isEmpty())
            (void)DocumentFiles::remove(file.thumbnail);
    }
}

QList<PreparedFile> prepare(QList<PreparedFile> planned, const QList<BulkImportItem> &rows,
                            const std::atomic_bool &cancel,
                            const std::function<void(qsizetype done)> &progress)
{
    QDir().mkpath(DataFolder::documentsPath());
    for (qsizetype index = 0; index < planned.size(); ++index) {
        if (cancel) {
            // The file at this index has not been started, so the ones before it are all there is
            // to remove: a cancel seen at index 3 discards files 0 to 2.
            discard(planned.first(index));
            return {};
        }
        PreparedFile &file = planned[index];
        const QString source = rows.at(file.row).imagePath;
        // A name of its own until the record exists; the commit gives it the document's.
        const QString temporaryID =
            QStringLiteral("bulk-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
        const QString copy = DocumentFileScheme::copyPath(temporaryID, source);
        file.error = DocumentFiles::copyIn(source, copy, DocumentFiles::Accept::FilesOnly);
        if (file.error)
            continue;
        file.copy = copy;
        const QImage thumbnail = thumbnailForFile(source);
        const QString thumbnailPath = DocumentFileScheme::thumbnailPath(temporaryID);
        // The path is listed before anything is written to it, and a failure at either step leaves
        // the thumbnail empty, which commit() answers with an icon. The copy is kept in any case.
        if (!thumbnail.isNull() && !DocumentFiles::listMade({thumbnailPath}) &&
            ProportionalScaling::writeToFilePath(
                thumbnail, thumbnailPath,
                [&thumbnailPath](int fd) { return DocumentFiles::madeAs(thumbnailPath, fd); }))
            file.thumbnail = thumbnailPath;
        if (progress)
            progress(index + 1);
    }
    // A request that came while the last file was being copied still takes everything back.
    if (cancel) {
        discard(planned);
        return {};
    }
    return planned;
}

namespace {

// Finds the row's item in a fixed order: the one chosen by ID, then one of the same name, then a
// new one. `missing` is set when a chosen ID no longer leads to an item, the one case in which
// null is returned.
std::shared_ptr<InventoryItem> targetItem(Store &store, const BulkImportItem &row,
                                          const QString &name, const BulkNaming &naming,
                                          bool &missing)
{
    missing = false;
    if (row.inventoryID && !row.inventoryID->isEmpty()) {
        auto item = store.getInventoryFromID(*row.inventoryID);
        missing = !item;
        return item;
    }
    // With newItemEach set the name lookup is skipped, so two rows of the same name get an item
    // each.
    if (!naming.newItemEach) {
        const QString ID = store.getItemIdFromName(name);
        if (!ID.isEmpty())
            if (auto item = store.getInventoryFromID(ID))
                return item;
    }
    auto item = store.insertNewItem(name, QLatin1String(""));
    item->trackValues = true;
    return item;
}

[[nodiscard]] bool moveInto(const QString &from, const QString &to)
{
    // moveIntoPlace() returns something that tests true on failure, hence the negation.
    return !DocumentFiles::moveIntoPlace(from, to);
}

} // namespace

Outcome commit(Store &store, const QList<BulkImportItem> &rows, const QList<PreparedFile> &prepared,
               const BulkNaming &naming)
{
    Outcome outcome;
    for (const PreparedFile &file : prepared) {
        const BulkImportItem &row = rows.at(file.row);
        const QString fileName = QFileInfo(row.imagePath).fileName();
        // A failed copy is reported before targetItem() runs, so it creates no item.
        if (file.error) {
            ++outcome.skipped;
            outcome.reasons.append(QStringLiteral("%1: %2").arg(fileName, *file.error));
            continue;
        }
        bool missing = false;
        const auto item = targetItem(store, row, file.name, naming, missing);
        // The item is null here, so the row has to end before the code below uses it, and its
        // temporary files go with it.
        if (missing) {
            discard({file});
            continue;
        }
        // The document comes before the move because the file's final name is built from its ID.
        // If the move then fails, the record has to be deleted again, or it would stand without a
        // file.
        const auto document =
            store.insertNewInventoryDocument(item->Name.toString(), QLatin1String(""),
                                             QLatin1String(""), QString(), Clock::current().now());
        const QString copy = DocumentFileScheme::copyPath(document->ID, row.imagePath);
        if (!moveInto(file.copy, copy)) {
            store.deleteInventoryDocument(document);
            discard({file});
            ++outcome.skipped;
            outcome.reasons.append(
                QObject::tr("%1: the copy could not be moved into place.").arg(fileName));
            continue;
        }
        // The first picture of an item becomes its primary document; later ones leave an existing
        // choice alone. This waits until the move has succeeded, so a deleted document is never
        // named as primary.
        if (item->PrimaryDocumentID.isEmpty())
            item->PrimaryDocumentID = document->ID;
        document->itemID = item->ID;
        document->name = item->Name;
        store.noteDocumentsEdited();
        document->type = 0;
        document->path = copy;
        const QString thumbnail = DocumentFileScheme::thumbnailPath(document->ID);
        if (!file.thumbnail.isEmpty() && moveInto(file.thumbnail, thumbnail))
            document->thumbnail = thumbnail;
        else
            // A picture that does not decode still shows something: its type's icon.
            // Without a thumbnail only the preview is missing; the document keeps its file.
            (void)DocumentFileScheme::writeThumbnail(
                *document, DocumentFileHandler::getThumbnailFromFile2(copy, ThumbnailBox, true,
                                                                      FileOrigin::Record));
        // The row counts as imported once its file is in place, whatever became of the thumbnail.
        ++outcome.imported;
    }
    return outcome;
}

} // namespace BulkImportEngine
