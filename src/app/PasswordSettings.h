#pragma once

#include <QString>

#include <optional>

// The password part of the settings form, without the form: the checks of what was typed and
// the two keyring writes, each of which must succeed before the form reports success.
class PasswordSettings
{
public:
    // The message for the first problem, or nothing. Nothing is checked while unlocked.
    static std::optional<QString> validate(bool locked, const QString &password,
                                           const QString &again, const QString &hint);
    // Stores the password and the hint, or empty ones when `locked` is off. Returns the
    // message for the first write that failed; a failed password write leaves the hint alone.
    static std::optional<QString> store(bool locked, const QString &password, const QString &hint);
    static QString savedText();
};
