/*
 * Checks that a URL names a readable local image, then reads properties and thumbnails from it.
 * createImageSource() comes first for both and records the path and format; loadMetadata() builds
 * on it, and the pixel sizes build on that. The file is opened anew for each step rather than kept
 * open, and the mutex guards the recorded results.
 */
#include "media/ImageFileSource.h"

#include "media/FilePreview.h"

#include <QFileInfo>
#include <QImageReader>
#include <QMutexLocker>

ImageFileSource::ImageFileSource(const QUrl &url, FileOrigin origin) : m_url(url), m_origin(origin)
{
}

QString ImageFileSource::pixelWidthKey()
{
    return QStringLiteral("PixelWidth");
}

QString ImageFileSource::pixelHeightKey()
{
    return QStringLiteral("PixelHeight");
}

bool ImageFileSource::createImageSource()
{
    QMutexLocker locker(&m_mutex);
    // A recorded path marks success; failures are not recorded, so the next call checks the file
    // again.
    if (!m_path.isEmpty())
        return true;
    if (!m_url.isValid() || !m_url.isLocalFile())
        return false;
    const QString path = m_url.toLocalFile();
    if (!QFileInfo(path).isAbsolute())
        return false;
    const std::optional<CheckedFile> file = openChecked(path, m_origin);
    if (!file)
        return false;
    QImageReader reader(&file->file());
    // A file whose image type cannot be named is no readable image.
    const QByteArray format = reader.format();
    if (format.isEmpty() || !reader.canRead())
        return false;
    m_path = path;
    m_format = format;
    return true;
}

bool ImageFileSource::loadMetadata()
{
    // Called before the lock below because it takes the mutex itself.
    if (!createImageSource())
        return false;
    QMutexLocker locker(&m_mutex);
    if (!m_properties.isEmpty())
        return true;
    const std::optional<CheckedFile> file = openChecked(m_path, m_origin);
    if (!file)
        return false;
    // The size of the picture as it is shown: a camera's orientation tag turns it.
    const QSize size = FilePreview::pixelSize(*file);
    // The size was read from the same open file, so the reader has to start from its beginning
    // again.
    if (!file->rewind())
        return false;
    QImageReader reader(&file->file(), m_format);
    if (size.isValid()) {
        m_properties.insert(pixelWidthKey(), size.width());
        m_properties.insert(pixelHeightKey(), size.height());
    }
    const QStringList keys = reader.textKeys();
    for (const QString &key : keys)
        m_properties.insert(key, reader.text(key));
    // With neither a size nor text keys this counts as a failure, and the next call reads the file
    // again.
    return !m_properties.isEmpty();
}

QVariantMap ImageFileSource::imageProperties() const
{
    QMutexLocker locker(&m_mutex);
    return m_properties;
}

int ImageFileSource::pixelsWide()
{
    return loadMetadata() ? imageProperties().value(pixelWidthKey()).toInt() : 0;
}

int ImageFileSource::pixelsHigh()
{
    return loadMetadata() ? imageProperties().value(pixelHeightKey()).toInt() : 0;
}

QImage ImageFileSource::thumbnail(int maxPixels)
{
    if (!createImageSource())
        return QImage();
    QMutexLocker locker(&m_mutex);
    // The path is copied and the lock released before decoding, so a slow decode does not hold up
    // other callers.
    const QString path = m_path;
    locker.unlock();
    return FilePreview::decodeImage(path, m_origin, QSize(maxPixels, maxPixels));
}
