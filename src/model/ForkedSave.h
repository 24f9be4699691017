#pragma once

#include "model/Record.h"
#include "model/StagedDataFile.h"

#include <QByteArray>
#include <QString>

#include <cstddef>
#include <functional>
#include <optional>
#include <vector>

// Writes the data file from a child process. fork() hands the child a copy-on-write image of
// the whole record graph exactly as it is at that instant, for the price of copying the page
// tables, however large the store: the parent neither waits for a copy of the records nor
// holds one, and the records it changes meanwhile are copied page by page by the kernel.
//
// The child writes through a StagedDataFile, which only serialises and makes system calls,
// since other threads of the parent may have held locks at the fork.
namespace ForkedSave {

struct Child
{
    int pid = -1;
    // Read end of the pipe on which the child reports.
    int report = -1;
    // The data file the child writes, in the system's encoding.
    QByteArray target;
};

// How a child's save ended.
using Outcome = StagedDataFile::Outcome;

// Whether saves can fork here. Not under AddressSanitizer: its allocator is not prepared for
// fork(), so a child could wait forever on an allocator lock another thread held.
bool available();

// Memory that holds no records, such as a window's paint buffer: left out of the child's image,
// so that the parent writing to it while the child lives makes the kernel copy no pages.
struct Region
{
    const void *start = nullptr;
    std::size_t size = 0;
};
using Regions = std::vector<Region>;
// Answers, at the moment of the fork, the regions to leave out; each must stay allocated
// while start() runs.
using RegionsToLeaveOut = std::function<Regions()>;

// Work the child does on its image of the records once the file is written, so that the
// parent is spared a walk of them: its answer reaches finish(). It runs in the child only.
using ChildQuestion = std::function<QByteArray()>;

// Starts a child that writes `root` to `path`, unless it finds there another file than
// `expected` admits; nothing when no child could be started. Call on the thread that changes
// the records.
[[nodiscard]] std::optional<Child> start(const Record &root, const QString &path,
                                         const RegionsToLeaveOut &leaveOut = {},
                                         const ChildQuestion &question = {},
                                         const std::optional<DataFileIdentity> &expected = {});

// Waits for the child on any thread and reaps it. A child that sends no word for
// `silenceLimitMs` is killed and counts as lost. A child that ended without its report after
// it told the identity of its new file, which is found at the path, renamed it into place:
// that save failed after its rename. `answer`, when given, receives the answer to
// the child's question, or nothing when none came whole.
constexpr int DefaultSilenceLimitMs = 120000;
[[nodiscard]] Outcome finish(const Child &child, int silenceLimitMs = DefaultSilenceLimitMs,
                             std::optional<QByteArray> *answer = nullptr);

} // namespace ForkedSave
