#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

#include <optional>

class QTemporaryDir;

// How the image editor writes a picture over a document's file and thumbnail. Any thread.
namespace ImageEditorFiles {

enum class FileFormat { JPEG, PNG };

// JPEG for a file named .jpg or .jpeg (any case), else PNG: the name decides, never the folder.
FileFormat formatForPath(const QString &path);
// The picture as the file at `path` holds it: JPEG flattened on white, or PNG.
QByteArray encoded(const QImage &image, const QString &path);

// Replaces the file and the thumbnail (the document file scheme's thumbnail picture, JPEG at
// quality 50) as one edit of a FileEditJournal: both are written whole before either takes
// its name, and the old ones are kept until both are in place and the edit is committed. A
// failure at any step, or a kill before the commit, leaves both old files under their names.
// Paths outside the documents folder are refused. The error text, or nothing.
[[nodiscard]] std::optional<QString> saveImage(const QImage &image, const QString &path,
                                               const QString &thumbnailPath);

// Writes the picture as "_temp_.<the document file's extension>" into `folder`, in the
// document file's format; the path written, or a null string on failure.
[[nodiscard]] QString saveTempImage(const QImage &image, const QString &documentPath,
                                    const QTemporaryDir &folder);

} // namespace ImageEditorFiles
