#pragma once

#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

// Prints the usual console report and, at the end, one line per data-set size that sets the
// mapper's times and peak memory beside the QJsonDocument baseline of the same bytes.
// Benchmarks are named "<case>/<mapper|qjson>/<items>".
class SummaryReporter : public benchmark::ConsoleReporter
{
public:
    // Colours only on a terminal, so that a report sent to a file stays plain text.
    SummaryReporter();

    void ReportRuns(const std::vector<Run> &reports) override;
    void Finalize() override;

private:
    struct Figures
    {
        std::vector<double> milliseconds;
        double fileBytes = 0;
        double peakBytes = 0;
    };
    using Key = std::pair<std::string, long>; // "<case>/<mapper|qjson>", items

    double median(const Key &key) const;
    double peakPerFile(const Key &key) const;

    std::map<Key, Figures> m_figures;
};
