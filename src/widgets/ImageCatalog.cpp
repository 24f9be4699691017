#include "widgets/ImageCatalog.h"

#include "widgets/CatalogSvgIconEngine.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QThread>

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

QStringList names()
{
    initImageResources();
    QStringList found;
    for (const QFileInfo &image : QDir(QStringLiteral(":/images")).entryInfoList(QDir::Files))
        found.append(image.completeBaseName());
    found.removeDuplicates();
    return found;
}

namespace {
QIcon load(const QString &name, bool guiThread)
{
    const QString found = path(name);
    if (found.isNull())
        return QIcon();
    // Qt's SVG icons parse their file when made and again for every size and mode they draw;
    // ours parse it once, on first use. They draw into the GUI thread's pixmap cache.
    if (guiThread && found.endsWith(QLatin1String(".svg")))
        return QIcon(new CatalogSvgIconEngine(found));
    return QIcon(found);
}
} // namespace

QIcon icon(const QString &name)
{
    // The screens ask for the same few dozen images hundreds of times, so each is made once
    // and shared. Icons belong to the GUI thread; others get their own.
    const bool guiThread = qApp && QThread::currentThread() == qApp->thread();
    if (!guiThread)
        return load(name, false);
    static QHash<QString, QIcon> made;
    if (made.isEmpty())
        qAddPostRoutine([] { made.clear(); });
    const auto kept = made.constFind(name);
    if (kept != made.constEnd())
        return *kept;
    const QIcon image = load(name, true);
    made.insert(name, image);
    return image;
}

} // namespace ImageCatalog
