#include "media/DocumentFileScheme.h"

#include "media/DocumentFileEdit.h"
#include "media/ProportionalScaling.h"
#include "model/DocumentFiles.h"
#include "model/ItemDocument.h"
#include "model/Store.h"
#include "platform/AtomicFile.h"
#include "platform/DataFolder.h"
#include "platform/FileNameBytes.h"
#include "platform/MadeFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QObject>
#include <QtDebug>

namespace DocumentFileScheme {

namespace {

QString inDocuments(const QString &fileName)
{
    return QDir(DataFolder::documentsPath()).filePath(fileName);
}

// After a new file took the document's place, an old one of another name goes, but only once
// the data file no longer names it; the edit keeps its bytes until then, for a give-up.
[[nodiscard]] std::optional<QString> removeOldFile(const QString &oldPath, const QString &newPath,
                                                   DocumentFileEdit *edit)
{
    if (oldPath.isEmpty() ||
        QFileInfo(oldPath).absoluteFilePath() == QFileInfo(newPath).absoluteFilePath())
        return std::nullopt;
    if (edit) {
        if (std::optional<QString> error = edit->keepUntilSaved(oldPath))
            return error;
    }
    Store::shared().removeFileAfterSave(oldPath);
    return std::nullopt;
}

// Runs `step` in the caller's edit, or in one of its own that ends with the step: the old
// bytes then go as soon as the new file is in place.
template <typename Step> std::optional<QString> inEdit(DocumentFileEdit *edit, const Step &step)
{
    if (edit)
        return step(*edit);
    DocumentFileEdit own;
    std::optional<QString> error = step(own);
    if (!error)
        error = own.commit();
    if (error)
        (void)own.giveUp(); // logged inside; the next start puts back what is left
    return error;
}

// A name the edit kept the old bytes of, free now (a folder moved aside, a file a save removed),
// takes a new file only by way of the edit, which gives the old one back on giving up.
bool heldByEdit(const DocumentFileEdit *edit, const QString &path)
{
    return edit && edit->holds(path);
}

// A new file at `path` holding `bytes`, on the disk, listed as made.
[[nodiscard]] std::optional<QString> writeNew(const QString &path, const QByteArray &bytes)
{
    if (std::optional<QString> unlisted = DocumentFiles::listMade({path}))
        return unlisted;
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly,
                   QFileDevice::ReadOwner | QFileDevice::WriteOwner))
        return file.errorString();
    // Its inode, so that a start after a kill mid-write can tell it as the program's own.
    DocumentFiles::beingWritten(path, int(file.handle()));
    std::optional<QString> error;
    if (file.write(bytes) != bytes.size())
        error = AtomicFile::reasonOfWrite(file);
    else
        error = AtomicFile::sync(file);
    if (!error)
        error = DocumentFiles::madeAs(path, int(file.handle()));
    file.close();
    if (!error && file.error() != QFileDevice::NoError)
        error = AtomicFile::reasonOfWrite(file);
    if (error)
        file.remove();
    return error;
}

// Writes `bytes` over the file a record names at `destination`, by way of the edit.
[[nodiscard]] std::optional<QString> writeOver(const QString &destination, const QByteArray &bytes,
                                               DocumentFileEdit *edit)
{
    const QString temporary = DocumentFiles::temporaryPathFor(destination);
    if (std::optional<QString> error = writeNew(temporary, bytes))
        return error;
    return inEdit(edit,
                  [&](DocumentFileEdit &used) { return used.putInPlace(temporary, destination); });
}

// Copies `source` over the file a record names at `destination`, by way of the edit.
[[nodiscard]] std::optional<QString> copyOver(const QString &source, const QString &destination,
                                              DocumentFiles::Accept accepted,
                                              DocumentFileEdit *edit)
{
    if (!DocumentFiles::isDocumentFile(destination))
        return DocumentFiles::replaceWithCopy(source, destination, accepted); // refuses
    const QString temporary = DocumentFiles::temporaryPathFor(destination);
    if (std::optional<QString> error = DocumentFiles::copyIn(source, temporary, accepted))
        return error;
    return inEdit(edit,
                  [&](DocumentFileEdit &used) { return used.putInPlace(temporary, destination); });
}

} // namespace

QString copyPath(const QString &ID, const QString &sourcePath)
{
    // The suffix as the source spells it; a name without one gives a trailing point.
    return inDocuments(ID + QLatin1Char('.') + QFileInfo(sourcePath).suffix());
}

QString snapshotPath(const QString &ID)
{
    return inDocuments(ID + QStringLiteral(".png"));
}

