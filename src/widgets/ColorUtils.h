#pragma once

#include <QColor>
#include <QString>

// Colours written as hexadecimal text in the code.
namespace ColorUtils {

// "RRGGBBAA" with an optional leading "#" and an optional "0x" prefix; unreadable text gives
// transparent black.
QColor colorFromHex(const QString &hex);
// "RRGGBB" with an optional "0x" prefix (a "#" is not accepted); unreadable text gives black.
QColor colorWithHexColorString(const QString &hex);
// "#RRGGBB" in upper case; a null string for an invalid colour.
QString hexColor(const QColor &color);
// "#rrggbb" in lower case; a null string for an invalid colour.
QString hexadecimalValue(const QColor &color);

// The unsigned 32-bit number at the start of `text`, read as hexadecimal: leading white space
// and an optional "0x" are skipped, reading stops at the first other character, a number too
// large gives 0xFFFFFFFF and no digits give 0.
quint32 scanHexInt(const QString &text);

} // namespace ColorUtils
