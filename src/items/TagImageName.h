#pragma once

#include <QHash>
#include <QString>

// The image of a tag in the tag lists, by the tag's colour key; white for an unknown key.
inline QString tagImageName(const QString &colorName)
{
    static const QHash<QString, QString> names = {
        {QStringLiteral("BLUE"), QStringLiteral("blueTag")},
        {QStringLiteral("ORANGE"), QStringLiteral("orangeTag")},
        {QStringLiteral("RED"), QStringLiteral("redTag")},
        {QStringLiteral("GRAY"), QStringLiteral("grayTag")},
        {QStringLiteral("GREEN"), QStringLiteral("greenTag")},
        {QStringLiteral("PINK"), QStringLiteral("pinkTag")},
        {QStringLiteral("WHITE"), QStringLiteral("whiteTag")},
        {QStringLiteral("YELLOW"), QStringLiteral("yellowTag")},
    };
    return names.value(colorName, QStringLiteral("whiteTag"));
}
