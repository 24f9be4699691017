#include "widgets/ImageCatalog.h"

#include <QFile>

#include <mutex>

// The images are compiled into a static library, whose resource initialiser the linker drops
// unless something refers to it.
static void initImageResources()
{
    static std::once_flag once;
    std::call_once(once, [] { Q_INIT_RESOURCE(stowbook); });
}

namespace ImageCatalog {

QString path(const QString &name)
{
    if (name.isEmpty())
        return QString();
    initImageResources();
    for (const char *suffix : {".svg", ".png"}) {
        const QString candidate = QStringLiteral(":/images/") + name + QLatin1String(suffix);
        if (QFile::exists(candidate))
            return candidate;
    }
    return QString();
}

QIcon icon(const QString &name)
{
    const QString found = path(name);
    return found.isNull() ? QIcon() : QIcon(found);
}

} // namespace ImageCatalog
