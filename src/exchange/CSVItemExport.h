#pragma once

#include "model/Record.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

class Store;

// The item export as CSV: a fixed header of 38 columns (four of them named by the custom
// field labels), then one line for each item of the store's item list, in its order. Cells
// are escaped so that the import reads back the same columns: a value with a comma, quote or
// line break is quoted, and quotes inside a quoted value are doubled; a value a spreadsheet
// would run as a formula is guarded by an apostrophe. Numbers and amounts are written as plain
// decimals with every decimal they have ("2165.45", "-16.1"), which the import reads back as
// such in a column it knows by its header, whatever the locale it was written or is read in.
class CSVItemExport
{
public:
    static constexpr int CustomColumns = 4;
    static constexpr int TagColumns = 10;

    static QString fileName() { return QStringLiteral("stowBookExport.csv"); }

    // The whole file's text; main thread, since it looks records up.
    static QString exportText(const Store &store);
    // Writes the file atomically, a line at a time. The error text, or nothing when the file was
    // written; an empty text when the store has no root record and nothing was written.
    [[nodiscard]] static std::optional<QString> exportToCSV(const Store &store,
                                                            const QString &path);

    // The header line, "\n" included.
    static QString headerLine(const Store &store);
    // How custom field `field` (0 to 3) heads its column: its label, or "Custom_A" … without one.
    static QString customHeader(qsizetype field, const QString &label);
    // The header's names before the custom fields' and after them.
    static const QStringList &leadingHeaders();
    static const QStringList &trailingHeaders();
    // Whether `header` (trimmed texts) is the one this export writes, with any custom labels.
    static bool isExportHeader(const QStringList &header);
    // The import's target key of each column of this export as written, in order.
    static const QStringList &columnTargets();
    // The shortest plain decimal that reads back as the same double ("2.5", "0.00001",
    // "1000000"), never in exponent form; empty when absent.
    static QString plainNumberText(const Number &number);

    // Items with more tags than the file has columns for: their later tags are not written.
    static qsizetype itemsWithTagsLeftOut(const Store &store);

    // How a value is written: a quoted value always between quotes, a plain one only when it
    // would otherwise break the line into other columns.
    enum class CellForm { Quoted, Plain };
    // Appends one cell, without its separator; an empty value gives an empty cell.
    static void appendCell(QString &out, const QString &value, CellForm form);
    static void appendCell(QString &out, const StoredText &value, CellForm form);
};