QString thumbnailPath(const QString &ID)
{
    return inDocuments(ID + QStringLiteral("_t.jpg"));
}

QImage thumbnailFileImage(const QImage &preview)
{
    const QSizeF size = ProportionalScaling::pointSize(preview);
    if (size.width() > ThumbnailFileBox.width() || size.height() > ThumbnailFileBox.height())
        return ProportionalScaling::imageByScalingProportionallyToSize(preview, ThumbnailFileBox);
    return preview;
}

std::optional<QString> storeFile(ItemDocument &document, const QString &source,
                                 DocumentFiles::Accept accepted, DocumentFileEdit *edit)
{
    const QString destination = copyPath(document.ID, source);
    const QString oldPath = document.path.toString();
    std::optional<QString> error;
    if ((oldPath.isEmpty() || !FileNameBytes::existsOrLinks(destination)) &&
        !heldByEdit(edit, destination)) {
        error = DocumentFiles::copyIn(source, destination, accepted);
        if (!error && edit)
            edit->noteMade(destination);
    } else {
        error = copyOver(source, destination, accepted, edit);
    }
    if (!error)
        error = removeOldFile(oldPath, destination, edit);
    if (error) {
        qWarning().noquote() << QStringLiteral("ERROR: %1").arg(*error);
        return error;
    }
    document.path = destination;
    return std::nullopt;
}

std::optional<QString> storeSnapshot(ItemDocument &document, const QImage &snapshot,
                                     DocumentFileEdit *edit)
{
    const QImage bitmap =
        ProportionalScaling::unscaledBitmapImageRep(snapshot).bitmap.convertToFormat(
            QImage::Format_ARGB32);
    const QByteArray png = ProportionalScaling::PNGData(bitmap);
    const QString destination = snapshotPath(document.ID);
    const QString oldPath = document.path.toString();
    std::optional<QString> error;
    if (png.isEmpty()) {
        error = QObject::tr("The picture could not be stored.");
    } else if (!DocumentFiles::isDocumentFile(destination)) {
        error = QObject::tr("The picture could not be stored in the documents folder.");
    } else if (FileNameBytes::existsOrLinks(destination) || heldByEdit(edit, destination)) {
        error = writeOver(destination, png, edit);
    } else if (!(error = DocumentFiles::listMade({destination}))) {
        error = AtomicFile::write(destination, png);
        if (!error) {
            DocumentFiles::madeNow({destination});
            if (edit)
                edit->noteMade(destination);
        }
    }
    if (!error)
        error = removeOldFile(oldPath, destination, edit);
    if (error) {
        qWarning().noquote() << QStringLiteral("ERROR: %1").arg(*error);
        return error;
    }
    document.path = destination;
    return std::nullopt;
}

std::optional<QString> writeThumbnail(ItemDocument &document, const QImage &preview,
                                      DocumentFileEdit *edit)
{
    if (preview.isNull())
        return std::nullopt;
    const QString destination = thumbnailPath(document.ID);
    const QString failed =
        QObject::tr("The thumbnail of \"%1\" could not be written.").arg(document.name.toString());
    if (!DocumentFiles::isDocumentFile(destination))
        return failed;
    if (FileNameBytes::existsOrLinks(destination) || heldByEdit(edit, destination)) {
        const QByteArray jpeg = ProportionalScaling::writtenJPEGData(thumbnailFileImage(preview));
        if (jpeg.isEmpty())
            return failed;
        if (const std::optional<QString> error = writeOver(destination, jpeg, edit))
            return QStringLiteral("%1 %2").arg(failed, *error);
    } else if (DocumentFiles::listMade({destination}) ||
               !ProportionalScaling::writeToFilePath(
                   thumbnailFileImage(preview), destination,
                   [&destination](int fd) { return DocumentFiles::madeAs(destination, fd); })) {
        return failed;
    } else if (edit) {
        edit->noteMade(destination);
    }
    const QString oldThumbnail = document.thumbnail.toString();
    if (const std::optional<QString> error = removeOldFile(oldThumbnail, destination, edit))
        return QStringLiteral("%1 %2").arg(failed, *error);
    document.thumbnail = destination;
    return std::nullopt;
}

void deleteFiles(ItemDocument &document)
{
    // Until a data file without the paths is on the disk, the one there still names the files.
    Store &store = Store::shared();
    store.removeFileAfterSave(document.path.toString());
    store.removeFileAfterSave(document.thumbnail.toString());
    document.path = QString();
    document.thumbnail = QString();
}

bool ownerHasDocuments(const QString &ownerID)
{
    return Store::shared().getAnyOrMainDocumentForItemID(ownerID, QString()) != nullptr;
}

} // namespace DocumentFileScheme
