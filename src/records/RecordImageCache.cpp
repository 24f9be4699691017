/*
 * Answers row pictures from memory and decodes the missing ones on the global thread pool. Each
 * request turns size and source into a key; lookup() then answers the kept image, or a null one
 * after starting a decode unless one is pending for that key. The finished handler runs in this
 * object's thread, stores the result and emits imageReady(), so the members need no lock while
 * callers stay on that thread.
 */
#include "records/RecordImageCache.h"

#include "media/FilePreview.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QFutureWatcher>
#include <QPointer>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentRun>

// Entries go in at QCache's default cost of 1, so the limit counts 600 pictures, whatever their
// size.
RecordImageCache::RecordImageCache(QObject *parent) : QObject(parent), m_images(600) {}

QImage RecordImageCache::decodeFile(const QString &path, const QSize &size)
{
    if (path.isEmpty() || !QFileInfo(path).isFile())
        return QImage();
    return FilePreview::decodeImage(path, size);
}

QImage RecordImageCache::decodeBase64(const QString &base64, const QSize &size)
{
    const QImage image = FilePreview::readImageData(QByteArray::fromBase64(base64.toLatin1()));
    // Small pictures are not enlarged; one of 400x300 fitted into 100x100 becomes 100x75.
    if (image.isNull() || (image.width() <= size.width() && image.height() <= size.height()))
        return image;
    return image.scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
}

template <typename Decode>
QImage RecordImageCache::lookup(const QString &key, const QString &source, Decode decode)
{
    if (const Entry *known = m_images.object(key))
        return known->image;
    if (m_pending.contains(key))
        return QImage();
    m_pending.insert(key);
    ++m_running;
    const QPointer<RecordImageCache> self(this);
    auto future = QtConcurrent::run(decode);
    auto *watcher = new QFutureWatcher<QImage>(this);
    connect(watcher, &QFutureWatcher<QImage>::finished, this, [self, watcher, key, source] {
        watcher->deleteLater();
        if (!self)
            return;
        --self->m_running;
        self->m_pending.remove(key);
        // A picture that does not decode is remembered as none, not tried on every paint.
        self->m_images.insert(key, new Entry{source, watcher->result()});
        emit self->imageReady();
    });
    // Set after the connection, so that even a decode already done reports its end.
    watcher->setFuture(future);
    return QImage();
}

QImage RecordImageCache::fileImage(const QString &path, const QSize &size)
{
    if (path.isEmpty())
        return QImage();
    // The path is filled in last, so a "%1" within it is not taken for a place to fill.
    const QString key = QStringLiteral("f%1x%2:%3").arg(size.width()).arg(size.height()).arg(path);
    return lookup(key, QString(), [path, size] { return decodeFile(path, size); });
}

QImage RecordImageCache::base64Image(const QString &owner, const QString &base64, const QSize &size)
{
    if (base64.isEmpty())
        return QImage();
    // The text's address stands for its content while the entry holds the text: a changed
    // photo is new text at a new address.
    const QString key = QStringLiteral("b%1x%2:%3:%4")
                            .arg(size.width())
                            .arg(size.height())
                            .arg(owner)
                            .arg(quintptr(base64.constData()));
    return lookup(key, base64, [base64, size] { return decodeBase64(base64, size); });
}

void RecordImageCache::waitForDone()
{
    // The finished handler lowers m_running and is delivered by the event loop, so waiting for the
    // threads alone would never end this loop.
    while (m_running > 0) {
        QThreadPool::globalInstance()->waitForDone(50);
        QCoreApplication::processEvents();
    }
}
