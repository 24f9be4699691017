#pragma once

#include <QImage>
#include <QSize>
#include <QString>

#include <optional>

// The small coloured badge shown beside a tag in the tag lists and tag-choosing lists.
namespace TagBadge {

// The badge image's name for a tag's colour key: the key in lower case followed by "Tag" for
// exactly one of the eight keys ("BLUE" gives "blueTag"); nothing for any other, empty or
// missing key, lower case included.
std::optional<QString> imageName(const QString &colorKey);

// The badge drawn at `size`, made once per key and size; a null image where imageName gives
// nothing. Main thread only.
QImage image(const QString &colorKey, const QSize &size);

} // namespace TagBadge
