/*
 * Keeps one image file's attributes, names and preview behind a mutex and leaves decoding and
 * pixel sizes to a shared ImageFileSource. Attributes are read from the file system at or before
 * construction; later changes come through the setters. A preview request queues a job on one
 * static thread pool, which looks in the shared cache, decodes on a miss and posts the result to
 * the main thread, where setPreviewImage() stores and announces it. The URL and the source pointer
 * are const and need no lock.
 */
#include "media/ImageFile.h"

#include "media/ImageFileSource.h"
#include "media/PreviewCache.h"
#include "platform/FileTags.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QMutexLocker>
#include <QPointer>
#include <QThreadPool>

namespace {

// About four hundred previews of 160 pixels.
constexpr qint64 kPreviewCacheBytes = 40 * 1024 * 1024;

// Reads and writes one field under the record's lock.
template <typename T> T locked(QMutex &mutex, const T &field)
{
    // The copy to return is made before the locker is destroyed, so callers get a value that no
    // setter can change under them.
    QMutexLocker locker(&mutex);
    return field;
}

template <typename T> void store(QMutex &mutex, T &field, const T &value)
{
    QMutexLocker locker(&mutex);
    field = value;
}

} // namespace

ImageFile::Attributes ImageFile::readAttributes(const QUrl &url)
{
    Attributes attributes;
    if (!url.isLocalFile())
        return attributes;
    const QString path = url.toLocalFile();
    const QFileInfo info(path);
    if (!info.exists())
        return attributes;
    static const QMimeDatabase mimes;
    // Judged by the file name alone; the contents are not read.
    attributes.fileType = mimes.mimeTypeForFile(info, QMimeDatabase::MatchExtension).name();
    attributes.fileSize = quint64(info.size());
    attributes.dateLastUpdated = info.lastModified();
    // Tags that cannot be read count as none.
    attributes.tagNames = FileTags::tagNames(path).value_or(QStringList());
    return attributes;
}

// Even a record without a URL gets a source, so the forwarding methods need no null check.
ImageFile::ImageFile() : m_source(std::make_shared<ImageFileSource>()) {}

ImageFile::ImageFile(const QUrl &url) : ImageFile(url, readAttributes(url)) {}

ImageFile::ImageFile(const QUrl &url, const Attributes &attributes)
    : m_url(url), m_source(std::make_shared<ImageFileSource>(url)), m_fileType(attributes.fileType),
      m_fileSize(attributes.fileSize), m_dateLastUpdated(attributes.dateLastUpdated),
      m_tagNames(attributes.tagNames)
{
}

ImageFile::~ImageFile() = default;

QThreadPool *ImageFile::previewLoadingOperationQueue()
{
    // Made once, even if several threads ask first at the same time; the application object owns
    // it.
    static QThreadPool *queue = [] {
        auto *pool = new QThreadPool(QCoreApplication::instance());
        pool->setObjectName(QStringLiteral("AAPLImageFile Preview Loading Queue"));
        return pool;
    }();
    return queue;
}

PreviewCache &ImageFile::previewCache()
{
    static PreviewCache cache(kPreviewCacheBytes);
    return cache;
}

QUrl ImageFile::url() const
{
    return m_url;
}

QString ImageFile::fileType() const
{
    return locked(m_mutex, m_fileType);
}

void ImageFile::setFileType(const QString &type)
{
    {
        // The inner scope ends the lock before the signal: a directly connected slot that calls
        // fileType() would otherwise block on the same mutex. Setting the same type again emits
        // nothing.
        QMutexLocker locker(&m_mutex);
        if (m_fileType == type)
            return;
        m_fileType = type;
    }
    emit fileTypeChanged();
}

quint64 ImageFile::fileSize() const
{
    return locked(m_mutex, m_fileSize);
}

void ImageFile::setFileSize(quint64 size)
{
    store(m_mutex, m_fileSize, size);
}

QDateTime ImageFile::dateLastUpdated() const
{
    return locked(m_mutex, m_dateLastUpdated);
}

void ImageFile::setDateLastUpdated(const QDateTime &date)
{
    store(m_mutex, m_dateLastUpdated, date);
}

