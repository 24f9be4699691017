/*
 * Checks how files are turned into previews: the size, the colours and the upright position of
 * pictures, PDF pages and text, and the icon used when no preview can be made. Helpers build the
 * inputs in memory or in a temporary directory, among them JPEGs with an orientation tag, PNG
 * headers with huge sizes, and noisy photos. The later tests compare the reduced preview with a
 * whole decode and then feed in cut and altered files. The damage comes from seeded generators, so
 * a failing trial can be run again.
 */
#include "media/FilePreview.h"
#include "platform/CheckedSourceFile.h"

#include "MediaTestFiles.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QFileInfo>
#include <QImageWriter>
#include <QPainter>
#include <QtEndian>

#include <algorithm>
#include <random>

using namespace MediaTestFiles;

namespace {

// Compares channel by channel and ignores alpha. The tolerance is inclusive and covers the small
// colour shifts of JPEG and of scaling.
bool nearColor(const QColor &actual, const QColor &expected, int tolerance = 12)
{
    return qAbs(actual.red() - expected.red()) <= tolerance &&
           qAbs(actual.green() - expected.green()) <= tolerance &&
           qAbs(actual.blue() - expected.blue()) <= tolerance;
}

// A JPEG whose orientation tag says "turn 90 degrees clockwise to show".
QByteArray rotatedJpeg(const QSize &stored)
{
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    // Only the tag asks for the turn, the pixels are handed over as they are: 400 x 300 stored is
    // to be shown as 300 x 400.
    writer.setTransformation(QImageIOHandler::TransformationRotate90);
    writer.write(filled(stored, Qt::darkGreen));
    return jpeg;
}

// A PNG header that claims `size` and then ends.
QByteArray pngHeaderClaiming(const QSize &size)
{
    QByteArray png = QByteArray::fromHex("89504e470d0a1a0a0000000d49484452");
    // Width in the first four bytes, height in the next four, both with the highest byte first as
    // PNG wants. 100000 becomes 00 01 86 a0.
    QByteArray dimensions(8, '\0');
    qToBigEndian<quint32>(quint32(size.width()), dimensions.data());
    qToBigEndian<quint32>(quint32(size.height()), dimensions.data() + 4);
    png += dimensions;
    png += QByteArray::fromHex("0806000000");
    png += QByteArray(4, '\0'); // a CRC that no reader checks before the size
    return png;
}

// Soft colour with grain, as in a photo: the coefficients run long.
QImage photo(const QSize &size)
{
    QImage image(size, QImage::Format_RGB32);
    // A fixed seed gives the same grain on each run, so a failure does not come and go.
    std::mt19937 random(7);
    std::uniform_int_distribution<int> grain(-20, 20);
    for (int y = 0; y < image.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            // One grain value is used for all three channels, so the noise changes the brightness
            // and hardly the hue. Red, for example, runs from 90 to just under 150 across the
            // picture, and the grain widens that to between 70 and 169.
            const int light = grain(random);
            line[x] = qRgb(qBound(0, 90 + 60 * x / image.width() + light, 255),
                           qBound(0, 110 + 50 * y / image.height() + light, 255),
                           qBound(0, 170 - 60 * x / image.width() + light, 255));
        }
    }
    return image;
}

QByteArray encoded(const QImage &image, const char *format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

// The largest difference of any colour channel.
int largestDifference(const QImage &a, const QImage &b)
{
    // Both are brought to 32 bits per pixel so that a scan line can be read as QRgb values. The
    // loops run over the size of the first image, so the second must be at least as large; the
    // caller scales it to match.
    const QImage left = a.convertToFormat(QImage::Format_RGB32);
    const QImage right = b.convertToFormat(QImage::Format_RGB32);
    int largest = 0;
    for (int y = 0; y < left.height(); ++y) {
        const auto *l = reinterpret_cast<const QRgb *>(left.constScanLine(y));
        const auto *r = reinterpret_cast<const QRgb *>(right.constScanLine(y));
        for (int x = 0; x < left.width(); ++x)
            largest =
                std::max({largest, qAbs(qRed(l[x]) - qRed(r[x])), qAbs(qGreen(l[x]) - qGreen(r[x])),
                          qAbs(qBlue(l[x]) - qBlue(r[x]))});
    }
    return largest;
}

// A null image measures 0 x 0 and fits any box, so "no picture" passes here as well. The tests
// with damaged files rely on that.
bool fits(const QImage &image, const QSize &box)
{
    return image.width() <= box.width() && image.height() <= box.height();
}

} // namespace

