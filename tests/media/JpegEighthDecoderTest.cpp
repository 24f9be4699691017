/*
 * Checks the one-eighth JPEG decoder against libjpeg's own scaled decoding, then against
 * unsupported, damaged and rotated files. photo() makes the pixels, qtJpeg() or libjpegJpeg()
 * encodes them, and the bytes go both to the decoder under test and to generalEighth(), whose
 * results largestDifference() compares. A null image is how the decoder declines a file, and the
 * last test follows such a file on into FilePreview, which still has to give a picture.
 */
#include "media/JpegEighthDecoder.h"

#include "media/FilePreview.h"

#include "MediaTestFiles.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QImageWriter>
#include <QPainter>

#include <cstdio>
#include <random>

#include <jpeglib.h>

using namespace MediaTestFiles;

namespace {

// Soft colour with grain in the light only, as in a photo: the coefficients run long, the
// colour stays smooth enough for any way of filling in chroma.
QImage photo(const QSize &size, QImage::Format format = QImage::Format_RGB32)
{
    QImage image(size, QImage::Format_RGB32);
    // A fixed seed gives the same grain on each run, so a difference near a tolerance does not
    // come and go.
    std::mt19937 random(7);
    std::uniform_int_distribution<int> grain(-20, 20);
    for (int y = 0; y < image.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const double across = double(x) / image.width();
            const double down = double(y) / image.height();
            // One grain value is added to all three channels. It changes the brightness but
            // cancels out in the colour differences, except where a channel is clipped at 0 or
            // 255.
            const int light = grain(random);
            line[x] = qRgb(qBound(0, int(90 + 60 * across) + light, 255),
                           qBound(0, int(110 + 50 * down) + light, 255),
                           qBound(0, int(170 - 60 * across * down) + light, 255));
        }
    }
    return image.convertToFormat(format);
}

QByteArray qtJpeg(const QImage &image, int quality = 90, bool progressive = false)
{
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setQuality(quality);
    writer.setProgressiveScanWrite(progressive);
    writer.write(image);
    return jpeg;
}

// Used as an aggregate, so the order of the fields matters: {2, 1, 5} means luma sampled twice as
// densely across but not down (4:2:2), with a restart marker after every 5 coded units. Fields
// left out keep the defaults, 4:2:0 without restarts.
struct Encoding
{
    int lumaHorizontal = 2;
    int lumaVertical = 2;
    unsigned restartInterval = 0;
    bool arithmetic = false;
};

// Encodings Qt's writer does not offer: other chroma sampling, restart markers.
QByteArray libjpegJpeg(const QImage &source, const Encoding &encoding)
{
    // Three bytes a pixel in R, G, B order, which is what JCS_RGB with three components reads
    // below.
    const QImage image = source.convertToFormat(QImage::Format_RGB888);
    jpeg_compress_struct info{};
    jpeg_error_mgr errors{};
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    unsigned char *out = nullptr;
    unsigned long size = 0;
    // libjpeg allocates this buffer itself and may replace it as it grows. `out` and `size` are
    // final only after jpeg_finish_compress(), and the memory is the caller's to free.
    jpeg_mem_dest(&info, &out, &size);
    info.image_width = JDIMENSION(image.width());
    info.image_height = JDIMENSION(image.height());
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, 92, TRUE);
    // Must follow jpeg_set_defaults(), which would overwrite the sampling factors. It leaves both
    // chroma components at 1 x 1, so the luma factors alone set the ratio.
    info.comp_info[0].h_samp_factor = encoding.lumaHorizontal;
    info.comp_info[0].v_samp_factor = encoding.lumaVertical;
    info.restart_interval = encoding.restartInterval;
    info.arith_code = encoding.arithmetic;
    jpeg_start_compress(&info, TRUE);
    while (info.next_scanline < info.image_height) {
        // Rows are fetched one at a time because QImage pads each to a multiple of four bytes. The
        // cast is there for libjpeg's signature; the compressor just reads the row.
        auto *row = const_cast<JSAMPLE *>(image.constScanLine(int(info.next_scanline)));
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    // Copies the bytes, so the buffer can be freed straight after.
    const QByteArray jpeg(reinterpret_cast<const char *>(out), qsizetype(size));
    std::free(out);
    return jpeg;
}

