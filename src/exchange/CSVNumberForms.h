#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <optional>

// How each column of numbers and amounts is written in a file. The export writes plain
// decimals ("447.004"); a person's spreadsheet may have written a column in the locale's form
// instead ("447,004" in de_DE), and another program's file is in the locale's form. Whatever
// brought a column's header to its field (its own name, an alias, a custom field's label, a
// choice by hand), its form is decided from all its cells: plain when some cell reads only so,
// the locale's when some cell reads only so and none only plain. Where the cells tell nothing
// apart, the header does: a column under one of the export's headers or a custom field's label
// is plain, any other is in the locale's form. A column with a cell that reads two ways with
// different values is told, whatever decided its form, and so is a column of both forms.
class CSVNumberForms
{
public:
    // A column whose cells could mean otherwise than they are read: told to the person before
    // anything changes, so that they can go back.
    struct Doubt
    {
        qsizetype column = 0;
        QString target;
        // How the column is read: as plain decimals, or in the locale's form.
        bool plainForm = true;
        // Whether no cell decided the form, and the header's origin did.
        bool byHeader = false;
        // Whether the column mixes the two forms, and then a cell written in each.
        bool mixed = false;
        QString plainCell;
        QString localCell;
        // The first cell that reads both ways with different values, one the export would
        // have written otherwise ("1.500") before any other, and its two values; empty when
        // none does.
        QString cell;
        double plain = 0.0;
        double local = 0.0;
    };

    // Every column in the locale's form.
    CSVNumberForms() = default;
    // Decided from the lines after the header that the import reads (`isRead`; every line
    // when it is empty): a line it passes over, such as a total without a name, tells nothing
    // of the cells it imports. `toColumns` tells which columns hold numbers and amounts,
    // `fromColumns` (the trimmed header) and the labels which stand under the export's names.
    static CSVNumberForms decide(const QList<QStringList> &lines, const QStringList &fromColumns,
                                 const QStringList &toColumns,
                                 const std::array<QString, 4> &customLabels,
                                 const std::function<bool(const QStringList &)> &isRead = {});

    bool isPlain(qsizetype column) const { return m_plain.value(column, false); }
    // In column order.
    const QList<Doubt> &doubts() const { return m_doubts; }

    // Whether the export writes a column under `header`.
    static bool isOwnHeader(const QString &header, const std::array<QString, 4> &customLabels);
    // The cell as a number's text: a spreadsheet takes a cell that starts like a formula
    // ("-12.5") as text when an apostrophe leads it, and the export writes it so.
    static QString numberText(const QString &cell);
    // A plain decimal as the export writes it ("-447.004"), or in the exponent form it wrote
    // before ("1e-05"); nothing for anything else.
    static std::optional<double> readPlain(const QString &text);

private:
    QList<bool> m_plain;
    QList<Doubt> m_doubts;
};
