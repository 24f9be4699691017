#pragma once

#include <QHash>
#include <QString>

#include <optional>

// Secrets kept per account in the user's keyring, replaceable in tests.
class SecretStore
{
public:
    virtual ~SecretStore() = default;

    // The secret stored for `account`. Nothing when none is stored or when the keyring
    // failed; `errorText` (when given) then receives the reason, or a null string for "none".
    virtual std::optional<QString> readSecret(const QString &account,
                                              QString *errorText = nullptr) = 0;
    // Each returns the error text, or nothing on success.
    virtual std::optional<QString> writeSecret(const QString &account, const QString &secret) = 0;
    virtual std::optional<QString> deleteSecret(const QString &account) = 0;

    // The store a test installed, or null: the application then uses the system keyring.
    static SecretStore *installed();
    static void setCurrent(SecretStore *store);
};

// Keeps the secrets in memory; can be told to fail like an unreachable keyring.
class InMemorySecretStore final : public SecretStore
{
public:
    std::optional<QString> readSecret(const QString &account,
                                      QString *errorText = nullptr) override;
    std::optional<QString> writeSecret(const QString &account, const QString &secret) override;
    std::optional<QString> deleteSecret(const QString &account) override;

    // A non-null text makes every operation fail with it.
    void setFailure(const QString &failure) { m_failure = failure; }

private:
    QHash<QString, QString> m_secrets;
    QString m_failure;
};

// Installs a store for the lifetime of the scope (none: the system keyring), then puts back
// the one installed before.
class ScopedSecretStore
{
public:
    explicit ScopedSecretStore(SecretStore &store) : ScopedSecretStore(&store) {}
    explicit ScopedSecretStore(SecretStore *store) : m_previous(SecretStore::installed())
    {
        SecretStore::setCurrent(store);
    }
    ~ScopedSecretStore() { SecretStore::setCurrent(m_previous); }
    ScopedSecretStore(const ScopedSecretStore &) = delete;
    ScopedSecretStore &operator=(const ScopedSecretStore &) = delete;

private:
    SecretStore *m_previous;
};
