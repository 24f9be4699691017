#pragma once

#include "platform/SecretStore.h"

// The user's keyring over the Secret Service (QtKeychain): one service name, one entry per
// account. Each call starts a keyring job and returns; the answer comes through the event loop.
class KeychainSecretStore final : public SecretStore
{
public:
    explicit KeychainSecretStore(QString service);

    void readSecret(const QString &account, QObject *context, ReadCompletion completion) override;
    void writeSecret(const QString &account, const QString &secret, QObject *context,
                     WriteCompletion completion) override;
    void deleteSecret(const QString &account, QObject *context,
                      WriteCompletion completion) override;

    QString service() const { return m_service; }

    // Whether a session bus is configured. Without one the keyring is not asked at all:
    // asking would make the bus library start a bus of its own and leave files behind.
    static bool sessionBusConfigured();

private:
    [[nodiscard]] std::optional<QString> unavailableError() const;

    QString m_service;
};
