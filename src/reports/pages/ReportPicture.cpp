#include "reports/pages/ReportPicture.h"

#include "media/ProportionalScaling.h"

#include <QFile>
#include <QImageReader>
#include <QPainter>
#include <QPdfDocument>

namespace {

QSize boundedSize(const QSizeF &source, const QSizeF &box)
{
    const QSizeF scaled = source.scaled(box, Qt::KeepAspectRatio);
    return QSize(qMax(1, qRound(scaled.width())), qMax(1, qRound(scaled.height())));
}

QImage readBitmap(const QString &path, const QSizeF &size)
{
    QImageReader reader(path);
    reader.setAutoTransform(true);
    const QSize source = reader.size();
    if (source.isValid() && (source.width() > size.width() || source.height() > size.height()))
        reader.setScaledSize(boundedSize(source, size));
    return reader.read();
}

bool isPdf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) && file.read(5) == "%PDF-";
}

QImage renderPdf(const QString &path, const QSizeF &size)
{
    QPdfDocument pdf;
    if (pdf.load(path) != QPdfDocument::Error::None || pdf.pageCount() < 1)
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
    QPainter(&flat).drawImage(0, 0, image);
    return flat;
}

} // namespace

namespace ReportPicture {

QImage fitted(const QString &path, const QSizeF &size)
{
    if (path.isEmpty() || size.isEmpty())
        return {};
    QImage image = readBitmap(path, size);
    if (image.isNull() && isPdf(path))
        image = renderPdf(path, size);
    if (image.isNull())
        return {};
    return ProportionalScaling::resizedToSize(image, size, ProportionalScaling::ScalingMode::Fit);
}

void drawInBox(QPainter &painter, const QString &path, const QRectF &box)
{
    if (box.width() < 1 || box.height() < 1)
        return;
    const QImage image = fitted(path, box.size() * 3);
    if (!image.isNull())
        painter.drawImage(box, image);
}

} // namespace ReportPicture
