/*
 * Turns the text cells of a CSV line into typed values, given which field each column feeds. The
 * constructors set up the column lookup and the date patterns, then let the named lines decide how
 * each column writes its numbers. The find methods locate a cell through columnOf and pass it to
 * readNumber, readAmount or readDate; reads() runs the same three, so a check made beforehand
 * agrees with the import. Dates go through a cache that const methods fill, so one reader must not
 * be used from two threads at once.
 */
#include "exchange/CSVCellReader.h"

#include "model/DateUtilities.h"
#include "model/TypedDateReader.h"
#include "platform/Clock.h"
#include "platform/LocaleProvider.h"

#include <algorithm>

namespace {

const QString isoPattern = QStringLiteral("yyyy-MM-dd");
constexpr qsizetype DateLength = 10;

// The length is tested first, so "2024-3-5" or a date with a time behind it gives an invalid date
// here.
QDate isoDate(const QString &text)
{
    return text.size() == DateLength ? QDate::fromString(text, Qt::ISODate) : QDate();
}

// Each run of exactly two "y" outside quoted text, as [start, end) positions.
QList<std::pair<qsizetype, qsizetype>> twoDigitYearRuns(const QString &pattern)
{
    QList<std::pair<qsizetype, qsizetype>> runs;
    bool quoted = false;
    for (qsizetype i = 0; i < pattern.size();) {
        if (pattern.at(i) == QLatin1Char('\'')) {
            quoted = !quoted;
            ++i;
            continue;
        }
        // A whole run of "y" is measured at once, so "yyyy" counts as one run of four and not as
        // two pairs. For "dd.MM.yy" the result is the single run [6, 8).
        qsizetype end = i;
        while (!quoted && end < pattern.size() && pattern.at(end) == QLatin1Char('y'))
            ++end;
        if (end - i == 2)
            runs.append({i, end});
        // Moves on by at least one character, as end is still i on anything but an unquoted "y".
        i = std::max(end, i + 1);
    }
    return runs;
}

} // namespace

// An empty pattern stands for the ISO one. Several members are computed from m_dateFormat, so it
// has to be declared before them in the class.
CSVCellReader::CSVCellReader(const QStringList &toColumns, const QString &dateFormat,
                             CSVNumberForms forms)
    : m_forms(std::move(forms)), m_dateFormat(dateFormat.isEmpty() ? isoPattern : dateFormat),
      m_isoDates(m_dateFormat == isoPattern), m_twoDigitYears(hasTwoDigitYear(m_dateFormat)),
      m_yearSpan(twoDigitYearSpan()), m_locale(LocaleProvider::current().locale())
{
    // Several columns may feed one field; their positions are kept in ascending order.
    for (qsizetype i = 0; i < toColumns.size(); ++i) {
        if (!toColumns.at(i).isEmpty())
            m_columns[toColumns.at(i)].append(i);
    }
    if (m_twoDigitYears) {
        // A cell with all four digits of its year reads in full.
        m_widenedFormat = m_dateFormat;
        // Replaced from the last run to the first: each replacement lengthens the pattern and
        // would shift the positions of the runs after it. "dd.MM.yy" becomes "dd.MM.yyyy".
        const auto runs = twoDigitYearRuns(m_dateFormat);
        for (auto run = runs.crbegin(); run != runs.crend(); ++run)
            m_widenedFormat.replace(run->first, run->second - run->first,
                                    QStringLiteral("yyyy"));
    }
}

CSVCellReader::CSVCellReader(const QList<QStringList> &lines, const QStringList &fromColumns,
                             const QStringList &toColumns, const QString &dateFormat,
                             const std::array<QString, 4> &customLabels)
    : CSVCellReader(toColumns, dateFormat)
{
    // Only the lines the import reads, those with a name, tell how its cells are written.
    const QString nameKey = QStringLiteral("DV_Name");
    // The name test looks cells up in m_columns, which the constructor delegated to has filled by
    // now. That is why the forms are decided here and not in the initializer list.
    m_forms = CSVNumberForms::decide(lines, fromColumns, toColumns, customLabels,
                                     [this, &nameKey](const QStringList &line) {
                                         return isName(findCSVStringColumn(nameKey, line));
                                     });
}

