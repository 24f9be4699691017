#pragma once

#include <QString>
#include <QtGlobal>

#include <optional>

// Measures the memory one operation on a data file needs, in a fresh run of this program,
// so that neither the benchmark's own data nor memory the allocator kept from earlier
// cases hides or inflates the figure.
class MemoryProbe
{
public:
    // The command-line switch that makes the program a probe: FLAG OPERATION PATH.
    static constexpr const char *Flag = "--memory-probe";

    struct Figures
    {
        // Peak resident memory above what the process held before it read anything.
        qint64 total = -1;
        // Peak resident memory above what it held just before the operation itself.
        qint64 operation = -1;
    };

    // The operations, named as the benchmarks that time them.
    static const QStringList &operations();

    // In the benchmark: starts the probe and collects its figures.
    static std::optional<Figures> measure(const QString &operation, const QString &path,
                                          QString *error);
    // In the probe: performs the operation on the file and prints the figures; returns the
    // exit code.
    static int run(const QString &operation, const QString &path);
};
