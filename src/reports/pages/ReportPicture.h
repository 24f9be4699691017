#pragma once

#include <QImage>
#include <QRectF>
#include <QString>

class QPainter;

// Pictures on report pages, read from their files while the page is drawn (on the thread that
// writes the report) and decoded no larger than they are printed.
namespace ReportPicture {

// The file's picture fitted and centred on a canvas of exactly `size` pixels with transparent
// margins; a PDF file gives its first page. When the file cannot be read as a picture, the
// document's thumbnail file stands in; null when neither can.
QImage fitted(const QString &path, const QSizeF &size, const QString &thumbnail = QString());
// Draws the picture `fitted` gives into `box`, rendered at three times the box size so that it
// stays sharp in print; a picture that cannot be read leaves the box blank.
void drawInBox(QPainter &painter, const QString &path, const QRectF &box,
               const QString &thumbnail = QString());

} // namespace ReportPicture
