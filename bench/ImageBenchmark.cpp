// Pictures from a 12-megapixel JPEG: a document's 229 x 280 thumbnail written as JPEG and an
// album tile's 160-pixel preview, each beside the same work done by QImageReader with a
// scaled size (and QImageWriter) alone, on the same file in the same run. Goal: each within
// 1.2 times its baseline.

#include "BenchPhoto.h"
#include "media/FilePreview.h"
#include "media/ImageFileSource.h"
#include "media/ProportionalScaling.h"

#include <QGuiApplication>
#include <QImageReader>
#include <QImageWriter>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>

namespace {

const QSizeF kThumbnail(229, 280);
constexpr int kPreview = 160;

QString g_photo;
QString g_folder;

// Each thumbnail goes to a new file, as each new document gets its own.
QString nextOutput()
{
    static int count = 0;
    return g_folder + QStringLiteral("/%1_t.jpg").arg(++count);
}

// The fitted size the baseline asks the reader for.
QSize fittedInto(const QSize &size, const QSizeF &box)
{
    return size.scaled(box.toSize(), Qt::KeepAspectRatio);
}

void thumbnailOurs(benchmark::State &state)
{
    for (auto _ : state) {
        const QImage picture =
            FilePreview::decodeImage(g_photo, FileOrigin::Outside, kThumbnail.toSize());
        const QImage canvas =
            ProportionalScaling::imageByScalingProportionallyToSize(picture, kThumbnail);
        if (!ProportionalScaling::writeToFilePath(canvas, nextOutput()))
            state.SkipWithError("write failed");
    }
}

void thumbnailBaseline(benchmark::State &state)
{
    for (auto _ : state) {
        QImageReader reader(g_photo);
        reader.setScaledSize(fittedInto(reader.size(), kThumbnail));
        const QImage picture = reader.read();
        QImageWriter writer(nextOutput(), "jpeg");
        writer.setQuality(50);
        if (!writer.write(picture))
            state.SkipWithError("write failed");
    }
}

void previewOurs(benchmark::State &state)
{
    for (auto _ : state) {
        ImageFileSource source(QUrl::fromLocalFile(g_photo));
        benchmark::DoNotOptimize(source.thumbnail(kPreview));
    }
}

void previewBaseline(benchmark::State &state)
{
    for (auto _ : state) {
        QImageReader reader(g_photo);
        reader.setScaledSize(fittedInto(reader.size(), QSizeF(kPreview, kPreview)));
        benchmark::DoNotOptimize(reader.read());
    }
}

// The console report, then each case's time beside its baseline's.
class RatioReporter : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run> &reports) override
    {
        ConsoleReporter::ReportRuns(reports);
        // With repetitions the median stands for the case.
        for (const Run &run : reports) {
            const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
            if (run.run_type == Run::RT_Iteration || median)
                m_times[run.run_name.function_name] = {run.GetAdjustedRealTime(),
                                                       run.GetAdjustedCPUTime()};
        }
    }
    void Finalize() override
    {
        ConsoleReporter::Finalize();
        for (const char *name : {"thumbnail", "preview"}) {
            const Times ours = m_times[std::string(name) + "/ours"];
            const Times baseline = m_times[std::string(name) + "/baseline"];
            std::printf("%-9s ours %.2f ms (cpu %.2f), QImageReader alone %.2f ms (cpu %.2f): "
                        "%.2fx wall, %.2fx cpu (goal <= 1.20x)\n",
                        name, ours.real, ours.cpu, baseline.real, baseline.cpu,
                        baseline.real > 0 ? ours.real / baseline.real : 0.0,
                        baseline.cpu > 0 ? ours.cpu / baseline.cpu : 0.0);
        }
    }

private:
    struct Times
    {
        double real = 0;
        double cpu = 0;
    };
    std::map<std::string, Times> m_times;
};

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    const QTemporaryDir scratch;
    g_photo = BenchPhoto::write(scratch.path(), QSize(4000, 3000), 12);
    g_folder = scratch.path();
    if (g_photo.isEmpty()) {
        std::fprintf(stderr, "cannot write the test photo\n");
        return 1;
    }
    benchmark::RegisterBenchmark("thumbnail/baseline", thumbnailBaseline)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("thumbnail/ours", thumbnailOurs)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("preview/baseline", previewBaseline)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("preview/ours", previewOurs)->Unit(benchmark::kMillisecond);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    return 0;
}
