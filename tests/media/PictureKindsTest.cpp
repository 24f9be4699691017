#include "media/FileOrigin.h"
#include "media/FilePreview.h"
#include "media/ImageFileSource.h"

#include <gtest/gtest.h>

#include <QPainter>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUrl>

namespace {

// Runs ImageMagick's convert; false when it fails.
bool convert(const QStringList &arguments)
{
    QProcess process;
    process.start(QStringLiteral("convert"), arguments);
    return process.waitForFinished(60000) && process.exitStatus() == QProcess::NormalExit
           && process.exitCode() == 0;
}

// Four flat quarters of different colours, none symmetric to another: a wrong turn, a wrong
// palette or a wrong channel order shows in every quarter.
QImage source(bool alpha)
{
    QImage image(96, 64, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.fillRect(0, 0, 48, 32, QColor(220, 30, 30));
    painter.fillRect(48, 0, 48, 32, QColor(30, 160, 60));
    painter.fillRect(0, 32, 48, 32, alpha ? QColor(40, 60, 200, 120) : QColor(40, 60, 200));
    painter.fillRect(48, 32, 48, 32, QColor(240, 200, 40));
    return image;
}

// `image` over white in 8-bit RGB.
QImage onWhite(const QImage &image)
{
    QImage flat(image.size(), QImage::Format_RGB32);
    flat.fill(Qt::white);
    QPainter painter(&flat);
    painter.drawImage(0, 0, image);
    return flat;
}

// The mean difference a channel, over all pixels, of two pictures of the same size.
double meanDifference(const QImage &a, const QImage &b)
{
    double sum = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            sum += qAbs(qRed(p) - qRed(q)) + qAbs(qGreen(p) - qGreen(q))
                   + qAbs(qBlue(p) - qBlue(q));
        }
    }
    return sum / (3.0 * a.width() * a.height());
}

struct Kind
{
    const char *name;
    const char *file;
    QStringList options; // convert's options that make the kind from source.png
    bool alpha = false;
};

} // namespace

TEST(PictureKinds, EveryKindDecodesAsAnIndependentReaderSeesItUpright)
{
    if (QStandardPaths::findExecutable(QStringLiteral("convert")).isEmpty())
        GTEST_SKIP() << "ImageMagick is not installed";
    QTemporaryDir dir;
    ASSERT_TRUE(source(false).save(dir.filePath("source.png")));
    ASSERT_TRUE(source(true).save(dir.filePath("source-alpha.png")));

    QList<Kind> kinds = {
        {"1-bit palette", "mono.png", {"-colors", "2", "-type", "Palette", "PNG8:"}},
        {"2-bit palette", "p2.png", {"-colors", "4", "-define", "png:bit-depth=2", "PNG8:"}},
        {"4-bit palette", "p4.png", {"-colors", "5", "-define", "png:bit-depth=4", "PNG8:"}},
        {"8-bit palette", "p8.png", {"-type", "Palette", "PNG8:"}},
        {"palette with alpha", "p8a.png", {"-type", "PaletteAlpha", "PNG8:"}, true},
        {"grey", "grey.png", {"-colorspace", "Gray", "-depth", "8"}},
        {"16-bit grey", "grey16.png", {"-colorspace", "Gray", "-depth", "16"}},
        {"grey with alpha", "greya.png", {"-colorspace", "Gray", "-type", "GrayscaleAlpha"}, true},
        {"16-bit RGB", "rgb16.png", {"-depth", "16", "PNG48:"}},
        {"16-bit RGBA", "rgba16.png", {"-depth", "16", "PNG64:"}, true},
        {"interlaced PNG", "interlaced.png", {"-interlace", "PNG"}},
        {"progressive JPEG", "progressive.jpg", {"-quality", "95", "-interlace", "Plane"}},
        {"CMYK JPEG", "cmyk.jpg", {"-quality", "95", "-colorspace", "CMYK"}},
        {"grey JPEG", "grey.jpg", {"-quality", "95", "-colorspace", "Gray"}},
    };
    const char *orientations[] = {"TopLeft",     "TopRight",   "BottomRight", "BottomLeft",
                                  "LeftTop",     "RightTop",   "RightBottom", "LeftBottom"};
    QList<QByteArray> orientationFiles;
    for (int i = 0; i < 8; ++i) {
        orientationFiles << QByteArray("orientation-") + QByteArray::number(i + 1) + ".jpg";
        kinds.append({"EXIF orientation", orientationFiles.last().constData(),
                      {"-quality", "95", "-orient", orientations[i]}});
    }

    for (const Kind &kind : kinds) {
        const QString path = dir.filePath(kind.file);
        QStringList arguments = {dir.filePath(kind.alpha ? "source-alpha.png" : "source.png")};
        QStringList options = kind.options;
        QString prefix;
        if (!options.isEmpty() && options.last().endsWith(':'))
            prefix = options.takeLast();
        ASSERT_TRUE(convert(arguments + options + QStringList{prefix + path})) << kind.file;

        // The independent reader's picture, upright and over white, at the file's own size.
        const QString reference = dir.filePath(QString(kind.file) + ".ref.png");
        ASSERT_TRUE(convert({path, "-auto-orient", "-background", "white", "-alpha", "remove",
                             "-alpha", "off", "-depth", "8", "PNG24:" + reference}));
        const QImage upright(reference);
        ASSERT_FALSE(upright.isNull()) << kind.file;

        SCOPED_TRACE(std::string(kind.name) + " " + kind.file);
        const std::optional<CheckedFile> file = openChecked(path, FileOrigin::Outside);
        ASSERT_TRUE(file.has_value());
        EXPECT_EQ(FilePreview::pixelSize(*file), upright.size());
        ImageFileSource fileSource(QUrl::fromLocalFile(path));
        EXPECT_EQ(QSize(fileSource.pixelsWide(), fileSource.pixelsHigh()), upright.size());

        for (const QSize box : {upright.size(), QSize(40, 40)}) {
            const QImage decoded = FilePreview::decodeImage(path, FileOrigin::Outside, box);
            ASSERT_FALSE(decoded.isNull());
            const QImage expected = upright.scaled(decoded.size(), Qt::IgnoreAspectRatio,
                                                   Qt::SmoothTransformation);
            EXPECT_LT(meanDifference(onWhite(decoded), onWhite(expected)), 8.0) << box.width();
        }
    }
}
