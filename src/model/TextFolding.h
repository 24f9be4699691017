#pragma once

#include <QString>

// The one folding of texts that lists search and sort by.
namespace TextFolding {

// Case-folded: the order of sorting ignoring case.
QString forSorting(const QString &text);
// Case-folded without diacritics: what every search compares, both the searched text and the
// text typed. Only non-spacing and enclosing marks go (the accents of "é", "ñ", "å"); spacing
// marks stay, since in many scripts they are vowels that tell words apart.
QString forSearch(const QString &text);
// True for a text of ASCII characters only, which both folds only lower.
bool isAscii(const QString &text);

} // namespace TextFolding
