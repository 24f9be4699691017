#pragma once

#include <QString>

// A spreadsheet runs a cell that begins with "=", "+", "-" or "@" as a formula. The export
// puts an apostrophe before such a cell, which spreadsheets show as text, and the import takes
// it off again, so that a file goes out and comes back unchanged.
namespace CSVFormulaGuard {

// The cell with its guard, when it needs one.
QString guarded(const QString &cell);
// The cell without the guard the export puts before it; any other cell unchanged.
QString unguarded(const QString &cell);
// Whether a cell beginning with `c` is run as a formula.
bool isFormulaSign(QChar c);
// Whether the cell, past any apostrophes it begins with, begins with a formula sign.
bool startsFormula(const QString &cell);

} // namespace CSVFormulaGuard