// The general decoder's own reduction to one eighth, chroma repeated as ours does.
QImage generalEighth(const QByteArray &jpeg)
{
    jpeg_decompress_struct info{};
    jpeg_error_mgr errors{};
    // The standard error handler ends the process on a fatal error, so this helper is for
    // well-formed files; the damaged ones go to the decoder under test alone.
    info.err = jpeg_std_error(&errors);
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, reinterpret_cast<const unsigned char *>(jpeg.constData()),
                 static_cast<unsigned long>(jpeg.size()));
    jpeg_read_header(&info, TRUE);
    // Scaled sides are rounded up: 803 x 411 becomes 101 x 52.
    info.scale_num = 1;
    info.scale_denom = 8;
    info.do_fancy_upsampling = FALSE;
    const bool grey = info.num_components == 1;
    // On a little-endian machine BGRX is the byte order of Format_RGB32, so libjpeg can write
    // straight into the image's rows.
    info.out_color_space = grey ? JCS_GRAYSCALE : JCS_EXT_BGRX;
    jpeg_start_decompress(&info);
    // The output size is known only once jpeg_start_decompress() has applied the scale.
    QImage image(int(info.output_width), int(info.output_height),
                 grey ? QImage::Format_Grayscale8 : QImage::Format_RGB32);
    while (info.output_scanline < info.output_height) {
        JSAMPROW row = image.scanLine(int(info.output_scanline));
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    return image;
}

// The largest difference of any colour channel, or with `lightOnly` of the grey levels.
int largestDifference(const QImage &a, const QImage &b, bool lightOnly = false)
{
    // Both sides are brought to one format so that a grey image can be compared with a coloured
    // one. The loops run over `a`'s size, so the callers first make sure that the two sizes match.
    const QImage left = a.convertToFormat(QImage::Format_RGB32);
    const QImage right = b.convertToFormat(QImage::Format_RGB32);
    int largest = 0;
    for (int y = 0; y < left.height(); ++y) {
        const auto *l = reinterpret_cast<const QRgb *>(left.constScanLine(y));
        const auto *r = reinterpret_cast<const QRgb *>(right.constScanLine(y));
        for (int x = 0; x < left.width(); ++x) {
            if (lightOnly)
                largest = std::max(largest, std::abs(qGray(l[x]) - qGray(r[x])));
            else
                largest = std::max({largest, std::abs(qRed(l[x]) - qRed(r[x])),
                                    std::abs(qGreen(l[x]) - qGreen(r[x])),
                                    std::abs(qBlue(l[x]) - qBlue(r[x]))});
        }
    }
    return largest;
}

} // namespace

