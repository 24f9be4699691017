/*
 * Checks the scaling functions, the bitmap and file encoders and the lookup of an image for a
 * file. Most tests draw a plain or marked picture, run it through one function and probe single
 * pixels at places worked out from the scale, which tells transparent bands, cropping and
 * stretching apart. Null images go through most of the functions as well and must come back as
 * null, empty or false. The writing tests compare whole files byte by byte, and the last one needs
 * a folder inside the application's documents folder.
 */
#include "media/ProportionalScaling.h"
#include "platform/DataFolder.h"

#include "MediaTestFiles.h"
#include "support/FileSizeLimit.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QDir>
#include <QImageReader>
#include <QImageWriter>

#include <unistd.h>

using namespace ProportionalScaling;
using namespace MediaTestFiles;

namespace {

bool isTransparent(const QImage &image, int x, int y)
{
    // Looks at alpha alone, whatever colour is stored beneath it.
    return qAlpha(image.pixel(x, y)) == 0;
}

bool hasColor(const QImage &image, int x, int y, const QColor &color, int tolerance = 8)
{
    const QColor actual = image.pixelColor(x, y);
    // Full opacity is required, so a half-blended edge pixel does not pass. The tolerance leaves
    // room for JPEG's losses and for smoothing.
    return actual.alpha() == 255 && qAbs(actual.red() - color.red()) <= tolerance &&
           qAbs(actual.green() - color.green()) <= tolerance &&
           qAbs(actual.blue() - color.blue()) <= tolerance;
}

// A red picture with a yellow square of a quarter of its height in its very centre.
QImage markedCentre(const QSize &size)
{
    QImage image = filled(size, Qt::red);
    QPainter painter(&image);
    // The side is half the height: 400 x 200 gets a square of 100, covering x from 150 to 249 and
    // y from 50 to 149. The probes in the resize test are derived from these numbers.
    const int side = size.height() / 2;
    painter.fillRect(QRect((size.width() - side) / 2, (size.height() - side) / 2, side, side),
                     Qt::yellow);
    return image;
}

} // namespace

TEST(ProportionalScalingTest, CanvasBandsAreTransparentAndThePictureFillsTheRest)
{
    const struct
    {
        QSize source;
        // A point inside each band, and one inside the picture.
        QList<QPoint> bands;
        QPoint inside;
    } cases[] = {
        // Drawn at (0, 82.75, 229, 114.5).
        {{1000, 500}, {{114, 40}, {114, 240}, {114, 81}, {114, 198}}, {114, 140}},
        // 3:4 like 3024 x 4032: drawn at x = 9.5, 210 wide.
        {{300, 400}, {{4, 140}, {224, 140}, {8, 140}, {220, 140}}, {114, 140}},
        // Enlarged to 229 x 229 at y = 25.5.
        {{100, 100}, {{114, 10}, {114, 270}, {114, 24}, {114, 255}}, {114, 140}},
        {{229, 280}, {}, {0, 0}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.source.width() << "x" << c.source.height());
        // The scale is the smaller of 229 / width and 280 / height: 0.229 for 1000 x 500, 0.7 for
        // 300 x 400 and 2.29 for 100 x 100. The remaining space is shared equally between the two
        // sides.
        const QImage result =
            imageByScalingProportionallyToSize(filled(c.source, Qt::blue), QSizeF(229, 280));
        ASSERT_EQ(result.size(), QSize(229, 280));
        for (const QPoint &band : c.bands)
            EXPECT_TRUE(isTransparent(result, band.x(), band.y())) << band.x() << "," << band.y();
        EXPECT_TRUE(hasColor(result, c.inside.x(), c.inside.y(), Qt::blue));
        // Decides something just for the source without bands, where the picture must reach the
        // last pixel; a case with bands passes through the second half.
        EXPECT_TRUE(hasColor(result, 228, 279, Qt::blue) || !c.bands.isEmpty());
    }
    EXPECT_TRUE(imageByScalingProportionallyToSize(QImage(), QSizeF(229, 280)).isNull());
    EXPECT_TRUE(pdfImageByScalingProportionallyToSize(QImage(), QSizeF(229, 280)).isNull());
}

