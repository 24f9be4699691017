// The item export as CSV and the CSV import over 100,000 generated items (another count with
// --items=N), each beside the data-file mapper writing and reading the same store in the same
// run. The import is timed from the file to the records made, without the save that follows;
// it runs as the panel runs it, reading on one thread and making records on the main thread.

#include "DataGenerator.h"
#include "GoalReporter.h"
#include "exchange/CSVColumnMapping.h"
#include "exchange/CSVImporter.h"
#include "exchange/CSVItemExport.h"
#include "model/RecordMapper.h"
#include "model/Store.h"
#include "model/StoreRoot.h"
#include "platform/AtomicFile.h"

#include <benchmark/benchmark.h>

#include <QFileInfo>
#include <QTemporaryDir>

#include <algorithm>

namespace {

int g_itemCount = 100000;

QTemporaryDir &folder()
{
    static QTemporaryDir dir;
    return dir;
}

QString dataPath()
{
    return folder().filePath(QStringLiteral("data.json"));
}

QString csvPath()
{
    return folder().filePath(CSVItemExport::fileName());
}

// The generated store, with its data file and its CSV export written once for the readers.
const std::shared_ptr<StoreRoot> &generated()
{
    static const std::shared_ptr<StoreRoot> model = [] {
        auto data = DataGenerator().generate(g_itemCount);
        Store::shared().appData = data;
        // Set-up for the readers, which fail on a missing file.
        (void)AtomicFile::write(dataPath(), RecordMapper::toJson(*data));
        (void)CSVItemExport::exportToCSV(Store::shared(), csvPath());
        return data;
    }();
    Store::shared().appData = model;
    return model;
}

void mapperWrite(benchmark::State &state)
{
    const auto &model = generated();
    const QString path = folder().filePath(QStringLiteral("written.json"));
    for (auto _ : state) {
        if (AtomicFile::write(path, RecordMapper::toJson(*model)))
            state.SkipWithError("the data file could not be written");
    }
    state.counters["bytes"] = double(QFileInfo(path).size());
}

void csvExport(benchmark::State &state)
{
    generated();
    const QString path = folder().filePath(QStringLiteral("written.csv"));
    for (auto _ : state) {
        if (CSVItemExport::exportToCSV(Store::shared(), path))
            state.SkipWithError("the export failed");
    }
    state.counters["bytes"] = double(QFileInfo(path).size());
}

void mapperRead(benchmark::State &state)
{
    generated();
    for (auto _ : state) {
        QString error;
        auto model = RecordMapper::fromFile<StoreRoot>(dataPath(), &error);
        if (!model)
            state.SkipWithError(qPrintable(error));
        state.PauseTiming();
        model.reset();
        state.ResumeTiming();
    }
}

void csvImport(benchmark::State &state)
{
    const std::shared_ptr<StoreRoot> original = generated();
    Store &store = Store::shared();
    for (auto _ : state) {
        QList<QStringList> lines;
        if (CSVImporter::importCSVFromFilePath(csvPath(), lines)) {
            state.SkipWithError("the file could not be read");
            break;
        }
        const CSVColumnMapping mapping = CSVColumnMapping::propose(
            lines.value(0), store.dvColumns,
            {original->customA, original->customB, original->customC, original->customD});
        if (CSVImporter(store).importRecords(lines, mapping.inputColumns, mapping.mappedArray,
                                             QString(), QStringLiteral("yyyy-MM-dd"), true)) {
            state.SkipWithError("nothing was imported");
            break;
        }
        state.PauseTiming();
        state.counters["items"] = double(listOrEmpty(store.appData->items).size());
        lines.clear();
        store.appData = original;
        store.noteRecordsChanged();
        state.ResumeTiming();
    }
}

BENCHMARK(mapperWrite)->Unit(benchmark::kMillisecond);
BENCHMARK(csvExport)->Unit(benchmark::kMillisecond);
BENCHMARK(mapperRead)->Unit(benchmark::kMillisecond);
BENCHMARK(csvImport)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    g_itemCount = std::max(1, intArgument(argc, argv, "items", g_itemCount));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
