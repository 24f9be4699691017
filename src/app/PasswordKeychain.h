#pragma once

#include <QString>

#include <optional>

class SecretStore;

// The lock's password and hint in the user's keyring: one entry per account under the
// application's display name. Never kept anywhere else.
class PasswordKeychain
{
public:
    static QString userAccountKey() { return QStringLiteral("UserAccount"); }
    static QString passwordHintKey() { return QStringLiteral("PasswordHint"); }

    // The store a test installed, else the user's keyring.
    static SecretStore &secretStore();

    // The stored value; nothing when none or an empty one is stored, or when the keyring
    // failed. `errorText` (when given) receives the keyring's failure, else a null string.
    static std::optional<QString> password(QString *errorText = nullptr);
    static std::optional<QString> passwordHint(QString *errorText = nullptr);
    // Each returns the keyring's error text, or nothing when the value was stored. The empty
    // text stands for no password or no hint.
    static std::optional<QString> setPassword(const QString &password);
    static std::optional<QString> setPasswordHint(const QString &hint);

    // Whether a password was last stored (not cleared) through setPassword: a keyring that
    // then fails to answer at launch leaves the data unlocked, which the user must hear.
    static bool lockWasSet();

    // Why no password can be kept here (no keyring answers), or nothing.
    static std::optional<QString> unavailableReason();
};
