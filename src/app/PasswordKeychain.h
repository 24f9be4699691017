#pragma once

#include "platform/SecretStore.h"

#include <QString>

#include <functional>
#include <optional>

// What the keyring holds for the lock. A non-null `errorText` means the keyring failed and
// nothing is known about the password.
struct LockEntries
{
    std::optional<QString> password;
    std::optional<QString> hint;
    QString errorText;
};

// The lock's password and hint in the user's keyring: one entry per account under the
// application's display name. Never kept anywhere else. Every call asks the keyring and
// returns; the completion follows as the keyring's jobs describe (SecretStore).
class PasswordKeychain
{
public:
    static QString userAccountKey() { return QStringLiteral("UserAccount"); }
    static QString passwordHintKey() { return QStringLiteral("PasswordHint"); }

    // The store a test installed, else the user's keyring.
    static SecretStore &secretStore();

    // The password and its hint; an empty stored value counts as none. A hint that cannot
    // be read counts as none: the password alone decides the lock.
    static void readLock(QObject *context, std::function<void(const LockEntries &)> completion);
    // Each gives the keyring's error text, or nothing when the value was stored. The empty
    // text stands for no password or no hint.
    static void setPassword(const QString &password, QObject *context,
                            SecretStore::WriteCompletion completion);
    static void setPasswordHint(const QString &hint, QObject *context,
                                SecretStore::WriteCompletion completion);

    // Whether a password was last stored (not cleared) through setPassword: a keyring that
    // then fails to answer at launch leaves the data unlocked, which the user must hear.
    static bool lockWasSet();
};
