/*
 * Gathers the timings and counters of benchmark runs as they are reported and prints a table of
 * medians and ratios when the session ends. ReportRuns files successful iteration runs in
 * m_figures under case name and item count; Finalize reads them back through median and
 * peakPerFile. A figure that was not measured travels as NaN, which makes the ratios built on it
 * NaN as well, until it is printed as a dash or as "not measured". The goals are judged on the
 * largest item count alone.
 */
#include "SummaryReporter.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ostream>
#include <set>

#include <unistd.h>

namespace {

// The goals for the largest data set: the mapper's time as a share of QJsonDocument's, and
// peak memory as a multiple of the file's size.
constexpr double ReadGoal = 0.6;
constexpr double WriteGoal = 0.3;
constexpr double MemoryGoal = 5.0;

std::string cell(double value, const char *format)
{
    if (std::isnan(value))
        return "-";
    char text[32];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

} // namespace

SummaryReporter::SummaryReporter()
    : ConsoleReporter(isatty(STDOUT_FILENO) ? OO_ColorTabular : OO_Tabular)
{
}

void SummaryReporter::ReportRuns(const std::vector<Run> &reports)
{
    ConsoleReporter::ReportRuns(reports);
    for (const Run &run : reports) {
        // Aggregates such as the mean over repetitions would count as extra samples in the median
        // taken here, and a failed run has no time worth keeping.
        if (run.run_type != Run::RT_Iteration || run.error_occurred)
            continue;
        // strtol stops at the first character that is not a digit and gives 0 for empty args, so a
        // case without an item count is filed under 0.
        const long items = std::strtol(run.run_name.args.c_str(), nullptr, 10);
        Figures &figures = m_figures[{run.run_name.function_name, items}];
        // The adjusted time is per iteration in the run's own unit, and the multiplier is that
        // unit's count per second: 2,500,000 ns * 1e3 / 1e9 = 2.5 ms.
        figures.milliseconds.push_back(run.GetAdjustedCPUTime() * 1e3 /
                                       benchmark::GetTimeUnitMultiplier(run.time_unit));
        // Repetitions add to the times but overwrite the counters, so the last value reported
        // stands.
        if (const auto file = run.counters.find("file"); file != run.counters.end())
            figures.fileBytes = file->second.value;
        if (const auto peak = run.counters.find("peak"); peak != run.counters.end())
            figures.peakBytes = peak->second.value;
    }
}

double SummaryReporter::median(const Key &key) const
{
    const auto found = m_figures.find(key);
    if (found == m_figures.end() || found->second.milliseconds.empty())
        return NAN;
    // Sorts a copy, so the stored times keep their order. Times 4, 1, 3 give 3; times 4, 1, 3, 2
    // give (2 + 3) / 2 = 2.5.
    std::vector<double> times = found->second.milliseconds;
    std::sort(times.begin(), times.end());
    const std::size_t middle = times.size() / 2;
    return times.size() % 2 ? times[middle] : (times[middle - 1] + times[middle]) / 2;
}

double SummaryReporter::peakPerFile(const Key &key) const
{
    const auto found = m_figures.find(key);
    // Zero is the initial value of both sizes and means that no counter came in.
    if (found == m_figures.end() || found->second.fileBytes <= 0 || found->second.peakBytes <= 0)
        return NAN;
    return found->second.peakBytes / found->second.fileBytes;
}

void SummaryReporter::Finalize()
{
    ConsoleReporter::Finalize();
    std::set<long> sizes;
    for (const auto &[key, figures] : m_figures)
        sizes.insert(key.second);
    if (sizes.empty())
        return;

    std::ostream &out = GetOutputStream();
    char line[512];
    out << "\nMedian CPU times in ms; ratio = mapper / QJsonDocument; peak = peak resident memory "
           "of the case in a fresh process, over the file's size\n";
    std::snprintf(line, sizeof line,
                  "%8s %9s | %9s %9s %6s | %9s %9s %6s | %9s %9s %6s | %6s %6s %6s %6s\n", "items",
                  "file MB", "read", "qjson", "ratio", "fromFile", "qjson", "ratio", "write",
                  "qjson", "ratio", "peakR", "peakF", "peakW", "qjsonR");
    out << line;
    double largestRead = NAN, largestWrite = NAN, largestPeak = NAN;
    for (const long items : sizes) {
        const auto time = [&](const char *name) { return median({name, items}); };
        const double read = time("read_bytes/mapper"), readBase = time("read_bytes/qjson");
        const double file = time("read_file/mapper"), fileBase = time("read_file/qjson");
        const double write = time("write/mapper"), writeBase = time("write/qjson");
        double fileBytes = 0;
        // The cases of one size may differ in whether they reported "file", so the largest value
        // found is shown; with none the column reads 0.0.
        for (const auto &[key, figures] : m_figures) {
            if (key.second == items)
                fileBytes = std::max(fileBytes, figures.fileBytes);
        }
        const double peakRead = peakPerFile({"read_bytes/mapper", items});
        const double peakFile = peakPerFile({"read_file/mapper", items});
        const double peakWrite = peakPerFile({"write/mapper", items});
        std::snprintf(line, sizeof line,
                      "%8ld %9s | %9s %9s %6s | %9s %9s %6s | %9s %9s %6s | %6s %6s %6s %6s\n",
                      items, cell(fileBytes / 1e6, "%.1f").c_str(), cell(read, "%.1f").c_str(),
                      cell(readBase, "%.1f").c_str(), cell(read / readBase, "%.2f").c_str(),
                      cell(file, "%.1f").c_str(), cell(fileBase, "%.1f").c_str(),
                      cell(file / fileBase, "%.2f").c_str(), cell(write, "%.1f").c_str(),
                      cell(writeBase, "%.1f").c_str(), cell(write / writeBase, "%.2f").c_str(),
                      cell(peakRead, "%.2f").c_str(), cell(peakFile, "%.2f").c_str(),
                      cell(peakWrite, "%.2f").c_str(),
                      cell(peakPerFile({"read_bytes/qjson", items}), "%.2f").c_str());
        out << line;
        // Overwritten on each pass: the set runs in ascending order, so the values left after the
        // loop belong to the largest size.
        largestRead = read / readBase;
        largestWrite = write / writeBase;
        largestPeak = NAN;
        for (const double peak : {peakRead, peakFile, peakWrite}) {
            // A comparison with NaN is false, so the negated test also accepts the first measured
            // peak. Peaks NaN, 3.1, 2.8 leave 3.1.
            if (!std::isnan(peak) && !(peak <= largestPeak))
                largestPeak = peak;
        }
    }

    const auto verdict = [](double value, double goal) {
        // NaN must be tested first, since NaN <= goal is false and would read as MISSED. A value
        // equal to its goal is met.
        return std::isnan(value) ? "not measured" : value <= goal ? "met" : "MISSED";
    };
    std::snprintf(line, sizeof line,
                  "Goals at %ld items: read <= %.1fx %s, write <= %.1fx %s, "
                  "peak <= %.0fx file %s\n",
                  *sizes.rbegin(), ReadGoal, verdict(largestRead, ReadGoal), WriteGoal,
                  verdict(largestWrite, WriteGoal), MemoryGoal, verdict(largestPeak, MemoryGoal));
    out << line;
#ifndef NDEBUG
    out << "This program was built without NDEBUG: build it as Release for figures that count.\n";
#endif
}
