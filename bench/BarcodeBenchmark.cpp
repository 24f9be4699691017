// Reading the codes of a 1280 x 720 camera frame beside zbar's scan alone on a buffer made
// ready beforehand: the decoder's own work (grey conversion, tight copy) should stay small.
#include "media/QrDecoder.h"

#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QPainter>

#include <zbar.h>

using namespace zbar;

namespace {

QImage frame()
{
    QImage image(1280, 720, QImage::Format_RGB32);
    image.fill(QColor(200, 190, 170));
    QPainter painter(&image);
    // A checkerboard code-like pattern gives zbar edges to follow.
    for (int y = 0; y < 25; ++y)
        for (int x = 0; x < 25; ++x)
            if ((x * 7 + y * 3) % 5 < 2)
                painter.fillRect(500 + x * 8, 200 + y * 8, 8, 8, Qt::black);
    return image;
}

void BM_DecodeFrame(benchmark::State &state)
{
    const QImage image = frame();
    for (auto _ : state)
        benchmark::DoNotOptimize(QrDecoder::decode(image, image.rect()));
}
BENCHMARK(BM_DecodeFrame)->Unit(benchmark::kMillisecond);

void BM_ZbarScanOnly(benchmark::State &state)
{
    const QImage grey = frame().convertToFormat(QImage::Format_Grayscale8);
    QByteArray tight;
    for (int y = 0; y < grey.height(); ++y)
        tight.append(reinterpret_cast<const char *>(grey.constScanLine(y)), grey.width());
    for (auto _ : state) {
        zbar_image_t *image = zbar_image_create();
        zbar_image_set_format(image, zbar_fourcc('Y', '8', '0', '0'));
        zbar_image_set_size(image, unsigned(grey.width()), unsigned(grey.height()));
        zbar_image_set_data(image, tight.constData(), size_t(tight.size()), nullptr);
        zbar_image_scanner_t *scanner = zbar_image_scanner_create();
        zbar_image_scanner_set_config(scanner, ZBAR_I25, ZBAR_CFG_ENABLE, 0);
        benchmark::DoNotOptimize(zbar_scan_image(scanner, image));
        zbar_image_scanner_destroy(scanner);
        zbar_image_destroy(image);
    }
}
BENCHMARK(BM_ZbarScanOnly)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
