#pragma once

#include "model/Record.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

class QIODevice;

#include <functional>
#include <memory>

// Converts records, and everything below them, to and from their JSON form.
// Every stored field is always written (missing values as null, flags as 1/0) in the
// order of the class's field table, so the same records always give the same bytes.
namespace RecordMapper {

// The compact UTF-8 JSON object of `record`.
QByteArray toJson(const Record &record);
// The same bytes written to `device` as they are made, never held whole in memory. Returns
// how many were written, or -1 when the device did not take them all.
qint64 toDevice(const Record &record, QIODevice &device);
// Takes bytes the mapper writes; returns false when it could not keep them all.
using ByteSink = std::function<bool(const char *data, qint64 size)>;
// The same passed to `sink` a buffer at a time.
qint64 toSink(const Record &record, const ByteSink &sink);

// What a read did not take over as it stands. Each case also gives a line of the read's log.
struct ReadIssues
{
    int leftOut = 0;         // members, elements or values of a kind that does not belong there
    int changed = 0;         // values converted to the kind of their field
    int duplicated = 0;      // keys standing twice in one object; the later value is kept
    int damagedText = 0;     // texts that are not valid UTF-8, read with replacement characters
    int damagedNames = 0;    // member names that are not valid UTF-8; their values are left out
    int unknown = 0;         // members whose keys no key map lists; left out
    int unreadableDates = 0; // date members whose value is no date this version reads
    // Where those stand, as the keys from the root down ("a_cat.colour"), each once; the
    // first MaxUnknownNames of them.
    QStringList unknownNames;
    static constexpr int MaxUnknownNames = 20;
    // Which dates could not be read, as their key and text ("purchase_ts \"2024-13-01…\""),
    // the first MaxUnknownNames of them.
    QStringList unreadableDateNames;

    bool any() const
    {
        return leftOut || changed || duplicated || damagedText || damagedNames || unknown ||
               unreadableDates;
    }
};

// Reads a record of `recordClass` from a JSON object. Returns null with `error` set when the
// text is not JSON, its top level is not an object, it nests too deeply or holds a number
// beyond the range of a double. Members of a wrong kind, members no key map lists and elements
// that are not objects are left out; `log`, when given, receives a line for each and `issues`
// counts them.
std::shared_ptr<Record> fromJson(const QByteArray &json, const RecordClass &recordClass,
                                 QString *error = nullptr, QStringList *log = nullptr,
                                 ReadIssues *issues = nullptr);
// Receives how many bytes of a file have been read, and the file's size.
using ReadProgress = std::function<void(qint64 bytesRead, qint64 fileSize)>;
// The same, streamed from a file so that its text is never held whole in memory. Anything
// but a regular file (a FIFO, a device, a socket, a folder) is refused without waiting on it.
std::shared_ptr<Record> fromFile(const QString &path, const RecordClass &recordClass,
                                 QString *error = nullptr, QStringList *log = nullptr,
                                 ReadIssues *issues = nullptr, const ReadProgress &progress = {});

// The refusal of a file of the given st_mode that is not a regular file.
QString notRegularFile(unsigned mode);

template <typename T>
std::shared_ptr<T> fromJson(const QByteArray &json, QString *error = nullptr,
                            QStringList *log = nullptr, ReadIssues *issues = nullptr)
{
    return std::static_pointer_cast<T>(fromJson(json, T::staticClass(), error, log, issues));
}
template <typename T>
std::shared_ptr<T> fromFile(const QString &path, QString *error = nullptr,
                            QStringList *log = nullptr, ReadIssues *issues = nullptr,
                            const ReadProgress &progress = {})
{
    return std::static_pointer_cast<T>(
        fromFile(path, T::staticClass(), error, log, issues, progress));
}

// Dates are local wall-clock times in the form 2021-03-04T15:06:07.089Z, where the Z is
// a plain letter: no conversion to or from universal time takes place.
QString formatDate(const QDateTime &date);
// A null date unless `text` has exactly that form and names a valid date and time.
QDateTime parseDate(QStringView text);

} // namespace RecordMapper