TEST(FilePreviewTest, ThumbnailsOfAPictureAPdfAndAText)
{
    QTemporaryDir dir;
    const QString jpeg =
        writeImage(dir, QStringLiteral("photo.jpg"), QSize(1200, 900), Qt::blue, "jpeg");
    const QImage photo = FilePreview::thumbnail(jpeg, FileOrigin::Outside, QSize(160, 160));
    // The width is the limit: 160 / 1200 applied to 900 gives 120.
    EXPECT_EQ(photo.size(), QSize(160, 120));
    EXPECT_TRUE(nearColor(photo.pixelColor(80, 60), Qt::blue));

    // The first page, fitted, on white.
    const QImage page = FilePreview::thumbnail(writePdf(dir, QStringLiteral("paper.pdf")),
                                               FileOrigin::Outside, QSize(100, 140));
    ASSERT_FALSE(page.isNull());
    EXPECT_EQ(page.height(), 140);
    // The page has the proportions 105 to 148. At the full 140 height it is about 99.3 wide, just
    // inside the box of 100; at 100 wide it would need almost 141.
    EXPECT_NEAR(page.width(), 140 * 105.0 / 148.0, 1.0);
    EXPECT_TRUE(nearColor(page.pixelColor(page.width() / 2, page.height() / 2), Qt::red));
    // Near the corner lies bare page, which must come out white and not transparent or black.
    EXPECT_TRUE(nearColor(page.pixelColor(2, 2), Qt::white));

    const QString text =
        writeBytes(dir, QStringLiteral("notes.txt"), "Lamp, brass, bought 2019\nReceipt 20.00\n");
    const QImage lines = FilePreview::thumbnail(text, FileOrigin::Outside, QSize(100, 140));
    ASSERT_FALSE(lines.isNull());
    EXPECT_EQ(lines.width(), 100);
    // Some dark ink on a white page.
    bool ink = false;
    // Two short lines of text sit at the top, so the upper third is enough. Both loops stop at the
    // first pixel darker than 200.
    for (int y = 0; y < lines.height() / 3 && !ink; ++y)
        for (int x = 0; x < lines.width() && !ink; ++x)
            ink = lines.pixelColor(x, y).lightness() < 200;
    EXPECT_TRUE(ink);

    // High-density screens get twice the pixels.
    const QImage dense =
        FilePreview::thumbnail(jpeg, FileOrigin::Outside, QSize(160, 160), false, 2.0);
    // The box is in logical units: 160 x 120 at a ratio of 2 is 320 x 240 pixels, and the image
    // carries the ratio so that it still measures 160 x 120 when drawn.
    EXPECT_EQ(dense.size(), QSize(320, 240));
    EXPECT_EQ(dense.deviceIndependentSize(), QSizeF(160, 120));
}

TEST(FilePreviewTest, OtherFilesGetAnIconOfExactlyTheRequestedSize)
{
    QTemporaryDir dir;
    const QString unknown = writeBytes(dir, QStringLiteral("archive.qqq"), QByteArray(32, '\x02'));
    // thumbnail() gives null when it has nothing to draw. The fallback to an icon belongs to
    // thumbnailOrIcon().
    EXPECT_TRUE(FilePreview::thumbnail(unknown, FileOrigin::Outside, QSize(100, 140)).isNull());
    // An icon fills the box exactly even when the box is not square, unlike a thumbnail, which
    // keeps the proportions of its content.
    for (const QSize size : {QSize(128, 128), QSize(100, 140), QSize(16, 16)}) {
        EXPECT_EQ(FilePreview::icon(unknown, size).size(), size);
        EXPECT_EQ(FilePreview::thumbnailOrIcon(unknown, FileOrigin::Outside, size).size(), size);
    }
    const QImage dense = FilePreview::icon(unknown, QSize(128, 128), 2.0);
    EXPECT_EQ(dense.size(), QSize(256, 256));
    EXPECT_EQ(dense.deviceIndependentSize(), QSizeF(128, 128));
    // Files that went away still get the icon of their type.
    EXPECT_EQ(
        FilePreview::thumbnailOrIcon(dir.filePath("gone.pdf"), FileOrigin::Outside, QSize(64, 64))
            .size(),
        QSize(64, 64));
}

