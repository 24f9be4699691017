/*
 * Writes a frame as text and reads it back, accepting more than it writes: signs, decimals and
 * loose spaces.
 */
#include "app/RectString.h"

#include <QRegularExpression>

#include <cmath>

namespace RectString {

QString fromRect(const QRect &rect)
{
    return QStringLiteral("{{%1, %2}, {%3, %4}}")
        .arg(rect.x())
        .arg(rect.y())
        .arg(rect.width())
        .arg(rect.height());
}

std::optional<QRect> toRect(const QString &text)
{
    // "{{x, y}, {width, height}}" with spaces anywhere.
    static const QString number = QStringLiteral(R"(\s*([-+]?\d+(?:\.\d+)?)\s*)");
    static const QString pair = QStringLiteral(R"(\s*\{%1,%1\}\s*)").arg(number);
    // The pair goes in twice with two captures each, so groups 1 to 4 are x, y, width and height.
    static const QRegularExpression pattern(QStringLiteral(R"(^\s*\{%1,%1\}\s*$)").arg(pair));
    const QRegularExpressionMatch match = pattern.match(text);
    if (!match.hasMatch())
        return std::nullopt;
    int values[4];
    for (int i = 0; i < 4; ++i) {
        // Rounding comes before the checks: 10.5 becomes 11, and a width of 0.4 becomes 0 and is
        // refused below. The limit also keeps the conversion to int within range.
        const double value = std::round(match.captured(i + 1).toDouble());
        // A frame far outside any screen is as good as no frame.
        if (std::abs(value) > 1e6)
            return std::nullopt;
        values[i] = int(value);
    }
    if (values[2] <= 0 || values[3] <= 0)
        return std::nullopt;
    return QRect(values[0], values[1], values[2], values[3]);
}

} // namespace RectString