CSVCellReader CSVCellReader::forImport(const QList<QStringList> &lines,
                                       const QStringList &fromColumns, const QStringList &toColumns,
                                       const QString &dateFormat,
                                       const std::array<QString, 4> &customLabels)
{
    return CSVCellReader(lines, fromColumns, toColumns, dateFormat, customLabels);
}

const QList<std::pair<QString, CSVCellReader::Kind>> &CSVCellReader::typedKeys()
{
    static const QList<std::pair<QString, Kind>> keys = {
        {QStringLiteral("Quantity"), Kind::Number},
        {QStringLiteral("Year built"), Kind::Number},
        {QStringLiteral("Warranty term"), Kind::Number},
        {QStringLiteral("Purchase date"), Kind::Date},
        {QStringLiteral("Replacement cost"), Kind::Money},
        {QStringLiteral("Price"), Kind::Money},
        {QStringLiteral("CustomA"), Kind::Decimal},
        {QStringLiteral("CustomB"), Kind::Decimal},
    };
    return keys;
}

// Gives the field's first column that lies within the line, or -1. With columns 2 and 5, a line of
// four cells gives 2 and a line of two cells gives -1. An empty cell in column 2 does not make it
// go on to column 5.
qsizetype CSVCellReader::columnOf(const QString &key, const QStringList &line) const
{
    const auto found = m_columns.constFind(key);
    if (found == m_columns.cend())
        return -1;
    for (const qsizetype column : *found) {
        if (column < line.size())
            return column;
    }
    return -1;
}

QString CSVCellReader::cell(const QString &key, const QStringList &line) const
{
    const qsizetype column = columnOf(key, line);
    if (column < 0)
        return QString();
    // A null result is kept for a line that has no column for the field, so a cell that is itself
    // null is swapped for a string that is not.
    return line.at(column).isNull() ? QLatin1String("") : line.at(column);
}

bool CSVCellReader::reads(Kind kind, qsizetype column, const QString &text) const
{
    switch (kind) {
    case Kind::Number:
    case Kind::Decimal:
        return readNumber(column, text).has_value();
    case Kind::Money:
        return readAmount(column, text).has_value();
    case Kind::Date:
        return readDate(text).isValid();
    }
    return false;
}

QString CSVCellReader::findCSVStringColumn(const QString &key, const QStringList &line) const
{
    const QString text = cell(key, line);
    return text.isNull() ? QLatin1String("") : text;
}

Number CSVCellReader::findCSVNumberColumn(const QString &key, const QStringList &line) const
{
    return findCSVDecimalColumn(key, line);
}

Number CSVCellReader::findCSVDecimalColumn(const QString &key, const QStringList &line) const
{
    const qsizetype column = columnOf(key, line);
    // A missing or empty cell is no error and is not parsed. An unreadable one comes back from
    // readNumber as an empty optional; reads() is what tells the two apart.
    if (column < 0 || line.at(column).isEmpty())
        return Number();
    return readNumber(column, line.at(column));
}

Number CSVCellReader::findCSVMoneyColumn(const QString &key, const QStringList &line) const
{
    const qsizetype column = columnOf(key, line);
    if (column < 0 || line.at(column).isEmpty())
        return Number();
    return readAmount(column, line.at(column));
}

QDateTime CSVCellReader::findCSVDateColumn(const QString &key, const QStringList &line) const
{
    const QString text = cell(key, line);
    if (text.isEmpty())
        return QDateTime();
    const QDate date = readDate(text);
    return date.isValid() ? DateUtilities::dateWithYear(date.year(), date.month(), date.day())
                          : QDateTime();
}

// Text of nothing but white space is no name.
bool CSVCellReader::isName(const QString &text)
{
    for (const QChar c : text) {
        if (!c.isSpace())
            return true;
    }
    return false;
}

bool CSVCellReader::hasTwoDigitYear(const QString &pattern)
{
    return !twoDigitYearRuns(pattern).isEmpty();
}

