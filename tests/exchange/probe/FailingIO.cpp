// Loaded with LD_PRELOAD into the archive probe: fails the n-th write, sync, rename or close
// (counted from failingIoArm() on, of regular files and folders only) with the errno given in
// FAILING_IO_ERRNO. FAILING_IO_KIND names the kind, FAILING_IO_AT the call (0: only count).

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <dlfcn.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

enum Kind { Write, Sync, Rename, Close, KindCount };
const char *const kindNames[KindCount] = {"write", "sync", "rename", "close"};

bool armed = false;
long counts[KindCount] = {};
int failingKind = -1;
long failingAt = 0;
int failingErrno = EIO;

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
    if (!armed)
        return false;
    const long n = ++counts[kind];
    if (kind != failingKind || n != failingAt)
        return false;
    errno = failingErrno;
    return true;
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
    failingAt = at ? atol(at) : 0;
    const char *error = getenv("FAILING_IO_ERRNO");
    failingErrno = error ? atoi(error) : EIO;
    armed = true;
}

// "write=N sync=N rename=N close=N": the calls counted since arming.
void failingIoCounts(char *text, size_t size)
{
    snprintf(text, size, "write=%ld sync=%ld rename=%ld close=%ld", counts[Write], counts[Sync],
             counts[Rename], counts[Close]);
}

ssize_t write(int fd, const void *buffer, size_t size)
{
    static auto next = real<ssize_t (*)(int, const void *, size_t)>("write");
    if (isFileOrFolder(fd) && failsNow(Write))
        return -1;
    return next(fd, buffer, size);
}

int fsync(int fd)
{
    static auto next = real<int (*)(int)>("fsync");
    return failsNow(Sync) ? -1 : next(fd);
}

int fdatasync(int fd)
{
    static auto next = real<int (*)(int)>("fdatasync");
    return failsNow(Sync) ? -1 : next(fd);
}

int syncfs(int fd)
{
    static auto next = real<int (*)(int)>("syncfs");
    return failsNow(Sync) ? -1 : next(fd);
}

int rename(const char *from, const char *to)
{
    static auto next = real<int (*)(const char *, const char *)>("rename");
    return failsNow(Rename) ? -1 : next(from, to);
}

int renameat(int fromFd, const char *from, int toFd, const char *to)
{
    static auto next = real<int (*)(int, const char *, int, const char *)>("renameat");
    return failsNow(Rename) ? -1 : next(fromFd, from, toFd, to);
}

int renameat2(int fromFd, const char *from, int toFd, const char *to, unsigned flags)
{
    static auto next = real<int (*)(int, const char *, int, const char *, unsigned)>("renameat2");
    return failsNow(Rename) ? -1 : next(fromFd, from, toFd, to, flags);
}

int close(int fd)
{
    static auto next = real<int (*)(int)>("close");
    if (!isFileOrFolder(fd) || !failsNow(Close))
        return next(fd);
    // As the kernel does: the descriptor is gone even when close reports an error.
    const int error = errno;
    next(fd);
    errno = error;
    return -1;
}

} // extern "C"