TEST(ProportionalScalingTest, SourceSizesAreInPointsWhateverThePixelDensity)
{
    QImage dense = filled(QSize(2000, 1000), Qt::blue);
    dense.setDevicePixelRatio(2.0);
    // 1000 x 500 points: the same placement as a plain 1000 x 500 picture.
    const QImage result = imageByScalingProportionallyToSize(dense, QSizeF(229, 280));
    ASSERT_EQ(result.size(), QSize(229, 280));
    EXPECT_EQ(result.devicePixelRatio(), 1.0);
    // The picture starts at y = 82.75, so row 81 is still band and row 84 is already picture.
    EXPECT_TRUE(isTransparent(result, 114, 81));
    EXPECT_TRUE(hasColor(result, 114, 84, Qt::blue));
    // Covering 100 x 100 from 1000 x 500 points takes the larger ratio, 100 / 500 = 0.2. The
    // result is 200 x 100, so the extra width is kept and not cut off.
    EXPECT_EQ(imageByScalingAndCroppingForSize(dense, QSizeF(100, 100)).size(), QSize(200, 100));
}

TEST(ProportionalScalingTest, ResizeDrawsTheChosenPartOfTheSource)
{
    const QImage source = markedCentre(QSize(400, 200));
    const SizingMode both = SizingMode(SizingFlag::AlwaysRequestedSize) | SizingFlag::WholeSource;

    // Fit: the whole width, transparent bands above and below.
    const QImage fit = resizedToSize(source, QSizeF(100, 100), ScalingMode::Fit);
    ASSERT_EQ(fit.size(), QSize(100, 100));
    EXPECT_TRUE(isTransparent(fit, 50, 10));
    EXPECT_TRUE(isTransparent(fit, 50, 90));
    EXPECT_TRUE(hasColor(fit, 5, 50, Qt::red));
    EXPECT_TRUE(hasColor(fit, 50, 50, Qt::yellow));

    // Fill: the centred 200 x 200, so the yellow square takes the middle half.
    const QImage fill = resizedToSize(source, QSizeF(100, 100), ScalingMode::Fill, both);
    EXPECT_TRUE(hasColor(fill, 10, 10, Qt::red));
    EXPECT_TRUE(hasColor(fill, 50, 50, Qt::yellow));
    // Source x from 100 to 300 is drawn at half size, which puts the square between 25 and 75.
    // This same point is red when stretched, so it tells the two modes apart.
    EXPECT_TRUE(hasColor(fill, 30, 50, Qt::yellow));

    // Stretch: the whole picture squeezed, the square now narrow.
    const QImage stretch = resizedToSize(source, QSizeF(100, 100), ScalingMode::Stretch, both);
    // Across, the scale is 0.25, so the square runs from 37.5 to 62.5 and x = 30 lies outside it.
    EXPECT_TRUE(hasColor(stretch, 30, 50, Qt::red));
    EXPECT_TRUE(hasColor(stretch, 50, 50, Qt::yellow));

    // No flags: the centred 100 x 100 at one point a point, which is all yellow.
    const QImage part = resizedToSize(source, QSizeF(100, 100), ScalingMode::Stretch, {});
    EXPECT_TRUE(hasColor(part, 2, 2, Qt::yellow));
    EXPECT_TRUE(hasColor(part, 97, 97, Qt::yellow));

    // No flags and a larger request: the source itself.
    const QImage same = resizedToSize(source, QSizeF(800, 800), ScalingMode::Stretch, {});
    // QImage's == also compares the formats, so the result is converted to the source's first.
    EXPECT_EQ(same.convertToFormat(QImage::Format_RGB32), source);

    EXPECT_TRUE(resizedToSize(QImage(), QSizeF(10, 10), ScalingMode::Fit).isNull());
}

TEST(ProportionalScalingTest, BestFitAndCoveringScaleToTheHeight)
{
    const QImage source = filled(QSize(800, 400), Qt::green);
    // 100 / 400 = 0.25 gives 200 x 100, wider than the box asked for. The wide box in the next
    // check gives the same size, so the width has no say here.
    EXPECT_EQ(imageByBestFitForSize(source, QSizeF(100, 100)).size(), QSize(200, 100));
    EXPECT_EQ(imageByBestFitForSize(source, QSizeF(1000, 100)).size(), QSize(200, 100));
    const QImage covered = imageByScalingAndCroppingForSize(source, QSizeF(100, 100));
    ASSERT_EQ(covered.size(), QSize(200, 100));
    EXPECT_TRUE(hasColor(covered, 199, 99, Qt::green));
    EXPECT_TRUE(imageByBestFitForSize(QImage(), QSizeF(100, 300)).isNull());
}

