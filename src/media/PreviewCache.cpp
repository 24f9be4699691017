/*
 * Holds decoded pictures in a QCache whose cost is their pixel bytes, so the budget limits memory
 * rather than a count. File keys are flattened to text and join free text keys in one map, and
 * each lookup or change of that map holds the mutex.
 */
#include "media/PreviewCache.h"

#include <QFileInfo>
#include <QMutexLocker>

PreviewCache::PreviewCache(qint64 budgetBytes) : m_images(budgetBytes) {}

std::optional<PreviewCache::Key> PreviewCache::keyFor(const QString &path, int maxPixels)
{
    return keyFor(path, QSize(maxPixels, maxPixels));
}

std::optional<PreviewCache::Key> PreviewCache::keyFor(const QString &path, const QSize &box)
{
    const QFileInfo info(path);
    if (!info.isFile())
        return std::nullopt;
    return Key{info.absoluteFilePath(), box, info.lastModified(), info.size()};
}

QString PreviewCache::text(const Key &key)
{
    return QStringLiteral("%1|%2x%3|%4|%5")
        .arg(key.path)
        .arg(key.box.width())
        .arg(key.box.height())
        .arg(key.modified.toMSecsSinceEpoch())
        .arg(key.fileSize);
}

std::optional<QImage> PreviewCache::find(const Key &key) const
{
    return find(text(key));
}

std::optional<QImage> PreviewCache::find(const QString &text) const
{
    // The copy is made under the lock, as an insert elsewhere may delete the entry; it shares its
    // pixels, so it is cheap.
    QMutexLocker locker(&m_mutex);
    // QCache::object() marks the entry as the most recently used.
    if (const QImage *image = m_images.object(text))
        return *image;
    return std::nullopt;
}

void PreviewCache::insert(const Key &key, const QImage &image)
{
    insert(text(key), image);
}

void PreviewCache::insert(const QString &text, const QImage &image)
{
    if (image.isNull())
        return;
    QMutexLocker locker(&m_mutex);
    // The cache owns the new copy; one costing more than the whole budget is deleted at once and
    // not kept.
    m_images.insert(text, new QImage(image), qMax<qsizetype>(1, image.sizeInBytes()));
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
