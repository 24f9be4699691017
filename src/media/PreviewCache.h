#pragma once

#include <QCache>
#include <QDateTime>
#include <QImage>
#include <QMutex>
#include <QSize>
#include <QString>

#include <optional>

// Previews kept for reuse, least recently used dropped first once their pixels pass a budget
// in bytes. A preview belongs to one file at one size and one modification time: a changed
// file misses. Pictures that are not files are kept under a text key of their own making.
// Safe to use from the preview jobs and the main thread.
class PreviewCache
{
public:
    struct Key
    {
        QString path;
        QSize box;
        QDateTime modified;
        qint64 fileSize = 0;
    };

    explicit PreviewCache(qint64 budgetBytes);
    Q_DISABLE_COPY_MOVE(PreviewCache)

    // The key of the file at `path` as it is now; nothing when the file cannot be read.
    static std::optional<Key> keyFor(const QString &path, int maxPixels);
    static std::optional<Key> keyFor(const QString &path, const QSize &box);
    // The text a key is kept under.
    static QString text(const Key &key);

    std::optional<QImage> find(const Key &key) const;
    std::optional<QImage> find(const QString &text) const;
    void insert(const Key &key, const QImage &image);
    void insert(const QString &text, const QImage &image);
    qint64 usedBytes() const;
    qint64 budgetBytes() const;
    void clear();

private:
    mutable QMutex m_mutex;
    mutable QCache<QString, QImage> m_images;
};
