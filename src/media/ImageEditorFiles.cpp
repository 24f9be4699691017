#include "media/ImageEditorFiles.h"

#include "media/DocumentFileScheme.h"
#include "media/ProportionalScaling.h"
#include "model/DocumentFiles.h"
#include "platform/AtomicFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QObject>
#include <QSaveFile>
#include <QTemporaryDir>

#include <array>
#include <memory>

namespace ImageEditorFiles {

namespace {

std::unique_ptr<QSaveFile> written(const QString &path, const QByteArray &bytes, QString *error)
{
    auto file = std::make_unique<QSaveFile>(path);
    if (!file->open(QIODevice::WriteOnly) || file->write(bytes) != bytes.size()) {
        *error = QObject::tr("%1: %2").arg(QDir::toNativeSeparators(path), file->errorString());
        file->cancelWriting();
        return nullptr;
    }
    return file;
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
    // A file the record does not have yet is the program's own until a save names it.
    if (auto unlisted = DocumentFiles::listMade({path, thumbnailPath}))
        return QObject::tr("%1: %2").arg(QDir::toNativeSeparators(path), *unlisted);
    QString error;
    auto file = written(path, fileBytes, &error);
    if (!file)
        return error;
    auto thumbnail = written(thumbnailPath, thumbnailBytes, &error);
    if (!thumbnail) {
        file->cancelWriting();
        return error;
    }
    // Both reach the disk before either replaces its old file.
    for (auto [device, name] :
         {std::pair{file.get(), path}, std::pair{thumbnail.get(), thumbnailPath}}) {
        if (auto reason = AtomicFile::sync(*device)) {
            file->cancelWriting();
            thumbnail->cancelWriting();
            return QObject::tr("%1: %2").arg(QDir::toNativeSeparators(name), *reason);
        }
    }
    // What each is, before it takes its name: a kill after the rename leaves files the start
    // can tell as the program's.
    DocumentFiles::madeAs(path, int(file->handle()));
    DocumentFiles::madeAs(thumbnailPath, int(thumbnail->handle()));
    if (auto reason = AtomicFile::commit(*file)) {
        thumbnail->cancelWriting();
        return QObject::tr("%1: %2").arg(QDir::toNativeSeparators(path), *reason);
    }
    if (auto reason = AtomicFile::commit(*thumbnail))
        return QObject::tr("%1: %2").arg(QDir::toNativeSeparators(thumbnailPath), *reason);
    return std::nullopt;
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
