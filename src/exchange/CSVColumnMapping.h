#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <array>

// The column mapping of a CSV import: for each column of the file's header, its source name
// (the header text, trimmed) and the target key it feeds, or an empty text.
struct CSVColumnMapping
{
    QStringList inputColumns;
    QStringList mappedArray;
    // Per column, the other target its source name could mean when it names both an item field
    // and a custom field's label; empty where it names one thing.
    QStringList collisions;

    static const QStringList &customKeys();
    // How the panels name a target: the item name's key, "DV_Name" in the file, reads "Name".
    static QString shownName(const QString &target);
    // How the export heads a custom field's column when the field has no label.
    static const QStringList &defaultCustomHeaders();

    // Proposes targets for `header`. The export's own header maps its fixed columns by
    // position and its custom columns by their headers, wherever a spreadsheet moved them among
    // themselves: a column under a field's label, or under its header without a label, feeds
    // that field, equal headers by place; any other feeds the first field left. No column of
    // it is told to mean two fields. Any other: a field of `dvColumns` by its exact name
    // ("Location" only once a "DV_Name" column has been met), a custom field by its label,
    // then by the export's header for it without a label, then the names other programs use.
    // A name that is a field's and a label met twice maps once to each, in the export's
    // order: the field first for the fields before the custom columns, the custom field first
    // for those after them. No two columns are proposed for one field: a later one takes its
    // next choice, or none.
    static CSVColumnMapping propose(const QStringList &header, const QStringList &dvColumns,
                                    const std::array<QString, 4> &customLabels);
};
