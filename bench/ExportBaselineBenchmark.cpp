// The item exports as CSV and JSON over 100,000 generated items (another count as the first
// argument), each paired in the same run with Python writing the same rows or records:
// csv.writer for the CSV, json.dump for the JSON. Python reads our file back before its clock
// starts, so both sides write the same cells. The CSV figure is the whole export from the
// store; the JSON figure is the write of the export's records alone, as json.dump has its
// records already. Both of ours are timed with the sync that makes the export safe on disk and
// again into a folder in /dev/shm, where the sync costs nothing, since Python does not sync. Rounds
// alternate; medians of the ratios are reported. Goals: CSV at most 1.5 times csv.writer,
// JSON at most 1.2 times json.dump.
//
//   stowbook-bench-exports [items] [rounds]

#include "DataGenerator.h"
#include "exchange/CSVItemExport.h"
#include "exchange/ExportInventoryItems.h"
#include "model/RecordMapper.h"
#include "model/Store.h"
#include "platform/AtomicFile.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDevice>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextStream>

#include <algorithm>
#include <ctime>
#include <functional>
#include <vector>

namespace {

const char *const kPython = R"PY(
import csv, json, sys, time
kind, source, target = sys.argv[1], sys.argv[2], sys.argv[3]
if kind == 'csv':
    with open(source, newline='', encoding='utf-8') as f:
        rows = list(csv.reader(f))
    cpu, wall = time.process_time(), time.perf_counter()
    with open(target, 'w', newline='', encoding='utf-8') as f:
        csv.writer(f, lineterminator='\n').writerows(rows)
else:
    with open(source, encoding='utf-8') as f:
        records = json.load(f)
    cpu, wall = time.process_time(), time.perf_counter()
    with open(target, 'w', encoding='utf-8') as f:
        json.dump(records, f, ensure_ascii=False, separators=(',', ':'))
print(time.process_time() - cpu, time.perf_counter() - wall)
)PY";

struct Cost
{
    double cpu = 0;
    double wall = 0;
};

double cpuSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}

Cost timed(const std::function<void()> &work)
{
    QElapsedTimer clock;
    clock.start();
    const double cpu = cpuSeconds();
    work();
    return {cpuSeconds() - cpu, clock.nsecsElapsed() / 1e9};
}

Cost python(const QString &kind, const QString &source, const QString &target)
{
    QProcess process;
    process.start(QStringLiteral("python3"),
                  {QStringLiteral("-c"), QString::fromUtf8(kPython), kind, source, target});
    if (!process.waitForFinished(600000) || process.exitCode() != 0)
        return {};
    const QList<QByteArray> figures = process.readAllStandardOutput().trimmed().split(' ');
    return figures.size() == 2 ? Cost{figures[0].toDouble(), figures[1].toDouble()} : Cost{};
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

struct Pairing
{
    std::vector<double> ours, oursUnsynced, theirs, ratio, ratioUnsynced;

    void add(const Cost &synced, const Cost &unsynced, const Cost &baseline)
    {
        ours.push_back(synced.wall);
        oursUnsynced.push_back(unsynced.wall);
        theirs.push_back(baseline.wall);
        ratio.push_back(synced.wall / baseline.wall);
        ratioUnsynced.push_back(unsynced.wall / baseline.wall);
    }
    void print(QTextStream &out, const char *what, const char *baseline, double goal) const
    {
        out << what << ": ours " << median(ours) << " s (" << median(oursUnsynced)
            << " s without the sync), " << baseline << " " << median(theirs) << " s\n"
            << "  ratio " << median(ratio) << ", without the sync " << median(ratioUnsynced)
            << " (goal <= " << goal << ")\n";
    }
};

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int items = argc > 1 ? qMax(1, atoi(argv[1])) : 100000;
    const int rounds = argc > 2 ? qMax(1, atoi(argv[2])) : 3;
    QTextStream out(stdout);
    QTemporaryDir dir;
    Store &store = Store::shared();
    store.appData = DataGenerator().generate(items);
    const QString csv = dir.filePath(QStringLiteral("ours.csv"));
    const QString json = dir.filePath(QStringLiteral("ours.json"));
    const QString theirs = dir.filePath(QStringLiteral("theirs"));
    const ExportInventoryItems records = ExportInventoryItems::fromStore(store);

    QTemporaryDir memory(QStringLiteral("/dev/shm/stowbook-bench-XXXXXX"));
    const QString csvInMemory = memory.filePath(QStringLiteral("ours.csv"));
    const QString jsonInMemory = memory.filePath(QStringLiteral("ours.json"));
    const auto writeJson = [&records](const QString &path) {
        // only the time counts
        (void)AtomicFile::writeStreamed(path, [&records](QFileDevice &file) {
            return RecordMapper::toDevice(records, file) >= 0;
        });
    };
    // The files Python reads, and a first pass of each side.
    // The file sizes printed below show a failed export.
    (void)CSVItemExport::exportToCSV(store, csv);
    (void)ExportInventoryItems::exportToJSON(store, json);
    out << items << " items: CSV " << QFileInfo(csv).size() / 1024 << " KiB, JSON "
        << QFileInfo(json).size() / 1024 << " KiB\n";

    Pairing csvPairs, jsonPairs;
    // The export as it was: the whole text built, converted and written at once.
    std::vector<double> wholeText, wholeTextRatio;
    for (int round = 0; round < rounds; ++round) {
        // Only the time counts.
        const Cost ours = timed([&] { (void)CSVItemExport::exportToCSV(store, csv); });
        const Cost unsynced = timed([&] { (void)CSVItemExport::exportToCSV(store, csvInMemory); });
        const Cost baseline = python(QStringLiteral("csv"), csv, theirs);
        csvPairs.add(ours, unsynced, baseline);
        const Cost whole =
            // only the time counts
            timed([&] { (void)AtomicFile::write(csv, CSVItemExport::exportText(store).toUtf8()); });
        wholeText.push_back(whole.wall);
        wholeTextRatio.push_back(whole.wall / baseline.wall);
        const Cost oursJson = timed([&] { writeJson(json); });
        const Cost unsyncedJson = timed([&] { writeJson(jsonInMemory); });
        jsonPairs.add(oursJson, unsyncedJson, python(QStringLiteral("json"), json, theirs));
    }
    out << "medians of " << rounds << " rounds, wall time\n";
    csvPairs.print(out, "CSV export", "csv.writer", 1.5);
    out << "  the whole text written at once (before): " << median(wholeText) << " s, ratio "
        << median(wholeTextRatio) << "\n";
    jsonPairs.print(out, "JSON write", "json.dump", 1.2);
    return 0;
}
