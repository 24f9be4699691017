/*
 * Turns a picture into grey bytes, hands them to zbar and joins the texts it finds. decodeImage
 * runs decode on a pool thread; decode has prepareImage make the grey picture, removes the padding
 * of its rows where there is any, and passes the bytes to scan. No state is kept between calls, as
 * each scan makes its own zbar objects. Sizes are checked before any pixels are allocated.
 */
#include "media/QrDecoder.h"

#include <QCoreApplication>
#include <QPainter>
#include <QThreadPool>

#include <zbar.h>

// zbar.h puts its C interface in a namespace when compiled as C++.
using namespace zbar;

#include <cstdlib>
#include <cstring>

namespace {

// One zbar image and scanner, released together.
struct ZbarScan
{
    zbar_image_t *image = zbar_image_create();
    zbar_image_scanner_t *scanner = zbar_image_scanner_create();
    ~ZbarScan()
    {
        zbar_image_scanner_destroy(scanner);
        zbar_image_destroy(image);
    }
    ZbarScan() = default;
    ZbarScan(const ZbarScan &) = delete;
    ZbarScan &operator=(const ZbarScan &) = delete;
};

bool tooLarge(std::size_t width, std::size_t height)
{
    // Dividing avoids an overflow of width * height, and the zero test before it keeps the
    // division valid. 16384 x 16384 is exactly the limit and passes; one column more is refused.
    return width == 0 || height == 0 || width > QrDecoder::MaxPixels / height;
}

// Luminance by integer weights: Qt's own conversion is colour-managed and several times
// slower, which a camera frame read many times a second cannot afford.
QImage greyOf(const QImage &picture)
{
    // Both formats hold a QRgb in 32 bits a pixel, which the cast below relies on; others are
    // converted first. The alpha of ARGB32 is ignored.
    const QImage rgb =
        picture.format() == QImage::Format_RGB32 || picture.format() == QImage::Format_ARGB32
            ? picture
            : picture.convertToFormat(QImage::Format_RGB32);
    QImage grey(rgb.size(), QImage::Format_Grayscale8);
    if (grey.isNull())
        return QImage();
    const int width = rgb.width();
    for (int y = 0; y < rgb.height(); ++y) {
        const auto *in = reinterpret_cast<const QRgb *>(rgb.constScanLine(y));
        uchar *out = grey.scanLine(y);
        for (int x = 0; x < width; ++x)
            out[x] = uchar(qGray(in[x]));
    }
    return grey;
}

} // namespace

QString QrDecoder::noCodesError()
{
    return QCoreApplication::translate("QrDecoder", "No qr codes found");
}

QImage QrDecoder::prepareImage(const QImage &picture, const QRectF &crop)
{
    const std::size_t width = std::size_t(qMax(0, picture.width()));
    const std::size_t height = std::size_t(qMax(0, picture.height()));
    if (tooLarge(width, height) || crop.width() <= 0 || crop.height() <= 0)
        return QImage();
    if (crop == QRectF(picture.rect()))
        return greyOf(picture);
    QImage grey(picture.size(), QImage::Format_Grayscale8);
    if (grey.isNull())
        return QImage();
    // New pixels are uninitialised, and white is what shows through transparent parts of the
    // picture.
    grey.fill(Qt::white);
    QPainter painter(&grey);
    // Sharp edges: smoothing would blur the bars.
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.setRenderHint(QPainter::Antialiasing, false);
    // Each side is stretched on its own: a 100 x 50 crop of a 400 x 400 picture grows 4 times
    // across and 8 times down.
    painter.drawImage(QRectF(0, 0, width, height), picture, crop);
    return grey;
}

QString QrDecoder::scan(const uchar *grey, std::size_t width, std::size_t height)
{
    if (!grey || tooLarge(width, height))
        return QString(QStringLiteral(""));
    ZbarScan zbar;
    zbar_image_set_format(zbar.image, zbar_fourcc('Y', '8', '0', '0'));
    zbar_image_set_size(zbar.image, unsigned(width), unsigned(height));
    // With no cleanup handler zbar leaves the buffer to the caller, who must keep it until the
    // scan is over.
    zbar_image_set_data(zbar.image, grey, width * height, nullptr);
    zbar_image_scanner_set_config(zbar.scanner, ZBAR_I25, ZBAR_CFG_ENABLE, 0);
    QString text = QStringLiteral("");
    if (zbar_scan_image(zbar.scanner, zbar.image) <= 0)
        return text;
    // The symbols belong to the scanner, so their texts are copied out before `zbar` is destroyed.
    const zbar_symbol_set_t *symbols = zbar_image_scanner_get_results(zbar.scanner);
    for (const zbar_symbol_t *symbol = zbar_symbol_set_first_symbol(symbols); symbol;
         symbol = zbar_symbol_next(symbol))
        // Data that is not UTF-8 is read with replacement characters rather than dropped.
        text += QString::fromUtf8(zbar_symbol_get_data(symbol),
                                  qsizetype(zbar_symbol_get_data_length(symbol)));
    return text;
}

QrDecoder::Result QrDecoder::decode(const QImage &picture, const QRectF &crop)
{
    Result result;
    result.text = QStringLiteral("");
    const std::size_t width = std::size_t(qMax(0, picture.width()));
    const std::size_t height = std::size_t(qMax(0, picture.height()));
    if (tooLarge(width, height)) {
        result.error =
            QCoreApplication::translate("QrDecoder", "The picture is too large to read codes from");
        return result;
    }
    const QImage grey = prepareImage(picture, crop);
    if (grey.isNull()) {
        result.error =
            QCoreApplication::translate("QrDecoder", "Not enough memory to read the codes");
        return result;
    }
    // QImage pads rows to 4 bytes: 640 pixels fill a row exactly, while 642 take 644 bytes and
    // need the copy.
    if (std::size_t(grey.bytesPerLine()) == width) {
        result.text = scan(grey.constBits(), width, height);
    } else {
        // zbar wants rows of exactly the width; these rows are padded.
        auto *tight = static_cast<uchar *>(std::malloc(width * height));
        if (!tight) {
            result.error =
                QCoreApplication::translate("QrDecoder", "Not enough memory to read the codes");
            return result;
        }
        for (std::size_t y = 0; y < height; ++y)
            std::memcpy(tight + y * width, grey.constScanLine(int(y)), width);
        result.text = scan(tight, width, height);
        std::free(tight);
    }
    if (result.text.isEmpty())
        result.error = noCodesError();
    else
        result.image = picture;
    return result;
}

void QrDecoder::decodeImage(const QImage &picture, const QRectF &crop, Completion completion)
{
    // The captured picture shares its pixels, so the caller may drop or change its own. The
    // priority orders the pool's queue.
    QThreadPool::globalInstance()->start(
        [picture, crop, completion = std::move(completion)] {
            const Result result = decode(picture, crop);
            // Queued to the application object, the completion runs from the main event loop and
            // needs that loop running.
            QMetaObject::invokeMethod(
                QCoreApplication::instance(),
                [completion, result] {
                    if (completion)
                        completion(result.image, result.text, result.error);
                },
                Qt::QueuedConnection);
        },
        QThread::HighPriority);
}
