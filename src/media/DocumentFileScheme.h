#pragma once

#include "model/DocumentFiles.h"

#include <QImage>
#include <QSizeF>
#include <QString>

#include <optional>

class DocumentFileEdit;
class ItemDocument;

// Where and how a document's files are stored, for every writer: the copy "{ID}.{ext}" (the
// extension as the source spells it, "{ID}." without one), a picture's copy "{ID}.png" and
// the thumbnail "{ID}_t.jpg", all directly in the documents folder. A document that already
// has a file gets the new one only once it is wholly in place; until then, and on failure,
// the old file and the record's paths stay. A file written over one a record names goes
// through `edit`, which keeps the old bytes until the editor commits or gives it up; without
// one, the old bytes go at once. Main thread; nothing here saves the store.
namespace DocumentFileScheme {

// The box the thumbnail file's picture is shrunk into when it is larger.
inline constexpr QSizeF ThumbnailFileBox{229, 280};

QString copyPath(const QString &ID, const QString &sourcePath);
QString snapshotPath(const QString &ID);
QString thumbnailPath(const QString &ID);

// The picture the thumbnail file holds for `preview`: fitted into exactly 229 x 280 when
// wider or taller than that, else the preview itself.
QImage thumbnailFileImage(const QImage &preview);

// Copies a file, or a folder where `accepted` allows, as the document's file and sets `path`;
// the error text, or nothing. A document without a file keeps an empty `path` when the copy
// fails.
[[nodiscard]] std::optional<QString>
storeFile(ItemDocument &document, const QString &source,
          DocumentFiles::Accept accepted = DocumentFiles::Accept::FilesAndFolders,
          DocumentFileEdit *edit = nullptr);
// Stores the picture as PNG (a bitmap of its whole points, 8 bits a sample with alpha).
[[nodiscard]] std::optional<QString> storeSnapshot(ItemDocument &document, const QImage &snapshot,
                                                   DocumentFileEdit *edit = nullptr);
// Writes the thumbnail file from `preview` and sets `thumbnail`; a null preview writes
// nothing and leaves `thumbnail` alone.
[[nodiscard]] std::optional<QString> writeThumbnail(ItemDocument &document, const QImage &preview,
                                                    DocumentFileEdit *edit = nullptr);
// Clears the document's file and thumbnail paths; the record stays. The files go with the
// next save that reaches the disk, as those of a deleted record do.
void deleteFiles(ItemDocument &document);

// Whether the item with `ownerID` has any item document: the first one added to an item
// without documents becomes its primary document.
bool ownerHasDocuments(const QString &ownerID);

} // namespace DocumentFileScheme
