#pragma once

#include "exchange/CSVNumberForms.h"
#include "model/Record.h"
#include "widgets/ItemNumberText.h"

#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QLocale>
#include <QString>
#include <QStringList>

#include <array>
#include <utility>

// The typed readers of one import's cells. A field key is read from the first column mapped
// to it that the line has; a key no column of the line feeds reads as no value (an empty
// text for the text readers). Cells are taken as the CSV reader delivered them; a cell that
// holds something its reader cannot read gives no value; CSVCellAudit finds those cells before
// the import, so that none is dropped unseen.
class CSVCellReader
{
public:
    // `forms` tells the columns whose numbers and amounts are read as the plain decimals the
    // export writes; the others read in the locale.
    CSVCellReader(const QStringList &toColumns, const QString &dateFormat,
                  CSVNumberForms forms = {});
    // The reader of an import: the forms decided from the file's own cells.
    static CSVCellReader forImport(const QList<QStringList> &lines, const QStringList &fromColumns,
                                   const QStringList &toColumns, const QString &dateFormat,
                                   const std::array<QString, 4> &customLabels);
    const CSVNumberForms &numberForms() const { return m_forms; }

    // How the fields with a typed reader read their cells.
    enum class Kind { Number, Decimal, Money, Date };
    static const QList<std::pair<QString, Kind>> &typedKeys();

    // Whether any column feeds `key`.
    bool isMapped(const QString &key) const { return m_columns.contains(key); }
    // The column that feeds `key` on this line, or -1 when none does.
    qsizetype columnOf(const QString &key, const QStringList &line) const;
    // The cell, or a null string when no column of the line feeds `key`.
    QString cell(const QString &key, const QStringList &line) const;
    // Whether the non-empty `text` of `column` reads as `kind`.
    bool reads(Kind kind, qsizetype column, const QString &text) const;

    QString findCSVStringColumn(const QString &key, const QStringList &line) const;
    // A whole number field's cell: read as a decimal, and never cut, so that 2.5 stays 2.5.
    Number findCSVNumberColumn(const QString &key, const QStringList &line) const;
    // The user's locale (a plain "12.5" too); in a column of plain decimals that form first.
    Number findCSVDecimalColumn(const QString &key, const QStringList &line) const;
    // The locale's money text, else the locale's number, else a plain number; the one
    // reader of typed amounts reads it. In a column of plain decimals that form first. A
    // leading apostrophe (a spreadsheet's text guard) is passed over.
    Number findCSVMoneyColumn(const QString &key, const QStringList &line) const;
    // The trimmed cell read with the import's date pattern, else in the export's form
    // yyyy-MM-dd; failing both, its first ten characters so ("2021-03-04T10:00:00"): the start
    // of that local day.
    QDateTime findCSVDateColumn(const QString &key, const QStringList &line) const;

    // Whether a name cell names something: white space alone does not.
    static bool isName(const QString &text);

    // Whether the date pattern writes a year in two digits ("yy"), and the hundred years such a
    // year is read into: those that end with next year.
    static bool hasTwoDigitYear(const QString &pattern);
    static std::pair<int, int> twoDigitYearSpan();

private:
    CSVCellReader(const QList<QStringList> &lines, const QStringList &fromColumns,
                  const QStringList &toColumns, const QString &dateFormat,
                  const std::array<QString, 4> &customLabels);

    std::optional<double> readPlain(qsizetype column, const QString &number) const;
    std::optional<double> readNumber(qsizetype column, const QString &text) const;
    std::optional<double> readAmount(qsizetype column, const QString &text) const;
    QDate readDate(const QString &text) const;
    QDate readDateUncached(const QString &text) const;
    QDate readTwoDigitYear(const QString &text) const;

    QHash<QString, QList<qsizetype>> m_columns;
    CSVNumberForms m_forms;
    QString m_dateFormat;
    QString m_widenedFormat;
    bool m_isoDates;
    bool m_twoDigitYears;
    std::pair<int, int> m_yearSpan;
    QLocale m_locale;
    ItemNumberText::NumberReader m_numbers;
    // Files repeat their dates, and the locale's date parser is slow.
    mutable QHash<QString, QDate> m_dates;
};
