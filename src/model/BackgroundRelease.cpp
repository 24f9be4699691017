#include "model/BackgroundRelease.h"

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

} // namespace BackgroundRelease
