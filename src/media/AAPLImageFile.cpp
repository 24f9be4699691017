/*
 * Holds the record of one picture file: attributes read from disk at construction, names and
 * identifiers set later, and a preview loaded in the background. The changeable fields are copied
 * in and out under one mutex, so different threads can use a record; the URL and the source
 * pointer are used without it. Pixel sizes and metadata are forwarded to the ImageFileSource. A
 * preview request runs on a shared thread pool, takes the picture from the shared cache or makes a
 * thumbnail, and comes back through the main thread to setPreviewImage(), which announces it.
 */
#include "media/AAPLImageFile.h"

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
    // The returned copy is made before the locker is destroyed, so callers hold a value and not a
    // reference to a guarded field.
    QMutexLocker locker(&mutex);
    return field;
}

template <typename T> void store(QMutex &mutex, T &field, const T &value)
{
    QMutexLocker locker(&mutex);
    field = value;
}

} // namespace

// A URL that is not local, or a file that does not exist, gives default attributes and no error.
AAPLImageFile::Attributes AAPLImageFile::readAttributes(const QUrl &url)
{
    Attributes attributes;
    if (!url.isLocalFile())
        return attributes;
    const QString path = url.toLocalFile();
    const QFileInfo info(path);
    if (!info.exists())
        return attributes;
    static const QMimeDatabase mimes;
    // MatchExtension goes by the file name alone and does not open the file: a PNG picture named
    // a.jpg is reported as image/jpeg.
    attributes.fileType = mimes.mimeTypeForFile(info, QMimeDatabase::MatchExtension).name();
    attributes.fileSize = quint64(info.size());
    attributes.dateLastUpdated = info.lastModified();
    // When no value comes back the list is empty, which looks the same as a file without tags.
    attributes.tagNames = FileTags::tagNames(path).value_or(QStringList());
    return attributes;
}

AAPLImageFile::AAPLImageFile() : m_source(std::make_shared<ImageFileSource>()) {}

// Reads the disk on the calling thread. The two-argument constructor takes attributes that were
// read before, for instance by readAttributes() on another thread.
AAPLImageFile::AAPLImageFile(const QUrl &url) : AAPLImageFile(url, readAttributes(url)) {}

AAPLImageFile::AAPLImageFile(const QUrl &url, const Attributes &attributes)
    : m_url(url), m_source(std::make_shared<ImageFileSource>(url)), m_fileType(attributes.fileType),
      m_fileSize(attributes.fileSize), m_dateLastUpdated(attributes.dateLastUpdated),
      m_tagNames(attributes.tagNames)
{
}

AAPLImageFile::~AAPLImageFile() = default;

// One pool serves all records and is created by the first call. The application object must exist
// by then: it becomes the parent, and deleting the pool waits for loads still running.
QThreadPool *AAPLImageFile::previewLoadingOperationQueue()
{
    static QThreadPool *queue = [] {
        auto *pool = new QThreadPool(QCoreApplication::instance());
        pool->setObjectName(QStringLiteral("AAPLImageFile Preview Loading Queue"));
        return pool;
    }();
    return queue;
}

PreviewCache &AAPLImageFile::previewCache()
{
    static PreviewCache cache(kPreviewCacheBytes);
    return cache;
}

QUrl AAPLImageFile::url() const
{
    return m_url;
}

QString AAPLImageFile::fileType() const
{
    return locked(m_mutex, m_fileType);
}

void AAPLImageFile::setFileType(const QString &type)
{
    {
        // The inner block ends the lock before the signal goes out. A directly connected slot that
        // calls fileType() would otherwise wait forever on a mutex its own thread holds. An
        // unchanged type returns early without a signal.
        QMutexLocker locker(&m_mutex);
        if (m_fileType == type)
            return;
        m_fileType = type;
    }
    emit fileTypeChanged();
}

quint64 AAPLImageFile::fileSize() const
{
    return locked(m_mutex, m_fileSize);
}

void AAPLImageFile::setFileSize(quint64 size)
{
    store(m_mutex, m_fileSize, size);
}

QDateTime AAPLImageFile::dateLastUpdated() const
{
    return locked(m_mutex, m_dateLastUpdated);
}

void AAPLImageFile::setDateLastUpdated(const QDateTime &date)
{
    store(m_mutex, m_dateLastUpdated, date);
}

QStringList AAPLImageFile::tagNames() const
{
    return locked(m_mutex, m_tagNames);
}

