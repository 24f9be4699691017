#pragma once

#include <cstdint>

// Puts the C library's heap in transparent huge pages.
//
// A background save forks the process (see ForkedSave), and fork() copies the page tables of
// the whole heap: with 4 KiB pages that takes about a tenth of a millisecond per megabyte,
// over a hundred milliseconds for a store of 100,000 items; with 2 MiB pages it is a small
// fraction of that. Every thread allocates from that one heap, so that a store read on a
// worker thread lies in huge pages too (and is read faster, with a tenth of the page faults).
// The C library takes its heap settings from the environment as the program starts, so the
// program starts itself once more with the settings made.
namespace HugeHeap {

// Whether a data file of `bytes` is worth a heap in huge pages. The heap then grows in
// 2 MiB steps, more than a tenth of a small store, while a small heap forks in a few
// milliseconds with small pages too.
bool paysFor(std::int64_t dataFileBytes);

// Call first thing in main(). Returns only when the heap is already set up, when the system
// offers no huge pages, or when starting again failed; otherwise the process is replaced.
// The process started again gets the environment back as it was, so that a program it starts
// makes its own choice.
void restartWithHugePages(char *argv[]);

// As restartWithHugePages(), for a process that is to read the data file at `dataFilePath`:
// only when the file's size pays for it. A missing file counts as empty.
void restartForDataFile(char *argv[], const char *dataFilePath);

} // namespace HugeHeap
