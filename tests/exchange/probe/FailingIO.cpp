// Loaded with LD_PRELOAD into the archive probe: fails the n-th write, sync, rename, close,
// unlink or link (counted from failingIoArm() on; writes and closes of regular files and
// folders only) with the errno given in
// FAILING_IO_ERRNO. FAILING_IO_KIND names the kind, FAILING_IO_AT the call (0: only count).
// A number followed by '+' fails that call and every later one of the kind, as a full disk or
// a read-only folder does, until failingIoDisarm().
// With FAILING_IO_KILL set, that call is made and the process then dies of SIGKILL, as in a
// crash or a power cut (a save's forked child takes its parent with it). Set to "child", only
// the calls of a forked child count, and the child dies alone, as when the OOM killer picks it.
// With FAILING_IO_HOLD_RENAME set to a file name, a rename onto that name made off the main
// thread (a background save's worker, or its forked child) first waits until a restore or a
// merge has its files under way beside it, or FAILING_IO_HOLD_MS have passed: the save is
// under way and its rename late, as on a slow disk.
// With FAILING_IO_NO_LINKS set, every hard link is refused, as on a file system without them;
// with FAILING_IO_NO_EXCHANGE set, every exchange of two names is, armed or not (a start too),
// as on one that cannot make one.
// With FAILING_IO_ONTO set to a path, the first rename onto it fails (kind "rename"), or the
// first sync after that rename does (kind "sync"): a save failing just before or just after
// it puts its file in place. With FAILING_IO_ONTO_STEPS set too, a list such as "sync,rename",
// each rename onto it in turn does so with EIO whatever kind is chosen ("-": works): a save that
// lands and is reported failed, then one that fails before it lands.
// With FAILING_IO_NODENAME set to a file, uname names the computer by the file's first line,
// read at each call, armed or not: writing the file renames the computer while the program
// runs.
// With FAILING_IO_UNLINK_OF set to a path (a pattern as fnmatch() takes, for a name mkdtemp()
// made), the unlink of that path fails with the errno given (EIO without one), and so does
// every later unlink of any path, as on a disk gone bad, until failingIoDisarm(). With
// FAILING_IO_UNLINK_ONLY set too, only the unlinks of paths it matches fail: files the disk
// cannot let go of among others it can.

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <utility>

#include <dirent.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <fnmatch.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/utsname.h>
#include <time.h>
#include <unistd.h>

