#pragma once

#include <QImage>
#include <QRectF>
#include <QString>

#include <cstddef>
#include <functional>
#include <optional>

// Reads the QR codes and barcodes in a picture (a still or a camera frame) with zbar: the
// crop rectangle is stretched onto a grey buffer of the picture's own size, and the texts of
// all symbols found are joined in zbar's order. Interleaved 2 of 5 is not read: its short
// false readings in ordinary photos outnumber the real codes.
class QrDecoder
{
public:
    struct Result
    {
        // The whole picture when something was read, else null.
        QImage image;
        // Never null; empty when nothing was read.
        QString text;
        std::optional<QString> error;
    };
    using Completion = std::function<void(const QImage &image, const QString &text,
                                          const std::optional<QString> &error)>;

    // Larger pictures are refused rather than allocated.
    static constexpr std::size_t MaxPixels = std::size_t(1) << 28;

    // Returns at once; the completion runs once on the main thread with the result.
    static void decodeImage(const QImage &picture, const QRectF &crop, Completion completion);
    // The same work on the calling thread.
    [[nodiscard]] static Result decode(const QImage &picture, const QRectF &crop);
    // The crop rectangle stretched onto a grey image of the picture's size; null when the
    // picture is empty, too large or memory runs out.
    static QImage prepareImage(const QImage &picture, const QRectF &crop);
    // Scans a tight buffer of `width` x `height` grey bytes; the texts joined.
    static QString scan(const uchar *grey, std::size_t width, std::size_t height);

    [[nodiscard]] static QString noCodesError();
};
