// Feeds arbitrary bytes to the thumbnail path as a dropped picture reaches it: a file named as
// a JPEG, its type then found from its content (a PNG under that name decodes as a PNG), the
// picture decoded at the size shown. Beyond never crashing, a picture must fit the box it was
// asked for. The name keeps the run on pictures: text and PDF previews are other paths.

#include "media/FilePreview.h"

#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdlib>

namespace {

const QSize kBox(150, 210);

QString scratchPath()
{
    static QTemporaryDir dir;
    return dir.filePath(QStringLiteral("dropped.jpg"));
}

bool fits(const QImage &image, const QSize &box)
{
    return image.width() <= box.width() && image.height() <= box.height();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication app(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QString path = scratchPath();
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            std::abort();
        file.write(reinterpret_cast<const char *>(data), qint64(size));
    }
    if (!fits(FilePreview::decodeImage(path, FileOrigin::Outside, kBox), kBox))
        std::abort();
    if (!fits(FilePreview::thumbnail(path, FileOrigin::Outside, kBox), kBox))
        std::abort();
    return 0;
}