TEST(ProportionalScalingTest, UnscaledBitmapHasOnePixelAPointTruncated)
{
    const struct
    {
        QSize pixels;
        qreal ratio;
        QSizeF points;
        // Expected pixels, cut down and not rounded: 151 / 1.5 = 100.67 gives 100 where rounding
        // would give 101. The size in points keeps its fraction, which is why the two are listed
        // apart.
        QSize bitmap;
    } cases[] = {
        {{50, 30}, 1.0, {50, 30}, {50, 30}},
        // Two pixels a point are halved.
        {{200, 100}, 2.0, {100, 50}, {100, 50}},
        {{201, 101}, 2.0, {100.5, 50.5}, {100, 50}},
        {{151, 76}, 1.5, {151 / 1.5, 76 / 1.5}, {100, 50}},
    };
    for (const auto &c : cases) {
        QImage image = filled(c.pixels, Qt::magenta);
        image.setDevicePixelRatio(c.ratio);
        const BitmapImageRep rep = unscaledBitmapImageRep(image);
        EXPECT_EQ(rep.bitmap.size(), c.bitmap);
        EXPECT_NEAR(rep.size.width(), c.points.width(), 1e-9);
        EXPECT_NEAR(rep.size.height(), c.points.height(), 1e-9);
        // The bottom row must be painted too; a picture drawn too small would leave it empty.
        EXPECT_TRUE(hasColor(rep.bitmap, 0, c.bitmap.height() - 1, Qt::magenta));
    }
    EXPECT_TRUE(unscaledBitmapImageRep(QImage()).bitmap.isNull());
}

TEST(ProportionalScalingTest, EncodedDataArePNGAndFullQualityJPEG)
{
    QImage half = filled(QSize(40, 20), Qt::transparent, QImage::Format_ARGB32_Premultiplied);
    // The left half is blue and the right half stays transparent, so x = 30 and x = 35 below probe
    // the transparent part.
    QPainter(&half).fillRect(0, 0, 20, 20, Qt::blue);

    const QImage png = QImage::fromData(PNGData(half), "png");
    ASSERT_EQ(png.size(), QSize(40, 20));
    EXPECT_TRUE(isTransparent(png, 30, 10));

    const QByteArray jpegData = JPEGData(half);
    // FF D8 is the marker that opens a JPEG file.
    ASSERT_TRUE(jpegData.startsWith("\xFF\xD8"));
    const QImage jpeg = QImage::fromData(jpegData, "jpeg");
    // Transparency becomes white, not black.
    EXPECT_TRUE(hasColor(jpeg, 35, 10, Qt::white));
    EXPECT_TRUE(PNGData(QImage()).isEmpty());
    EXPECT_TRUE(JPEGData(QImage()).isEmpty());
}

TEST(ProportionalScalingTest, WritingGivesJPEGAtHalfQualityWhateverTheName)
{
    QTemporaryDir dir;
    // 1000 x 500 leaves transparent bands above y = 82.75 and below 197.25, which a JPEG cannot
    // store.
    const QImage thumbnail =
        imageByScalingProportionallyToSize(markedCentre(QSize(1000, 500)), QSizeF(229, 280));
    // The suffix says PNG on purpose: the content has to be JPEG all the same.
    const QString path = dir.filePath(QStringLiteral("a.png"));
    ASSERT_TRUE(writeToFilePath(thumbnail, path));

    const QByteArray written = readBytes(path);
    EXPECT_TRUE(written.startsWith("\xFF\xD8"));
    QImageReader reader(path);
    EXPECT_EQ(reader.format(), "jpeg");
    // The same bytes as Qt's writer at quality 50 of the picture flattened on white.
    QImage flat = filled(thumbnail.size(), Qt::white);
    // Drawing over an opaque white image flattens the transparency before encoding.
    QPainter(&flat).drawImage(0, 0, thumbnail);
    QByteArray expected;
    QBuffer buffer(&expected);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setQuality(50);
    ASSERT_TRUE(writer.write(flat));
    // Equal bytes are a fair demand because both sides use the same encoder in the same process;
    // another quality or background would show up here.
    EXPECT_EQ(written, expected);

    // The bands come out white.
    const QImage back(path);
    EXPECT_TRUE(hasColor(back, 114, 20, Qt::white));
    EXPECT_TRUE(hasColor(back, 114, 260, Qt::white));

    const QString other = dir.filePath(QStringLiteral("b.jpg"));
    EXPECT_TRUE(writeToFile(thumbnail, QUrl::fromLocalFile(other)));
    EXPECT_EQ(readBytes(other), expected);
}

