#include "media/ImageEditorFiles.h"

#include "media/DocumentFileScheme.h"
#include "media/ProportionalScaling.h"
#include "model/DocumentFiles.h"
#include "platform/AtomicFile.h"
#include "platform/DataFolder.h"
#include "platform/FileEditJournal.h"
#include "platform/MadeFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QObject>
#include <QTemporaryDir>

#include <array>
#include <memory>

namespace ImageEditorFiles {

namespace {

// A new file at `path`, listed as made first, whole on the disk; on failure none is left.
[[nodiscard]] bool written(const QString &path, const QByteArray &bytes, QString *error)
{
    const QString shown = QDir::toNativeSeparators(path);
    if (const std::optional<QString> unlisted = DocumentFiles::listMade({path})) {
        *error = QObject::tr("%1: %2").arg(shown, *unlisted);
        return false;
    }
    QFile file(path);
    std::optional<QString> reason;
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly,
                   QFileDevice::ReadOwner | QFileDevice::WriteOwner)) {
        reason = file.errorString();
    } else {
        // Its inode first, so that a start after a kill mid-write can tell it as the program's.
        DocumentFiles::beingWritten(path, int(file.handle()));
        if (file.write(bytes) != bytes.size())
            reason = AtomicFile::reasonOfWrite(file);
        else
            reason = AtomicFile::sync(file);
    }
    // What it is, so that a start after a kill can tell it as the program's own.
    if (!reason)
        reason = DocumentFiles::madeAs(path, int(file.handle()));
    if (file.isOpen())
        file.close();
    if (!reason && file.error() != QFileDevice::NoError)
        reason = AtomicFile::reasonOfWrite(file);
    if (!reason)
        return true;
    *error = QObject::tr("%1: %2").arg(shown, *reason);
    (void)DocumentFiles::remove(path);
    return false;
}

} // namespace

FileFormat formatForPath(const QString &path)
{
    const QString suffix = QFileInfo(path).suffix().toLower();
    return suffix == QLatin1String("jpg") || suffix == QLatin1String("jpeg") ? FileFormat::JPEG
                                                                             : FileFormat::PNG;
}

QByteArray encoded(const QImage &image, const QString &path)
{
    return formatForPath(path) == FileFormat::JPEG ? ProportionalScaling::JPEGData(image)
                                                   : ProportionalScaling::PNGData(image);
}

std::optional<QString> saveImage(const QImage &image, const QString &path,
                                 const QString &thumbnailPath)
{
    // A record's paths are only ever replaced inside the documents folder.
    if (!DocumentFiles::isDocumentFile(path) || !DocumentFiles::isDocumentFile(thumbnailPath))
        return QObject::tr("The picture can only be saved in the documents folder.");
    const QByteArray fileBytes = encoded(image, path);
    const QByteArray thumbnailBytes =
        ProportionalScaling::writtenJPEGData(DocumentFileScheme::thumbnailFileImage(image));
    if (fileBytes.isEmpty() || thumbnailBytes.isEmpty())
        return QObject::tr("The picture could not be encoded.");
    const QString fileTemporary = DocumentFiles::temporaryPathFor(path);
    const QString thumbnailTemporary = DocumentFiles::temporaryPathFor(thumbnailPath);
    // Both new files are whole on the disk before either takes its name.
    QString error;
    if (!written(fileTemporary, fileBytes, &error) ||
        !written(thumbnailTemporary, thumbnailBytes, &error)) {
        (void)DocumentFiles::remove(fileTemporary);
        return error;
    }
    // The picture and its thumbnail are one edit: both new once it commits, both old until then.
    FileEditJournal edit(DataFolder::documentsPath());
    std::optional<QString> failure = edit.replace(fileTemporary, path);
    if (!failure)
        failure = edit.replace(thumbnailTemporary, thumbnailPath);
    if (!failure)
        failure = edit.commit();
    if (!failure)
        return std::nullopt;
    if (const std::optional<QString> notPutBack = edit.giveUp())
        failure = QStringLiteral("%1 %2").arg(*failure, *notPutBack);
    // Listed as made: what cannot be removed now goes with the next start.
    (void)DocumentFiles::remove(fileTemporary);
    (void)DocumentFiles::remove(thumbnailTemporary);
    return failure;
}

QString saveTempImage(const QImage &image, const QString &documentPath, const QTemporaryDir &folder)
{
    if (!folder.isValid())
        return QString();
    const QString path =
        folder.filePath(QStringLiteral("_temp_.") + QFileInfo(documentPath).suffix());
    const QByteArray bytes = encoded(image, documentPath);
    // A scratch copy for this session only: no need to wait for the disk.
    QFile file(path);
    if (bytes.isEmpty() || !file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        file.write(bytes) != bytes.size())
        return QString();
    return path;
}

} // namespace ImageEditorFiles
