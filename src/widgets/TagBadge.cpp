/*
 * Turns a tag's colour key into a picture: imageName() checks the key and names the image, and
 * image() renders that name and keeps the result in a static table shared by all callers.
 */
#include "widgets/TagBadge.h"

#include "widgets/ImageCatalog.h"

#include <QHash>
#include <QIcon>

namespace TagBadge {

std::optional<QString> imageName(const QString &colorKey)
{
    static const char *const keys[] = {"BLUE",  "ORANGE", "RED",   "GRAY",
                                       "GREEN", "PINK",   "WHITE", "YELLOW"};
    for (const char *key : keys) {
        if (colorKey == QLatin1String(key))
            return colorKey.toLower() + QStringLiteral("Tag");
    }
    return std::nullopt;
}

QImage image(const QString &colorKey, const QSize &size)
{
    const std::optional<QString> name = imageName(colorKey);
    if (!name || size.isEmpty())
        return QImage();
    // Rows are painted often and the badges are vector images: each is rendered once.
    static QHash<QString, QImage> rendered;
    // The size belongs to the key, so RED at 18 by 18 is stored as "redTag@18x18" and a 36 by 36
    // rendering gets its own entry.
    const QString cacheKey = *name + QLatin1Char('@') + QString::number(size.width()) +
                             QLatin1Char('x') + QString::number(size.height());
    const auto found = rendered.constFind(cacheKey);
    if (found != rendered.constEnd())
        return *found;
    const QImage made = ImageCatalog::icon(*name).pixmap(size).toImage();
    rendered.insert(cacheKey, made);
    return made;
}

} // namespace TagBadge
