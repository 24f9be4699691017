#pragma once

#include "exchange/CSVReader.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>

class InventoryItem;
class Store;

// The store side of the CSV import: reads a file into lines of field texts (any thread), and
// turns lines into items by a column mapping (main thread): first the tags, rooms, locations,
// collections and heirs the file names and the store lacks, then one item a named line, then
// one save.
class CSVImporter
{
public:
    explicit CSVImporter(Store &store) : m_store(store) {}

    // Appends the file's lines to `lineArray`, line 0 the header: the error text, or nothing.
    // A file that is missing, unreadable, not UTF-8 text or not well-formed CSV adds no line.
    // The separator is the header line's (CSVReader::separatorOf()); `separator` receives it.
    // Touches no record, so it may run on a worker thread.
    [[nodiscard]] static std::optional<QString>
    importCSVFromFilePath(const QString &path, QList<QStringList> &lineArray,
                          CSVReader::Separator *separator = nullptr);

    // The import and its save: a text for the user (the nothing-to-import warning or the
    // save's error), or nothing. `imageFolder` is a folder path, or empty for none.
    [[nodiscard]] std::optional<QString>
    importFromCSV(const QList<QStringList> &lines, const QStringList &fromColumns,
                  const QStringList &toColumns, const QString &imageFolder,
                  const QString &dateFormat, bool overwriteOld);

    // The import without the save: why nothing was imported, or nothing when the records were
    // made. A file that would bring no item changes nothing, whether or not it was to replace
    // the store.
    [[nodiscard]] std::optional<QString>
    importRecords(const QList<QStringList> &lines, const QStringList &fromColumns,
                  const QStringList &toColumns, const QString &imageFolder,
                  const QString &dateFormat, bool overwriteOld);

    // Photo and receipt files of the last import that could not be copied in, and so made no
    // document.
    int filesSkipped() const { return m_filesSkipped; }

    [[nodiscard]] static QString nothingToImportWarning();
    // Why no line of the file would make an item, or nothing when one would: asked before
    // anything changes.
    [[nodiscard]] static std::optional<QString> whyNothingImports(const QList<QStringList> &lines,
                                                                  const QStringList &fromColumns,
                                                                  const QStringList &toColumns);
    // The store's custom field labels, empty where none is set or there is no root record.
    static std::array<QString, 4> customLabels(const Store &store);
    // Whether the file name's extension names an image type.
    static bool isImageFile(const QString &path);

private:
    enum class DocumentKind { Photo, Receipt };

    // A "label,path" cell of the photo or receipt column.
    void storeCellFile(InventoryItem &item, const QString &cell, DocumentKind kind);
    // Copies the file in as a document of the item with its thumbnail; a file that cannot be
    // copied makes no document and counts as skipped.
    void storeDocument(InventoryItem &item, const QString &path, const QString &title,
                       DocumentKind kind);

    Store &m_store;
    int m_filesSkipped = 0;
};
