#include "model/BackgroundRelease.h"

#include <cstdlib>

namespace BackgroundRelease {

namespace {

class ReleaseThread : public QThreadPool
{
public:
    ReleaseThread()
    {
        setMaxThreadCount(1);
        setThreadPriority(QThread::IdlePriority);
    }
};

} // namespace

QThreadPool &pool()
{
    // Waits, at exit, for what is still being freed.
    static ReleaseThread releases;
    return releases;
}

void Portions::freed(qsizetype records)
{
    m_unsorted += records;
    if (m_unsorted < Records)
        return;
    m_unsorted = 0;
    sortFreed();
}

void Portions::sortFreed()
{
    // The C library's heap sorts the small blocks freed so far before it serves a request
    // this large: here, on the freeing thread, a portion at a time.
    constexpr std::size_t LargeRequest = 4096;
    void *block = std::malloc(LargeRequest);
    // Written to, so that the request is made.
    if (auto *bytes = static_cast<volatile char *>(block))
        bytes[0] = 0;
    std::free(block);
}

void freeParts(std::shared_ptr<MonthlyValues> &values, Portions &portions)
{
    if (!values || values.use_count() != 1)
        return;
    for (RecordList<ItemMonthValue> *logs : {&values->assetLogs, &values->liabilityLogs}) {
        if (*logs)
            freeInPortions(**logs, portions);
    }
}

} // namespace BackgroundRelease
