/*
 * Reads and writes the lock's password and hint as two separate secrets of one store, and keeps a
 * flag in the user defaults that tells whether a password was set. Reading chains two jobs, the
 * password first and then the hint, and a failed password job ends the chain with its error. The
 * flag follows password writes only, so it can be asked when the keyring itself gives no answer.
 */
#include "app/PasswordKeychain.h"

#include "platform/UserDefaults.h"
#include "platform/gui/KeychainSecretStore.h"

#include <QGuiApplication>

namespace {

const QString lockSetKey = QStringLiteral("PasswordLockSet");

// A password is cleared by writing the empty text, so an empty value read back has to mean none.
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
    // Built by the first call that finds no installed store; the display name is read at that
    // moment only, so it has to be set before.
    static KeychainSecretStore keychain(QGuiApplication::applicationDisplayName());
    return keychain;
}

void PasswordKeychain::readLock(QObject *context,
                                std::function<void(const LockEntries &)> completion)
{
    secretStore().readSecret(
        userAccountKey(), context,
        // Runs only while `context` lives, which the second job then needs.
        [context, completion = std::move(completion)](const SecretRead &password) {
            if (password.failed()) {
                completion({std::nullopt, std::nullopt, password.errorText});
                return;
            }
            secretStore().readSecret(
                passwordHintKey(), context, [completion, password](const SecretRead &hint) {
                    // The error text has to be null here, not merely empty, since LockEntries
                    // takes a non-null text for a keyring failure.
                    completion({nonEmpty(password.secret), nonEmpty(hint.secret), QString()});
                });
        });
}

void PasswordKeychain::setPassword(const QString &password, QObject *context,
                                   SecretStore::WriteCompletion completion)
{
    secretStore().writeSecret(
        userAccountKey(), password, context,
        [password, completion = std::move(completion)](const std::optional<QString> &error) {
            // After a failed write the flag stays as it was and goes on describing the last
            // password change that reached the keyring.
            if (!error) {
                UserDefaults &defaults = UserDefaults::standard();
                defaults.setObject(lockSetKey, !password.isEmpty());
                // logged inside; the setting still holds for this session
                (void)defaults.synchronize();
            }
            completion(error);
        });
}

bool PasswordKeychain::lockWasSet()
{
    // Settings that could not be read may well hold a password.
    const UserDefaults &defaults = UserDefaults::standard();
    return defaults.boolForKey(lockSetKey) || defaults.readFailure().has_value();
}

void PasswordKeychain::setPasswordHint(const QString &hint, QObject *context,
                                       SecretStore::WriteCompletion completion)
{
    secretStore().writeSecret(passwordHintKey(), hint, context, std::move(completion));
}