// A hundred years ending with the next one, so each pair of digits fits exactly one year. In 2025
// the span is 1927 to 2026.
std::pair<int, int> CSVCellReader::twoDigitYearSpan()
{
    const int last = Clock::current().now().date().year() + 1;
    return {last - 99, last};
}

std::optional<double> CSVCellReader::readPlain(qsizetype column, const QString &number) const
{
    // A cell of another form in such a column (a person typed it in the locale's) reads in
    // the locale after this.
    return m_forms.isPlain(column) ? CSVNumberForms::readPlain(number) : std::nullopt;
}

std::optional<double> CSVCellReader::readNumber(qsizetype column, const QString &text) const
{
    const QString number = CSVNumberForms::numberText(text);
    // Tests whether there is a value, not what it is, so a plain 0 is returned as well.
    if (const auto plain = readPlain(column, number))
        return plain;
    return m_numbers.readDecimal(number);
}

std::optional<double> CSVCellReader::readAmount(qsizetype column, const QString &text) const
{
    const QString amount = CSVNumberForms::numberText(text);
    // The same order as in readNumber; the fallback differs, reading an amount in place of a
    // decimal.
    if (const auto plain = readPlain(column, amount))
        return plain;
    return m_numbers.readAmount(amount);
}

QDate CSVCellReader::readDate(const QString &text) const
{
    const QString whole = text.trimmed();
    // Failed reads are cached too, as invalid dates, so a text repeated down a column is parsed
    // once.
    const auto known = m_dates.constFind(whole);
    if (known != m_dates.cend())
        return *known;
    // The full text goes first, since a pattern may itself be longer than ten characters.
    // "2024-03-05 14:30" fails as a whole under the ISO pattern and is then read as "2024-03-05".
    QDate date = readDateUncached(whole);
    // A date followed by more, such as a time of day: its first ten characters.
    if (!date.isValid() && whole.size() > DateLength)
        date = readDateUncached(whole.first(DateLength));
    m_dates.insert(whole, date);
    return date;
}

QDate CSVCellReader::readDateUncached(const QString &text) const
{
    // The common pattern without the general parser: it reads the same dates, much faster.
    if (m_isoDates)
        return isoDate(text);
    // The short-year reading goes first; the widened pattern gets its turn when that finds
    // nothing.
    QDate date = m_twoDigitYears ? readTwoDigitYear(text)
                                 : TypedDateReader::read(m_locale, text, m_dateFormat);
    if (!date.isValid() && m_twoDigitYears)
        date = TypedDateReader::read(m_locale, text, m_widenedFormat);
    // The export's own form, whatever the pattern asked for.
    return date.isValid() ? date : isoDate(text);
}

QDate CSVCellReader::readTwoDigitYear(const QString &text) const
{
    // Qt reads "yy" as 19yy; the year moves into the span by whole centuries.
    const auto intoSpan = [this](int year, int month, int day) {
        // Takes the century of the span's first year, then moves up one if that falls before the
        // span. With 1927 to 2026, "24" gives 1924 and so 2024, while "30" stays at 1930.
        int inSpan = m_yearSpan.first - m_yearSpan.first % 100 + year % 100;
        if (inSpan < m_yearSpan.first)
            inSpan += 100;
        return QDate(inSpan, month, day);
    };
    const QDate date = TypedDateReader::read(m_locale, text, m_dateFormat);
    if (date.isValid())
        return intoSpan(date.year(), date.month(), date.day());
    // 1900 had no 29 February, so "29.02.00" reads only as the 28th, and only then can the
    // century be put right. A two-digit year's text holds "29" nowhere but in its day.
    const qsizetype at = text.indexOf(QLatin1String("29"));
    if (at < 0)
        return QDate();
    QString earlier = text;
    earlier.replace(at, 2, QStringLiteral("28"));
    const QDate eve = TypedDateReader::read(m_locale, earlier, m_dateFormat);
    // "29.02.00" is retried as "28.02.00", which reads as 28 February 1900, and yields 29 February
    // 2000. "29.02.01" becomes a day in 1901 and is refused, as that year has no such day.
    return eve == QDate(1900, 2, 28) ? intoSpan(1900, 2, 29) : QDate();
}
