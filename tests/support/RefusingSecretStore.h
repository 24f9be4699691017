/*
 * Forwards reads, writes and deletes to an in-memory store, except that a write to the refused
 * account ends in its completion with the refusal text.
 */
#pragma once

#include "platform/SecretStore.h"

// A keyring that keeps secrets in memory but turns down the write of one account.
class RefusingSecretStore final : public SecretStore
{
public:
    void readSecret(const QString &account, QObject *context, ReadCompletion completion) override
    {
        store.readSecret(account, context, std::move(completion));
    }
    void writeSecret(const QString &account, const QString &secret, QObject *context,
                     WriteCompletion completion) override
    {
        if (account == refusedAccount) {
            // Runs before writeSecret returns and leaves `store` untouched, so a secret already
            // held for the account stays as it was.
            completion(refusal);
            return;
        }
        store.writeSecret(account, secret, context, std::move(completion));
    }
    void deleteSecret(const QString &account, QObject *context, WriteCompletion completion) override
    {
        store.deleteSecret(account, context, std::move(completion));
    }

    // Public, so a test can reach it directly, past the refusal.
    InMemorySecretStore store;
    QString refusedAccount;
    QString refusal = QStringLiteral("The keyring refused the write.");
};
