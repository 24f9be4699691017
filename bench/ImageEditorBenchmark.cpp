// Confirming a 30-degree rotation of a 24-megapixel JPEG in the image editor and saving it,
// beside the same steps done directly with Qt on the same picture: the picture turned, the
// temporary file written and read back, the file and its thumbnail written.
#include "BenchPhoto.h"
#include "EventWait.h"

#include "media/ImageCanvas.h"
#include "media/ImageEditor.h"
#include "model/ItemDocument.h"
#include "platform/NotificationCenter.h"
#include "platform/NotificationNames.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QImageReader>
#include <QImageWriter>
#include <QSlider>
#include <QTemporaryDir>
#include <QTransform>

#include <cstdio>

namespace {

QString g_photo;
QString g_folder;
// Mean seconds of an iteration, the editor's first and the direct steps' second; 0 until that case
// has run.
double g_seconds[2] = {0, 0};

void restorePhoto(const QString &path)
{
    // QFile::copy does not overwrite, so the picture saved by the previous iteration has to go
    // first.
    QFile::remove(path);
    QFile::copy(g_photo, path);
}

void editorSteps(benchmark::State &state)
{
    QWidget screen;
    screen.resize(1200, 900);
    screen.show();
    ImageEditor *editor = ImageEditor::editorFor(&screen);
    editor->setAnimationDuration(0);
    QObject observer;
    bool saved = false;
    NotificationCenter::defaultCenter().addObserver(&observer, Notifications::DocRecordSave,
                                                    [&](const Notification &) { saved = true; });
    auto document = std::make_shared<ItemDocument>();
    document->name = QStringLiteral("Photo");
    document->path = g_folder + QStringLiteral("/edited.jpg");
    document->thumbnail = g_folder + QStringLiteral("/edited_t.jpg");
    double total = 0;
    for (auto _ : state) {
        restorePhoto(document->path.toString());
        editor->setDocument(document);
        editor->presentOver(&screen);
        // Loading stays outside the timer, as the direct case's read does, so the two times cover
        // the same steps.
        if (!EventWait::until([&] { return editor->IKV()->image().width() > 1; }, 60000))
            state.SkipWithError("the picture did not load");
        // Cleared right before the timed steps, so that only a save from here on can end the wait
        // below.
        saved = false;
        QElapsedTimer timer;
        timer.start();
        editor->rotateBtnAction();
        editor->sliderCtl()->setValue(30);
        editor->cropConfirmAction();
        editor->saveButtonHandler();
        // The time runs until the save has been announced and the editor has closed, whichever
        // comes last.
        if (!EventWait::until([&] { return saved && !editor->isPresented(); }, 120000))
            state.SkipWithError("the save did not end");
        const double seconds = timer.nsecsElapsed() / 1e9;
        // The case is registered with UseManualTime, so the report shows this figure and leaves
        // out the restoring and loading.
        state.SetIterationTime(seconds);
        total += seconds;
        // A slider signals only a changed value: left at 30, the next iteration's setValue(30)
        // would turn nothing.
        editor->sliderCtl()->setValue(0);
    }
    g_seconds[0] = total / state.iterations();
}

void directSteps(benchmark::State &state)
{
    const QString path = g_folder + QStringLiteral("/direct.jpg");
    const QString temporary = g_folder + QStringLiteral("/_temp_.jpg");
    double total = 0;
    for (auto _ : state) {
        restorePhoto(path);
        const QImage picture = QImageReader(path).read();
        QElapsedTimer timer;
        timer.start();
        // The result grows to the turned picture's bounding box: 6000 x 4000 becomes about 7196 x
        // 6464, some 186 MB at four bytes a pixel. Reading it back below has to fit the allocation
        // limit set in main.
        const QImage turned =
            picture.transformed(QTransform().rotate(-30), Qt::SmoothTransformation);
        QImageWriter temporaryWriter(temporary, "jpeg");
        temporaryWriter.setQuality(100);
        temporaryWriter.write(turned);
        const QImage reread = QImageReader(temporary).read();
        QImageWriter fileWriter(path, "jpeg");
        fileWriter.setQuality(100);
        fileWriter.write(reread);
        QImageWriter thumbnailWriter(g_folder + QStringLiteral("/direct_t.jpg"), "jpeg");
        thumbnailWriter.setQuality(50);
        // The box bounds the width here: 7196 x 6464 shrinks to about 229 x 206.
        thumbnailWriter.write(
            reread.scaled(229, 280, Qt::KeepAspectRatio, Qt::SmoothTransformation));
        const double seconds = timer.nsecsElapsed() / 1e9;
        state.SetIterationTime(seconds);
        total += seconds;
    }
    g_seconds[1] = total / state.iterations();
}

} // namespace

int main(int argc, char **argv)
{
    // Set before the QApplication exists, which picks its platform when constructed; a platform
    // chosen by the caller is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    // Removes the folder with all pictures when main returns, so it has to outlive the benchmarks.
    const QTemporaryDir scratch;
    g_folder = scratch.path();
    // The editor writes only inside the documents folder.
    qputenv("STOWBOOK_DOCUMENTS", QFile::encodeName(g_folder));
    // The turned picture is over Qt's default decode limit, as it is for the editor.
    QImageReader::setAllocationLimit(512);
    g_photo = BenchPhoto::write(g_folder, QSize(6000, 4000), 23);
    if (g_photo.isEmpty()) {
        std::fprintf(stderr, "cannot write the test photo\n");
        return 1;
    }
    // Three iterations are fixed because each handles a full-size picture; otherwise the library
    // would choose the count itself.
    benchmark::RegisterBenchmark("rotate30-save/direct", directSteps)
        ->UseManualTime()
        ->Iterations(3)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("rotate30-save/editor", editorSteps)
        ->UseManualTime()
        ->Iterations(3)
        ->Unit(benchmark::kMillisecond);
    benchmark::RunSpecifiedBenchmarks();
    // A benchmark filter can leave out the direct case, whose mean then stays 0 and cannot be
    // divided by.
    if (g_seconds[1] > 0)
        std::printf("editor / direct: %.2f\n", g_seconds[0] / g_seconds[1]);
    return 0;
}
