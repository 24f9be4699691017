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
    const ReadProgress *progress = nullptr;

    static ssize_t readSome(void *cookie, char *buffer, std::size_t size)
    {
        auto *self = static_cast<CountingFile *>(cookie);
        ssize_t count;
        do
            count = ::read(self->descriptor, buffer, size);
        while (count < 0 && errno == EINTR);
        if (count > 0) {
            self->read += count;
            (*self->progress)(self->read, self->size);
        }
        return count;
    }
};

} // namespace

std::shared_ptr<Record> fromFile(const QString &path, const RecordClass &recordClass,
                                 QString *error, QStringList *log, ReadIssues *issues,
                                 const ReadProgress &progress)
{
    const QByteArray name = QFile::encodeName(path);
    const auto failed = [error]() -> std::shared_ptr<Record> {
        if (error)
            *error = QString::fromLocal8Bit(std::strerror(errno));
        return nullptr;
    };
    if (!progress) {
        const std::unique_ptr<std::FILE, int (*)(std::FILE *)> file(
            std::fopen(name.constData(), "rb"), &std::fclose);
        if (!file)
            return failed();
        return detail::readRecord(file.get(), recordClass, error, log, issues);
    }
    CountingFile counting;
    counting.progress = &progress;
    counting.descriptor = ::open(name.constData(), O_RDONLY | O_CLOEXEC);
    if (counting.descriptor < 0)
        return failed();
    struct stat info;
    counting.size = ::fstat(counting.descriptor, &info) == 0 ? qint64(info.st_size) : 0;
    const cookie_io_functions_t functions{&CountingFile::readSome, nullptr, nullptr, nullptr};
    std::FILE *const opened = ::fopencookie(&counting, "rb", functions);
    if (!opened) {
        ::close(counting.descriptor);
        return failed();
    }
    std::shared_ptr<Record> record;
    {
        const std::unique_ptr<std::FILE, int (*)(std::FILE *)> file(opened, &std::fclose);
        record = detail::readRecord(file.get(), recordClass, error, log, issues);
    }
    ::close(counting.descriptor);
    return record;
}

QString formatDate(const QDateTime &date)
{
    if (!date.isValid())
        return QString();
    char text[32];
    return QString::fromLatin1(text, detail::formatDateBytes(date, text));
}

QDateTime parseDate(QStringView text)
{
    const QByteArray bytes = text.toLatin1();
    return detail::parseDateBytes(bytes.constData(), std::size_t(bytes.size()));
}

} // namespace RecordMapper
