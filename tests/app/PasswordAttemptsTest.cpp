/*
 * Checks the password code at three levels: counting wrong entries, validating the settings form,
 * and writing and reading the two keyring entries behind it. The keyring tests put a test store in
 * place through ScopedSecretStore, then call store() and storedLock(), which turn the callback
 * interfaces into plain return values. One order runs through them: the password is written first
 * and the hint after it, so a failure or a pause between the two leaves a state the tests can look
 * at.
 */
#include "app/PasswordAttempts.h"
#include "app/PasswordKeychain.h"
#include "app/PasswordSettings.h"
#include "platform/SecretStore.h"
#include "support/HeldSecretStore.h"
#include "support/KeychainAnswer.h"
#include "support/RefusingSecretStore.h"

#include <gtest/gtest.h>

TEST(PasswordAttemptsTest, HintFromTheSecondWrongAttemptInARow)
{
    PasswordAttempts attempts;
    attempts.setPassword(QStringLiteral("Secret"));
    // The steps run on one object, so a row depends on the count the rows above it left. Three
    // wrong entries give 1, 2, 3; the right one sets 0, and the next wrong entry is a first one
    // again, without the hint.
    const struct
    {
        const char *entered;
        bool accepted;
        bool showHint;
        int errors;
    } steps[] = {
        {"secret", false, false, 1}, // case matters
        {"", false, true, 2},        // an empty entry is an attempt
        {"Secret ", false, true, 3}, {"Secret", true, false, 0},
        {"nope", false, false, 1}, // the count started again
        {"nope", false, true, 2},
    };
    for (const auto &step : steps) {
        const PasswordAttempts::Outcome outcome = attempts.attempt(QLatin1String(step.entered));
        EXPECT_EQ(outcome.accepted, step.accepted) << step.entered;
        EXPECT_EQ(outcome.showHint, step.showHint) << step.entered;
        EXPECT_EQ(attempts.passwordErrorCount(), step.errors) << step.entered;
    }
}

TEST(PasswordSettingsTest, ValidationMessagesInOrder)
{
    // Several rows break more than one rule to pin down which message wins. An empty password
    // beside "typed" is reported as empty, not as a mismatch; "one" and "two" without a hint are
    // reported as a mismatch. With the lock off nothing is checked, so the last row passes.
    const struct
    {
        bool locked;
        const char *password;
        const char *again;
        const char *hint;
        const char *message;
    } cases[] = {
        {true, "", "typed", "hint", "Please enter a password."},
        {true, "", "", "", "Please enter a password."},
        {true, "one", "two", "", "Passwords don't match!"},
        {true, "one", "One", "hint", "Passwords don't match!"},
        {true, "one", "one", "", "Please enter a password hint."},
        {true, "one", "one", "hint", nullptr},
        {false, "", "x", "", nullptr},
    };
    for (const auto &c : cases) {
        const auto message = PasswordSettings::validate(
            c.locked, QLatin1String(c.password), QLatin1String(c.again), QLatin1String(c.hint));
        // A null message in the table stands for input that validate() accepts with std::nullopt.
        if (c.message)
            EXPECT_EQ(message, QLatin1String(c.message)) << c.password << "/" << c.again;
        else
            EXPECT_EQ(message, std::nullopt) << c.password << "/" << c.again;
    }
}

namespace {

// Reads both entries back. If no answer comes, the entries are empty and errorText is "no answer",
// which tells that case from an empty keyring.
LockEntries storedLock()
{
    return answerOf<LockEntries>(
               [](QObject *context, auto done) { PasswordKeychain::readLock(context, done); })
        .value_or(LockEntries{std::nullopt, std::nullopt, QStringLiteral("no answer")});
}

// answerOf() wraps the store's own optional in a second one. Taking the outer layer off leaves
// std::nullopt for success and a text for a refusal or for no answer.
std::optional<QString> store(bool locked, const QString &password, const QString &hint)
{
    return answerOf<std::optional<QString>>([&](QObject *context, auto done) {
               PasswordSettings::store(locked, password, hint, context, done);
           })
        .value_or(QStringLiteral("no answer"));
}

} // namespace

