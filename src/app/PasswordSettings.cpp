/*
 * Checks the typed password and hint, then writes them to the keyring as a chain: the hint's write
 * starts in the completion of the password's, and each outcome ends in one call of the caller's
 * completion. store checks nothing itself, so validate has to come first; a locked store with an
 * empty password would clear the lock.
 */
#include "app/PasswordSettings.h"

#include "app/PasswordKeychain.h"

#include <QCoreApplication>

namespace {

// The class is no QObject and has no tr of its own; the context named here is the one translations
// have to be filed under.
QString tr(const char *text)
{
    return QCoreApplication::translate("PasswordSettings", text);
}

} // namespace

std::optional<QString> PasswordSettings::validate(bool locked, const QString &password,
                                                  const QString &again, const QString &hint)
{
    if (!locked)
        return std::nullopt;
    if (password.isEmpty())
        return tr("Please enter a password.");
    if (password != again)
        return tr("Passwords don't match!");
    // Asked for last, so the hint is mentioned only once both passwords agree.
    if (hint.isEmpty())
        return tr("Please enter a password hint.");
    return std::nullopt;
}

void PasswordSettings::store(bool locked, const QString &password, const QString &hint,
                             QObject *context,
                             std::function<void(const std::optional<QString> &)> completion)
{
    // Holds copies of everything it needs, because it may run after store has returned and its
    // reference arguments are gone.
    const auto storeHint = [locked, hint, context,
                            completion](const std::optional<QString> &failed) {
        if (failed) {
            completion(
                locked ? tr("The password could not be saved in the keyring: %1").arg(*failed)
                       : tr("The password could not be removed from the keyring: %1").arg(*failed));
            return;
        }
        PasswordKeychain::setPasswordHint(
            locked ? hint : QString(), context,
            [locked, completion](const std::optional<QString> &hintFailed) {
                // By now the password write has succeeded, so both messages say that this half is
                // done.
                if (!hintFailed) {
                    completion(std::nullopt);
                    return;
                }
                completion(locked ? tr("The password was saved, but its hint could not be saved "
                                       "in the keyring: %1")
                                        .arg(*hintFailed)
                                  : tr("The password was removed, but its hint could not be "
                                       "removed from the keyring: %1")
                                        .arg(*hintFailed));
            });
    };
    PasswordKeychain::setPassword(locked ? password : QString(), context, storeHint);
}

QString PasswordSettings::savedText()
{
    return tr("Password information saved successfully.");
}