TEST(FilePreviewTest, PicturesDecodeAtTheSizeShownAndUpright)
{
    QTemporaryDir dir;
    const QString wide = writeImage(dir, QStringLiteral("wide.png"), QSize(4000, 3000));
    EXPECT_EQ(FilePreview::decodeImage(wide, FileOrigin::Outside, QSize(160, 160)).size(),
              QSize(160, 120));
    // 229 * 3000 / 4000 is 171.75, which is rounded to 172 and not cut to 171.
    EXPECT_EQ(FilePreview::decodeImage(wide, FileOrigin::Outside, QSize(229, 280)).size(),
              QSize(229, 172));
    // Never enlarged.
    const QString small = writeImage(dir, QStringLiteral("small.png"), QSize(40, 90));
    EXPECT_EQ(FilePreview::decodeImage(small, FileOrigin::Outside, QSize(160, 160)).size(),
              QSize(40, 90));

    // Stored lying down, shown standing: the box applies to the upright picture.
    const QString rotated =
        writeBytes(dir, QStringLiteral("rotated.jpg"), rotatedJpeg(QSize(400, 300)));
    // The size reported is already the upright one, with width and height of the stored 400 x 300
    // exchanged.
    EXPECT_EQ(FilePreview::pixelSize(*CheckedSourceFile::open(rotated)), QSize(300, 400));
    EXPECT_EQ(FilePreview::decodeImage(rotated, FileOrigin::Outside, QSize(160, 160)).size(),
              QSize(120, 160));
    EXPECT_EQ(FilePreview::readImage(rotated, FileOrigin::Outside).size(), QSize(300, 400));
}

TEST(FilePreviewTest, DamagedOrHostileFilesGiveNoPictureAndNoCrash)
{
    QTemporaryDir dir;
    QByteArray jpeg;
    {
        // The inner scope closes the buffer before the bytes are used below.
        QBuffer buffer(&jpeg);
        buffer.open(QIODevice::WriteOnly);
        filled(QSize(64, 64), Qt::red).save(&buffer, "jpeg");
    }
    QByteArray png;
    {
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        filled(QSize(64, 64), Qt::red).save(&buffer, "png");
    }
    // The rows go from no bytes at all, through headers cut short and plain text, to headers that
    // claim far too much. 100000 x 100000 at four bytes a pixel would need 40 GB, and a row of
    // 2000000000 pixels has a byte count beyond a 32-bit integer.
    const struct
    {
        const char *name;
        QByteArray bytes;
    } cases[] = {
        {"empty.jpg", QByteArray()},
        {"header-only.jpg", jpeg.left(20)},
        {"header-only.png", png.left(30)},
        {"text.png", "this is not a picture at all"},
        {"enormous.png", pngHeaderClaiming(QSize(100000, 100000))},
        {"wide.png", pngHeaderClaiming(QSize(2000000000, 1))},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = writeBytes(dir, QString::fromLatin1(c.name), c.bytes);
        EXPECT_TRUE(FilePreview::readImage(path, FileOrigin::Outside).isNull());
        EXPECT_TRUE(FilePreview::decodeImage(path, FileOrigin::Outside, QSize(160, 160)).isNull());
        EXPECT_TRUE(FilePreview::thumbnail(path, FileOrigin::Outside, QSize(160, 160)).isNull());
        // Even for these files the caller gets something to show: the icon in the requested size.
        EXPECT_EQ(FilePreview::thumbnailOrIcon(path, FileOrigin::Outside, QSize(64, 64)).size(),
                  QSize(64, 64));
    }

    // Cut off inside the picture data: whatever comes out, nothing breaks.
    const QString truncated = writeBytes(dir, QStringLiteral("cut.png"), png.left(png.size() - 20));
    const QImage cut = FilePreview::readImage(truncated, FileOrigin::Outside);
    // Decoders may give up or return what they have. Either is accepted, but a picture that does
    // come back must have the full size.
    EXPECT_TRUE(cut.isNull() || cut.size() == QSize(64, 64));

    // A picture under the wrong name is still read by its content.
    const QString mislabelled = writeBytes(dir, QStringLiteral("really-png.jpg"), png);
    EXPECT_EQ(FilePreview::readImage(mislabelled, FileOrigin::Outside).size(), QSize(64, 64));

    EXPECT_TRUE(FilePreview::readImage(dir.filePath("missing.jpg"), FileOrigin::Outside).isNull());
    // The same rule holds for bytes in memory: null for what is no picture, the whole picture
    // otherwise.
    EXPECT_TRUE(FilePreview::readImageData(QByteArray("garbage")).isNull());
    EXPECT_EQ(FilePreview::readImageData(png).size(), QSize(64, 64));
}

TEST(FilePreviewTest, AFiftyMegapixelPhotoOpensWhole)
{
    QTemporaryDir dir;
    // 8660 x 5774: 50 megapixels, 200 MB decoded, above Qt's own limit of 128 MB.
    const QString path =
        writeImage(dir, QStringLiteral("huge.jpg"), QSize(8660, 5774), Qt::gray, "jpeg");
    ASSERT_FALSE(path.isEmpty());
    EXPECT_EQ(FilePreview::readImage(path, FileOrigin::Outside).size(), QSize(8660, 5774));
    // 160 * 5774 / 8660 is 106.7, rounded to 107.
    EXPECT_EQ(FilePreview::decodeImage(path, FileOrigin::Outside, QSize(160, 160)).size(),
              QSize(160, 107));
}

