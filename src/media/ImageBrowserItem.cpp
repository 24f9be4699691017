/*
 * Opens and decodes a local file on each request for its picture, and derives a title from the
 * name or the URL.
 */
#include "media/ImageBrowserItem.h"

#include "platform/CheckedSourceFile.h"

#include <QFileInfo>
#include <QImageReader>

QImage ImageBrowserItem::image() const
{
    if (!m_url.isLocalFile())
        return QImage();
    const std::optional<CheckedSourceFile> file = CheckedSourceFile::open(m_url.toLocalFile());
    if (!file)
        return QImage();
    QImageReader reader(&file->file());
    // Turns the picture upright by its orientation tag, which QImageReader ignores by default.
    reader.setAutoTransform(true);
    return reader.read();
}

QString ImageBrowserItem::imageTitle() const
{
    if (!m_name.isEmpty())
        return m_name;
    const QString fileName = QFileInfo(m_url.path()).fileName();
    return fileName.isNull() ? QStringLiteral("") : fileName;
}
