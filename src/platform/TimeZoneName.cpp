/*
 * Turns a zone name into a QTimeZone only after checking its text and then the file it names. The
 * text check must come first, because the name is appended to a folder path as it stands. The
 * system's own zone id takes the same route.
 */
#include "platform/TimeZoneName.h"

#include <sys/stat.h>

namespace {

bool isNameCharacter(QChar c)
{
    // Explicit ranges keep out the non-ASCII letters and digits that QChar's own tests accept.
    const char16_t u = c.unicode();
    return (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9') || u == '_' ||
           u == '-' || u == '+';
}

// Whether the file the database would open for `name` is a plain file. It looks in these
// folders in this order and opens the first it finds.
bool isPlainZoneFile(const QByteArray &name)
{
    for (const char *folder : {"/usr/share/zoneinfo/", "/usr/lib/zoneinfo/"}) {
        struct stat info;
        // stat follows links, so a link to a plain file passes.
        if (::stat((QByteArray(folder) + name).constData(), &info) == 0)
            return S_ISREG(info.st_mode);
    }
    return false;
}

} // namespace

bool TimeZoneName::hasNameForm(QStringView name)
{
    if (name.isEmpty() || name.size() > MaxLength)
        return false;
    qsizetype partLength = 0;
    for (const QChar c : name) {
        if (c == QLatin1Char('/')) {
            // "/UTC" and "a//b" stop here; "Europe/" fails at the final return.
            if (partLength == 0)
                return false;
            partLength = 0;
        } else if (isNameCharacter(c)) {
            ++partLength;
        } else {
            return false;
        }
    }
    return partLength > 0;
}

QTimeZone TimeZoneName::zone(QStringView name)
{
    if (!hasNameForm(name))
        return {};
    const QByteArray id = name.toLatin1();
    if (!isPlainZoneFile(id))
        return {};
    QTimeZone zone(id);
    return zone.isValid() ? zone : QTimeZone();
}

QString TimeZoneName::local()
{
    const QString name = QString::fromLatin1(QTimeZone::systemTimeZoneId());
    return zone(name).isValid() ? name : QString();
}
