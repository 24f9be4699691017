// The document album over 20,000 documents of 5,000 generated items, each document a hard link
// to one of a few generated 12-megapixel JPEGs (another count with --documents=N), each figure
// beside a baseline in the same run:
//  - building the album sorted by document name, beside sorting the same entries
//    case-insensitively. Goal: within 2 times;
//  - the first screenful of previews, from a cold preview cache until every visible tile shows
//    its picture, beside decoding those files by QImageReader with a scaled size, one after
//    another in one thread. Goal: within 1.2 times;
//  - scrolling from end to end a page at a time, in a fresh process per album size: the rise
//    of peak memory during the scroll at 20,000 documents beside that at 2,000, and the
//    median time to paint a screenful beside that of a 200-document album. Goals: within
//    1.1 times each.
// The photos and links are made in a scratch folder under the system's temporary folder and
// removed at the end.

#include "BenchPhoto.h"
#include "BenchScratch.h"
#include "DataGenerator.h"
#include "GoalReporter.h"
#include "ProcessMemory.h"
#include "album/AlbumGridModel.h"
#include "album/AlbumGridView.h"
#include "album/AlbumModel.h"
#include "album/AlbumScreen.h"
#include "media/ImageFile.h"
#include "media/PreviewCache.h"
#include "model/Store.h"
#include "platform/HugeHeap.h"
#include "platform/UserDefaults.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QImageReader>
#include <QProcess>
#include <QScrollBar>
#include <QThreadPool>

#include <algorithm>
#include <cstdio>
#include <memory>

#include <unistd.h>

