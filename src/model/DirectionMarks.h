#pragma once

#include <QChar>
#include <QString>

// The invisible marks some locales put around signs, symbols and the parts of a date
// (U+200F in ar_EG's "‏٨٫٠٠ ج.م.‏"). A person types none of them, so readers of typed
// text pass them over, in the text and in the locale's own symbols and patterns alike.
namespace DirectionMarks {

inline bool isMark(QChar c)
{
    const char16_t u = c.unicode();
    return u == 0x200e || u == 0x200f || u == 0x061c || (u >= 0x202a && u <= 0x202e) ||
           (u >= 0x2066 && u <= 0x2069);
}

inline QString removed(QString text)
{
    text.removeIf(isMark);
    return text;
}

} // namespace DirectionMarks
