#pragma once

#include "exchange/CSVNumberForms.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <array>

// The cells of an import that hold something their field's reader cannot read (a number, an
// amount, a date), found before anything changes: the import would leave those fields empty.
// With them, the columns of numbers whose form their cells leave in doubt, and the columns
// mapped by a name that is both an item field's and a custom field's label.
// Only the cells the import reads count: those of lines with a name, from the column that
// feeds the field on that line. Lines without a name, which the import passes over, are
// counted too; a line with no cell filled at all carries nothing and is not.
struct CSVCellAudit
{
    static constexpr int ShownCells = 3;

    struct Cell
    {
        // Counted as a spreadsheet counts rows: the header is row 1.
        qsizetype row = 0;
        QString text;
    };
    struct Column
    {
        qsizetype column = 0;
        QString target;
        qsizetype count = 0;
        // The first ShownCells of them.
        QList<Cell> first;
    };
    // In column order.
    QList<Column> columns;
    // Lines with something in them but no name, as rows; the first ShownCells of them.
    qsizetype namelessCount = 0;
    QList<qsizetype> firstNameless;

    // Columns whose numbers could be read otherwise than they are, in column order.
    QList<CSVNumberForms::Doubt> doubts;

    // A column mapped by a name that means two fields: the one it feeds and the other.
    struct SharedName
    {
        qsizetype column = 0;
        QString target;
        QString other;
    };
    // In column order.
    QList<SharedName> sharedNames;

    bool isEmpty() const
    {
        return columns.isEmpty() && namelessCount == 0 && doubts.isEmpty() &&
               sharedNames.isEmpty();
    }
    // Whether the import would leave something out: cells or lines.
    bool leavesOut() const { return !columns.isEmpty() || namelessCount > 0; }
    qsizetype total() const;

    // `otherMeanings`: per column, the other field its name could mean (the proposal's
    // collisions), empty where it means one.
    static CSVCellAudit find(const QList<QStringList> &lines, const QStringList &fromColumns,
                             const QStringList &toColumns, const QString &dateFormat,
                             const std::array<QString, 4> &customLabels,
                             const QStringList &otherMeanings = {});
};
