/*
 * Small string helpers without shared state, each giving a defined result for empty input.
 */
#include "widgets/StringUtils.h"

namespace StringUtils {

namespace {

bool isSpaceOrTab(QChar c)
{
    // The category takes in the no-break space too, but not line breaks, which are control
    // characters.
    return c == u'\t' || c.category() == QChar::Separator_Space;
}

} // namespace

bool isBlank(const QString &string)
{
    return string.trimmed().isEmpty();
}

bool contains(const QString &string, const QString &part)
{
    // Qt finds the empty string in every string, so it is ruled out first.
    return !part.isEmpty() && string.contains(part, Qt::CaseSensitive);
}

QString stringByStrippingWhitespace(const QString &string)
{
    return string.trimmed();
}

QString stringByTrimmingLeadingWhitespace(const QString &string)
{
    qsizetype start = 0;
    while (start < string.size() && isSpaceOrTab(string.at(start)))
        ++start;
    return string.mid(start);
}

QStringList splitOnChar(const QString &string, char separator)
{
    // split() would give one empty piece here; "a,,b" gives "a", "" and "b".
    if (string.isEmpty())
        return {};
    return string.split(QLatin1Char(separator), Qt::KeepEmptyParts);
}

QString substringFrom(const QString &string, qsizetype from, qsizetype to)
{
    // Out-of-range indices give the part that exists instead of failing.
    const qsizetype start = std::clamp<qsizetype>(from, 0, string.size());
    // A reversed range ends where it starts: 4 to 2 gives an empty string.
    const qsizetype end = std::clamp<qsizetype>(to, start, string.size());
    return string.mid(start, end - start);
}

bool isNilOrEmpty(const QString &string)
{
    return string.isEmpty();
}

QString hyperlinkFromString(const QString &text, const QUrl &url)
{
    // Both texts go in by one arg() call, so a "%2" within the encoded URL is not taken for a
    // placeholder.
    return QStringLiteral("<a href=\"%1\" style=\"color: #0000ff; text-decoration: underline\">"
                          "%2</a>")
        .arg(url.toString(QUrl::FullyEncoded).toHtmlEscaped(), text.toHtmlEscaped());
}

} // namespace StringUtils
