#include "exchange/CSVFormulaGuard.h"

namespace CSVFormulaGuard {

namespace {

constexpr QChar Apostrophe = QLatin1Char('\'');

} // namespace

bool isFormulaSign(QChar c)
{
    return c == QLatin1Char('=') || c == QLatin1Char('+') || c == QLatin1Char('-') ||
           c == QLatin1Char('@');
}

bool startsFormula(const QString &cell)
{
    // Apostrophes the user typed before a sign count as part of the cell: guarding those cells
    // too keeps the round trip exact for "'=" as well as "=".
    qsizetype i = 0;
    while (i < cell.size() && cell.at(i) == Apostrophe)
        ++i;
    return i < cell.size() && isFormulaSign(cell.at(i));
}

QString guarded(const QString &cell)
{
    return startsFormula(cell) ? Apostrophe + cell : cell;
}

QString unguarded(const QString &cell)
{
    return cell.startsWith(Apostrophe) && startsFormula(cell) ? cell.mid(1) : cell;
}

} // namespace CSVFormulaGuard
