/*
 * Compares the catalog's own SVG icon engine with the one Qt picks for the same file, by size, by
 * rendered pixels, by null behaviour and by streamed bytes. Icons from the catalog and icons built
 * straight from a path go through the same calls, and comparable() and expectSameImage() reduce
 * the results to exact image comparisons. The tests on parsing and on invalid files write their
 * own small SVG into a temporary directory, because they need to change, break or delete it while
 * an engine exists.
 */
#include "widgets/CatalogSvgIconEngine.h"
#include "widgets/ImageCatalog.h"

#include <gtest/gtest.h>

#include <QDataStream>
#include <QPixmapCache>

namespace {

// Brings both sides to one pixel format, since QImage's equality operator treats images of
// different formats as different even when they look the same.
QImage comparable(const QPixmap &pixmap)
{
    return pixmap.toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

// Pixel for pixel, with the device pixel ratio: both engines draw through the same renderer
// and style, so not even the antialiased edges may differ.
void expectSameImage(const QImage &ours, const QImage &qts)
{
    // A fatal failure leaves just this helper; the calling test goes on with its next combination.
    ASSERT_EQ(ours.size(), qts.size());
    EXPECT_EQ(ours.devicePixelRatio(), qts.devicePixelRatio());
    EXPECT_TRUE(ours == qts);
}

QIcon iconOf(const QString &fileName)
{
    // The QIcon takes ownership of the engine, so nobody else may delete it.
    return QIcon(new CatalogSvgIconEngine(fileName));
}

// Writes to the same name within a directory, so a second call replaces the first image. A null
// string reports failure; on success the file is closed when the function returns.
QString writeSvg(const QTemporaryDir &dir, const QByteArray &contents)
{
    const QString fileName = dir.filePath(QStringLiteral("image.svg"));
    QFile file(fileName);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(contents) < 0)
        return QString();
    return fileName;
}

// One colour fills the whole 10 by 10 image, so a sample at an inner pixel tells which version of
// the file was drawn.
QByteArray square(const char *color)
{
    return QByteArray(R"(<svg xmlns="http://www.w3.org/2000/svg" width="10" height="10">)"
                      R"(<rect width="10" height="10" fill=")") +
           color + R"("/></svg>)";
}

const QIcon::Mode modes[] = {QIcon::Normal, QIcon::Disabled, QIcon::Active, QIcon::Selected};

// Square and wide images, drawn at their own size and scaled up and down.
const char *const names[] = {"FilterS", "AddCameraH", "InfoHSmall", "CategoryH", "TitleImage"};

// The last request, 40 by 24, is not square, so fitting a square image into it depends on the
// shorter side.
const QSize sizes[] = {{16, 16}, {22, 22}, {32, 32}, {48, 48}, {40, 24}};

} // namespace

TEST(CatalogSvgIconEngine, DrawsAsQtsSvgEngine)
{
    for (const char *name : names) {
        const QIcon ours = ImageCatalog::icon(QLatin1String(name));
        // Built from the file name, this icon gets its engine from Qt and serves as the reference
        // for ours.
        const QIcon qts(ImageCatalog::path(QLatin1String(name)));
        ASSERT_FALSE(ours.isNull()) << name;
        EXPECT_EQ(ours.availableSizes(), qts.availableSizes());
        for (const QSize &size : sizes) {
            for (const QIcon::Mode mode : modes) {
                for (const QIcon::State state : {QIcon::Off, QIcon::On}) {
                    for (const qreal ratio : {1.0, 2.0}) {
                        SCOPED_TRACE(testing::Message()
                                     << name << " " << size.width() << "x" << size.height()
                                     << " mode " << mode << " state " << state << " @" << ratio);
                        EXPECT_EQ(ours.actualSize(size, mode, state),
                                  qts.actualSize(size, mode, state));
                        // The size is in device-independent pixels: 16 by 16 at ratio 2.0 asks for
                        // up to 32 by 32 real pixels.
                        expectSameImage(comparable(ours.pixmap(size, ratio, mode, state)),
                                        comparable(qts.pixmap(size, ratio, mode, state)));
                    }
                }
            }
        }
    }
}

