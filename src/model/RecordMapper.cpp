#include "model/RecordMapper.h"

#include "model/RecordDateText.h"
#include "model/RecordReader.h"
#include "model/RecordWriter.h"

#include <QFile>
#include <QIODevice>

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

std::shared_ptr<Record> fromFile(const QString &path, const RecordClass &recordClass,
                                 QString *error, QStringList *log, ReadIssues *issues)
{
    const std::unique_ptr<std::FILE, int (*)(std::FILE *)> file(
        std::fopen(QFile::encodeName(path).constData(), "rb"), &std::fclose);
    if (!file) {
        if (error)
            *error = QString::fromLocal8Bit(std::strerror(errno));
        return nullptr;
    }
    return detail::readRecord(file.get(), recordClass, error, log, issues);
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
