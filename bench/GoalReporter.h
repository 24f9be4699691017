#pragma once

#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

// Prints the usual console report and, at the end, every goal of the program beside the
// figures it was judged on: a case's time (or one of its counters) against a limit, and
// against a baseline measured in the same run. With repetitions the median stands for a case.
class GoalReporter : public benchmark::ConsoleReporter
{
public:
    struct Goal
    {
        std::string subject;
        // Empty: judged by the limit alone.
        std::string baseline;
        // The subject's figure at most this; 0 sets no limit.
        double limit = 0;
        // The subject's figure over the baseline's at most this; 0 sets no ratio.
        double ratio = 0;
        // Empty: the real time in milliseconds; else the counter of that name.
        std::string counter;
    };

    // Colours only on a terminal, so that a report sent to a file stays plain text.
    GoalReporter();

    void addGoal(Goal goal) { m_goals.push_back(std::move(goal)); }
    // The case names, as the report shows them, of a benchmark and its argument.
    static std::string name(const std::string &benchmark, long argument);

    void ReportRuns(const std::vector<Run> &reports) override;
    void Finalize() override;

    // Goals missed or not measured, after Finalize().
    int missed() const { return m_missed; }

private:
    double figure(const std::string &run, const std::string &counter) const;

    std::vector<Goal> m_goals;
    std::map<std::string, Run> m_runs;
    int m_missed = 0;
};

// The value of "--NAME=N" among the arguments, else `fallback`.
int intArgument(int argc, char **argv, const char *name, int fallback);