TEST(CatalogSvgIconEngine, PaintsAsQtsSvgEngine)
{
    for (const char *name : names) {
        const QIcon ours = ImageCatalog::icon(QLatin1String(name));
        const QIcon qts(ImageCatalog::path(QLatin1String(name)));
        for (const QIcon::Mode mode : {QIcon::Normal, QIcon::Disabled}) {
            for (const qreal ratio : {1.0, 2.0}) {
                SCOPED_TRACE(testing::Message() << name << " mode " << mode << " @" << ratio);
                const auto painted = [&](const QIcon &icon) {
                    // At ratio 2.0 the image has 120 by 80 pixels but still measures 60 by 40 for
                    // the painter, so the same target rectangle fits at both ratios.
                    QImage image(QSize(60, 40) * ratio, QImage::Format_ARGB32_Premultiplied);
                    image.setDevicePixelRatio(ratio);
                    image.fill(Qt::white);
                    QPainter painter(&image);
                    icon.paint(&painter, QRect(4, 4, 48, 30), Qt::AlignCenter, mode);
                    return image;
                };
                expectSameImage(painted(ours), painted(qts));
            }
        }
    }
}

TEST(CatalogSvgIconEngine, ParsesItsFileOnFirstUseOnly)
{
    const QTemporaryDir dir;
    const QString fileName = writeSvg(dir, square("red"));
    CatalogSvgIconEngine engine(fileName);
    // Cloned before anything was parsed, so it can draw later only if it shares the document that
    // the original engine reads.
    const std::unique_ptr<QIconEngine> earlyClone(engine.clone());

    // Made, then the file changes: the first use reads what is there now.
    ASSERT_FALSE(writeSvg(dir, square("blue")).isNull());
    const QRgb blue = QColor(Qt::blue).rgb();
    EXPECT_EQ(engine.pixmap(QSize(10, 10), QIcon::Normal, QIcon::Off).toImage().pixel(5, 5), blue);

    // Drawn once, then the file goes: other sizes and modes, and the clones made before and
    // after, draw the document read then.
    QFile::remove(fileName);
    // Empties the global cache so that a stored pixmap cannot pass for a fresh drawing.
    QPixmapCache::clear();
    // Pixel 15,15 lies beyond the 10 by 10 of the first drawing, so blue here shows the document
    // was scaled to the new size.
    EXPECT_EQ(engine.pixmap(QSize(20, 20), QIcon::Normal, QIcon::On).toImage().pixel(15, 15), blue);
    EXPECT_FALSE(engine.scaledPixmap(QSize(40, 40), QIcon::Disabled, QIcon::Off, 2.0).isNull());
    const std::unique_ptr<QIconEngine> lateClone(engine.clone());
    for (QIconEngine *clone : {earlyClone.get(), lateClone.get()}) {
        EXPECT_FALSE(clone->isNull());
        EXPECT_EQ(clone->pixmap(QSize(30, 30), QIcon::Normal, QIcon::Off).toImage().pixel(9, 9),
                  blue);
    }
}

TEST(CatalogSvgIconEngine, AnInvalidFileIsANullIconAsWithQt)
{
    const QTemporaryDir dir;
    // One content is no markup at all, the other a tag that breaks off.
    for (const QByteArray &contents : {QByteArray("not an image"), QByteArray("<svg")}) {
        const QString fileName = writeSvg(dir, contents);
        const QIcon ours = iconOf(fileName);
        const QIcon qts(fileName);
        EXPECT_EQ(ours.isNull(), qts.isNull());
        EXPECT_TRUE(ours.isNull());
        EXPECT_TRUE(ours.pixmap(16).isNull());
        EXPECT_TRUE(ours.pixmap(QSize(16, 16), 2.0, QIcon::Disabled).isNull());
        EXPECT_EQ(ours.actualSize(QSize(16, 16)), QSize());
        // Painting a null icon must leave the background alone, so the white fill has to survive
        // at the centre.
        QImage image(16, 16, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::white);
        QPainter painter(&image);
        ours.paint(&painter, image.rect());
        painter.end();
        EXPECT_EQ(image.pixel(8, 8), QColor(Qt::white).rgb());
    }
    EXPECT_TRUE(iconOf(dir.filePath(QStringLiteral("missing.svg"))).isNull());
}

// A stream holds Qt's SVG icon's key and data, so reading it back gives Qt's icon.
TEST(CatalogSvgIconEngine, StreamsAsQtsSvgIcon)
{
    // Serialises an icon to bytes, so that two icons can be compared without knowing the layout of
    // the stream.
    const auto streamed = [](const QIcon &icon) {
        QByteArray bytes;
        QDataStream out(&bytes, QIODevice::WriteOnly);
        out << icon;
        return bytes;
    };
    const QIcon ours = ImageCatalog::icon(QStringLiteral("FilterS"));
    const QByteArray bytes = streamed(ours);
    EXPECT_EQ(bytes, streamed(QIcon(ImageCatalog::path(QStringLiteral("FilterS")))));
    QDataStream in(bytes);
    QIcon read;
    in >> read;
    ASSERT_FALSE(read.isNull());
    expectSameImage(comparable(read.pixmap(24, QIcon::Disabled)),
                    comparable(ours.pixmap(24, QIcon::Disabled)));
}
