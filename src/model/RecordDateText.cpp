#include "model/RecordDateText.h"

#include <QByteArray>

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

} // namespace

QDateTime parseDateBytes(const char *text, std::size_t length)
{
    if (length != DateTextLength || text[4] != '-' || text[7] != '-' || text[10] != 'T' ||
        text[13] != ':' || text[16] != ':' || text[19] != '.' || text[23] != 'Z') {
        return {};
    }
    const int year = digits(text, 4), month = digits(text + 5, 2), day = digits(text + 8, 2);
    const int hour = digits(text + 11, 2), minute = digits(text + 14, 2);
    const int second = digits(text + 17, 2), msec = digits(text + 20, 3);
    if (year < 0 || month < 0 || day < 0 || hour < 0 || minute < 0 || second < 0 || msec < 0)
        return {};
    const QDate date(year, month, day);
    const QTime time(hour, minute, second, msec);
    if (!date.isValid() || !time.isValid())
        return {};
    return QDateTime(date, time);
}

int formatDateBytes(const QDateTime &value, char *out)
{
    const QDateTime local = value.timeSpec() == Qt::LocalTime ? value : value.toLocalTime();
    const QDate date = local.date();
    const QTime time = local.time();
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
