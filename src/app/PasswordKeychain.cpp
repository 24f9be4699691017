#include "app/PasswordKeychain.h"

#include "platform/SecretStore.h"
#include "platform/UserDefaults.h"
#include "platform/gui/KeychainSecretStore.h"

#include <QGuiApplication>

namespace {

std::optional<QString> nonEmpty(const std::optional<QString> &value)
{
    if (!value || value->isEmpty())
        return std::nullopt;
    return value;
}

} // namespace

SecretStore &PasswordKeychain::secretStore()
{
    if (SecretStore *installed = SecretStore::installed())
        return *installed;
    static KeychainSecretStore keychain(QGuiApplication::applicationDisplayName());
    return keychain;
}

std::optional<QString> PasswordKeychain::password(QString *errorText)
{
    return nonEmpty(secretStore().readSecret(userAccountKey(), errorText));
}

std::optional<QString> PasswordKeychain::passwordHint(QString *errorText)
{
    return nonEmpty(secretStore().readSecret(passwordHintKey(), errorText));
}

namespace {
const QString lockSetKey = QStringLiteral("PasswordLockSet");
}

std::optional<QString> PasswordKeychain::setPassword(const QString &password)
{
    std::optional<QString> error = secretStore().writeSecret(userAccountKey(), password);
    if (!error) {
        UserDefaults &defaults = UserDefaults::standard();
        defaults.setObject(lockSetKey, !password.isEmpty());
        defaults.synchronize();
    }
    return error;
}

bool PasswordKeychain::lockWasSet()
{
    return UserDefaults::standard().boolForKey(lockSetKey);
}

std::optional<QString> PasswordKeychain::setPasswordHint(const QString &hint)
{
    return secretStore().writeSecret(passwordHintKey(), hint);
}

std::optional<QString> PasswordKeychain::unavailableReason()
{
    // Asking for the entry tells "none stored" apart from "nobody answers".
    QString errorText;
    secretStore().readSecret(userAccountKey(), &errorText);
    if (errorText.isNull())
        return std::nullopt;
    return errorText;
}