TEST(ProportionalScalingTest, AFailedWriteReportsFalseAndKeepsTheOldFileWhole)
{
    QTemporaryDir dir;
    const QImage picture = filled(QSize(300, 200), Qt::cyan);
    const QString path = dir.filePath(QStringLiteral("kept.jpg"));
    // A small black picture, unlike the cyan one used later, so a replaced or partly overwritten
    // file cannot pass for the old one.
    ASSERT_TRUE(writeToFilePath(filled(QSize(50, 50), Qt::black), path));
    const QByteArray before = readBytes(path);

    {
        // `full` exists just within these braces, so the reading and writing after them happen
        // without it.
        FileSizeLimit full;
        EXPECT_FALSE(writeToFilePath(picture, path));
    }
    EXPECT_EQ(readBytes(path), before);
    EXPECT_FALSE(writeToFilePath(QImage(), path));
    EXPECT_EQ(readBytes(path), before);

    const QString missingFolder = dir.filePath(QStringLiteral("missing/thumb.jpg"));
    EXPECT_FALSE(writeToFilePath(picture, missingFolder));
    // The missing folder is not created on the way.
    EXPECT_FALSE(QFile::exists(missingFolder));
    // The URL is not a local file, so there is no path to write to.
    EXPECT_FALSE(writeToFile(picture, QUrl(QStringLiteral("https://example.org/a.jpg"))));

    // Root is not bound by permission bits, so the write would not fail for it.
    if (geteuid() != 0) {
        // Takes away the right to create files in the folder, while kept.jpg itself stays
        // writable. A write straight into the old file would still succeed, so the expected
        // failure shows that saving needs a new file beside it.
        QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::ExeOwner);
        EXPECT_FALSE(writeToFilePath(picture, path));
        // Gives the right back, without which the temporary folder could not be removed at the
        // end.
        QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        EXPECT_EQ(readBytes(path), before);
    }
    // Failed writes must not leave a part-written file behind in the listing.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"kept.jpg"});
}

TEST(ProportionalScalingTest, ImageTestGoesByTheExtension)
{
    const struct
    {
        const char *path;
        // When given, it is compared with the path's own extension, which is lower-cased first:
        // JPG matches "jpg", but jpeg does not. With nullopt the path's last extension decides, so
        // photo.png.txt is no image.
        std::optional<QString> extension;
        bool image;
    } cases[] = {
        {"/a/photo.JPG", QStringLiteral("jpg"), true},
        {"/a/photo.jpeg", QStringLiteral("jpg"), false},
        {"/a/photo.jpeg", std::nullopt, true},
        {"/a/photo", std::nullopt, false},
        {"/a/photo.png", QStringLiteral("png"), true},
        {"/a/photo.heic", QStringLiteral("heic"), true},
        // The text is not lower-cased.
        {"/a/photo.png", QStringLiteral("PNG"), false},
        {"/a/notes.txt", std::nullopt, false},
        {"/a/paper.pdf", std::nullopt, false},
        {"/a/photo.png.txt", std::nullopt, false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(isAnImageAtPath(QString::fromLatin1(c.path), c.extension), c.image) << c.path;
}

TEST(ProportionalScalingTest, ImageOfAFileIsThePictureElseItsPreviewElseItsIcon)
{
    // A record's files: read from the documents folder only.
    QTemporaryDir dir(DataFolder::documentsPath() + QStringLiteral("/XXXXXX"));
    const QString photo = writeImage(dir, QStringLiteral("photo.png"), QSize(640, 480));
    // The box of 64 x 64 is not applied to a readable picture, which comes back at its own size.
    EXPECT_EQ(imageAtPath(photo, QSizeF(64, 64), false).size(), QSize(640, 480));

    const QString notes = writeBytes(dir, QStringLiteral("notes.txt"), "Receipt\nLamp 20.00\n");
    const QImage page = imageAtPath(notes, QSizeF(100, 140), false);
    ASSERT_FALSE(page.isNull());
    EXPECT_LE(page.width(), 100);
    EXPECT_LE(page.height(), 140);
    // The page keeps its shape, so it has to touch the box on at least one side; this rules out a
    // preview that is needlessly small.
    EXPECT_TRUE(page.width() == 100 || page.height() == 140);

    // Neither the suffix nor the bytes are those of a known kind of file, which leaves the icon.
    // Unlike a preview page, it fills the requested square exactly.
    const QString unknown = writeBytes(dir, QStringLiteral("data.qqq"), QByteArray(64, '\x01'));
    EXPECT_EQ(imageAtPath(unknown, QSizeF(48, 48), false).size(), QSize(48, 48));
    EXPECT_EQ(imageWithPreviewOfFileAtPath(unknown, QSizeF(128, 128), true).size(),
              QSize(128, 128));
    EXPECT_TRUE(imageWithPreviewOfFileAtPath(QString(), QSizeF(128, 128), false).isNull());
}
