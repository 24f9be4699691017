#pragma once

#include "model/Record.h"

#include <QString>

#include <optional>

// Writes the data file from a child process. fork() hands the child a copy-on-write image of
// the whole record graph exactly as it is at that instant, for the price of copying the page
// tables, however large the store: the parent neither waits for a copy of the records nor
// holds one, and the records it changes meanwhile are copied page by page by the kernel.
//
// The child only serialises and makes system calls (no Qt file engine, no logging, no
// locks of the parent's), since other threads of the parent may have held locks at the fork;
// a thread of its own writes what it serialises, a chunk behind. It writes a
// temporary file beside the data file, checks its size, syncs it and renames it over the
// data file, so a kill at any moment leaves the old file or the new one, whole.
namespace ForkedSave {

struct Child
{
    int pid = -1;
    // Read end of the pipe on which the child reports.
    int report = -1;
};

// How a child's save ended.
struct Outcome
{
    enum class Kind { Written, Failed, Lost };
    Kind kind = Kind::Lost;
    qint64 bytes = 0;
    // For Failed: the system's reason.
    QString reason;
};

// Whether saves can fork here. Not under AddressSanitizer: its allocator is not prepared for
// fork(), so a child could wait forever on an allocator lock another thread held.
bool available();

// Starts a child that writes `root` to `path`; nothing when no child could be started.
// Call on the thread that changes the records.
std::optional<Child> start(const Record &root, const QString &path);

// Waits for the child on any thread and reaps it. A child that sends no word for
// `silenceLimitMs` is killed and counts as lost.
Outcome finish(const Child &child, int silenceLimitMs = 120000);

} // namespace ForkedSave
