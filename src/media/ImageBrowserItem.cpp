#include "media/ImageBrowserItem.h"

#include <QFileInfo>
#include <QImageReader>

QImage ImageBrowserItem::image() const
{
    if (!m_url.isLocalFile())
        return QImage();
    QImageReader reader(m_url.toLocalFile());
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
