#pragma once

#include "model/Tag.h"
#include "widgets/GenericSelectionRecord.h"
#include "widgets/ImageCatalog.h"

#include <QHash>
#include <QString>

#include <memory>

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

// A row of the tag selection lists, with the tag's coloured image.
inline std::shared_ptr<GenericSelectionRecord> tagSelectionRecord(const std::shared_ptr<Tag> &tag,
                                                                  bool selected)
{
    auto record = std::make_shared<GenericSelectionRecord>();
    record->ID = tag->ID;
    record->name = tag->name.toString();
    record->subtitle = tag->desc.toString();
    record->obj = tag;
    record->isSelected = selected;
    const QIcon icon = ImageCatalog::icon(tagImageName(tag->hexColorString.toString()));
    if (!icon.isNull())
        record->image = icon.pixmap(QSize(64, 64)).toImage();
    return record;
}
