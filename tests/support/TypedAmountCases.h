#pragma once

// Texts a person types into an amount field, and what each of the five sessions below
// stores: a number, "refused" or "empty" (a field left blank). Shared by the tests of the
// reader and of the editors that read through it, so that all of them agree.
#include "platform/LocaleProvider.h"

#include <gtest/gtest.h>

#include <QLocale>
#include <QString>

#include <charconv>
#include <clocale>
#include <cstring>
#include <optional>
#include <string>

namespace TypedAmounts {

struct Session
{
    const char *name;
    // The locale the program formats with; null for the C locale, which formats as the
    // region a system without one has.
    const char *locale;
    // The C library's locale the session runs under, which must not change any reading.
    const char *cLibraryLocale;
};

inline constexpr Session sessions[] = {
    {"en_US", "en_US", "en_US.UTF-8"},
    {"de_DE", "de_DE", "de_DE.UTF-8"},
    {"fr_FR", "fr_FR", "fr_FR.UTF-8"},
    {"de_CH", "de_CH", "de_CH.UTF-8"},
    {"C", nullptr, "C"},
};
inline constexpr int sessionCount = int(std::size(sessions));

inline QLocale localeOf(const Session &session)
{
    return session.locale ? QLocale(QString::fromLatin1(session.locale))
                          : LocaleProvider::regionalLocale(QLocale::c());
}

// "R" refused, "E" empty, otherwise the value in C form.
struct Case
{
    const char *typed; // UTF-8; '~' stands for a no-break space
    const char *stored[sessionCount];
};

// clang-format off
inline constexpr Case cases[] = {
    //  typed               en_US      de_DE          fr_FR     de_CH     C
    {"2.000 €",           {"R",       "2000",        "R",      "R",      "R"}},
    {"2000 €",            {"R",       "2000",        "2000",   "R",      "R"}},
    {"2000,00 €",         {"R",       "2000",        "2000",   "R",      "R"}},
    {"2.000,00€",         {"R",       "2000",        "R",      "R",      "R"}},
    {"-12,50 €",          {"R",       "-12.5",       "-12.5",  "R",      "R"}},
    {"1 234,50 €",        {"R",       "1234.5",      "1234.5", "R",      "R"}},
    {"1~234,50~€",        {"R",       "1234.5",      "1234.5", "R",      "R"}},
    {"$ 12.50",           {"12.5",    "R",           "R",      "R",      "12.5"}},
    {"$12.50",            {"12.5",    "R",           "R",      "R",      "12.5"}},
    {"12.50",             {"12.5",    "12.5",        "12.5",   "12.5",   "12.5"}},
    {"1,234.50",          {"1234.5",  "R",           "R",      "R",      "1234.5"}},
    {"(12.50)",           {"-12.5",   "-12.5",       "-12.5",  "-12.5",  "-12.5"}},
    {"12abc",             {"R",       "R",           "R",      "R",      "R"}},
    {"",                  {"E",       "E",           "E",      "E",      "E"}},
    {"   ",               {"E",       "E",           "E",      "E",      "E"}},
    {"1e3",               {"R",       "R",           "R",      "R",      "R"}},
    {"∞",                 {"R",       "R",           "R",      "R",      "R"}},
    // the point in a locale whose decimal mark is a comma
    {"1.5",               {"1.5",     "1.5",         "1.5",    "1.5",    "1.5"}},
    {"1.234",             {"1.234",   "1234",        "R",      "1.234",  "1.234"}},
    {"0.500",             {"0.5",     "0.5",         "0.5",    "0.5",    "0.5"}},
    {"1.2345",            {"1.2345",  "1.2345",      "1.2345", "1.2345", "1.2345"}},
    {"1.234.567,89 €",    {"R",       "1234567.89",  "R",      "R",      "R"}},
    {"1 234.50",          {"1234.5",  "R",           "R",      "1234.5", "1234.5"}},
    // the comma
    {"12,50",             {"R",       "12.5",        "12.5",   "R",      "R"}},
    {"12,345",            {"12345",   "12.345",      "12.345", "R",      "12345"}},
    {"1,23,456",          {"R",       "R",           "R",      "R",      "R"}},
    // signs, codes and negative forms of the sessions' own currencies
    {"-$12.50",           {"-12.5",   "R",           "R",      "R",      "-12.5"}},
    {"($12.50)",          {"-12.5",   "R",           "R",      "R",      "-12.5"}},
    {"USD 12.50",         {"12.5",    "R",           "R",      "R",      "12.5"}},
    {"12,50 EUR",         {"R",       "12.5",        "12.5",   "R",      "R"}},
    {"CHF 1’234.50",      {"R",       "R",           "R",      "1234.5", "R"}},
    {"CHF-12.50",         {"R",       "R",           "R",      "-12.5",  "R"}},
    {"1'234.50",          {"R",       "R",           "R",      "1234.5", "R"}},
    {"--12",              {"R",       "R",           "R",      "R",      "R"}},
    {"(-12)",             {"R",       "R",           "R",      "R",      "R"}},
    {"$",                 {"R",       "R",           "R",      "R",      "R"}},
    // a plus is read as a minus is
    {"+12",               {"12",      "12",          "12",     "12",     "12"}},
    {"+$12.50",           {"12.5",    "R",           "R",      "R",      "12.5"}},
    {"+-12",              {"R",       "R",           "R",      "R",      "R"}},
    {"(+12)",             {"R",       "R",           "R",      "R",      "R"}},
    // digits of other scripts, one script a number
    {"١٢٣",               {"123",     "123",         "123",    "123",    "123"}},
    {"１２３",            {"123",     "123",         "123",    "123",    "123"}},
    {"1٢3",               {"R",       "R",           "R",      "R",      "R"}},
};
// clang-format on

inline QString typedText(const Case &c)
{
    return QString::fromUtf8(c.typed).replace(QLatin1Char('~'), QChar(0x00a0));
}

enum class Expect { Value, Refused, Empty };

inline Expect expectation(const Case &c, int session)
{
    const char *stored = c.stored[session];
    if (std::strcmp(stored, "R") == 0)
        return Expect::Refused;
    if (std::strcmp(stored, "E") == 0)
        return Expect::Empty;
    return Expect::Value;
}

// The value stored: the number, 0 for an empty field, nothing for a refusal.
inline std::optional<double> storedValue(const Case &c, int session)
{
    switch (expectation(c, session)) {
    case Expect::Refused:
        return std::nullopt;
    case Expect::Empty:
        return 0.0;
    case Expect::Value:
        break;
    }
    const char *text = c.stored[session];
    double value = 0;
    std::from_chars(text, text + std::strlen(text), value);
    return value;
}

inline std::string describe(const Case &c, int session)
{
    return std::string(sessions[session].name) + " \"" + c.typed + "\"";
}

// The program's locale and currency and the C library's locale of one session, for a scope.
class ScopedSession
{
public:
    explicit ScopedSession(const Session &session)
        : m_provider(localeOf(session)), m_scoped(m_provider),
          m_before(std::setlocale(LC_ALL, nullptr))
    {
        m_applied = std::setlocale(LC_ALL, session.cLibraryLocale) != nullptr;
    }
    ~ScopedSession() { std::setlocale(LC_ALL, m_before.c_str()); }
    ScopedSession(const ScopedSession &) = delete;
    ScopedSession &operator=(const ScopedSession &) = delete;

    // False when the system lacks the locale: scripts/install-deps generates them.
    bool applied() const { return m_applied; }

private:
    FakeLocaleProvider m_provider;
    ScopedLocaleProvider m_scoped;
    std::string m_before;
    bool m_applied = false;
};

} // namespace TypedAmounts
