#pragma once

#include <QString>

#include <functional>
#include <optional>

class QObject;

// The password part of the settings form, without the form: the checks of what was typed and
// the two keyring writes, each of which must succeed before the form reports success.
class PasswordSettings
{
public:
    // The message for the first problem, or nothing. Nothing is checked while unlocked.
    [[nodiscard]] static std::optional<QString> validate(bool locked, const QString &password,
                                                         const QString &again, const QString &hint);
    // Stores the password and the hint, or empty ones when `locked` is off, one keyring job
    // after the other. The completion receives the message for the first write that failed,
    // or nothing; a failed password write leaves the hint alone.
    static void store(bool locked, const QString &password, const QString &hint, QObject *context,
                      std::function<void(const std::optional<QString> &)> completion);
    static QString savedText();
};
