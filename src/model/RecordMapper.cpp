/*
 * Passes records, JSON and dates between callers and the detail reader and writer, which do the
 * conversion. Most of the code here opens data files: it admits only a regular file, wraps its
 * descriptor in a FILE and streams that through the reader. When progress is wanted, a custom
 * stream counts the bytes on their way; otherwise a plain one is used.
 */
#include "model/RecordMapper.h"

#include "model/RecordDateText.h"
#include "model/RecordReader.h"
#include "model/RecordWriter.h"

#include <QFile>
#include <QIODevice>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

namespace RecordMapper {

QByteArray toJson(const Record &record)
{
    return detail::writeRecord(record);
}

qint64 toDevice(const Record &record, QIODevice &device)
{
    // A short write counts as a failure, just like an error.
    return detail::writeRecord(record, [&device](const char *data, qint64 size) {
        return device.write(data, size) == size;
    });
}

qint64 toSink(const Record &record, const ByteSink &sink)
{
    return detail::writeRecord(record, sink);
}

std::shared_ptr<Record> fromJson(const QByteArray &json, const RecordClass &recordClass,
                                 QString *error, QStringList *log, ReadIssues *issues)
{
    return detail::readRecord(json, recordClass, error, log, issues);
}

namespace {

// A file that tells how far it has been read: the reader sees an ordinary FILE.
struct CountingFile
{
    int descriptor = -1;
    qint64 size = 0;
    qint64 read = 0;
    // Borrowed from the caller; must hold a callable, since readSome calls it unchecked.
    const ReadProgress *progress = nullptr;

    static ssize_t readSome(void *cookie, char *buffer, std::size_t size)
    {
        auto *self = static_cast<CountingFile *>(cookie);
        ssize_t count;
        // A signal can interrupt the read before any data arrives; without the retry, stdio would
        // take that for a read error.
        do
            count = ::read(self->descriptor, buffer, size);
        while (count < 0 && errno == EINTR);
        // Zero is the end of the file and a negative count an error: both go to stdio unreported.
        // Reads of 4096 and 904 bytes from a 5000-byte file report 4096, then 5000.
        if (count > 0) {
            self->read += count;
            (*self->progress)(self->read, self->size);
        }
        return count;
    }
};

} // namespace

// Only the file type bits count, so a bare S_IFSOCK works as well as a full st_mode.
[[nodiscard]] QString notRegularFile(unsigned mode)
{
    const char *kind = S_ISDIR(mode)                    ? "a folder"
                       : S_ISFIFO(mode)                 ? "a FIFO"
                       : S_ISSOCK(mode)                 ? "a socket"
                       : S_ISCHR(mode) || S_ISBLK(mode) ? "a device"
                                                        : "not a regular file";
    return QStringLiteral("The data file is %1, not a regular file; it was not read.")
        .arg(QLatin1String(kind));
}

std::shared_ptr<Record> fromFile(const QString &path, const RecordClass &recordClass,
                                 QString *error, QStringList *log, ReadIssues *issues,
                                 const ReadProgress &progress)
{
    const auto failed = [error](const QString &reason) -> std::shared_ptr<Record> {
        if (error)
            *error = reason;
        return nullptr;
    };
    const auto systemError = [] { return QString::fromLocal8Bit(std::strerror(errno)); };
    // Opened without waiting, so that a FIFO without a writer cannot hold the read forever;
    // only a regular file is read on.
    const int descriptor =
        ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    // Opening a socket fails with ENXIO, which leaves no descriptor for fstat to examine.
    if (descriptor < 0)
        return failed(errno == ENXIO ? notRegularFile(S_IFSOCK) : systemError());
    struct stat info;
    // Asking the descriptor, not the path, checks the very file that is read.
    const bool known = ::fstat(descriptor, &info) == 0;
    if (!known || !S_ISREG(info.st_mode)) {
        // Taken before close, which may overwrite errno.
        const QString reason = known ? notRegularFile(info.st_mode) : systemError();
        ::close(descriptor);
        return failed(reason);
    }
    ::fcntl(descriptor, F_SETFL, ::fcntl(descriptor, F_GETFL) & ~O_NONBLOCK);
    if (!progress) {
        // From here the FILE owns the descriptor, and fclose closes both; only a failed fdopen
        // leaves it to be closed by hand.
        const std::unique_ptr<std::FILE, int (*)(std::FILE *)> file(::fdopen(descriptor, "rb"),
                                                                    &std::fclose);
        if (!file) {
            const QString reason = systemError();
            ::close(descriptor);
            return failed(reason);
        }
        return detail::readRecord(file.get(), recordClass, error, log, issues);
    }
    CountingFile counting;
    counting.progress = &progress;
    counting.descriptor = descriptor;
    counting.size = qint64(info.st_size);
    // With no close function, fclose leaves the descriptor open, so this path closes it itself.
    const cookie_io_functions_t functions{&CountingFile::readSome, nullptr, nullptr, nullptr};
    std::FILE *const opened = ::fopencookie(&counting, "rb", functions);
    if (!opened) {
        const QString reason = systemError();
        ::close(descriptor);
        return failed(reason);
    }
    std::shared_ptr<Record> record;
    {
        // The inner scope ends the stream while its cookie and descriptor are still valid.
        const std::unique_ptr<std::FILE, int (*)(std::FILE *)> file(opened, &std::fclose);
        record = detail::readRecord(file.get(), recordClass, error, log, issues);
    }
    ::close(descriptor);
    return record;
}

QString formatDate(const QDateTime &date)
{
    if (!date.isValid())
        return QString();
    // The form takes 24 characters and no terminator is needed, as the length is passed on.
    char text[32];
    return QString::fromLatin1(text, detail::formatDateBytes(date, text));
}

QDateTime parseDate(QStringView text)
{
    const QByteArray bytes = text.toLatin1();
    return detail::parseDateBytes(bytes.constData(), std::size_t(bytes.size()));
}

} // namespace RecordMapper
