/*
 * Judges each goal at the end of the run against figures gathered on the way. ReportRuns files the
 * usable runs by case name; Finalize fetches each goal's subject and baseline through figure() and
 * counts the goals not met. A figure that was not measured travels as NaN, which prints as "-" and
 * fails the limit or ratio it enters. Goals must be named as the map's keys are and added before
 * Finalize.
 */
#include "GoalReporter.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ostream>

#include <unistd.h>

namespace {

// The unrounded value picks the decimals: 3.14159 gives "3.14", 42.27 gives "42.3" and 9.999 gives
// "10.00".
std::string number(double value)
{
    if (std::isnan(value))
        return "-";
    char text[32];
    std::snprintf(text, sizeof text, std::fabs(value) < 10 ? "%.2f" : "%.1f", value);
    return text;
}

const char *verdict(double value, double goal)
{
    // NaN is tested first, since it compares false with every goal and would read as MISSED.
    return std::isnan(value) ? "NOT MEASURED" : value <= goal ? "met" : "MISSED";
}

} // namespace

GoalReporter::GoalReporter() : ConsoleReporter(isatty(STDOUT_FILENO) ? OO_ColorTabular : OO_Tabular)
{
}

std::string GoalReporter::name(const std::string &benchmark, long argument)
{
    return benchmark + "/" + std::to_string(argument);
}

void GoalReporter::ReportRuns(const std::vector<Run> &reports)
{
    ConsoleReporter::ReportRuns(reports);
    for (const Run &run : reports) {
        // The median of repetitions comes after them and replaces the last.
        const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
        if (run.error_occurred || (run.run_type != Run::RT_Iteration && !median))
            continue;
        const std::string &args = run.run_name.args;
        // The suffixes the library shows for fixed iterations or manual time are not in these two
        // parts, so goals leave them out.
        m_runs.insert_or_assign(run.run_name.function_name + (args.empty() ? "" : "/" + args), run);
    }
}

double GoalReporter::figure(const std::string &run, const std::string &counter) const
{
    const auto found = m_runs.find(run);
    if (found == m_runs.end())
        return NAN;
    // The multiplier is the unit's count per second: 2500 in microseconds gives 2500 * 1e3 / 1e6 =
    // 2.5 ms.
    if (counter.empty())
        return found->second.GetAdjustedRealTime() * 1e3 /
               benchmark::GetTimeUnitMultiplier(found->second.time_unit);
    const auto value = found->second.counters.find(counter);
    return value == found->second.counters.end() ? NAN : double(value->second.value);
}

void GoalReporter::Finalize()
{
    ConsoleReporter::Finalize();
    std::ostream &out = GetOutputStream();
    out << "\nGoals (times are real milliseconds):\n";
    m_missed = 0;
    for (const Goal &goal : m_goals) {
        const std::string unit = goal.counter.empty() ? " ms" : " " + goal.counter;
        const double value = figure(goal.subject, goal.counter);
        std::string line = "  " + goal.subject + ": " + number(value) + unit;
        bool met = !std::isnan(value);
        if (goal.limit > 0) {
            line += " (<= " + number(goal.limit) + ": " + verdict(value, goal.limit) + ")";
            met = met && value <= goal.limit;
        }
        if (!goal.baseline.empty()) {
            const double base = figure(goal.baseline, goal.counter);
            // Without a baseline figure this is NaN, which misses the goal only if the goal sets a
            // ratio.
            const double ratio = value / base;
            line += "; " + goal.baseline + ": " + number(base) + unit + "; ratio " + number(ratio);
            if (goal.ratio > 0) {
                line += " (<= " + number(goal.ratio) + ": " + verdict(ratio, goal.ratio) + ")";
                met = met && ratio <= goal.ratio;
            }
        }
        if (!met)
            ++m_missed;
        out << line << "\n";
    }
    out << (m_missed ? std::to_string(m_missed) + " goal(s) missed\n" : "All goals met\n");
#ifndef NDEBUG
    out << "This program was built without NDEBUG: build it as Release for figures that count.\n";
#endif
}

int intArgument(int argc, char **argv, const char *name, int fallback)
{
    // The "=" ends the name, so "items" does not match "--itemsize=5". The first match wins.
    const std::string prefix = std::string("--") + name + "=";
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], prefix.c_str(), prefix.size()) == 0)
            return std::atoi(argv[i] + prefix.size());
    }
    return fallback;
}
