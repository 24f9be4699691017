#include "exchange/CSVCellReader.h"

#include "model/DateUtilities.h"

#include "platform/LocaleProvider.h"

#include <cmath>

namespace {

const QString isoPattern = QStringLiteral("yyyy-MM-dd");

// Spreadsheets take a cell that starts like a formula ("-12,50 €") as text when an apostrophe
// leads it, and the export writes it so. It is never part of a number.
QString numberText(const QString &cell)
{
    return cell.startsWith(QLatin1Char('\'')) ? cell.mid(1) : cell;
}

} // namespace

CSVCellReader::CSVCellReader(const QStringList &toColumns, const QString &dateFormat)
    : m_dateFormat(dateFormat.isEmpty() ? isoPattern : dateFormat),
      m_isoDates(m_dateFormat == isoPattern), m_locale(LocaleProvider::current().locale())
{
    for (qsizetype i = 0; i < toColumns.size(); ++i) {
        if (!toColumns.at(i).isEmpty())
            m_columns[toColumns.at(i)].append(i);
    }
}

QString CSVCellReader::cell(const QString &key, const QStringList &line) const
{
    const auto found = m_columns.constFind(key);
    if (found == m_columns.cend())
        return QString();
    for (const qsizetype column : *found) {
        if (column < line.size())
            return line.at(column).isNull() ? QLatin1String("") : line.at(column);
    }
    return QString();
}

QString CSVCellReader::findCSVStringColumn(const QString &key, const QStringList &line) const
{
    const QString text = cell(key, line);
    return text.isNull() ? QLatin1String("") : text;
}

Number CSVCellReader::findCSVNumberColumn(const QString &key, const QStringList &line) const
{
    const Number value = findCSVDecimalColumn(key, line);
    return value ? Number(std::trunc(*value)) : Number();
}

Number CSVCellReader::findCSVDecimalColumn(const QString &key, const QStringList &line) const
{
    const QString text = cell(key, line);
    return text.isEmpty() ? Number() : Number(m_numbers.readDecimal(numberText(text)));
}

Number CSVCellReader::findCSVMoneyColumn(const QString &key, const QStringList &line) const
{
    const QString text = cell(key, line);
    return text.isEmpty() ? Number() : Number(m_numbers.readAmount(numberText(text)));
}

QDateTime CSVCellReader::findCSVDateColumn(const QString &key, const QStringList &line) const
{
    QString text = cell(key, line);
    if (text.isEmpty())
        return QDateTime();
    if (text.size() > 10)
        text.truncate(10);
    // The common pattern without the general parser: it reads the same dates, much faster.
    const QDate date = m_isoDates && text.size() == 10 ? QDate::fromString(text, Qt::ISODate)
                                                       : m_locale.toDate(text, m_dateFormat);
    return DateUtilities::startOf(date);
}
