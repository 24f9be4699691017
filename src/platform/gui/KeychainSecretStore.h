#pragma once

#include "platform/SecretStore.h"

namespace QKeychain {
class Job;
}

// The user's keyring over the Secret Service (QtKeychain): one service name, one entry per
// account. Each call waits for the keyring's answer; user input is held back meanwhile.
class KeychainSecretStore final : public SecretStore
{
public:
    explicit KeychainSecretStore(QString service);

    std::optional<QString> readSecret(const QString &account,
                                      QString *errorText = nullptr) override;
    std::optional<QString> writeSecret(const QString &account, const QString &secret) override;
    std::optional<QString> deleteSecret(const QString &account) override;

    QString service() const { return m_service; }

    // Whether a session bus is configured. Without one the keyring is not asked at all:
    // asking would make the bus library start a bus of its own and leave files behind.
    static bool sessionBusConfigured();

private:
    std::optional<QString> unavailableError() const;

    QString m_service;
};