namespace {

enum Kind { Write, Sync, Rename, Close, Unlink, Link, KindCount };
const char *const kindNames[KindCount] = {"write", "sync", "rename", "close", "unlink", "link"};

bool armed = false;
long counts[KindCount] = {};
int failingKind = -1;
// The calls to fail: FAILING_IO_AT holds one number, or several separated by commas (a second
// failure while the first is being undone).
long failingAt[4] = {};
// Every call from this one on fails; 0 for none.
long failingFrom = 0;
int failingErrno = EIO;
bool killing = false;
bool killingChildOnly = false;
const char *onto = nullptr;
bool ontoRenamed = false;
bool syncAfterOnto = false;
const char *ontoSteps = nullptr;
int ontoErrno = EIO;
bool noLinks = false;
pid_t armedProcess = 0;

template <typename F> F real(const char *name)
{
    return reinterpret_cast<F>(dlsym(RTLD_NEXT, name));
}

bool isFileOrFolder(int fd)
{
    struct stat status
    {
    };
    return fstat(fd, &status) == 0 && (S_ISREG(status.st_mode) || S_ISDIR(status.st_mode));
}

// True when this call is the one to fail; errno is then set.
bool failsNow(Kind kind)
{
    if (!armed || (killingChildOnly && ::getpid() == armedProcess))
        return false;
    const long n = ++counts[kind];
    const bool chosen = std::find(std::begin(failingAt), std::end(failingAt), n) !=
                            std::end(failingAt) ||
                        (failingFrom > 0 && n >= failingFrom);
    if (kind != failingKind || !chosen)
        return false;
    errno = failingErrno;
    return true;
}

// For a chosen call in killing mode: the call has been made; nothing after it happens.
template <typename Result> Result killedAfter(Result)
{
    if (!killingChildOnly)
        ::kill(armedProcess, SIGKILL);
    ::kill(::getpid(), SIGKILL);
    return Result();
}

const char *heldRename = nullptr;
long holdMs = 400;

bool startsWith(const char *name, const char *prefix)
{
    return strncmp(name, prefix, strlen(prefix)) == 0;
}

// Whether a journal of a restore or a merge lies in `folder`, and whether a folder of files it
// keeps aside holds a second name of the held file.
struct Seen
{
    bool journal = false;
    bool secondName = false;
};

Seen lookInto(const char *folder)
{
    Seen seen;
    DIR *dir = opendir(folder);
    if (!dir)
        return seen;
    while (const dirent *entry = readdir(dir)) {
        const char *name = entry->d_name;
        const size_t length = strlen(name);
        if (!startsWith(name, ".stowbook-kept-"))
            continue;
        if (length > 8 && strcmp(name + length - 8, ".journal") == 0) {
            seen.journal = true;
            continue;
        }
        char kept[4096];
        // A path too long for the buffer names no file the program makes.
        if (snprintf(kept, sizeof kept, "%s/%s/%s", folder, name, heldRename) >= int(sizeof kept))
            continue;
        struct stat status
        {
        };
        if (::lstat(kept, &status) == 0)
            seen.secondName = true;
    }
    closedir(dir);
    return seen;
}

// A rename onto the held name, off the main thread, waits for the journal and then for the
// second name of the data file a restore keeps, or a moment: the operation's files are then
// under way.
void holdIfLate(const char *to)
{
    if (!armed || !heldRename || !to)
        return;
    const bool offMainThread = ::getpid() != armedProcess || ::syscall(SYS_gettid) != ::getpid();
    const char *slash = strrchr(to, '/');
    if (!offMainThread || !slash || strcmp(slash + 1, heldRename) != 0)
        return;
    char folder[4096];
    const size_t length = std::min<size_t>(size_t(slash - to), sizeof folder - 1);
    memcpy(folder, to, length);
    folder[length] = '\0';
    long sinceJournal = -1;
    for (long waited = 0; waited < holdMs; waited += 5) {
        const Seen seen = lookInto(folder);
        if (seen.secondName || sinceJournal >= 30)
            return;
        if (seen.journal)
            sinceJournal = std::max(sinceJournal, 0L) + 5;
        const timespec step{0, 5 * 1000 * 1000};
        nanosleep(&step, nullptr);
    }
}

// The rename onto FAILING_IO_ONTO, the first one: true when it is to fail.
bool failsOnto(const char *to)
{
    if (!armed || !onto || !to || strcmp(to, onto) != 0)
        return false;
    if (ontoSteps) {
        // This rename's step, and the list moves on to the next.
        const char *comma = strchr(ontoSteps, ',');
        const size_t length = comma ? size_t(comma - ontoSteps) : strlen(ontoSteps);
        const bool failsRename = length == 6 && strncmp(ontoSteps, "rename", 6) == 0;
        syncAfterOnto = length == 4 && strncmp(ontoSteps, "sync", 4) == 0;
        ontoSteps = comma ? comma + 1 : ontoSteps + length;
        if (failsRename)
            errno = ontoErrno;
        return failsRename;
    }
    if (ontoRenamed)
        return false;
    ontoRenamed = true;
    syncAfterOnto = failingKind == Sync;
    if (failingKind != Rename)
        return false;
    errno = ontoErrno;
    return true;
}

bool syncFailsAfterOnto()
{
    if (!armed || !std::exchange(syncAfterOnto, false))
        return false;
    errno = ontoErrno;
    return true;
}

// FAILING_IO_UNLINK_OF: the pattern, and whether an unlink of a path it matches was made.
const char *unlinkOf = nullptr;
bool unlinkBroken = false;
bool unlinkOnlyMatching = false;

void armUnlinkOf()
{
    unlinkOf = getenv("FAILING_IO_UNLINK_OF");
    unlinkBroken = false;
    unlinkOnlyMatching = getenv("FAILING_IO_UNLINK_ONLY") != nullptr;
}

// True when this unlink, of `path` relative to the folder `fd`, is to fail; errno is then set.
bool unlinkFails(int fd, const char *path)
{
    if (!armed || !unlinkOf || !path)
        return false;
    if (!unlinkBroken || unlinkOnlyMatching) {
        char full[8192];
        if (path[0] == '/' || fd == AT_FDCWD) {
            snprintf(full, sizeof full, "%s", path);
        } else {
            char link[64];
            char folder[4096];
            snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
            const ssize_t length = readlink(link, folder, sizeof folder - 1);
            folder[length > 0 ? length : 0] = '\0';
            snprintf(full, sizeof full, "%s/%s", folder, path);
        }
        unlinkBroken = fnmatch(unlinkOf, full, 0) == 0;
    }
    if (unlinkBroken)
        errno = failingErrno != 0 ? failingErrno : EIO;
    return unlinkBroken;
}

} // namespace