namespace {

int g_documentCount = 20000;
constexpr int DocumentsPerItem = 4;
constexpr int PhotoCount = 4;
const QSize WindowSize(1400, 900);
constexpr int PaintsPerPage = 3;
QString g_folder;

QString linkPath(int index)
{
    return g_folder + QStringLiteral("/docs/doc%1.jpg").arg(index, 6, 10, QLatin1Char('0'));
}

// A few distinct photos, and one hard link to them per document.
bool writePhotos(int documents)
{
    QStringList photos;
    for (int p = 0; p < PhotoCount; ++p) {
        const QString folder = g_folder + QStringLiteral("/photo%1").arg(p);
        QDir().mkpath(folder);
        photos.append(BenchPhoto::write(folder, QSize(4000, 3000), unsigned(p + 1)));
        if (photos.last().isEmpty())
            return false;
    }
    QDir().mkpath(g_folder + QStringLiteral("/docs"));
    for (int i = 0; i < documents; ++i) {
        if (::link(QFile::encodeName(photos.at(i % PhotoCount)).constData(),
                   QFile::encodeName(linkPath(i)).constData()) != 0)
            return false;
    }
    return true;
}

// The store holds `documents` documents, four per item, each at its own link.
void makeStore(int documents)
{
    DataGenerator generator;
    generator.setDocumentsPerItem(DocumentsPerItem);
    auto model = generator.generate(std::max(1, documents / DocumentsPerItem));
    auto &all = *model->documents;
    all.resize(std::min<qsizetype>(all.size(), documents));
    for (qsizetype i = 0; i < all.size(); ++i)
        all[i]->path = linkPath(int(i));
    Store::shared().appData = std::move(model);
}

void prepareStore()
{
    static bool prepared = false;
    if (!prepared)
        makeStore(g_documentCount);
    prepared = true;
}

void build(benchmark::State &state)
{
    prepareStore();
    AlbumModel album;
    album.setSortOn(AlbumModel::SortOn::DocumentName);
    album.setGroupBy(AlbumModel::GroupBy(state.range(0)));
    for (auto _ : state)
        album.loadAllDocumentInformation();
    state.counters["entries"] = album.numberOfItems(0);
}

void sortEntries(benchmark::State &state)
{
    prepareStore();
    AlbumModel album;
    album.loadAllDocumentInformation();
    QList<DocumentViewItem> entries;
    for (int i = 0; i < album.numberOfItems(0); ++i)
        entries.append(*album.entryAt(0, i));
    for (auto _ : state) {
        state.PauseTiming();
        QList<DocumentViewItem> sorted = entries;
        sorted.detach();
        state.ResumeTiming();
        std::stable_sort(sorted.begin(), sorted.end(), [](const auto &a, const auto &b) {
            return a.documentName.compare(b.documentName, Qt::CaseInsensitive) < 0;
        });
        benchmark::DoNotOptimize(sorted.constData());
    }
}

// The album screen, shown at a fixed size with every setting at its default.
std::unique_ptr<AlbumScreen> showAlbum()
{
    auto screen = std::make_unique<AlbumScreen>();
    screen->resize(WindowSize);
    screen->show();
    QCoreApplication::processEvents();
    return screen;
}

// Paints the visible tiles until each shows its picture: the paint asks for the missing
// previews, and the next paint after they arrive finds them all.
void paintUntilPreviewsShown(AlbumGridView &grid)
{
    grid.viewport()->repaint();
    ImageFile::previewLoadingOperationQueue()->waitForDone();
    QCoreApplication::processEvents();
    grid.viewport()->repaint();
}

QStringList visiblePaths(const AlbumGridView &grid)
{
    QStringList paths;
    const QRect viewport = grid.viewport()->rect();
    for (int row = 0; row < grid.model()->rowCount(); ++row) {
        const QModelIndex index = grid.model()->index(row, 0);
        const QRect tile = grid.visualRect(index);
        if (tile.top() > viewport.bottom())
            break;
        if (tile.intersects(viewport))
            paths.append(index.data(AlbumGridModel::PathRole).toString());
    }
    return paths;
}

void firstScreen(benchmark::State &state)
{
    prepareStore();
    const auto screen = showAlbum();
    AlbumGridView &grid = *screen->collectionView();
    for (auto _ : state) {
        state.PauseTiming();
        ImageFile::previewCache().clear();
        state.ResumeTiming();
        paintUntilPreviewsShown(grid);
    }
    state.counters["tiles"] = double(visiblePaths(grid).size());
}

void firstScreenByReader(benchmark::State &state)
{
    prepareStore();
    const auto screen = showAlbum();
    const QStringList paths = visiblePaths(*screen->collectionView());
    const QSize box = AlbumGridView::previewRect(QRect()).size();
    for (auto _ : state) {
        for (const QString &path : paths) {
            QImageReader reader(path);
            reader.setScaledSize(reader.size().scaled(box, Qt::KeepAspectRatio));
            benchmark::DoNotOptimize(reader.read());
        }
    }
    state.counters["tiles"] = double(paths.size());
}

// In the probe: scrolls an album of `documents` from top to bottom a page at a time and
// prints the peak memory's rise in bytes, the median paint of a page in milliseconds, the
// number of pages and the bytes the preview cache holds at the end.
int scrollProbe(int documents)
{
    makeStore(documents);
    const auto screen = showAlbum();
    AlbumGridView &grid = *screen->collectionView();
    paintUntilPreviewsShown(grid);
    QScrollBar &bar = *grid.verticalScrollBar();
    const qint64 before = ProcessMemory::resident();
    if (before < 0 || !ProcessMemory::resetPeak())
        return 1;
    std::vector<double> paints;
    QElapsedTimer clock;
    for (int value = 0;; value = std::min(value + bar.pageStep(), bar.maximum())) {
        bar.setValue(value);
        // A few paints of each page, so that an album of a few pages gives a steady median.
        for (int paint = 0; paint < PaintsPerPage; ++paint) {
            clock.start();
            grid.viewport()->repaint();
            paints.push_back(double(clock.nsecsElapsed()) / 1e6);
        }
        QCoreApplication::processEvents();
        if (value == bar.maximum())
            break;
    }
    // The scroll ends when the last screenful shows its pictures.
    paintUntilPreviewsShown(grid);
    const qint64 rise = ProcessMemory::peak() - before;
    std::sort(paints.begin(), paints.end());
    std::printf("%lld %f %zu %lld\n", static_cast<long long>(rise), paints[paints.size() / 2],
                paints.size() / PaintsPerPage,
                static_cast<long long>(ImageFile::previewCache().usedBytes()));
    return 0;
}

void scroll(benchmark::State &state)
{
    const int documents = int(state.range(0));
    for (auto _ : state) {
        QProcess probe;
        probe.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        probe.start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("--scroll-probe=%1").arg(documents),
                     QStringLiteral("--folder=") + g_folder});
        const QList<QByteArray> fields = probe.waitForFinished(-1) && probe.exitCode() == 0
                                             ? probe.readAllStandardOutput().simplified().split(' ')
                                             : QList<QByteArray>();
        if (fields.size() != 4) {
            state.SkipWithError("the scroll probe failed");
            return;
        }
        state.counters["peakRiseMB"] = fields[0].toDouble() / (1024 * 1024);
        state.counters["pageMs"] = fields[1].toDouble();
        state.counters["pages"] = fields[2].toDouble();
        // What the shared preview cache holds at the end, against its fixed budget.
        state.counters["cacheMB"] = fields[3].toDouble() / (1024 * 1024);
    }
}

