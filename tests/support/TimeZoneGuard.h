#pragma once

#include <QByteArray>
#include <QtGlobal>

#include <ctime>

// Switches the process's time zone for the lifetime of the guard.
class TimeZoneGuard
{
public:
    explicit TimeZoneGuard(const char *zone) : m_previous(qgetenv("TZ"))
    {
        qputenv("TZ", zone);
        tzset();
    }
    ~TimeZoneGuard()
    {
        qputenv("TZ", m_previous);
        tzset();
    }
    TimeZoneGuard(const TimeZoneGuard &) = delete;
    TimeZoneGuard &operator=(const TimeZoneGuard &) = delete;

private:
    QByteArray m_previous;
};
