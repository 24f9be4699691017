// Picking a vCard file with one photo of 0.4, 1.6 and 6.4 MB in the contact editor, until the
// editor has its people, beside the reader alone on the same bytes in memory. Folded lines
// are read in one pass, so both grow with the file's size: the per-MB figures printed at the
// end stay about the same for the three sizes.
#include "EventWait.h"
#include "groups/EditContact.h"
#include "groups/PersonSource.h"
#include "groups/VCardReader.h"
#include "platform/UserDefaults.h"
#include "platform/gui/FileDialogs.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>

#include <cstdio>
#include <map>

namespace {

// Answers the open dialog at once with a preset path, so that the import runs without a user. The
// save dialog returns a null string, as if cancelled.
struct AnsweringDialogs : FileDialogs
{
    QString answer;
    QString getSaveFileName(QWidget *, const QString &, const QString &, const QString &) override
    {
        return QString();
    }
    QString getOpenFileName(QWidget *, const QString &, const QString &, const QString &) override
    {
        return answer;
    }
};

const int kKilobytes[] = {400, 1600, 6400};
QString g_folder;
// Mean milliseconds by photo size, filled by the two benchmarks and read by main() after they have
// run.
std::map<int, double> g_editorMs;
std::map<int, double> g_readerMs;

QString cardPath(int kilobytes)
{
    return g_folder + QStringLiteral("/photo-%1k.vcf").arg(kilobytes);
}

// A card whose photo has `kilobytes` of bytes, folded every 75 characters as writers do.
QByteArray cardWithPhoto(int kilobytes)
{
    QByteArray photo(kilobytes * 1000, Qt::Uninitialized);
    // A linear congruential generator with a fixed seed, so each run gets the same bytes. The top
    // byte is taken because the low bits of such a generator repeat after short periods.
    quint32 state = 12345;
    for (char &c : photo) {
        state = state * 1664525u + 1013904223u;
        c = char(state >> 24);
    }
    const QByteArray encoded = photo.toBase64();
    QByteArray card = "BEGIN:VCARD\r\nVERSION:3.0\r\nN:Portrait;Paula\r\nFN:Paula Portrait\r\n"
                      "TEL;TYPE=CELL:+49 170 1234567\r\nPHOTO;ENCODING=b;TYPE=JPEG:";
    for (qsizetype at = 0; at < encoded.size(); at += 74)
        card += (at ? QByteArray("\r\n ") : QByteArray()) + encoded.mid(at, 74);
    card += "\r\nEND:VCARD\r\n";
    return card;
}

// Times an import from the call until the editor signals that the file was read. The editor and
// its window are built once, outside the timing, and serve all iterations.
void editorPicksFile(benchmark::State &state)
{
    const int kilobytes = int(state.range(0));
    AnsweringDialogs dialogs;
    dialogs.answer = cardPath(kilobytes);
    // Registers a local object by pointer, so it has to be withdrawn again before this function
    // returns.
    FileDialogs::setCurrent(&dialogs);
    QWidget window;
    window.resize(900, 700);
    auto *editor = new EditContact(&window);
    editor->setAnimates(false);
    editor->setValues();
    window.show();
    // The search text matches the name on the generated card, so a successful import shows up
    // below as exactly one search result.
    editor->contactSearchField()->setText(QStringLiteral("paula"));
    bool read = false;
    QObject::connect(editor, &EditContact::vCardFileRead, [&read] { read = true; });
    double total = 0;
    for (auto _ : state) {
        // Clears what is stored under the key before the timer starts, so an iteration does not
        // begin with the entry of the one before.
        UserDefaults::standard().removeObjectForKey(QLatin1String(VCardPersonSource::FilesKey));
        // Must be reset before the import: a flag left true by the previous iteration would end
        // the wait immediately.
        read = false;
        QElapsedTimer timer;
        timer.start();
        editor->importVCardFile();
        if (!EventWait::until([&] { return read; }, 120000))
            state.SkipWithError("the file was not read");
        // Taken before the result is checked, so the check does not count.
        const double seconds = timer.nsecsElapsed() / 1e9;
        if (!editor->contactSearch() || editor->contactSearch()->size() != 1)
            state.SkipWithError("the person was not found");
        state.SetIterationTime(seconds);
        total += seconds;
    }
    // Total seconds become mean milliseconds: 0.6 s over 5 iterations gives 120 ms.
    g_editorMs[kilobytes] = total * 1000 / double(state.iterations());
    FileDialogs::setCurrent(nullptr);
}

void readerAlone(benchmark::State &state)
{
    const int kilobytes = int(state.range(0));
    QFile file(cardPath(kilobytes));
    file.open(QIODevice::ReadOnly);
    // The file is read before the loop, which keeps disk access out of the reader's time.
    const QByteArray bytes = file.readAll();
    double total = 0;
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        const auto people = VCardReader::readPeople(bytes);
        const double seconds = timer.nsecsElapsed() / 1e9;
        if (!people || people->size() != 1)
            state.SkipWithError("the card was not read");
        benchmark::DoNotOptimize(people);
        state.SetIterationTime(seconds);
        total += seconds;
    }
    g_readerMs[kilobytes] = total * 1000 / double(state.iterations());
}

} // namespace

int main(int argc, char **argv)
{
    // The platform plugin is chosen when QApplication is constructed, so the default has to be set
    // before that; a value already in the environment wins.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    const QTemporaryDir scratch;
    g_folder = scratch.path();
    // Never the user's own settings or documents.
    qputenv("STOWBOOK_CONFIG", QFile::encodeName(g_folder + QStringLiteral("/config")));
    qputenv("STOWBOOK_DOCUMENTS", QFile::encodeName(g_folder + QStringLiteral("/documents")));
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    // Initialize has taken the benchmark library's own flags out of argv, so whatever remains is
    // unknown.
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    // The cards are written before any benchmark runs, and each file is closed at the end of its
    // pass, so the benchmarks open complete files.
    for (const int kilobytes : kKilobytes) {
        QFile file(cardPath(kilobytes));
        if (!file.open(QIODevice::WriteOnly) || file.write(cardWithPhoto(kilobytes)) < 0) {
            std::fprintf(stderr, "cannot write the test card\n");
            return 1;
        }
    }
    // Manual time makes the reported figure the one passed to SetIterationTime, and the fixed
    // count of 5 keeps the library from choosing its own number of iterations.
    for (const int kilobytes : kKilobytes) {
        benchmark::RegisterBenchmark("vcard/reader", readerAlone)
            ->Arg(kilobytes)
            ->UseManualTime()
            ->Iterations(5)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark("vcard/editor-import", editorPicksFile)
            ->Arg(kilobytes)
            ->UseManualTime()
            ->Iterations(5)
            ->Unit(benchmark::kMillisecond);
    }
    benchmark::RunSpecifiedBenchmarks();
    for (const int kilobytes : kKilobytes) {
        // The divisor is the photo's size before encoding, not the card's: 48 ms for 1600 gives 30
        // ms per MB. A benchmark left out by a filter has no map entry and prints as 0.0.
        const double mb = kilobytes / 1000.0;
        std::printf("photo %.1f MB: editor %.1f ms (%.1f ms per MB), reader %.1f ms (%.1f ms "
                    "per MB)\n",
                    mb, g_editorMs[kilobytes], g_editorMs[kilobytes] / mb, g_readerMs[kilobytes],
                    g_readerMs[kilobytes] / mb);
    }
    return 0;
}
