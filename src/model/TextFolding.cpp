/*
 * Folds texts into keys for sorting and searching, with a short path for ASCII; only the search
 * key also drops accents.
 */
#include "model/TextFolding.h"

namespace TextFolding {

bool isAscii(const QString &text)
{
    char16_t bits = 0;
    for (const QChar c : text)
        bits |= c.unicode();
    return bits < 0x80;
}

QString forSorting(const QString &text)
{
    return isAscii(text) ? text.toLower() : text.toCaseFolded();
}

QString forSearch(const QString &text)
{
    if (isAscii(text))
        return text.toLower();
    // Decomposition splits é into e and a combining accent, which the loop then drops, so é and e
    // fold alike.
    const QString decomposed = text.normalized(QString::NormalizationForm_D);
    QString stripped;
    stripped.reserve(decomposed.size());
    for (const QChar c : decomposed) {
        const QChar::Category category = c.category();
        if (category != QChar::Mark_NonSpacing && category != QChar::Mark_Enclosing)
            stripped.append(c);
    }
    return stripped.toCaseFolded();
}

} // namespace TextFolding
