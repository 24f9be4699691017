/*
 * Makes the solid-colour images, raw files and PDF that the media tests work on, and reads files
 * back as bytes. The image helpers build on each other, from a filled image to a saved one, and
 * the writers that can report failure do so with an empty path, so a test that needs the file
 * should check for it.
 */
#pragma once

#include <QColor>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QSize>
#include <QString>
#include <QTemporaryDir>

// Small files for the image tests, written into a temporary folder.
namespace MediaTestFiles {

inline QImage filled(const QSize &size, const QColor &color,
                     QImage::Format format = QImage::Format_RGB32)
{
    QImage image(size, format);
    image.fill(color);
    return image;
}

inline QString writeBytes(const QTemporaryDir &dir, const QString &name, const QByteArray &bytes)
{
    const QString path = dir.filePath(name);
    QFile file(path);
    // A short write counts as a failure too. The file is flushed and closed when `file` goes out
    // of scope at the return.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        return QString();
    return path;
}

inline QString writeImage(const QTemporaryDir &dir, const QString &name, const QImage &image,
                          const char *format = nullptr)
{
    const QString path = dir.filePath(name);
    // With a null format Qt picks the encoder by the suffix of the name.
    return image.save(path, format) ? path : QString();
}

inline QString writeImage(const QTemporaryDir &dir, const QString &name, const QSize &size,
                          const QColor &color = Qt::darkCyan, const char *format = nullptr)
{
    return writeImage(dir, name, filled(size, color), format);
}

// A one-page A6 PDF, all red but for a white margin.
inline QString writePdf(const QTemporaryDir &dir, const QString &name)
{
    const QString path = dir.filePath(name);
    QPdfWriter writer(path);
    writer.setPageSize(QPageSize(QPageSize::A6));
    // Without page margins the painter's viewport is the whole page, so the white border is
    // exactly the tenth left out on each side below.
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    QPainter painter(&writer);
    const QRect page = painter.viewport();
    painter.fillRect(page.adjusted(page.width() / 10, page.height() / 10, -page.width() / 10,
                                   -page.height() / 10),
                     Qt::red);
    painter.end();
    return path;
}

inline QByteArray readBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace MediaTestFiles