void registerAll(GoalReporter &reporter)
{
    benchmark::RegisterBenchmark("Album/sortEntries", sortEntries)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("Album/build", build)
        ->Arg(int(AlbumModel::GroupBy::None))
        ->Arg(int(AlbumModel::GroupBy::Room))
        ->Unit(benchmark::kMillisecond);
    reporter.addGoal({"Album/build/0", "Album/sortEntries", 0, 2, {}});
    reporter.addGoal({"Album/build/2", "Album/sortEntries", 0, 2, {}});
    benchmark::RegisterBenchmark("Album/firstScreen/reader", firstScreenByReader)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("Album/firstScreen/album", firstScreen)
        ->Unit(benchmark::kMillisecond);
    reporter.addGoal({"Album/firstScreen/album", "Album/firstScreen/reader", 0, 1.2, {}});
    const int small = std::max(1, g_documentCount / 10);
    const int tiny = std::max(1, g_documentCount / 100);
    benchmark::RegisterBenchmark("Album/scroll", scroll)
        ->Arg(g_documentCount)
        ->Arg(small)
        ->Arg(tiny)
        ->Iterations(1)
        ->Unit(benchmark::kMillisecond);
    const auto scrolled = [](int documents) {
        return GoalReporter::name("Album/scroll", documents);
    };
    reporter.addGoal({scrolled(g_documentCount), scrolled(small), 0, 1.1, "peakRiseMB"});
    reporter.addGoal({scrolled(g_documentCount), scrolled(tiny), 0, 1.1, "pageMs"});
}

QString stringArgument(int argc, char **argv, const char *name)
{
    const QByteArray prefix = QByteArray("--") + name + '=';
    for (int i = 1; i < argc; ++i) {
        if (QByteArray(argv[i]).startsWith(prefix))
            return QString::fromLocal8Bit(argv[i] + prefix.size());
    }
    return QString();
}

} // namespace

int main(int argc, char **argv)
{
    // The heap as the application has it.
    HugeHeap::restartWithHugePages(argv);
    const BenchScratch scratch;
    g_folder = scratch.path();
    const int probe = intArgument(argc, argv, "scroll-probe", 0);
    if (probe > 0) {
        // The photos are the parent's; the probe's own scratch folder holds nothing.
        g_folder = stringArgument(argc, argv, "folder");
        QApplication app(argc, argv);
        return scrollProbe(probe);
    }
    g_documentCount = std::max(100, intArgument(argc, argv, "documents", g_documentCount));
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (!writePhotos(g_documentCount)) {
        std::fprintf(stderr, "cannot write the photos and their links in %s\n",
                     qPrintable(g_folder));
        return 1;
    }
    GoalReporter reporter;
    registerAll(reporter);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
