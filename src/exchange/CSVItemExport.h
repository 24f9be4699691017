#pragma once

#include <QString>

#include <optional>

class KSData;

// The item export as CSV: a fixed header of 38 columns (four of them named by the custom
// field labels), then one line for each item of the store's item list, in its order. Cells
// are escaped so that the import reads back the same columns: a value with a comma, quote or
// line break is quoted, and quotes inside a quoted value are doubled.
class CSVItemExport
{
public:
    static QString fileName() { return QStringLiteral("stowBookExport.csv"); }

    // The whole file's text; main thread, since it looks records up.
    static QString exportText(const KSData &store);
    // Writes the file atomically, a line at a time. The error text, or nothing when the file was
    // written; an empty text when the store has no root record and nothing was written.
    static std::optional<QString> exportToCSV(const KSData &store, const QString &path);

    // The header line, "\n" included.
    static QString headerLine(const KSData &store);
};
