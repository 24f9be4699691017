#pragma once

#include "model/Record.h"
#include "widgets/ItemNumberText.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QLocale>
#include <QString>
#include <QStringList>

// The typed readers of one import's cells. A field key is read from the first column mapped
// to it that the line has; a key no column of the line feeds reads as no value (an empty
// text for the text readers). Cells are taken as the CSV reader delivered them.
class CSVCellReader
{
public:
    CSVCellReader(const QStringList &toColumns, const QString &dateFormat);

    // Whether any column feeds `key`.
    bool isMapped(const QString &key) const { return m_columns.contains(key); }
    // The cell, or a null string when no column of the line feeds `key`.
    QString cell(const QString &key, const QStringList &line) const;

    QString findCSVStringColumn(const QString &key, const QStringList &line) const;
    // Read in the user's locale (a plain "12.5" too), cut to the integer part.
    Number findCSVNumberColumn(const QString &key, const QStringList &line) const;
    Number findCSVDecimalColumn(const QString &key, const QStringList &line) const;
    // The locale's money text, else the locale's number, else a plain number; the one
    // reader of typed amounts reads it. A leading apostrophe (a spreadsheet's text guard) is
    // passed over.
    Number findCSVMoneyColumn(const QString &key, const QStringList &line) const;
    // The first ten characters read with the import's date pattern: local midnight.
    QDateTime findCSVDateColumn(const QString &key, const QStringList &line) const;

private:
    QHash<QString, QList<qsizetype>> m_columns;
    QString m_dateFormat;
    bool m_isoDates;
    QLocale m_locale;
    ItemNumberText::NumberReader m_numbers;
};