extern "C" {

void failingIoArm()
{
    const char *kind = getenv("FAILING_IO_KIND");
    for (int k = 0; kind && k < KindCount; ++k) {
        if (strcmp(kind, kindNames[k]) == 0)
            failingKind = k;
    }
    const char *at = getenv("FAILING_IO_AT");
    failingFrom = 0;
    for (long &call : failingAt) {
        char *end = nullptr;
        call = at && *at ? strtol(at, &end, 10) : 0;
        if (end && *end == '+') {
            failingFrom = call;
            ++end;
        }
        at = end && *end == ',' ? end + 1 : nullptr;
    }
    std::fill(std::begin(counts), std::end(counts), 0);
    const char *error = getenv("FAILING_IO_ERRNO");
    failingErrno = error ? atoi(error) : EIO;
    const char *kill = getenv("FAILING_IO_KILL");
    killing = kill != nullptr;
    killingChildOnly = kill && strcmp(kill, "child") == 0;
    heldRename = getenv("FAILING_IO_HOLD_RENAME");
    if (const char *ms = getenv("FAILING_IO_HOLD_MS"))
        holdMs = atol(ms);
    noLinks = getenv("FAILING_IO_NO_LINKS") != nullptr;
    onto = getenv("FAILING_IO_ONTO");
    ontoRenamed = false;
    syncAfterOnto = false;
    ontoSteps = getenv("FAILING_IO_ONTO_STEPS");
    ontoErrno = ontoSteps ? EIO : failingErrno;
    armUnlinkOf();
    armedProcess = ::getpid();
    armed = true;
}

// The disk works again: nothing fails and nothing is counted until the next failingIoArm().
void failingIoDisarm()
{
    armed = false;
}

// "write=N sync=N rename=N close=N unlink=N link=N": the calls counted since arming.
void failingIoCounts(char *text, size_t size)
{
    snprintf(text, size, "write=%ld sync=%ld rename=%ld close=%ld unlink=%ld link=%ld",
             counts[Write], counts[Sync], counts[Rename], counts[Close], counts[Unlink],
             counts[Link]);
}

ssize_t write(int fd, const void *buffer, size_t size)
{
    static auto next = real<ssize_t (*)(int, const void *, size_t)>("write");
    if (isFileOrFolder(fd) && failsNow(Write))
        return killing ? killedAfter(next(fd, buffer, size)) : -1;
    return next(fd, buffer, size);
}

int fsync(int fd)
{
    static auto next = real<int (*)(int)>("fsync");
    if (syncFailsAfterOnto())
        return -1;
    if (failsNow(Sync))
        return killing ? killedAfter(next(fd)) : -1;
    return next(fd);
}

int fdatasync(int fd)
{
    static auto next = real<int (*)(int)>("fdatasync");
    if (failsNow(Sync))
        return killing ? killedAfter(next(fd)) : -1;
    return next(fd);
}

int syncfs(int fd)
{
    static auto next = real<int (*)(int)>("syncfs");
    if (failsNow(Sync))
        return killing ? killedAfter(next(fd)) : -1;
    return next(fd);
}

int rename(const char *from, const char *to)
{
    static auto next = real<int (*)(const char *, const char *)>("rename");
    holdIfLate(to);
    if (failsOnto(to))
        return -1;
    if (failsNow(Rename))
        return killing ? killedAfter(next(from, to)) : -1;
    return next(from, to);
}

int renameat(int fromFd, const char *from, int toFd, const char *to)
{
    static auto next = real<int (*)(int, const char *, int, const char *)>("renameat");
    if (failsNow(Rename))
        return killing ? killedAfter(next(fromFd, from, toFd, to)) : -1;
    return next(fromFd, from, toFd, to);
}

int renameat2(int fromFd, const char *from, int toFd, const char *to, unsigned flags)
{
    static auto next = real<int (*)(int, const char *, int, const char *, unsigned)>("renameat2");
    static const bool noExchange = getenv("FAILING_IO_NO_EXCHANGE") != nullptr;
    if (noExchange && (flags & RENAME_EXCHANGE)) {
        errno = EINVAL;
        return -1;
    }
    if (failsNow(Rename))
        return killing ? killedAfter(next(fromFd, from, toFd, to, flags)) : -1;
    return next(fromFd, from, toFd, to, flags);
}

int close(int fd)
{
    static auto next = real<int (*)(int)>("close");
    if (!isFileOrFolder(fd) || !failsNow(Close))
        return next(fd);
    if (killing)
        return killedAfter(next(fd));
    // As the kernel does: the descriptor is gone even when close reports an error.
    const int error = errno;
    next(fd);
    errno = error;
    return -1;
}

int unlink(const char *path)
{
    static auto next = real<int (*)(const char *)>("unlink");
    if (unlinkFails(AT_FDCWD, path))
        return -1;
    if (failsNow(Unlink))
        return killing ? killedAfter(next(path)) : -1;
    return next(path);
}

int unlinkat(int fd, const char *path, int flags)
{
    static auto next = real<int (*)(int, const char *, int)>("unlinkat");
    if (unlinkFails(fd, path))
        return -1;
    if (failsNow(Unlink))
        return killing ? killedAfter(next(fd, path, flags)) : -1;
    return next(fd, path, flags);
}

int link(const char *from, const char *to)
{
    static auto next = real<int (*)(const char *, const char *)>("link");
    if (noLinks) {
        errno = EPERM;
        return -1;
    }
    if (failsNow(Link))
        return killing ? killedAfter(next(from, to)) : -1;
    return next(from, to);
}

int linkat(int fromFd, const char *from, int toFd, const char *to, int flags)
{
    static auto next = real<int (*)(int, const char *, int, const char *, int)>("linkat");
    if (noLinks) {
        errno = EPERM;
        return -1;
    }
    if (failsNow(Link))
        return killing ? killedAfter(next(fromFd, from, toFd, to, flags)) : -1;
    return next(fromFd, from, toFd, to, flags);
}

int uname(struct utsname *info)
{
    static auto next = real<int (*)(struct utsname *)>("uname");
    const int result = next(info);
    const char *path = getenv("FAILING_IO_NODENAME");
    // Through the C library's own calls, which nothing here counts or fails.
    FILE *file = result == 0 && path ? fopen(path, "re") : nullptr;
    if (!file)
        return result;
    char name[sizeof info->nodename] = {};
    if (fgets(name, sizeof name, file)) {
        name[strcspn(name, "\n")] = '\0';
        if (name[0] != '\0')
            memcpy(info->nodename, name, sizeof name);
    }
    fclose(file);
    return result;
}

} // extern "C"
