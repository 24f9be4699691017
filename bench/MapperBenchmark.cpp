// Reading and writing data files through the record mapper, with QJsonDocument reading and
// writing the same bytes as the baseline. Run without arguments for 1k, 10k and 100k items;
// pick sizes with --benchmark_filter (for example '/10000$', or '/100000' for the largest).

#include "DataSetCache.h"
#include "MemoryProbe.h"
#include "SummaryReporter.h"
#include "model/RecordMapper.h"
#include "model/StoreRoot.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <functional>
#include <map>

namespace {

// Times six read and write operations, three through the record mapper and three through
// QJsonDocument, at each of the item counts below. main registers one benchmark for each operation
// and size, then runs them against a shared data set cache and a shared store of memory figures.
// Each run goes through runCase, which fetches the data set, obtains the peak memory before any
// timing starts, lets the operation's body do the timed loop and then attaches the counters.
// Called with the memory probe's flag and two arguments, main hands over to the probe and runs no
// benchmarks.
constexpr int ItemCounts[] = {1000, 10000, 100000};
// From this size on one pass takes seconds: time single passes and let
// --benchmark_repetitions ask for more.
constexpr int SinglePassItems = 100000;

using Body = std::function<void(benchmark::State &, const DataSetCache::DataSet &)>;

// A file that can't be opened gives an empty array. QJsonDocument parses that to a null document,
// so readFileQJson reports the failure through its null check.
QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void readBytesMapper(benchmark::State &state, const DataSetCache::DataSet &set)
{
    for (auto _ : state) {
        QString error;
        auto model = RecordMapper::fromJson<StoreRoot>(set.bytes, &error);
        if (!model) {
            state.SkipWithError(qPrintable(error));
            // SkipWithError doesn't leave the loop by itself, so the break is needed to keep the
            // code below from using an empty model.
            break;
        }
        // Freeing the graph is not part of reading it, for either reader.
        state.PauseTiming();
        model.reset();
        state.ResumeTiming();
    }
}

void readBytesQJson(benchmark::State &state, const DataSetCache::DataSet &set)
{
    for (auto _ : state) {
        QJsonParseError error;
        QJsonDocument document = QJsonDocument::fromJson(set.bytes, &error);
        if (document.isNull()) {
            state.SkipWithError(qPrintable(error.errorString()));
            break;
        }
        state.PauseTiming();
        // Assigning an empty document releases the parsed one while the clock is stopped; left to
        // the end of the scope, its destruction would be timed.
        document = QJsonDocument();
        state.ResumeTiming();
    }
}

void readFileMapper(benchmark::State &state, const DataSetCache::DataSet &set)
{
    for (auto _ : state) {
        QString error;
        auto model = RecordMapper::fromFile<StoreRoot>(set.path, &error);
        if (!model) {
            state.SkipWithError(qPrintable(error));
            break;
        }
        state.PauseTiming();
        model.reset();
        state.ResumeTiming();
    }
}

void readFileQJson(benchmark::State &state, const DataSetCache::DataSet &set)
{
    for (auto _ : state) {
        // The file is read inside the timed loop, so the figure covers disk access and parsing
        // together, unlike readBytesQJson, which starts from bytes already in memory.
        QJsonDocument document = QJsonDocument::fromJson(readFile(set.path));
        if (document.isNull()) {
            state.SkipWithError("QJsonDocument cannot read the file");
            break;
        }
        state.PauseTiming();
        document = QJsonDocument();
        state.ResumeTiming();
    }
}

void writeMapper(benchmark::State &state, const DataSetCache::DataSet &set)
{
    // Parsed once, outside the loop, so that only serialising is timed.
    const auto model = RecordMapper::fromJson<StoreRoot>(set.bytes);
    if (!model) {
        state.SkipWithError("the mapper cannot read the data set");
        return;
    }
    for (auto _ : state) {
        QByteArray bytes = RecordMapper::toJson(*model);
        // Makes the result count as used, so the compiler can't drop the work that produced it.
        benchmark::DoNotOptimize(bytes.constData());
        state.PauseTiming();
        bytes = QByteArray();
        state.ResumeTiming();
    }
}

void writeQJson(benchmark::State &state, const DataSetCache::DataSet &set)
{
    const QJsonDocument document = QJsonDocument::fromJson(set.bytes);
    if (document.isNull()) {
        state.SkipWithError("QJsonDocument cannot read the data set");
        return;
    }
    for (auto _ : state) {
        // Compact leaves out indentation and line breaks, so no time goes into writing them.
        QByteArray bytes = document.toJson(QJsonDocument::Compact);
        benchmark::DoNotOptimize(bytes.constData());
        state.PauseTiming();
        bytes = QByteArray();
        state.ResumeTiming();
    }
}

// Peak memory of each case, measured once however often the case runs.
class MemoryFigures
{
public:
    std::optional<MemoryProbe::Figures> get(const QString &operation,
                                            const DataSetCache::DataSet &set, QString *error)
    {
        const auto key = std::make_pair(operation, set.items);
        // The library may call a case several times, to settle its iteration count or for
        // repetitions; later calls with the same operation and size get the stored figures.
        if (const auto found = m_figures.find(key); found != m_figures.end())
            return found->second;
        const auto figures = MemoryProbe::measure(operation, set.path, error);
        // Only a successful measurement is stored. After a failure the next call measures again,
        // and the caller finds the reason in error.
        if (figures)
            m_figures.emplace(key, *figures);
        return figures;
    }

private:
    std::map<std::pair<QString, int>, MemoryProbe::Figures> m_figures;
};

void runCase(benchmark::State &state, DataSetCache &cache, MemoryFigures &memory,
             const QString &operation, const Body &body)
{
    // The benchmark's argument is the item count, which selects the data set.
    const DataSetCache::DataSet &set = cache.get(int(state.range(0)));
    if (!set.error.isEmpty()) {
        state.SkipWithError(qPrintable(set.error));
        return;
    }
    QString error;
    const auto figures = memory.get(operation, set, &error);
    if (!figures) {
        state.SkipWithError(qPrintable(error));
        return;
    }

    body(state, set);

    const double fileBytes = double(set.bytes.size());
    using Counter = benchmark::Counter;
    // Throughput is counted in bytes of the data set for writes too, not in bytes produced: 10
    // iterations over a 30 MB set count as 300 MB.
    state.SetBytesProcessed(int64_t(state.iterations()) * set.bytes.size());
    state.counters["items"] = Counter(set.items);
    state.counters["file"] = Counter(fileBytes, Counter::kDefaults, Counter::kIs1024);
    state.counters["peak"] = Counter(double(figures->total), Counter::kDefaults, Counter::kIs1024);
    state.counters["peak_op"] =
        Counter(double(figures->operation), Counter::kDefaults, Counter::kIs1024);
    // Peak memory as a multiple of the data's size: a total of 90 MB for a 30 MB set shows as 3.
    state.counters["peak/file"] = Counter(double(figures->total) / fileBytes);
}

void registerCases(DataSetCache &cache, MemoryFigures &memory)
{
    const std::pair<const char *, Body> cases[] = {
        {"read_bytes/mapper", readBytesMapper}, {"read_bytes/qjson", readBytesQJson},
        {"read_file/mapper", readFileMapper},   {"read_file/qjson", readFileQJson},
        {"write/mapper", writeMapper},          {"write/qjson", writeQJson},
    };
    // Grouped by size, so that only one data set is held at a time.
    for (const int items : ItemCounts) {
        // Not a structured binding: clang does not let a lambda capture one.
        for (const auto &entry : cases) {
            const char *const name = entry.first;
            const Body &body = entry.second;
            const QString operation = QString::fromLatin1(name);
            // The lambda outlives this function, so it copies operation and body, which come from
            // the local table. It holds cache and memory by reference, so both must live until the
            // benchmarks have run.
            auto *benchmark = benchmark::RegisterBenchmark(
                name, [&cache, &memory, operation, body](benchmark::State &state) {
                    runCase(state, cache, memory, operation, body);
                });
            // Process CPU time (the kernel's share included) rather than wall time: every case
            // is single-threaded, and CPU time suffers less when other work shares the machine.
            benchmark->Arg(items)->Unit(benchmark::kMillisecond);
            // At 100000 items the case runs one iteration; at 1000 and 10000 the library picks the
            // number.
            if (items >= SinglePassItems)
                benchmark->Iterations(1);
        }
    }
}

} // namespace

int main(int argc, char **argv)
{
    // Must come before the benchmark library sees the arguments: whatever Initialize doesn't
    // recognise ends the program with 1 below.
    if (argc == 4 && std::strcmp(argv[1], MemoryProbe::Flag) == 0)
        return MemoryProbe::run(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]));

    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;

    // Declared before the cache that works in it, so the folder is removed only after the cache is
    // destroyed.
    const QTemporaryDir scratch(QDir::temp().filePath(QStringLiteral("stowbook-bench-XXXXXX")));
    if (!scratch.isValid()) {
        std::fprintf(stderr, "cannot create a scratch folder: %s\n",
                     qPrintable(scratch.errorString()));
        return 1;
    }
    DataSetCache cache(scratch.path());
    MemoryFigures memory;
    registerCases(cache, memory);

    SummaryReporter reporter;
    // Data sets are requested from inside the running cases, so a size that the filter excludes is
    // never asked for.
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
