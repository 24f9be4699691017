#pragma once

#include <QImage>
#include <QList>
#include <QSizeF>
#include <QString>
#include <QUrl>

#include <atomic>
#include <functional>
#include <optional>

class Store;

// A row of the bulk image import: one picture file and the item it goes to.
struct BulkImportItem
{
    // Set for every scanned row; nothing reads it.
    bool crateNewItem = true;
    QString imagePath;
    QUrl imageURL;
    // The existing item chosen for the row.
    std::optional<QString> inventoryID;
    std::optional<QString> inventoryName = QString();
};

// How rows without a chosen item are named and matched.
struct BulkNaming
{
    // An empty name is taken from the file name.
    bool automatic = false;
    // Every named row makes a new item (only with automatic naming on).
    bool newItemEach = false;
};

// The bulk import without a widget: the folder scan, name edits and the import, split so
// that files are copied and thumbnails made on a worker thread while the store is touched
// only on the main thread.
namespace BulkImportEngine {

// The box the thumbnail file is fitted into.
inline constexpr QSizeF ThumbnailBox{229, 280};
inline constexpr qsizetype NameLength = 128;

// Every image file (by its MIME type) in `folder` and its subfolders, hidden files and
// folders left out, in the listing's order. Reads no picture.
QList<BulkImportItem> scanFolder(const QString &folder);

// The file name without its extension, cut to 128 UTF-16 units without splitting a character.
QString nameFromFile(const QUrl &url);

// A finished name edit: a different name drops the chosen item, an empty one clears it.
void finishNameEdit(BulkImportItem &row, const std::optional<QString> &text);

// The thumbnail file's picture, decoded afresh from `path` at the size it is shown: fitted
// and centred in exactly 229 x 280 when larger, else the picture as it is; null when the
// file does not decode.
QImage thumbnailForFile(const QString &path);

// A row's files, made on the worker thread under names of their own.
struct PreparedFile
{
    qsizetype row = -1;
    QString name;
    QString copy;
    // Empty when the picture does not decode: the icon is made on the main thread.
    QString thumbnail;
    // Why the file could not be copied; the row then makes no record.
    std::optional<QString> error;
};

// Main thread: the named rows, named after their files where automatic naming asks for it.
QList<PreparedFile> plan(QList<BulkImportItem> &rows, const BulkNaming &naming);

// Worker thread: copies each planned file and writes its thumbnail, calling `progress` with
// the number of files done after each. When `cancel` becomes true, stops and removes every
// file it made, returning an empty list.
QList<PreparedFile> prepare(QList<PreparedFile> planned, const QList<BulkImportItem> &rows,
                            const std::atomic_bool &cancel,
                            const std::function<void(qsizetype done)> &progress = {});

// Removes the files of prepared rows that will not be recorded.
void discard(const QList<PreparedFile> &prepared);

struct Outcome
{
    int imported = 0;
    int skipped = 0;
    // One line a skipped file: its name and why.
    QStringList reasons;
};

// Main thread: makes or finds each row's item, records its photo and moves its files to the
// document's names. Does not save.
[[nodiscard]] Outcome commit(Store &store, const QList<BulkImportItem> &rows,
                             const QList<PreparedFile> &prepared, const BulkNaming &naming);

} // namespace BulkImportEngine
