#pragma once

#include <QLatin1StringView>
#include <QString>

#include <cstddef>

// The name of a notification. Made only from a string literal, and in the code only through
// the constants of NotificationNames.h, so that a misspelt name does not compile.
class NotificationName
{
public:
    // The empty name: observing it observes every name.
    constexpr NotificationName() = default;
    template <std::size_t N>
    explicit constexpr NotificationName(const char (&name)[N]) : m_name(name, N - 1)
    {
    }

    constexpr bool isEmpty() const { return m_name.isEmpty(); }
    constexpr QLatin1StringView view() const { return m_name; }
    QString toString() const { return QString(m_name); }
    operator QString() const { return toString(); }

    friend bool operator==(NotificationName a, NotificationName b) { return a.m_name == b.m_name; }
    friend bool operator==(NotificationName a, const QString &b) { return a.m_name == b; }

private:
    QLatin1StringView m_name;
};
