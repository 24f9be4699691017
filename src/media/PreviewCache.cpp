#include "media/PreviewCache.h"

#include <QFileInfo>
#include <QMutexLocker>

PreviewCache::PreviewCache(qint64 budgetBytes) : m_images(budgetBytes) {}

std::optional<PreviewCache::Key> PreviewCache::keyFor(const QString &path, int maxPixels)
{
    const QFileInfo info(path);
    if (!info.isFile())
        return std::nullopt;
    return Key{info.absoluteFilePath(), maxPixels, info.lastModified(), info.size()};
}

QString PreviewCache::text(const Key &key)
{
    return QStringLiteral("%1|%2|%3|%4")
        .arg(key.path)
        .arg(key.maxPixels)
        .arg(key.modified.toMSecsSinceEpoch())
        .arg(key.fileSize);
}

std::optional<QImage> PreviewCache::find(const Key &key) const
{
    QMutexLocker locker(&m_mutex);
    // QCache::object() marks the entry as the most recently used.
    if (const QImage *image = m_images.object(text(key)))
        return *image;
    return std::nullopt;
}

void PreviewCache::insert(const Key &key, const QImage &image)
{
    if (image.isNull())
        return;
    QMutexLocker locker(&m_mutex);
    m_images.insert(text(key), new QImage(image), qMax<qsizetype>(1, image.sizeInBytes()));
}

qint64 PreviewCache::usedBytes() const
{
    QMutexLocker locker(&m_mutex);
    return m_images.totalCost();
}

qint64 PreviewCache::budgetBytes() const
{
    QMutexLocker locker(&m_mutex);
    return m_images.maxCost();
}

void PreviewCache::clear()
{
    QMutexLocker locker(&m_mutex);
    m_images.clear();
}
