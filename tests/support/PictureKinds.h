#pragma once

// Picture files of every kind a household's camera, scanner or editor writes, made with
// ImageMagick from one source picture, each with the picture an independent reader sees in
// it: upright, over white, in 8-bit RGB.

#include <QDir>
#include <QFile>
#include <QImage>
#include <QList>
#include <QPainter>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QStringList>

#include <utility>

namespace PictureKinds {

inline bool convertAvailable()
{
    return !QStandardPaths::findExecutable(QStringLiteral("convert")).isEmpty();
}

// Runs ImageMagick's convert; false when it fails.
inline bool convert(const QStringList &arguments)
{
    QProcess process;
    process.start(QStringLiteral("convert"), arguments);
    return process.waitForFinished(60000) && process.exitStatus() == QProcess::NormalExit &&
           process.exitCode() == 0;
}

// The source's size: larger than every slot's box (a list cell, the preview pane, a report's
// picture box), so that every slot decodes it smaller, where readers go wrong.
inline constexpr QSize SourceSize(960, 640);

// Four flat quarters of different colours, none symmetric to another: a wrong turn, a wrong
// palette or a wrong channel order shows in every quarter.
inline QImage source(bool alpha)
{
    QImage image(SourceSize, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    const int w = SourceSize.width() / 2, h = SourceSize.height() / 2;
    painter.fillRect(0, 0, w, h, QColor(220, 30, 30));
    painter.fillRect(w, 0, w, h, QColor(30, 160, 60));
    painter.fillRect(0, h, w, h, alpha ? QColor(40, 60, 200, 120) : QColor(40, 60, 200));
    painter.fillRect(w, h, w, h, QColor(240, 200, 40));
    return image;
}

// `image` over white in 8-bit RGB.
inline QImage onWhite(const QImage &image)
{
    QImage flat(image.size(), QImage::Format_RGB32);
    flat.fill(Qt::white);
    QPainter painter(&flat);
    painter.drawImage(0, 0, image);
    return flat;
}

// The mean difference a channel, over all pixels, of two pictures of the same size; both are
// looked at over white.
inline double meanDifference(const QImage &a, const QImage &b)
{
    const QImage p = onWhite(a), q = onWhite(b);
    double sum = 0;
    for (int y = 0; y < p.height(); ++y) {
        for (int x = 0; x < p.width(); ++x) {
            const QRgb s = p.pixel(x, y), t = q.pixel(x, y);
            sum +=
                qAbs(qRed(s) - qRed(t)) + qAbs(qGreen(s) - qGreen(t)) + qAbs(qBlue(s) - qBlue(t));
        }
    }
    return sum / (3.0 * p.width() * p.height());
}

// `reference` scaled to `size` the way the slots scale.
inline QImage scaledReference(const QImage &reference, const QSize &size)
{
    return reference.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

struct Kind
{
    QString name;
    QString file;
    QStringList options; // convert's options that make the kind from the source
    bool alpha = false;
    // For a palette PNG, the bit depth its header must give; 0 for other kinds.
    int paletteBits = 0;
};

inline QList<Kind> kinds()
{
    // Palettes of colours, none of them black or white: a reader that falls back to black
    // and white shows.
    QList<Kind> list = {
        {"1-bit palette",
         "p1.png",
         {"-colors", "2", "+dither", "-define", "png:bit-depth=1", "PNG8:"},
         false,
         1},
        {"2-bit palette",
         "p2.png",
         {"-colors", "4", "+dither", "-define", "png:bit-depth=2", "PNG8:"},
         false,
         2},
        {"4-bit palette",
         "p4.png",
         {"-colors", "4", "+dither", "-define", "png:bit-depth=4", "PNG8:"},
         false,
         4},
        {"8-bit palette", "p8.png", {"-type", "Palette", "PNG8:"}, false, 8},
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
    const char *orientations[] = {"TopLeft", "TopRight", "BottomRight", "BottomLeft",
                                  "LeftTop", "RightTop", "RightBottom", "LeftBottom"};
    for (int i = 0; i < 8; ++i) {
        list.append({QStringLiteral("EXIF orientation %1").arg(i + 1),
                     QStringLiteral("orientation-%1.jpg").arg(i + 1),
                     {"-quality", "95", "-orient", orientations[i]}});
    }
    return list;
}

// Makes `kind` in `folder` as `file` (its own file name unless given); false when convert fails.
inline bool make(const QDir &folder, const Kind &kind, const QString &file = QString())
{
    const QString sourceFile = folder.filePath(kind.alpha ? "source-alpha.png" : "source.png");
    if (!QFileInfo::exists(sourceFile) && !source(kind.alpha).save(sourceFile))
        return false;
    QStringList options = kind.options;
    QString prefix;
    if (!options.isEmpty() && options.last().endsWith(':'))
        prefix = options.takeLast();
    return convert(QStringList{sourceFile} + options +
                   QStringList{prefix + folder.filePath(file.isEmpty() ? kind.file : file)});
}

// The bit depth and colour type a PNG file's header gives; {-1, -1} for no PNG file.
inline std::pair<int, int> pngDepthAndColourType(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {-1, -1};
    // Signature (8), the header chunk's length (4) and type (4), width (4), height (4).
    const QByteArray head = file.read(26);
    if (head.size() < 26 || !head.startsWith("\x89PNG") || head.mid(12, 4) != "IHDR")
        return {-1, -1};
    return {quint8(head[24]), quint8(head[25])};
}

// What the independent reader sees in the picture file at `path`: upright, over white, 8-bit,
// at the file's own size; null when it reads nothing.
inline QImage reference(const QString &path)
{
    const QString out = path + QStringLiteral(".ref.png");
    if (!convert({path, "-auto-orient", "-background", "white", "-alpha", "remove", "-alpha", "off",
                  "-depth", "8", "PNG24:" + out}))
        return QImage();
    return QImage(out);
}

} // namespace PictureKinds
