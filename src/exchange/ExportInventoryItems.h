#pragma once

#include "exchange/ExportedItem.h"
#include "model/Record.h"

#include <QString>

#include <optional>

class Store;

// The item export as JSON: {"items": [...]} with one ExportedItem for each item of the
// store's item list, in its order. Nothing reads the file back.
class ExportInventoryItems : public Record
{
    STOWBOOK_RECORD

    static QString fileName() { return QStringLiteral("stowBookExport.json"); }

    RecordList<ExportedItem> items;

    // The export of the store's items; main thread, since it looks records up.
    static ExportInventoryItems fromStore(const Store &store);

    // Writes the store's items to `path` as compact UTF-8 JSON, whole or not at all: the
    // error text, or nothing when the file was written.
    [[nodiscard]] static std::optional<QString> exportToJSON(const Store &store,
                                                             const QString &path);
};
