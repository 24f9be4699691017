#include "platform/LocalTimeZone.h"

#include <cstdlib>
#include <ctime>

namespace LocalTimeZone {

void pinForProcess()
{
    // The leading colon tells the library to read a zone file, not to parse a rule.
    if (!std::getenv("TZ") && ::setenv("TZ", ":/etc/localtime", 0) == 0)
        ::tzset();
}

} // namespace LocalTimeZone

QDateTime LocalTimeZone::dateTime(QDate date, QTime time)
{
    if (!date.isValid() || !time.isValid())
        return {};
    const QDateTime result(date, time, Qt::LocalTime);
    if (result.isValid())
        return result;
    const int offsetBefore = QDateTime(date.addDays(-1), time, Qt::LocalTime).offsetFromUtc();
    return QDateTime(date, time, Qt::OffsetFromUTC, offsetBefore).toLocalTime();
}
