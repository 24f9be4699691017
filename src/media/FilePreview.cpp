/*
 * Turns files into pictures: full decodes, decodes shrunk to a box, thumbnails of images, PDF
 * pages and text, and icons as the last resort. The overloads that take a path first open it with
 * openChecked() and then hand the CheckedFile to the overload that does the work. One open file
 * may pass through several readers in turn, so each rewinds it before reading. Failure is reported
 * as a null image, which is what lets thumbnail() try the next kind and thumbnailOrIcon() fall
 * back to icon(). Sizes given in points become pixels on entry, and the device pixel ratio is set
 * on the result at the end.
 */
#include "media/FilePreview.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QIcon>
#include <QImageReader>
#include <QMimeDatabase>
#include <QPainter>
#include <QPainterPath>
#include <QPdfDocument>
#include <QStringDecoder>
#include <QThread>

#include <mutex>

namespace FilePreview {

namespace {

// The first lines of a text file are all a thumbnail can show.
constexpr qint64 kTextBytes = 4096;
// A US letter page, the shape of a text thumbnail.
constexpr qreal kPageAspect = 8.5 / 11.0;

// The allocation limit is one setting for the whole process, and decoding may start on several
// threads, so call_once sets it a single time before the first read.
void applyDecodeLimit()
{
    static std::once_flag once;
    std::call_once(once, [] { QImageReader::setAllocationLimit(DecodeLimitMegabytes); });
}

// Estimates the decoded size at 4 bytes a pixel before any pixel is read. An unknown size passes,
// as there is nothing to compute; the reader's own allocation limit still applies to it.
bool withinDecodeLimit(const QSize &size)
{
    if (!size.isValid())
        return true;
    // Multiplied in 64 bits: 50000 x 50000 pixels need 10,000,000,000 bytes, which would overflow
    // an int.
    const qint64 bytes = qint64(size.width()) * qint64(size.height()) * 4;
    return bytes <= qint64(DecodeLimitMegabytes) * 1024 * 1024;
}

// Swaps the sides when the transformation includes a quarter turn, as the 270 degree one also
// does; mirroring and half turns keep the size. 4000 x 3000 becomes 3000 x 4000. Swapping is its
// own inverse, so decodeImage() also uses it to turn an upright box into the stored orientation.
QSize upright(const QSize &stored, QImageIOHandler::Transformations transformation)
{
    return transformation.testFlag(QImageIOHandler::TransformationRotate90) ? stored.transposed()
                                                                            : stored;
}

// `size` fitted into `box`, sides rounded to the nearest pixel rather than cut.
QSize fitted(const QSize &size, const QSize &box)
{
    // The smaller ratio makes both sides fit: 1000 x 336 into 100 x 100 gives 100 x 34. A very
    // flat picture keeps at least one pixel, so 5000 x 10 becomes 100 x 1. The scale can also
    // exceed 1, so callers first check that the picture is larger than the box.
    const double scale =
        qMin(double(box.width()) / size.width(), double(box.height()) / size.height());
    return QSize(qMax(1, qRound(size.width() * scale)), qMax(1, qRound(size.height() * scale)));
}

QImage readFull(QImageReader &reader)
{
    applyDecodeLimit();
    reader.setAutoTransform(true);
    // An empty format means no reader recognises the data.
    if (reader.format().isEmpty() || !withinDecodeLimit(reader.size()))
        return QImage();
    return reader.read();
}

// `image` in 8-bit true colour, with alpha when it has any, which scaling and painting blend
// exactly; palette, 1-bit, grey and 16-bit pictures come out as they look.
QImage trueColour(QImage image)
{
    switch (image.format()) {
    case QImage::Format_RGB32:
    case QImage::Format_ARGB32:
    case QImage::Format_ARGB32_Premultiplied:
        return image;
    default:
        return std::move(image).convertToFormat(
            image.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
    }
}

// Flattens transparency onto white paper. The copy takes over the pixel ratio, so that drawing at
// the origin covers it exactly.
QImage onWhite(const QImage &image)
{
    QImage flat(image.size(), QImage::Format_RGB32);
    flat.setDevicePixelRatio(image.devicePixelRatio());
    flat.fill(Qt::white);
    QPainter painter(&flat);
    painter.drawImage(0, 0, image);
    return flat;
}

// Converts points to device pixels, never below 1 a side: 229 x 280 at a ratio of 1.5 gives 344 x
// 420.
QSize pixelsFor(const QSize &points, qreal devicePixelRatio)
{
    return QSize(qMax(1, qRound(points.width() * devicePixelRatio)),
                 qMax(1, qRound(points.height() * devicePixelRatio)));
}

QImage pdfThumbnail(const CheckedFile &file, const QSize &box)
{
    QPdfDocument document;
    if (!file.rewind())
        return QImage();
    // The document reads from the caller's open file, which outlives it.
    document.load(&file.file());
    if (document.status() != QPdfDocument::Status::Ready || document.pageCount() < 1)
        return QImage();
    const QSizeF page = document.pagePointSize(0);
    if (page.isEmpty())
        return QImage();
    // Keeps the page's shape: a 612 x 792 page in a 229 x 280 box gives 216 x 280. A very narrow
    // page is raised to one pixel instead of vanishing.
    const QSize size = page.scaled(QSizeF(box), Qt::KeepAspectRatio).toSize().expandedTo({1, 1});
    const QImage rendered = document.render(0, size);
    // Parts of the page that render() leaves transparent would otherwise show whatever lies behind
    // the thumbnail.
    return rendered.isNull() ? rendered : onWhite(rendered);
}

// Draws the first lines of the file on a white page, cut at the right and bottom margins. Returns
// null when the content holds a zero byte or the box is too small for a page.
QImage textThumbnail(const CheckedFile &file, const QSize &box)
{
    if (!file.rewind())
        return QImage();
    const QByteArray head = file.file().read(kTextBytes);
    // A file that only claims to be text is no page of text.
    if (head.contains('\0'))
        return QImage();
    // The read may end in the middle of a multi-byte character; the decoder holds such an
    // incomplete tail back instead of turning it into a replacement character.
    QStringDecoder decoder(QStringDecoder::Utf8);
    const QString text = decoder.decode(head);

    const QSize size = QSizeF(kPageAspect, 1.0).scaled(QSizeF(box), Qt::KeepAspectRatio).toSize();
    if (size.isEmpty())
        return QImage();
    QImage page(size, QImage::Format_RGB32);
    page.fill(Qt::white);
    QPainter painter(&page);
    const qreal margin = size.width() * 0.08;
    QFont font;
    // Text scales with the page: at 216 pixels wide the font is 11 pixels high and the margin
    // about 17.
    font.setPixelSize(qMax(2, qRound(size.width() / 20.0)));
    painter.setFont(font);
    painter.setPen(QColor(40, 40, 40));
    const QFontMetricsF metrics(font);
    const qreal width = size.width() - 2 * margin;
    // drawText() places the baseline at y, so the first line starts one ascent below the margin.
    qreal y = margin + metrics.ascent();
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (const QString &line : lines) {
        if (y > size.height() - margin)
            break;
        painter.drawText(QPointF(margin, y), metrics.elidedText(line, Qt::ElideRight, width));
        y += metrics.lineSpacing();
    }
    painter.setPen(QColor(200, 200, 200));
    painter.drawRect(QRectF(0.5, 0.5, size.width() - 1, size.height() - 1));
    return page;
}

// A thumbnail drawn as an icon: inset on a white card with a thin frame.
QImage framedAsIcon(const QImage &picture)
{
    // A twentieth of the shorter side, at least 2 pixels. A 216 x 280 picture gets an inset of 10,
    // and is drawn at 196 x 254 within the 196 x 260 left over.
    const int inset = qMax(2, qMin(picture.width(), picture.height()) / 20);
    QImage framed(picture.size(), QImage::Format_ARGB32_Premultiplied);
    framed.fill(Qt::transparent);
    QPainter painter(&framed);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const QRectF card(0.5, 0.5, framed.width() - 1, framed.height() - 1);
    painter.setPen(QColor(160, 160, 160));
    painter.setBrush(Qt::white);
    painter.drawRect(card);
    const QRect inner = framed.rect().adjusted(inset, inset, -inset, -inset);
    const QSize fitted = picture.size().scaled(inner.size(), Qt::KeepAspectRatio);
    painter.drawImage(
        QRect(inner.center() - QPoint(fitted.width() / 2, fitted.height() / 2), fitted), picture);
    return framed;
}

// Draws a sheet of paper with a folded corner and the file's extension on it. It needs only the
// path's text and no theme, so it works off the main thread and for files that cannot be opened.
QImage drawnIcon(const QString &path, const QSize &size)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal w = size.width();
    const qreal h = size.height();
    const QRectF sheet(w * 0.18, h * 0.06, w * 0.64, h * 0.88);
    const qreal fold = sheet.width() * 0.3;
    QPainterPath outline;
    outline.moveTo(sheet.topLeft());
    outline.lineTo(sheet.right() - fold, sheet.top());
    outline.lineTo(sheet.right(), sheet.top() + fold);
    outline.lineTo(sheet.bottomRight());
    outline.lineTo(sheet.bottomLeft());
    outline.closeSubpath();
    painter.setPen(QPen(QColor(150, 150, 150), qMax(1.0, w / 64)));
    painter.setBrush(QColor(250, 250, 250));
    painter.drawPath(outline);
    QPainterPath corner;
    corner.moveTo(sheet.right() - fold, sheet.top());
    corner.lineTo(sheet.right() - fold, sheet.top() + fold);
    corner.lineTo(sheet.right(), sheet.top() + fold);
    painter.setBrush(QColor(225, 225, 225));
    painter.drawPath(corner);

    // Only the part after the last dot counts, cut to five characters to fit the sheet; "a.tar.gz"
    // shows GZ. A name without one gets a blank sheet.
    const QString extension = QFileInfo(path).suffix().toUpper().left(5);
    if (!extension.isEmpty()) {
        QFont font;
        font.setBold(true);
        // Longer extensions get smaller type: on a sheet 64 pixels wide, PDF is set at 16 pixels
        // and XHTML at 11.
        font.setPixelSize(qMax(2, qRound(sheet.width() / qMax(3, int(extension.size()) + 1))));
        painter.setFont(font);
        painter.setPen(QColor(90, 90, 90));
        painter.drawText(sheet.adjusted(0, fold, 0, 0), Qt::AlignCenter, extension);
    }
    return image;
}

// Without an application object this is false, so icon() then draws its own icon and leaves the
// theme alone.
bool onMainThread()
{
    const QCoreApplication *app = QCoreApplication::instance();
    return app && QThread::currentThread() == app->thread();
}

} // namespace

QImage readImage(const CheckedFile &file)
{
    if (!file.rewind())
        return QImage();
    QImageReader reader(&file.file());
    return readFull(reader);
}

QImage readImageData(const QByteArray &data)
{
    QBuffer buffer;
    buffer.setData(data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    return readFull(reader);
}

// Decodes a picture upright and no larger than `box`, in pixels; a smaller picture keeps its size.
// Null for an empty box, an unknown format or a failed read.
QImage decodeImage(const CheckedFile &file, const QSize &box)
{
    applyDecodeLimit();
    if (!file.rewind())
        return QImage();
    QImageReader reader(&file.file());
    if (reader.format().isEmpty() || box.isEmpty())
        return QImage();
    reader.setAutoTransform(true);
    const QSize stored = reader.size();
    // Only JPEG's reader decodes at a smaller size itself, by its DCT. The others (PNG's
    // among them) scale after decoding in the file's own pixel format, which turns a palette,
    // a single bit or 16 bits a channel into noise or black and white. Those are scaled below
    // in full colour.
    if (stored.isValid() && reader.format() == "jpeg" &&
        reader.supportsOption(QImageIOHandler::ScaledSize)) {
        // The reader scales before it turns the picture upright.
        const QSize storedBox = upright(box, reader.transformation());
        // For a JPEG stored as 4000 x 3000 with a quarter turn and a box of 100 x 200, the stored
        // box is 200 x 100. The reader scales to 133 x 100 and then turns that to 100 x 133, which
        // fits the box asked for.
        if (stored.width() > storedBox.width() || stored.height() > storedBox.height()) {
            // A JPEG is decoded by its DCT at the nearest eighth above the size, then scaled.
            reader.setScaledSize(fitted(stored, storedBox));
        }
    }
    QImage image = reader.read();
    if (image.isNull())
        return image;
    // Must come before the scaling below, which would otherwise blend in the file's own pixel
    // format.
    image = trueColour(std::move(image));
    // Catches what the reader did not shrink itself: other formats, and pictures whose size was
    // unknown before decoding.
    if (image.width() > box.width() || image.height() > box.height())
        image = image.scaled(fitted(image.size(), box), Qt::IgnoreAspectRatio,
                             Qt::SmoothTransformation);
    return image;
}

// Gives the size as the picture is shown, without decoding its pixels. An invalid size means that
// the format is unknown or that its reader cannot tell the size in advance.
QSize pixelSize(const CheckedFile &file)
{
    if (!file.rewind())
        return QSize();
    QImageReader reader(&file.file());
    reader.setAutoTransform(true);
    if (reader.format().isEmpty())
        return QSize();
    const QSize stored = reader.size();
    // The reader reports the stored size even with auto-transform on, so the quarter turn is
    // applied here.
    return stored.isValid() ? upright(stored, reader.transformation()) : QSize();
}

// Tries picture, PDF and text in that order, each only while there is no result yet. A null return
// means no kind fitted, and the caller chooses what to show instead.
QImage thumbnail(const CheckedFile &file, const QSize &maxSize, bool asIcon, qreal devicePixelRatio)
{
    if (maxSize.isEmpty() || !file.rewind())
        return QImage();
    const QSize box = pixelsFor(maxSize, devicePixelRatio);
    static const QMimeDatabase mimes;
    const QString name = file.fileName();
    const QMimeType type = mimes.mimeTypeForFileNameAndData(name, &file.file());
    QImage picture;
    // The name is a second chance for pictures whose content was taken for another type.
    if (type.name().startsWith(QLatin1String("image/")) || isImagePath(name))
        picture = decodeImage(file, box);
    if (picture.isNull() && type.inherits(QStringLiteral("application/pdf")))
        picture = pdfThumbnail(file, box);
    // inherits() follows the parent types, so formats derived from plain text, such as CSV, get a
    // page as well.
    if (picture.isNull() && type.inherits(QStringLiteral("text/plain")))
        picture = textThumbnail(file, box);
    if (picture.isNull())
        return picture;
    if (asIcon)
        picture = framedAsIcon(picture);
    // Set last, as the steps above count in pixels. A picture of 458 x 560 pixels at a ratio of 2
    // is then laid out as 229 x 280 points.
    picture.setDevicePixelRatio(devicePixelRatio);
    return picture;
}

QImage icon(const QString &path, const QSize &size, qreal devicePixelRatio)
{
    if (size.isEmpty())
        return QImage();
    const QSize pixels = pixelsFor(size, devicePixelRatio);
    QImage image;
    // Theme icons come from a cache that only the main thread may touch.
    if (onMainThread()) {
        static const QMimeDatabase mimes;
        // Goes by the name alone and does not read the file, so a path that was refused or no
        // longer exists still gets an icon.
        const QMimeType type = mimes.mimeTypeForFile(path, QMimeDatabase::MatchExtension);
        // Asks for the exact type's icon first, then for the broader family's. When the theme has
        // neither, the image stays null and is drawn below.
        QIcon themed = QIcon::fromTheme(type.iconName());
        if (themed.isNull())
            themed = QIcon::fromTheme(type.genericIconName());
        if (!themed.isNull())
            image = themed.pixmap(pixels).toImage();
    }
    if (image.isNull())
        image = drawnIcon(path, pixels);
    // The icon fills exactly the size asked for, as the picture well lays it out.
    if (image.size() != pixels)
        image = image.scaled(pixels, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    image.setDevicePixelRatio(devicePixelRatio);
    return image;
}

// Falls back to an icon both when the file was not opened and when it has no preview. The icon
// uses only `path`, so the result is null only if icon() gets an empty size.
QImage thumbnailOrIcon(const std::optional<CheckedFile> &file, const QString &path,
                       const QSize &size, bool asIcon, qreal devicePixelRatio)
{
    const QImage preview = file ? thumbnail(*file, size, asIcon, devicePixelRatio) : QImage();
    return preview.isNull() ? icon(path, size, devicePixelRatio) : preview;
}

QImage readImage(const QString &path, FileOrigin origin)
{
    const std::optional<CheckedFile> file = openChecked(path, origin);
    return file ? readImage(*file) : QImage();
}

QImage decodeImage(const QString &path, FileOrigin origin, const QSize &box)
{
    const std::optional<CheckedFile> file = openChecked(path, origin);
    return file ? decodeImage(*file, box) : QImage();
}

QImage thumbnail(const QString &path, FileOrigin origin, const QSize &maxSize, bool asIcon,
                 qreal devicePixelRatio)
{
    const std::optional<CheckedFile> file = openChecked(path, origin);
    return file ? thumbnail(*file, maxSize, asIcon, devicePixelRatio) : QImage();
}

QImage thumbnailOrIcon(const QString &path, FileOrigin origin, const QSize &size, bool asIcon,
                       qreal devicePixelRatio)
{
    return thumbnailOrIcon(openChecked(path, origin), path, size, asIcon, devicePixelRatio);
}

// Judges by the extension without opening the file, so it says nothing about whether the content
// can be decoded.
bool isImagePath(const QString &path)
{
    if (QFileInfo(path).suffix().isEmpty())
        return false;
    static const QMimeDatabase mimes;
    return mimes.mimeTypeForFile(path, QMimeDatabase::MatchExtension)
        .name()
        .startsWith(QLatin1String("image/"));
}

} // namespace FilePreview