TEST(FilePreviewTest, PreviewsOfLargeJpegsMatchAWholeDecodeScaledAndUpright)
{
    // Red in the top left quarter of the stored picture, blue elsewhere.
    QImage stored(1600, 1200, QImage::Format_RGB32);
    stored.fill(Qt::blue);
    // Only one quarter is red, so its place in the preview tells which way the picture was turned
    // or mirrored. Mirrored, for example, it moves to the top right.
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
        writer.setTransformation(transformation);
        ASSERT_TRUE(writer.write(stored));

        const QImage preview = FilePreview::decodeImage(path, FileOrigin::Outside, QSize(150, 150));
        // The reference is the whole picture, scaled afterwards. Proportions are ignored because
        // the preview size is rounded, 112.5 to 113, and the two must match pixel for pixel.
        const QImage whole =
            FilePreview::readImage(path, FileOrigin::Outside)
                .scaled(preview.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        // Every transformation with a quarter turn contains the Rotate90 bit, Rotate270 and
        // FlipAndRotate90 included. For those, 1600 x 1200 is shown as 1200 x 1600 and fits the
        // box as 113 x 150.
        ASSERT_EQ(preview.size(), (transformation & QImageIOHandler::TransformationRotate90)
                                      ? QSize(113, 150)
                                      : QSize(150, 113));
        // One point in each quarter, ten pixels in from the corners and so well away from the
        // blurred border between red and blue.
        for (const QPoint at :
             {QPoint(10, 10), QPoint(preview.width() - 10, 10), QPoint(10, preview.height() - 10),
              QPoint(preview.width() - 10, preview.height() - 10)})
            EXPECT_EQ(preview.pixelColor(at).red() > 128, whole.pixelColor(at).red() > 128)
                << at.x() << "," << at.y();
        // Along the border between the colours two ways of scaling may blend differently, hence a
        // generous limit. A border in the wrong place would exceed it by far.
        EXPECT_LE(largestDifference(preview, whole), 40);
    }

    // A photo cut off half way still shows what arrived.
    const QByteArray jpeg = encoded(photo(QSize(1600, 1200)), "jpeg");
    const QString cut = writeBytes(dir, QStringLiteral("cut.jpg"), jpeg.left(jpeg.size() / 2));
    // The size comes from the header, which is intact, so the preview keeps its full size although
    // half of the data is gone.
    EXPECT_EQ(FilePreview::decodeImage(cut, FileOrigin::Outside, QSize(150, 150)).size(),
              QSize(150, 113));
}

TEST(FilePreviewTest, DamagedJpegsAndPngsGiveAPreviewThatFitsOrNone)
{
    QTemporaryDir dir;
    const QSize box(40, 40);
    const QImage picture = photo(QSize(160, 120));
    std::mt19937 random(21);
    for (const char *format : {"jpeg", "png"}) {
        SCOPED_TRACE(format);
        const QByteArray bytes = encoded(picture, format);
        ASSERT_FALSE(bytes.isEmpty());
        const QString path = dir.filePath(QStringLiteral("damaged.") + QLatin1String(format));
        // Cut off anywhere.
        for (qsizetype length = 0; length < bytes.size(); length += bytes.size() / 40 + 1) {
            SCOPED_TRACE(length);
            writeBytes(dir, QFileInfo(path).fileName(), bytes.left(length));
            EXPECT_TRUE(fits(FilePreview::decodeImage(path, FileOrigin::Outside, box), box));
            EXPECT_TRUE(fits(FilePreview::thumbnail(path, FileOrigin::Outside, box), box));
        }
        // Changed bytes anywhere.
        std::uniform_int_distribution<qsizetype> where(0, bytes.size() - 1);
        std::uniform_int_distribution<int> value(0, 255);
        for (int trial = 0; trial < 150; ++trial) {
            // Each trial starts from the sound bytes, so damage does not pile up from one to the
            // next.
            QByteArray damaged = bytes;
            // One to four bytes change, depending on the trial: trial 6 alters 3. The same place
            // may be hit twice.
            for (int i = 0; i < 1 + trial % 4; ++i)
                damaged[where(random)] = char(value(random));
            writeBytes(dir, QFileInfo(path).fileName(), damaged);
            EXPECT_TRUE(fits(FilePreview::decodeImage(path, FileOrigin::Outside, box), box))
                << trial;
        }
    }
}
