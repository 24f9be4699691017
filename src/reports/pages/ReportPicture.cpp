/*
 * Turns a stored path into an image that fits a report box. The path is tried first and then the
 * thumbnail, and each try goes through the document file check, the bitmap decoder and, for PDF
 * content, a render of the first page. A null image stands for failure at each stage, so callers
 * test only for that.
 */
#include "reports/pages/ReportPicture.h"

#include "media/FilePreview.h"
#include "media/ProportionalScaling.h"
#include "model/CheckedDocumentFile.h"

#include <QFile>
#include <QPainter>
#include <QPdfDocument>

namespace {

QSize boundedSize(const QSizeF &source, const QSizeF &box)
{
    // A page of 600 by 800 in a box of 300 by 300 becomes 225 by 300. The floor of 1 keeps a very
    // narrow page from rounding to an empty size.
    const QSizeF scaled = source.scaled(box, Qt::KeepAspectRatio);
    return QSize(qMax(1, qRound(scaled.width())), qMax(1, qRound(scaled.height())));
}

QImage readBitmap(const CheckedFile &file, const QSizeF &size)
{
    // Decoded as every other slot decodes, so that each picture kind prints as it shows.
    return FilePreview::decodeImage(
        file, QSize(qMax(1, qRound(size.width())), qMax(1, qRound(size.height()))));
}

bool isPdf(const CheckedFile &file)
{
    // The content decides, not the file name. An earlier decode may have moved the read position,
    // hence the rewind.
    return file.rewind() && file.file().read(5) == "%PDF-";
}

QImage renderPdf(const CheckedFile &file, const QSizeF &size)
{
    QPdfDocument pdf;
    if (!file.rewind())
        return {};
    pdf.load(&file.file());
    if (pdf.status() != QPdfDocument::Status::Ready || pdf.pageCount() < 1)
        return {};
    const QSizeF page = pdf.pagePointSize(0);
    if (page.isEmpty())
        return {};
    QImage image = pdf.render(0, boundedSize(page, size));
    if (image.isNull())
        return image;
    // Pages without a background of their own print on white, not transparent.
    QImage flat(image.size(), QImage::Format_RGB32);
    flat.fill(Qt::white);
    // The temporary painter ends with this statement, so painting is finished before the image is
    // returned.
    QPainter(&flat).drawImage(0, 0, image);
    return flat;
}

QImage fittedFile(const QString &path, const QSizeF &size)
{
    if (path.isEmpty())
        return {};
    // A record's path: only a document file is read, an outside one prints as missing.
    const std::optional<CheckedDocumentFile> file = CheckedDocumentFile::open(path);
    if (!file)
        return {};
    QImage image = readBitmap(*file, size);
    if (image.isNull() && isPdf(*file))
        image = renderPdf(*file, size);
    if (image.isNull())
        return {};
    return ProportionalScaling::resizedToSize(image, size, ProportionalScaling::ScalingMode::Fit);
}

} // namespace

namespace ReportPicture {

QImage fitted(const QString &path, const QSizeF &size, const QString &thumbnail)
{
    if (size.isEmpty())
        return {};
    // The first readable picture wins; an empty thumbnail path simply yields null.
    for (const QString &file : {path, thumbnail}) {
        const QImage image = fittedFile(file, size);
        if (!image.isNull())
            return image;
    }
    return {};
}

void drawInBox(QPainter &painter, const QString &path, const QRectF &box, const QString &thumbnail)
{
    if (box.width() < 1 || box.height() < 1)
        return;
    // The canvas has the proportions of the box, so scaling it back into the box does not distort:
    // 100 by 50 asks for 300 by 150 pixels.
    const QImage image = fitted(path, box.size() * 3, thumbnail);
    if (!image.isNull())
        painter.drawImage(box, image);
}

} // namespace ReportPicture
