#include "platform/HugeHeap.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace HugeHeap {

namespace {

constexpr const char *Tunables = "GLIBC_TUNABLES";
// One arena for every thread: the library advises huge pages only for its main heap, and the
// store is read on a worker thread, whose own arena would hold it in small pages. The heap
// grows 32 MiB at a time: the library gives no advice for a step shorter than a huge page, and
// the store read at start, grown in such steps, came mostly in small pages, each a fault.
constexpr const char *HugeHeapTunable =
    "glibc.malloc.hugetlb=1:glibc.malloc.arena_max=1:glibc.malloc.top_pad=33554432";
// Set for the second start, so that a failed setting never starts the program a third time.
// It holds the setting as it was before: "=" and its value, or "-" when there was none.
constexpr const char *Marker = "STOWBOOK_HUGE_HEAP";

// From this size on, a store's heap is large enough that 2 MiB pages cost it little.
constexpr std::int64_t HugeHeapFromBytes = std::int64_t(16) << 20;

// "always" or "madvise" selected: the library's advice is heard.
bool systemOffersHugePages()
{
    std::FILE *setting = std::fopen("/sys/kernel/mm/transparent_hugepage/enabled", "r");
    if (!setting)
        return false;
    char line[128] = {};
    const bool read = std::fgets(line, sizeof line, setting) != nullptr;
    std::fclose(setting);
    return read && (std::strstr(line, "[always]") || std::strstr(line, "[madvise]"));
}

// In the second start: the environment as it was, so that a program this one starts makes its
// own choice for its own data. True when this is the second start.
bool restoreEnvironment()
{
    const char *marker = std::getenv(Marker);
    if (!marker)
        return false;
    if (marker[0] == '=')
        ::setenv(Tunables, marker + 1, 1);
    else if (marker[0] == '-')
        ::unsetenv(Tunables);
    ::unsetenv(Marker);
    return true;
}

} // namespace

bool paysFor(std::int64_t dataFileBytes)
{
    return dataFileBytes >= HugeHeapFromBytes;
}

void restartForDataFile(char *argv[], const char *dataFilePath)
{
    struct stat info
    {
    };
    if (std::getenv(Marker) ||
        (dataFilePath && ::stat(dataFilePath, &info) == 0 && paysFor(info.st_size)))
        restartWithHugePages(argv);
}

void restartWithHugePages(char *argv[])
{
    if (restoreEnvironment() || !argv || !argv[0] || !systemOffersHugePages())
        return;
    const char *current = std::getenv(Tunables);
    if (current && std::strstr(current, "glibc.malloc.hugetlb"))
        return;
    const std::string previous = current ? current : "";
    const std::string tunables =
        previous.empty() ? std::string(HugeHeapTunable) : previous + ":" + HugeHeapTunable;
    ::setenv(Tunables, tunables.c_str(), 1);
    ::setenv(Marker, current ? ("=" + previous).c_str() : "-", 1);
    ::execv("/proc/self/exe", argv);
    // Still here: run as we are, with the environment as it was.
    if (current)
        ::setenv(Tunables, previous.c_str(), 1);
    else
        ::unsetenv(Tunables);
    ::unsetenv(Marker);
}

} // namespace HugeHeap
