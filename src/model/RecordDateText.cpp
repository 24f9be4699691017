#include "model/RecordDateText.h"

#include "model/DateUtilities.h"

#include <QByteArray>
#include <QHash>
#include <QReadWriteLock>

#include <atomic>
#include <optional>

#include <cstring>

namespace RecordMapper::detail {

namespace {

constexpr int DateTextLength = 24; // yyyy-MM-ddTHH:mm:ss.SSSZ

int digits(const char *text, int count)
{
    int value = 0;
    for (int i = 0; i < count; ++i) {
        const char c = text[i];
        if (c < '0' || c > '9')
            return -1;
        value = value * 10 + (c - '0');
    }
    return value;
}

void putDigits(char *out, int value, int count)
{
    for (int i = count - 1; i >= 0; --i) {
        out[i] = char('0' + value % 10);
        value /= 10;
    }
}

// Texts that named a wall-clock time the local zone skips, by the instant they were read as.
// Such a date is written back as it was read, so that a file written in another zone is not
// rewritten by a save that changed nothing. Either text reads as the same instant. Loads and
// saves run on worker threads, hence the lock; the table stays tiny (a few dates a year fall
// into a gap) and costs one atomic read while it is empty.
class SkippedReadings
{
public:
    static SkippedReadings &instance()
    {
        static SkippedReadings readings;
        return readings;
    }

    void remember(const QDateTime &instant, QDate date, QTime time)
    {
        const QWriteLocker lock(&m_lock);
        m_texts.insert(instant.toMSecsSinceEpoch(), {date, time});
        m_any.store(true, std::memory_order_release);
    }

    // Sets `date` and `time` to the wall clock `local` was read from, when it was read from a
    // skipped one that still names it in the zone now in force.
    void recall(const QDateTime &local, QDate &date, QTime &time) const
    {
        if (!m_any.load(std::memory_order_acquire))
            return;
        std::pair<QDate, QTime> read;
        {
            const QReadLocker lock(&m_lock);
            const auto found = m_texts.constFind(local.toMSecsSinceEpoch());
            if (found == m_texts.cend())
                return;
            read = *found;
        }
        if (DateUtilities::localDateTime(read.first, read.second) == local) {
            date = read.first;
            time = read.second;
        }
    }

private:
    mutable QReadWriteLock m_lock;
    QHash<qint64, std::pair<QDate, QTime>> m_texts;
    std::atomic<bool> m_any{false};
};

// The year: four digits, more for years past 9999, or a minus sign and digits for years
// before the common era, as the writer writes them. `end` receives where the year stops.
std::optional<int> yearOf(const char *text, std::size_t length, std::size_t &end)
{
    end = length - (DateTextLength - 4);
    const std::size_t sign = text[0] == '-' ? 1 : 0;
    const std::size_t count = end - sign;
    // A positive year is padded to four digits; nine keep the value inside an int.
    if (count < 1 || count > 9 || (!sign && count < 4))
        return std::nullopt;
    const int value = digits(text + sign, int(count));
    if (value < 0)
        return std::nullopt;
    return sign ? -value : value;
}

} // namespace

QDateTime parseDateBytes(const char *text, std::size_t length)
{
    if (length < DateTextLength - 2 || length > DateTextLength + 5)
        return {};
    std::size_t e = 0;
    const std::optional<int> year = yearOf(text, length, e);
    const char *rest = text + e;
    if (!year || rest[0] != '-' || rest[3] != '-' || rest[6] != 'T' || rest[9] != ':' ||
        rest[12] != ':' || rest[15] != '.' || rest[19] != 'Z') {
        return {};
    }
    const int month = digits(rest + 1, 2), day = digits(rest + 4, 2);
    const int hour = digits(rest + 7, 2), minute = digits(rest + 10, 2);
    const int second = digits(rest + 13, 2), msec = digits(rest + 16, 3);
    if (month < 0 || day < 0 || hour < 0 || minute < 0 || second < 0 || msec < 0)
        return {};
    const QDate date(*year, month, day);
    const QTime time(hour, minute, second, msec);
    if (!date.isValid() || !time.isValid())
        return {};
    const QDateTime result = DateUtilities::localDateTime(date, time);
    if (result.isValid() && (result.date() != date || result.time() != time))
        SkippedReadings::instance().remember(result, date, time);
    return result;
}

int formatDateBytes(const QDateTime &value, char *out)
{
    const QDateTime local = value.timeSpec() == Qt::LocalTime ? value : value.toLocalTime();
    QDate date = local.date();
    QTime time = local.time();
    SkippedReadings::instance().recall(local, date, time);
    int length = 0;
    if (date.year() > 9999 || date.year() < 0) {
        const QByteArray year = QByteArray::number(date.year());
        memcpy(out, year.constData(), std::size_t(year.size()));
        length = int(year.size());
    } else {
        putDigits(out, date.year(), 4);
        length = 4;
    }
    char *p = out + length;
    p[0] = '-';
    putDigits(p + 1, date.month(), 2);
    p[3] = '-';
    putDigits(p + 4, date.day(), 2);
    p[6] = 'T';
    putDigits(p + 7, time.hour(), 2);
    p[9] = ':';
    putDigits(p + 10, time.minute(), 2);
    p[12] = ':';
    putDigits(p + 13, time.second(), 2);
    p[15] = '.';
    putDigits(p + 16, time.msec(), 3);
    p[19] = 'Z';
    return length + 20;
}

} // namespace RecordMapper::detail