TEST(JpegEighthDecoderTest, MatchesTheGeneralDecodersReductionToAnEighth)
{
    // Where chroma is halved both ways the general decoder rebuilds it at twice the block
    // means, sharper than ours by a little; the light is the same but for rounding.
    const struct
    {
        const char *name;
        QByteArray jpeg;
        QImage::Format format;
        // The most a single channel may differ. Grey levels are held to 1 in each case, and the
        // grey file, with 0 here, has to match exactly.
        int colourTolerance;
    } cases[] = {
        {"4:2:0, sides no multiple of 16", qtJpeg(photo(QSize(803, 411))), QImage::Format_RGB32, 4},
        {"fine grain, long codes", qtJpeg(photo(QSize(640, 480)), 98), QImage::Format_RGB32, 4},
        {"grey", qtJpeg(photo(QSize(333, 250), QImage::Format_Grayscale8)),
         QImage::Format_Grayscale8, 0},
        {"4:4:4", libjpegJpeg(photo(QSize(400, 300)), {1, 1}), QImage::Format_RGB32, 1},
        {"4:2:2 with restart markers", libjpegJpeg(photo(QSize(517, 389)), {2, 1, 5}),
         QImage::Format_RGB32, 1},
        {"4:2:0, a restart every unit", libjpegJpeg(photo(QSize(300, 200)), {2, 2, 1}),
         QImage::Format_RGB32, 4},
        {"one pixel", qtJpeg(photo(QSize(1, 1))), QImage::Format_RGB32, 1},
        // Grey in colour: a lone block's rebuilt chroma would be sampled at its corner.
        {"one block",
         qtJpeg(
             photo(QSize(8, 8), QImage::Format_Grayscale8).convertToFormat(QImage::Format_RGB32)),
         QImage::Format_RGB32, 1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QImage general = generalEighth(c.jpeg);
        const QImage ours = JpegEighthDecoder::decode(c.jpeg);
        // An assertion and not an expectation: the comparisons below index both images by the same
        // coordinates.
        ASSERT_EQ(ours.size(), general.size());
        EXPECT_EQ(ours.format(), c.format);
        EXPECT_LE(largestDifference(ours, general, true), 1);
        EXPECT_LE(largestDifference(ours, general), c.colourTolerance);
    }
}

TEST(JpegEighthDecoderTest, OtherKindsOfFileAreLeftToTheGeneralDecoder)
{
    QByteArray png;
    {
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        photo(QSize(64, 64)).save(&buffer, "png");
    }
    const struct
    {
        const char *name;
        QByteArray bytes;
    } cases[] = {
        {"progressive", qtJpeg(photo(QSize(320, 240)), 90, true)},
        {"arithmetic coding", libjpegJpeg(photo(QSize(320, 240)), {2, 2, 0, true})},
        {"png", png},
        {"empty", QByteArray()},
        {"text", "not a picture"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Null is the agreed answer for a file of another kind, and it lets a caller turn to the
        // general decoder.
        EXPECT_TRUE(JpegEighthDecoder::decode(c.bytes).isNull());
    }
}

TEST(JpegEighthDecoderTest, DamagedFilesGiveNoPictureOrAWholeOneAndNeverCrash)
{
    const QByteArray plain = qtJpeg(photo(QSize(160, 120)));
    const QByteArray restarts = libjpegJpeg(photo(QSize(160, 120)), {2, 2, 2});
    // 160 / 8 by 120 / 8.
    const QSize eighth(20, 15);

    // Cut off anywhere: the data ran out, so no picture.
    for (const QByteArray &jpeg : {plain, restarts}) {
        // Stops short of the last two bytes, the end marker: without that marker alone the picture
        // data would still be complete. The step of 7 keeps the number of decodes down while the
        // cuts still fall in headers, tables and coded data.
        for (qsizetype length = 0; length < jpeg.size() - 2; length += 7) {
            SCOPED_TRACE(length);
            EXPECT_TRUE(JpegEighthDecoder::decode(jpeg.left(length)).isNull());
        }
    }

    // Changed bytes anywhere: a picture of the right size or none.
    std::mt19937 random(21);
    for (const QByteArray &jpeg : {plain, restarts}) {
        std::uniform_int_distribution<qsizetype> where(0, jpeg.size() - 1);
        std::uniform_int_distribution<int> value(0, 255);
        for (int trial = 0; trial < 400; ++trial) {
            QByteArray damaged = jpeg;
            // One to four bytes are overwritten, by turns: trial 0 changes one and trial 3 changes
            // four. Two draws may hit the same place or put back the value already there, so a
            // trial can leave the file whole, which the check below allows.
            for (int i = 0; i < 1 + trial % 4; ++i)
                damaged[where(random)] = char(value(random));
            const QImage picture = JpegEighthDecoder::decode(damaged);
            EXPECT_TRUE(picture.isNull() || picture.size() == eighth) << trial;
        }
    }

    // A header claiming 60000 × 60000 pixels over a few bytes of data.
    QByteArray huge = plain;
    // FF C0 starts the baseline frame header. After the two marker bytes come a two-byte length
    // and one byte of precision, so the height is at offsets 5 and 6 and the width at 7 and 8,
    // high byte first: 0xEA60 is 60000.
    const qsizetype frame = huge.indexOf("\xFF\xC0");
    ASSERT_GT(frame, 0);
    huge[frame + 5] = char(0xEA);
    huge[frame + 6] = char(0x60);
    huge[frame + 7] = char(0xEA);
    huge[frame + 8] = char(0x60);
    EXPECT_TRUE(JpegEighthDecoder::decode(huge).isNull());

    // Restart markers out of order.
    QByteArray shuffled = restarts;
    // FF D0 is the first restart marker, and the markers count up from there. Coded data follows
    // each FF byte of its own with a zero, so this pair cannot be picture data.
    const qsizetype marker = shuffled.indexOf("\xFF\xD0");
    ASSERT_GT(marker, 0);
    shuffled[marker + 1] = char(0xD3);
    EXPECT_TRUE(JpegEighthDecoder::decode(shuffled).isNull());
}

TEST(JpegEighthDecoderTest, PreviewsOfLargeJpegsMatchAWholeDecodeScaledAndUpright)
{
    // Red in the top left quarter of the stored picture, blue elsewhere.
    QImage stored(1600, 1200, QImage::Format_RGB32);
    stored.fill(Qt::blue);
    // The temporary painter ends with this statement, so the drawing is finished before the image
    // is written.
    QPainter(&stored).fillRect(0, 0, 800, 600, Qt::red);
    QTemporaryDir dir;
    const QImageIOHandler::Transformation transformations[] = {
        QImageIOHandler::TransformationNone,
        QImageIOHandler::TransformationRotate90,
        QImageIOHandler::TransformationRotate180,
        QImageIOHandler::TransformationMirror,
        QImageIOHandler::TransformationFlipAndRotate90,
        QImageIOHandler::TransformationRotate270,
    };
    for (const auto transformation : transformations) {
        SCOPED_TRACE(int(transformation));
        const QString path = dir.filePath(QStringLiteral("t%1.jpg").arg(int(transformation)));
        QImageWriter writer(path, "jpeg");
        // The JPEG writer notes the transformation in the file's metadata and stores the pixels as
        // they are, so turning the picture upright is left to the reading side.
        writer.setTransformation(transformation);
        ASSERT_TRUE(writer.write(stored));

        const QImage preview = FilePreview::decodeImage(path, QSize(150, 150));
        const QImage whole = FilePreview::readImage(path).scaled(
            preview.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        // The Rotate90 bit is part of Rotate90, Rotate270 and FlipAndRotate90, the values that
        // swap the sides. 1600 x 1200 fitted into 150 x 150 is 150 x 112.5, rounded to 113, or 113
        // x 150 when turned.
        ASSERT_EQ(preview.size(), (transformation & QImageIOHandler::TransformationRotate90)
                                      ? QSize(113, 150)
                                      : QSize(150, 113));
        // Ten pixels in from each corner, clear of the edges. Which corner is red tells the
        // orientation: the top left when nothing is turned, the bottom right after Rotate180.
        for (const QPoint at :
             {QPoint(10, 10), QPoint(preview.width() - 10, 10), QPoint(10, preview.height() - 10),
              QPoint(preview.width() - 10, preview.height() - 10)})
            EXPECT_EQ(preview.pixelColor(at).red() > 128, whole.pixelColor(at).red() > 128)
                << at.x() << "," << at.y();
        // Looser than the tolerances above, because the two pictures are scaled along different
        // paths and blend the sharp edge between red and blue differently.
        EXPECT_LE(largestDifference(preview, whole), 40);
    }

    // Damaged data hands the file to the general decoder, which shows what it can.
    QByteArray jpeg = qtJpeg(photo(QSize(1600, 1200)));
    const QString cut = writeBytes(dir, QStringLiteral("cut.jpg"), jpeg.left(jpeg.size() / 2));
    // Both halves matter: the eighth decoder must refuse the file, and the preview must still have
    // its full size.
    EXPECT_TRUE(JpegEighthDecoder::decodeFile(cut).isNull());
    EXPECT_EQ(FilePreview::decodeImage(cut, QSize(150, 150)).size(), QSize(150, 113));
}
