/*
 * Checks how secrets are kept per account and how failures are reported, for the in-memory store
 * and for the keyring store without a session bus. The stores answer through a callback, which the
 * helpers read(), write() and remove() turn into a return value by way of answerOf(), so the tests
 * can be written in plain sequence. In those results a missing secret, an error and a missing
 * answer are three different things, and the tests keep them apart.
 */
#include "platform/SecretStore.h"
#include "platform/gui/KeychainSecretStore.h"
#include "support/EnvironmentGuard.h"
#include "support/KeychainAnswer.h"

#include <gtest/gtest.h>

namespace {

// An empty result means that no answer came. An answer without a secret is still a value, so tests
// check has_value() before they look inside.
std::optional<SecretRead> read(SecretStore &store, const QString &account)
{
    return answerOf<SecretRead>(
        [&](QObject *context, auto done) { store.readSecret(account, context, done); });
}

// The job's error text, or nothing.
std::optional<QString> write(SecretStore &store, const QString &account, const QString &secret)
{
    // There are two optionals here: the outer one tells whether an answer came, the inner one
    // holds the error text. value_or() folds them into one, so success is nullopt, a failure is
    // its text, and silence becomes "no answer" instead of passing for success.
    return answerOf<std::optional<QString>>([&](QObject *context, auto done) {
               store.writeSecret(account, secret, context, done);
           })
        .value_or(QStringLiteral("no answer"));
}

std::optional<QString> remove(SecretStore &store, const QString &account)
{
    return answerOf<std::optional<QString>>(
               [&](QObject *context, auto done) { store.deleteSecret(account, context, done); })
        .value_or(QStringLiteral("no answer"));
}

const QString userAccount = QStringLiteral("UserAccount");
const QString hintAccount = QStringLiteral("PasswordHint");

} // namespace

TEST(SecretStoreTest, InMemoryStoreKeepsOneSecretPerAccount)
{
    InMemorySecretStore store;
    const auto none = read(store, userAccount);
    ASSERT_TRUE(none.has_value());
    // An account that was never written reads as no secret and no failure, so a caller can tell
    // "nothing stored" from "could not read".
    EXPECT_EQ(none->secret, std::nullopt);
    EXPECT_FALSE(none->failed());
    EXPECT_EQ(write(store, userAccount, QStringLiteral("pw")), std::nullopt);
    EXPECT_EQ(write(store, hintAccount, QStringLiteral("hint")), std::nullopt);
    EXPECT_EQ(read(store, userAccount)->secret, QStringLiteral("pw"));
    EXPECT_EQ(remove(store, userAccount), std::nullopt);
    EXPECT_EQ(read(store, userAccount)->secret, std::nullopt);
    EXPECT_EQ(read(store, hintAccount)->secret, QStringLiteral("hint"));
}

TEST(SecretStoreTest, FailingStoreReportsItsError)
{
    InMemorySecretStore store;
    // The secret is put in before the failure is set, so there is something that a failed write or
    // delete could damage.
    store.setSecret(userAccount, QStringLiteral("pw"));
    store.setFailure(QStringLiteral("locked"));
    const auto failed = read(store, userAccount);
    ASSERT_TRUE(failed.has_value());
    EXPECT_EQ(failed->secret, std::nullopt);
    EXPECT_EQ(failed->errorText, QStringLiteral("locked"));
    EXPECT_EQ(write(store, userAccount, QStringLiteral("x")), QStringLiteral("locked"));
    EXPECT_EQ(remove(store, userAccount), QStringLiteral("locked"));
    // Looks into the store directly, past the failing read: the refused write of "x" and the
    // refused delete both left the old secret in place.
    EXPECT_EQ(store.secret(userAccount), QStringLiteral("pw"));
}

TEST(SecretStoreTest, KeyringWithoutSessionBusAnswersLaterWithoutAsking)
{
    // Both variables matter, because a session bus can also be found by its socket in the runtime
    // directory. The guards live to the end of the test, so the calls below run under the same
    // conditions as the assertion.
    const EnvironmentGuard bus("DBUS_SESSION_BUS_ADDRESS");
    const EnvironmentGuard runtime("XDG_RUNTIME_DIR");
    ASSERT_FALSE(KeychainSecretStore::sessionBusConfigured());
    KeychainSecretStore store(QStringLiteral("Stowbook"));

    // The answer comes through the event loop, never inside the call.
    QObject context;
    bool answered = false;
    store.readSecret(userAccount, &context, [&answered](const SecretRead &) { answered = true; });
    // Nothing has run the event loop yet, so a callback made inside readSecret() would already
    // have set the flag.
    EXPECT_FALSE(answered);

    const auto failed = read(store, userAccount);
    ASSERT_TRUE(failed.has_value());
    EXPECT_EQ(failed->secret, std::nullopt);
    EXPECT_FALSE(failed->errorText.isEmpty());
    const auto refused = write(store, userAccount, QStringLiteral("pw"));
    ASSERT_TRUE(refused.has_value());
    // A value alone is not enough, since write() also returns one when no answer comes; this makes
    // sure that the store itself reported the error.
    EXPECT_NE(*refused, QStringLiteral("no answer"));
}
