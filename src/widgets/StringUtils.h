#pragma once

#include <QString>
#include <QStringList>
#include <QUrl>

// String tests and trims used across the screens.
namespace StringUtils {

// True when nothing but white space and line breaks is left after trimming.
bool isBlank(const QString &string);
// A literal, case-sensitive search; the empty string occurs nowhere.
bool contains(const QString &string, const QString &part);
QString stringByStrippingWhitespace(const QString &string);
// Drops leading spaces and tabs; line breaks stay.
QString stringByTrimmingLeadingWhitespace(const QString &string);
// Every piece between two separators, empty ones included; an empty string gives no pieces.
QStringList splitOnChar(const QString &string, char separator);
// The characters from index `from` up to, not including, index `to`, clamped to the string.
QString substringFrom(const QString &string, qsizetype from, qsizetype to);
bool isNilOrEmpty(const QString &string);
// Rich text of `text` as a single-underlined link in the link colour.
QString hyperlinkFromString(const QString &text, const QUrl &url);

} // namespace StringUtils
