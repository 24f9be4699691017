/*
 * Keeps a file's tags as one UTF-8 value in an extended attribute, read and replaced as a whole.
 * An empty optional means "no tags" from the reader but success from the writer.
 */
#include "platform/FileTags.h"

#include <QFile>

#include <cerrno>
#include <sys/types.h>
#include <sys/xattr.h>

namespace FileTags {

namespace {

constexpr char kAttribute[] = "user.xdg.tags";
// More than any honest tag list; a larger attribute is not read.
constexpr ssize_t kMaxBytes = 64 * 1024;

} // namespace

std::optional<QStringList> tagNames(const QString &path)
{
    const QByteArray name = QFile::encodeName(path);
    // With a size of 0 the call only reports how long the value is.
    const ssize_t size = ::getxattr(name.constData(), kAttribute, nullptr, 0);
    if (size <= 0 || size > kMaxBytes)
        return std::nullopt;
    QByteArray value(size, Qt::Uninitialized);
    const ssize_t read = ::getxattr(name.constData(), kAttribute, value.data(), value.size());
    // The value may change between the two calls: if it grew, this read fails and no tags are
    // given; if it shrank, the buffer is cut to what was read.
    if (read <= 0)
        return std::nullopt;
    value.truncate(read);
    QStringList names;
    const QStringList parts = QString::fromUtf8(value).split(QLatin1Char(','));
    for (const QString &part : parts) {
        const QString trimmed = part.trimmed();
        // Blank parts are dropped: "work, ,home" gives "work" and "home".
        if (!trimmed.isEmpty())
            names.append(trimmed);
    }
    if (names.isEmpty())
        return std::nullopt;
    return names;
}

std::optional<QString> setTagNames(const QString &path, const QStringList &names)
{
    const QByteArray name = QFile::encodeName(path);
    int result = 0;
    if (names.isEmpty()) {
        result = ::removexattr(name.constData(), kAttribute);
        // Removing an attribute that is not there fails with ENODATA, yet the file has no tags, as
        // asked.
        if (result != 0 && errno == ENODATA)
            result = 0;
    } else {
        const QByteArray value = names.join(QLatin1Char(',')).toUtf8();
        result = ::setxattr(name.constData(), kAttribute, value.constData(), value.size(), 0);
    }
    if (result == 0)
        return std::nullopt;
    return qt_error_string(errno);
}

} // namespace FileTags
