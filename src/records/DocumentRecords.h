#pragma once

#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

class InventoryItem;
class Location;
class ItemDocument;

// What the documents tab does to the store's item and location documents, apart from any widget.
// Nothing here saves: the caller saves once afterwards.
namespace DocumentRecords {

// The outcome of a drop: the documents made, and the errors of files that were not stored.
struct DropResult
{
    int added = 0;
    QStringList errors;
};

// Makes the file or folder at `path` a photo document of the item, named by the file's name,
// copied into the documents folder with its preview as thumbnail; the first document of an
// item without documents becomes its primary one. A file that cannot be copied makes no
// document and changes no main document: null, and its error.
std::shared_ptr<ItemDocument> addDropFileFor(InventoryItem &item, const QString &path,
                                             QStringList *errors = nullptr);
[[nodiscard]] DropResult addDropFilesFor(InventoryItem &item, const QStringList &paths);
// The same for a location, whose main document a drop never changes.
std::shared_ptr<ItemDocument> addDropFileFor(const Location &location, const QString &path,
                                             QStringList *errors = nullptr);
[[nodiscard]] DropResult addDropFilesFor(const Location &location, const QStringList &paths);

// Clears the item's primary and invoice references to the document, then deletes the
// document; its files go with the next save. True when a reference was cleared.
bool deleteItemDocument(InventoryItem *item, const std::shared_ptr<ItemDocument> &document);
// Deletes a location document; the location's main document reference stays as it is.
void deleteLocationDocument(const std::shared_ptr<ItemDocument> &document);

} // namespace DocumentRecords
