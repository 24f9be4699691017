#pragma once

#include <QCache>
#include <QDateTime>
#include <QImage>
#include <QMutex>
#include <QString>

#include <optional>

// Previews kept for reuse, least recently used dropped first once their pixels pass a budget
// in bytes. A preview belongs to one file at one size and one modification time: a changed
// file misses. Safe to use from the preview jobs and the main thread.
class PreviewCache
{
public:
    struct Key
    {
        QString path;
        int maxPixels = 0;
        QDateTime modified;
        qint64 fileSize = 0;
    };

    explicit PreviewCache(qint64 budgetBytes);
    Q_DISABLE_COPY_MOVE(PreviewCache)

    // The key of the file at `path` as it is now; nothing when the file cannot be read.
    static std::optional<Key> keyFor(const QString &path, int maxPixels);

    std::optional<QImage> find(const Key &key) const;
    void insert(const Key &key, const QImage &image);
    qint64 usedBytes() const;
    qint64 budgetBytes() const;
    void clear();

private:
    static QString text(const Key &key);

    mutable QMutex m_mutex;
    mutable QCache<QString, QImage> m_images;
};