void AAPLImageFile::setTagNames(const QStringList &names)
{
    store(m_mutex, m_tagNames, names);
}

QImage AAPLImageFile::previewImage() const
{
    return locked(m_mutex, m_previewImage);
}

// Emits on each call, even for the same picture, and only after store() has released the lock, so
// slots can read previewImage().
void AAPLImageFile::setPreviewImage(const QImage &image)
{
    store(m_mutex, m_previewImage, image);
    emit previewImageChanged();
}

QString AAPLImageFile::DocumentName() const
{
    return locked(m_mutex, m_documentName);
}

void AAPLImageFile::setDocumentName(const QString &name)
{
    store(m_mutex, m_documentName, name);
}

QString AAPLImageFile::InventoryName() const
{
    return locked(m_mutex, m_inventoryName);
}

void AAPLImageFile::setInventoryName(const QString &name)
{
    store(m_mutex, m_inventoryName, name);
}

QString AAPLImageFile::InventoryID() const
{
    return locked(m_mutex, m_inventoryID);
}

void AAPLImageFile::setInventoryID(const QString &identifier)
{
    store(m_mutex, m_inventoryID, identifier);
}

QString AAPLImageFile::DocumentID() const
{
    return locked(m_mutex, m_documentID);
}

void AAPLImageFile::setDocumentID(const QString &identifier)
{
    store(m_mutex, m_documentID, identifier);
}

QString AAPLImageFile::Path() const
{
    return locked(m_mutex, m_path);
}

void AAPLImageFile::setPath(const QString &path)
{
    store(m_mutex, m_path, path);
}

QString AAPLImageFile::filename() const
{
    return m_url.fileName();
}

// Not derived from filename(): it is whatever setDocumentName() stored last. AAPLTag orders its
// pictures by this value.
QString AAPLImageFile::filenameWithoutExtension() const
{
    return DocumentName();
}

QString AAPLImageFile::localizedTypeDescription() const
{
    const QString type = fileType();
    if (type.isEmpty())
        return QString();
    static const QMimeDatabase mimes;
    const QMimeType mime = mimes.mimeTypeForName(type);
    // A type name the MIME database does not know is shown as it is.
    return mime.isValid() ? mime.comment() : type;
}

QString AAPLImageFile::dimensionsDescription()
{
    return QStringLiteral("%1 x %2").arg(pixelsWide()).arg(pixelsHigh());
}

int AAPLImageFile::pixelsWide()
{
    return m_source->pixelsWide();
}

int AAPLImageFile::pixelsHigh()
{
    return m_source->pixelsHigh();
}

QString AAPLImageFile::description() const
{
    // Both values go into one arg() call, which fills the markers in a single pass. With two
    // chained calls, an escape in the encoded URL such as %2F would be taken for the marker %2.
    return QStringLiteral("{ImageFile: %1, tags=(%2)}")
        .arg(m_url.toString(QUrl::FullyEncoded), tagNames().join(QStringLiteral(", ")));
}

bool AAPLImageFile::createImageSource()
{
    return m_source->createImageSource();
}

bool AAPLImageFile::loadMetadata()
{
    return m_source->loadMetadata();
}

QVariantMap AAPLImageFile::imageProperties() const
{
    return m_source->imageProperties();
}

void AAPLImageFile::requestPreviewImage()
{
    if (!previewImage().isNull())
        return;
    // The task shares ownership of the source, so the source outlives a record deleted during the
    // load. The record itself is only looked at on the main thread, because a QPointer checked on
    // a worker could go stale right after the check.
    const std::shared_ptr<ImageFileSource> source = m_source;
    const QPointer<AAPLImageFile> record(this);
    previewLoadingOperationQueue()->start([source, record] {
        if (!source->createImageSource())
            return;
        // Without a key the cache is skipped both for the lookup and for the insert, and the
        // thumbnail is made anew.
        const auto key =
            PreviewCache::keyFor(source->url().toLocalFile(), AAPLImageFile::PreviewMaxPixels);
        QImage preview;
        if (key)
            preview = previewCache().find(*key).value_or(QImage());
        // A null picture from the cache counts as a miss, so the thumbnail is tried again.
        if (preview.isNull()) {
            preview = source->thumbnail(AAPLImageFile::PreviewMaxPixels);
            if (key)
                previewCache().insert(*key, preview);
        }
        // After a failure no signal is sent and the record's preview stays null, so a later
        // request starts over.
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
