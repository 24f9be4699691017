#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QImage>
#include <QSize>
#include <QString>

// Pictures and pages for generated data sets, drawn with QPainter: each is a function of its
// seed alone, so the same seed gives the same bytes. They need a QGuiApplication for text.
namespace GeneratedPictures {

// A photo-like scene of `size`: a wall and a floor in varied colours, an object or two with
// their shadows, light from a window and a camera's file number.
QImage photo(const QSize &size, quint64 seed);

// A one-page A4 PDF with `heading` and a table of made-up lines, dated `created`.
QByteArray pdfPage(const QString &heading, const QDateTime &created, quint64 seed);

// A small portrait of a contact: a coloured disc with the initials of `name`, as JPEG.
QByteArray portraitJpeg(const QString &name, quint64 seed);

// JPEG at a camera's usual quality.
QByteArray jpeg(const QImage &image);
QByteArray png(const QImage &image);

} // namespace GeneratedPictures
