#include "platform/FileLinks.h"

#include <climits>
#include <sys/stat.h>
#include <unistd.h>

namespace FileLinks {

namespace {
// As many as the system itself follows before it gives up with ELOOP.
constexpr int MaxLinks = 40;
} // namespace

QByteArray resolved(const QByteArray &path)
{
    QByteArray current = path;
    for (int followed = 0; followed < MaxLinks; ++followed) {
        struct stat info;
        if (::lstat(current.constData(), &info) != 0 || !S_ISLNK(info.st_mode))
            return current;
        char target[PATH_MAX];
        const ssize_t length = ::readlink(current.constData(), target, sizeof target);
        if (length <= 0 || std::size_t(length) >= sizeof target)
            return current;
        QByteArray next(target, length);
        if (!next.startsWith('/')) {
            // A relative target counts from the folder that holds the link.
            const qsizetype slash = current.lastIndexOf('/');
            next.prepend(slash < 0 ? QByteArray() : current.left(slash + 1));
        }
        current = next;
    }
    return path;
}

} // namespace FileLinks
