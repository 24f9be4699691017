#pragma once

#include <QRecursiveMutex>

// Locks of the store's lists that the hourly timer and the editors change from different
// places: whoever reads or changes the list or one of its records for a whole pass holds it.
namespace RecordListLocks {

// The lock of the root record's `events` list.
QRecursiveMutex &events();
// The lock of the root record's `insurance` list, which the policy and claim inserts take.
QRecursiveMutex &insurance();

} // namespace RecordListLocks
