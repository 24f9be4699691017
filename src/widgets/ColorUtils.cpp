/*
 * Converts between colours and hexadecimal text. Both parsers read one 32-bit number through
 * scanHexInt and cut it into bytes, while the two formatters scale each channel in their own way
 * and can differ by one step.
 */
#include "widgets/ColorUtils.h"

namespace ColorUtils {

quint32 scanHexInt(const QString &text)
{
    qsizetype i = 0;
    while (i < text.size() && text.at(i).isSpace())
        ++i;
    // A lone "0" fails the length test and is read as a digit.
    if (i + 1 < text.size() && text.at(i) == u'0' &&
        (text.at(i + 1) == u'x' || text.at(i + 1) == u'X'))
        i += 2;
    quint64 value = 0;
    for (; i < text.size(); ++i) {
        const char16_t c = text.at(i).unicode();
        int digit = -1;
        if (c >= u'0' && c <= u'9')
            digit = c - u'0';
        else if (c >= u'a' && c <= u'f')
            digit = c - u'a' + 10;
        else if (c >= u'A' && c <= u'F')
            digit = c - u'A' + 10;
        if (digit < 0)
            break;
        value = value * 16 + quint64(digit);
        // Checking after each digit keeps the 64-bit value from ever overflowing.
        if (value > 0xFFFFFFFFull)
            return 0xFFFFFFFFu;
    }
    return quint32(value);
}

QColor colorFromHex(const QString &hex)
{
    const QString digits = hex.startsWith(u'#') ? hex.mid(1) : hex;
    const quint32 value = scanHexInt(digits);
    // The first byte is red and the last is alpha: "FF800040" gives 255, 128, 0 and alpha 64.
    return QColor(int((value >> 24) & 0xFF), int((value >> 16) & 0xFF), int((value >> 8) & 0xFF),
                  int(value & 0xFF));
}

QColor colorWithHexColorString(const QString &hex)
{
    const quint32 value = scanHexInt(hex);
    // Bits above the lowest 24 are dropped, so "11223344" reads as "223344".
    return QColor(int((value >> 16) & 0xFF), int((value >> 8) & 0xFF), int(value & 0xFF));
}

QString hexColor(const QColor &color)
{
    if (!color.isValid())
        return {};
    const QColor rgb = color.toRgb();
    // Truncates, so only a full channel reaches FF: 0.999 gives 254, or FE, where hexadecimalValue
    // gives ff.
    const auto channel = [](float value) { return int(value * 255.0f); };
    return QString::asprintf("#%.2X%.2X%.2X", channel(float(rgb.redF())),
                             channel(float(rgb.greenF())), channel(float(rgb.blueF())));
}

QString hexadecimalValue(const QColor &color)
{
    if (!color.isValid())
        return {};
    const QColor rgb = color.toRgb();
    // Just under 256, so that 1.0 gives ff while every channel still maps to its own byte.
    const auto channel = [](double value) { return int(value * 255.99998474121094); };
    return QString::asprintf("#%02x%02x%02x", channel(rgb.redF()), channel(rgb.greenF()),
                             channel(rgb.blueF()));
}

} // namespace ColorUtils