TEST(PasswordSettingsTest, EachRefusedWriteIsReported)
{
    // This local hides the helper of the same name, hence the `::store` calls below.
    RefusingSecretStore store;
    const ScopedSecretStore scoped(store);

    EXPECT_EQ(::store(true, QStringLiteral("pw"), QStringLiteral("hint")), std::nullopt);
    EXPECT_EQ(storedLock().password, QStringLiteral("pw"));

    // Here the hint's account alone refuses. The password "new" is already in by then and stays,
    // which is why "new" is found beside the old hint further down.
    store.refusedAccount = PasswordKeychain::passwordHintKey();
    const auto hintFailed = ::store(true, QStringLiteral("new"), QStringLiteral("new hint"));
    ASSERT_TRUE(hintFailed.has_value());
    EXPECT_TRUE(hintFailed->contains(QStringLiteral("hint")));
    EXPECT_TRUE(hintFailed->contains(QStringLiteral("The keyring refused the write.")));
    EXPECT_EQ(storedLock().hint, QStringLiteral("hint"));

    // A refused password leaves the hint as it was.
    store.refusedAccount = PasswordKeychain::userAccountKey();
    const auto passwordFailed =
        ::store(true, QStringLiteral("third"), QStringLiteral("third hint"));
    ASSERT_TRUE(passwordFailed.has_value());
    EXPECT_TRUE(passwordFailed->contains(QStringLiteral("The keyring refused the write.")));
    EXPECT_EQ(storedLock().password, QStringLiteral("new"));
    EXPECT_EQ(storedLock().hint, QStringLiteral("hint"));
    // Turning the lock off has to change the password's entry too, so the refusal still set above
    // is reported.
    EXPECT_TRUE(::store(false, QString(), QString()).has_value());

    store.refusedAccount.clear();
    // With the lock off, the password and hint passed in are not stored: both entries end up
    // empty.
    EXPECT_EQ(::store(false, QStringLiteral("ignored"), QStringLiteral("x")), std::nullopt);
    EXPECT_EQ(storedLock().password, std::nullopt);
    EXPECT_EQ(storedLock().hint, std::nullopt);
}

TEST(PasswordSettingsTest, WritesWaitForTheKeyringOneAfterTheOther)
{
    HeldSecretStore keyring;
    const ScopedSecretStore scoped(keyring);
    QObject context;
    // The outer optional tells whether the callback has run, the inner one holds what it reported.
    // One layer could not tell "not yet" from "no failure".
    std::optional<std::optional<QString>> result;
    PasswordSettings::store(true, QStringLiteral("pw"), QStringLiteral("hint"), &context,
                            [&result](const std::optional<QString> &failed) { result = failed; });
    // The hint is written only once the password is in.
    EXPECT_EQ(keyring.heldCount(), 1);
    // This answer completes the password's write and lets the hint's write start, so one request
    // is held again and the callback has not run.
    keyring.answer();
    EXPECT_FALSE(result.has_value());
    EXPECT_EQ(keyring.store.secret(PasswordKeychain::userAccountKey()), QStringLiteral("pw"));
    EXPECT_EQ(keyring.heldCount(), 1);
    keyring.answer();
    ASSERT_TRUE(result.has_value());
    EXPECT_EQ(*result, std::nullopt);
    EXPECT_EQ(keyring.store.secret(PasswordKeychain::passwordHintKey()), QStringLiteral("hint"));

    // An answer that comes after its asker is gone reaches nobody.
    bool answered = false;
    {
        QObject gone;
        PasswordKeychain::readLock(&gone, [&answered](const LockEntries &) { answered = true; });
    }
    keyring.answer();
    EXPECT_FALSE(answered);
}

TEST(PasswordKeychainTest, EmptyOrFailingEntriesCountAsNone)
{
    InMemorySecretStore store;
    const ScopedSecretStore scoped(store);
    EXPECT_EQ(storedLock().password, std::nullopt);
    // A null errorText means the keyring answered and had nothing, as opposed to the failure at
    // the end of this test.
    EXPECT_TRUE(storedLock().errorText.isNull());
    store.setSecret(PasswordKeychain::userAccountKey(), QString());
    store.setSecret(PasswordKeychain::passwordHintKey(), QString());
    EXPECT_EQ(storedLock().password, std::nullopt);
    EXPECT_EQ(storedLock().hint, std::nullopt);
    store.setSecret(PasswordKeychain::userAccountKey(), QStringLiteral("pw"));
    EXPECT_EQ(storedLock().password, QStringLiteral("pw"));

    // "pw" was readable a moment ago; once the store fails, the caller gets the failure's text and
    // no password.
    store.setFailure(QStringLiteral("No keyring answers."));
    const LockEntries failed = storedLock();
    EXPECT_EQ(failed.password, std::nullopt);
    EXPECT_EQ(failed.errorText, QStringLiteral("No keyring answers."));
}
