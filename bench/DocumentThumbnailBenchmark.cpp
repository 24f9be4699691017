// The thumbnail file of a document made from a 24-megapixel JPEG, as a drop makes it (the
// file's preview decoded at its size, then written), beside a whole decode of the same file
// scaled afterwards and written the same way, in the same run. Goal: at most 0.3 times the
// baseline. The preview's decode still walks every code in the file, so its time follows the
// file's size: a grainy 7 MB photo is a hard case.

#include "BenchPhoto.h"
#include "media/DocumentFileHandler.h"
#include "media/DocumentFileScheme.h"
#include "media/ProportionalScaling.h"

#include <QGuiApplication>
#include <QImageReader>
#include <QImageWriter>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>

namespace {

QString g_photo;
QString g_folder;

QString nextOutput()
{
    static int count = 0;
    return g_folder + QStringLiteral("/%1_t.jpg").arg(++count);
}

void thumbnailOurs(benchmark::State &state)
{
    for (auto _ : state) {
        const QImage preview = DocumentFileHandler::getThumbnailFromFile2(
            g_photo, DocumentFileHandler::DefaultThumbnailSize, false, FileOrigin::Outside);
        const QImage written = DocumentFileScheme::thumbnailFileImage(preview);
        if (!ProportionalScaling::writeToFilePath(written, nextOutput()))
            state.SkipWithError("write failed");
    }
}

void thumbnailWholeDecode(benchmark::State &state)
{
    QImageReader::setAllocationLimit(512);
    for (auto _ : state) {
        QImageReader reader(g_photo);
        const QImage whole = reader.read();
        const QImage preview = whole.scaled(DocumentFileHandler::DefaultThumbnailSize.toSize(),
                                            Qt::KeepAspectRatio, Qt::SmoothTransformation);
        const QImage written = DocumentFileScheme::thumbnailFileImage(preview);
        if (!ProportionalScaling::writeToFilePath(written, nextOutput()))
            state.SkipWithError("write failed");
    }
}

BENCHMARK(thumbnailOurs)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(thumbnailWholeDecode)->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QTemporaryDir folder;
    g_folder = folder.path();
    g_photo = BenchPhoto::write(g_folder, QSize(6000, 4000), 24);
    if (g_photo.isEmpty()) {
        std::fprintf(stderr, "could not write the photo\n");
        return 1;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
