/*
 * Tries an import's cells with the import's own cell reader and collects what would be lost or is
 * in doubt, changing nothing. One reader is built from all the lines; then each line after the
 * header is either tallied as nameless or has its mapped number, money and date cells tried.
 */
#include "exchange/CSVCellAudit.h"

#include "exchange/CSVCellReader.h"

#include <QMap>

#include <algorithm>

qsizetype CSVCellAudit::total() const
{
    qsizetype count = 0;
    for (const Column &column : columns)
        count += column.count;
    return count;
}

CSVCellAudit CSVCellAudit::find(const QList<QStringList> &lines, const QStringList &fromColumns,
                                const QStringList &toColumns, const QString &dateFormat,
                                const std::array<QString, 4> &customLabels,
                                const QStringList &otherMeanings)
{
    const CSVCellReader read =
        CSVCellReader::forImport(lines, fromColumns, toColumns, dateFormat, customLabels);
    QList<std::pair<QString, CSVCellReader::Kind>> mapped;
    for (const auto &key : CSVCellReader::typedKeys()) {
        if (read.isMapped(key.first))
            mapped.append(key);
    }
    const QString nameKey = QStringLiteral("DV_Name");
    CSVCellAudit audit;
    audit.doubts = read.numberForms().doubts();
    for (qsizetype column = 0; column < toColumns.size(); ++column) {
        // value() gives an empty string past the end, so a short or omitted list reports no shared
        // names.
        const QString other = otherMeanings.value(column);
        if (!other.isEmpty() && !toColumns.at(column).isEmpty())
            audit.sharedNames.append({column, toColumns.at(column), other});
    }
    QMap<qsizetype, Column> found;
    // Starts after the header. Index 1 is row 2 to the user, hence the l + 1 below.
    for (qsizetype l = 1; l < lines.size(); ++l) {
        const QStringList &line = lines.at(l);
        if (!CSVCellReader::isName(read.findCSVStringColumn(nameKey, line))) {
            if (std::any_of(line.cbegin(), line.cend(), CSVCellReader::isName)) {
                if (audit.firstNameless.size() < ShownCells)
                    audit.firstNameless.append(l + 1);
                ++audit.namelessCount;
            }
            continue;
        }
        for (const auto &[key, kind] : mapped) {
            // An empty cell, or a line too short for the column, loses nothing and is passed over.
            const qsizetype column = read.columnOf(key, line);
            if (column < 0 || line.at(column).isEmpty() || read.reads(kind, column, line.at(column)))
                continue;
            // The map makes the entry at the first bad cell and keeps entries sorted by column,
            // which gives the result its order.
            Column &entry = found[column];
            entry.column = column;
            entry.target = key;
            // Samples stop at the limit while the count goes on: five bad cells give three samples
            // and a count of 5.
            if (entry.first.size() < ShownCells)
                entry.first.append({l + 1, line.at(column)});
            ++entry.count;
        }
    }
    audit.columns = found.values();
    return audit;
}
