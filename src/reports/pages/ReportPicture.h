#pragma once

#include <QImage>
#include <QRectF>
#include <QString>

class QPainter;

// Pictures on report pages, read from their files while the page is drawn (on the thread that
// writes the report) and decoded no larger than they are printed.
namespace ReportPicture {

// The file's picture fitted and centred on a canvas of exactly `size` pixels with transparent
// margins; a PDF file gives its first page. Null when the file cannot be read as a picture.
QImage fitted(const QString &path, const QSizeF &size);
// Draws the file's picture fitted into `box`, rendered at three times the box size so that it
// stays sharp in print; a file that cannot be read leaves the box blank.
void drawInBox(QPainter &painter, const QString &path, const QRectF &box);

} // namespace ReportPicture
