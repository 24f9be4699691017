#pragma once

#include <sys/types.h>

// Every file and folder this program makes holds the household's inventory or part of it:
// settings, the lock, reminders, reports, backups, exports, kept copies, documents. They are
// made open to their owner only (0600 / 0700), whatever the user's umask says, by one process
// mask set at start. Programs the application starts (a PDF viewer, the mail program) keep
// the user's own mask.
namespace OwnerOnlyFiles {

// Sets the process mask so that what is made from now on is its owner's only. Call first in
// main(), before any thread starts. Idempotent.
void apply();

// While alive, the process mask is the user's own again, for a program being started.
class ForChildProcess
{
public:
    ForChildProcess();
    ~ForChildProcess();
    ForChildProcess(const ForChildProcess &) = delete;
    ForChildProcess &operator=(const ForChildProcess &) = delete;

private:
    mode_t m_restore;
};

} // namespace OwnerOnlyFiles
