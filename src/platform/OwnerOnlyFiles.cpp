#include "platform/OwnerOnlyFiles.h"

#include <atomic>
#include <sys/stat.h>

namespace OwnerOnlyFiles {

namespace {

constexpr mode_t OwnerOnlyMask = 077;
// The mask the user started the program with; -1 until apply() ran.
std::atomic<int> userMask{-1};

} // namespace

void apply()
{
    const mode_t previous = ::umask(OwnerOnlyMask);
    int unset = -1;
    if (!userMask.compare_exchange_strong(unset, int(previous)))
        return;
}

ForChildProcess::ForChildProcess() : m_restore(::umask(OwnerOnlyMask))
{
    const int user = userMask.load();
    ::umask(user < 0 ? m_restore : mode_t(user));
}

ForChildProcess::~ForChildProcess()
{
    ::umask(m_restore);
}

} // namespace OwnerOnlyFiles
