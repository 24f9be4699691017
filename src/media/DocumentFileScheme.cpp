#include "media/DocumentFileScheme.h"

#include "media/ProportionalScaling.h"
#include "model/DocumentFiles.h"
#include "model/ItemDocument.h"
#include "model/Store.h"
#include "platform/AtomicFile.h"
#include "platform/DataFolder.h"

#include <QDir>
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
// the data file no longer names it.
void removeOldFile(const QString &oldPath, const QString &newPath)
{
    if (!oldPath.isEmpty() &&
        QFileInfo(oldPath).absoluteFilePath() != QFileInfo(newPath).absoluteFilePath())
        Store::shared().removeFileAfterSave(oldPath);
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
                                 DocumentFiles::Accept accepted)
{
    const QString destination = copyPath(document.ID, source);
    const QString oldPath = document.path.toString();
    const std::optional<QString> error =
        oldPath.isEmpty() ? DocumentFiles::copyIn(source, destination, accepted)
                          : DocumentFiles::replaceWithCopy(source, destination, accepted);
    if (error) {
        qWarning().noquote() << QStringLiteral("ERROR: %1").arg(*error);
        return error;
    }
    document.path = destination;
    removeOldFile(oldPath, destination);
    return std::nullopt;
}

std::optional<QString> storeSnapshot(ItemDocument &document, const QImage &snapshot)
{
    const QImage bitmap =
        ProportionalScaling::unscaledBitmapImageRep(snapshot).bitmap.convertToFormat(
            QImage::Format_ARGB32);
    const QByteArray png = ProportionalScaling::PNGData(bitmap);
    const QString destination = snapshotPath(document.ID);
    std::optional<QString> error;
    if (png.isEmpty())
        error = QObject::tr("The picture could not be stored.");
    else if (!DocumentFiles::isDocumentFile(destination))
        error = QObject::tr("The picture could not be stored in the documents folder.");
    else if (!(error = DocumentFiles::listMade({destination})) &&
             !(error = AtomicFile::write(destination, png)))
        DocumentFiles::madeNow({destination});
    if (error) {
        qWarning().noquote() << QStringLiteral("ERROR: %1").arg(*error);
        return error;
    }
    const QString oldPath = document.path.toString();
    document.path = destination;
    removeOldFile(oldPath, destination);
    return std::nullopt;
}

std::optional<QString> writeThumbnail(ItemDocument &document, const QImage &preview)
{
    if (preview.isNull())
        return std::nullopt;
    const QString destination = thumbnailPath(document.ID);
    if (!DocumentFiles::isDocumentFile(destination) || DocumentFiles::listMade({destination}) ||
        !ProportionalScaling::writeToFilePath(
            thumbnailFileImage(preview), destination,
            [&destination](int fd) { DocumentFiles::madeAs(destination, fd); }))
        return QObject::tr("The thumbnail of \"%1\" could not be written.")
            .arg(document.name.toString());
    const QString oldThumbnail = document.thumbnail.toString();
    document.thumbnail = destination;
    removeOldFile(oldThumbnail, destination);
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
