/*
 * Each function builds its own mutex on its first call, so the two locks are independent.
 */
#include "model/RecordListLocks.h"

namespace RecordListLocks {

QRecursiveMutex &events()
{
    static QRecursiveMutex mutex;
    return mutex;
}

QRecursiveMutex &insurance()
{
    static QRecursiveMutex mutex;
    return mutex;
}

} // namespace RecordListLocks