QStringList ImageFile::tagNames() const
{
    return locked(m_mutex, m_tagNames);
}

void ImageFile::setTagNames(const QStringList &names)
{
    store(m_mutex, m_tagNames, names);
}

QImage ImageFile::previewImage() const
{
    return locked(m_mutex, m_previewImage);
}

void ImageFile::setPreviewImage(const QImage &image)
{
    store(m_mutex, m_previewImage, image);
    // Emitted after store() has released the lock, and for an equal image too.
    emit previewImageChanged();
}

QString ImageFile::DocumentName() const
{
    return locked(m_mutex, m_documentName);
}

void ImageFile::setDocumentName(const QString &name)
{
    store(m_mutex, m_documentName, name);
}

QString ImageFile::InventoryName() const
{
    return locked(m_mutex, m_inventoryName);
}

void ImageFile::setInventoryName(const QString &name)
{
    store(m_mutex, m_inventoryName, name);
}

QString ImageFile::InventoryID() const
{
    return locked(m_mutex, m_inventoryID);
}

void ImageFile::setInventoryID(const QString &identifier)
{
    store(m_mutex, m_inventoryID, identifier);
}

QString ImageFile::DocumentID() const
{
    return locked(m_mutex, m_documentID);
}

void ImageFile::setDocumentID(const QString &identifier)
{
    store(m_mutex, m_documentID, identifier);
}

QString ImageFile::Path() const
{
    return locked(m_mutex, m_path);
}

void ImageFile::setPath(const QString &path)
{
    store(m_mutex, m_path, path);
}

QString ImageFile::filename() const
{
    return m_url.fileName();
}

QString ImageFile::filenameWithoutExtension() const
{
    return DocumentName();
}

QString ImageFile::localizedTypeDescription() const
{
    const QString type = fileType();
    if (type.isEmpty())
        return QString();
    static const QMimeDatabase mimes;
    const QMimeType mime = mimes.mimeTypeForName(type);
    // A type the MIME database does not know is shown by its raw name.
    return mime.isValid() ? mime.comment() : type;
}

QString ImageFile::dimensionsDescription()
{
    // Both calls may read the file; one whose size cannot be found gives "0 x 0".
    return QStringLiteral("%1 x %2").arg(pixelsWide()).arg(pixelsHigh());
}

int ImageFile::pixelsWide()
{
    return m_source->pixelsWide();
}

int ImageFile::pixelsHigh()
{
    return m_source->pixelsHigh();
}

QString ImageFile::description() const
{
    // Both values go in with one arg() call, so an escape such as %2F in the encoded URL is not
    // taken for the second place marker.
    return QStringLiteral("{ImageFile: %1, tags=(%2)}")
        .arg(m_url.toString(QUrl::FullyEncoded), tagNames().join(QStringLiteral(", ")));
}

bool ImageFile::createImageSource()
{
    return m_source->createImageSource();
}

bool ImageFile::loadMetadata()
{
    return m_source->loadMetadata();
}

QVariantMap ImageFile::imageProperties() const
{
    return m_source->imageProperties();
}

void ImageFile::requestPreviewImage()
{
    if (!previewImage().isNull())
        return;
    // The job shares the source but has only a guarded pointer to the record, so it neither keeps
    // the record alive nor changes it on the worker thread.
    const std::shared_ptr<ImageFileSource> source = m_source;
    const QPointer<ImageFile> record(this);
    previewLoadingOperationQueue()->start([source, record] {
        if (!source->createImageSource())
            return;
        // Without a key the preview is still decoded, but neither looked up nor stored.
        const auto key =
            PreviewCache::keyFor(source->url().toLocalFile(), ImageFile::PreviewMaxPixels);
        QImage preview;
        if (key)
            preview = previewCache().find(*key).value_or(QImage());
        if (preview.isNull()) {
            preview = source->thumbnail(ImageFile::PreviewMaxPixels);
            if (key)
                previewCache().insert(*key, preview);
        }
        // A failed decode leaves the record as it is, so a later request tries again.
        if (preview.isNull())
            return;
        // The record may be gone by the time the main thread gets to it.
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [record, preview] {
                if (record)
                    record->setPreviewImage(preview);
            },
            Qt::QueuedConnection);
    });
}
