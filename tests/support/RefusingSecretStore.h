#pragma once

#include "platform/SecretStore.h"

// A keyring that keeps secrets in memory but turns down the write of one account.
class RefusingSecretStore final : public SecretStore
{
public:
    std::optional<QString> readSecret(const QString &account, QString *errorText) override
    {
        return store.readSecret(account, errorText);
    }
    std::optional<QString> writeSecret(const QString &account, const QString &secret) override
    {
        if (account == refusedAccount)
            return refusal;
        return store.writeSecret(account, secret);
    }
    std::optional<QString> deleteSecret(const QString &account) override
    {
        return store.deleteSecret(account);
    }

    InMemorySecretStore store;
    QString refusedAccount;
    QString refusal = QStringLiteral("The keyring refused the write.");
};
