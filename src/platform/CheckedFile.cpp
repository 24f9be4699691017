#include "platform/CheckedFile.h"

#include <QFileInfo>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

CheckedFile::CheckedFile(std::unique_ptr<QFile> file, QString resolvedPath, QString givenPath)
    : m_file(std::move(file)), m_resolvedPath(std::move(resolvedPath)),
      m_givenPath(std::move(givenPath))
{
}

CheckedFile::CheckedFile(CheckedFile &&) noexcept = default;
CheckedFile &CheckedFile::operator=(CheckedFile &&) noexcept = default;
CheckedFile::~CheckedFile() = default;

bool CheckedFile::rewind() const
{
    return m_file->seek(0);
}

QString CheckedFile::fileName() const
{
    return QFileInfo(m_givenPath).fileName();
}

std::unique_ptr<QFile> CheckedFile::openRegular(const QString &resolvedPath)
{
    if (resolvedPath.isEmpty() || !resolvedPath.startsWith(QLatin1Char('/')))
        return nullptr;
    const QByteArray native = QFile::encodeName(resolvedPath);
    // A look at the path first: a FIFO or a device is never opened at all.
    struct stat before
    {
    };
    if (::lstat(native.constData(), &before) != 0 || !S_ISREG(before.st_mode))
        return nullptr;
    int fd = -1;
    do {
        fd = ::open(native.constData(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0)
        return nullptr;
    // What was opened is what was looked at, and still a regular file.
    struct stat opened
    {
    };
    if (::fstat(fd, &opened) != 0 || !S_ISREG(opened.st_mode) || opened.st_dev != before.st_dev ||
        opened.st_ino != before.st_ino) {
        ::close(fd);
        return nullptr;
    }
    // A folder on the way swapped for a link meanwhile shows in the descriptor's own path.
    char own[4096];
    const QByteArray link = "/proc/self/fd/" + QByteArray::number(fd);
    const ssize_t length = ::readlink(link.constData(), own, sizeof own);
    if (length > 0 && QByteArray(own, int(length)) != native) {
        ::close(fd);
        return nullptr;
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    auto file = std::make_unique<QFile>();
    if (!file->open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return nullptr;
    }
    return file;
}
