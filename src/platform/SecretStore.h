#pragma once

#include <QHash>
#include <QObject>
#include <QString>

#include <functional>
#include <optional>

// What a keyring read found: the secret, or nothing when none is stored. A non-null
// `errorText` means the keyring failed, and nothing is known about the secret.
struct SecretRead
{
    std::optional<QString> secret;
    QString errorText;

    bool failed() const { return !errorText.isNull(); }
};

// Secrets kept per account in the user's keyring, replaceable in tests. Every call is a job
// that returns at once; its completion runs once, on the thread of `context`, and never after
// `context` is destroyed. A keyring may take long to answer, or never answer: callers never
// wait for it.
class SecretStore
{
public:
    using ReadCompletion = std::function<void(const SecretRead &)>;
    // Receives the error text, or nothing on success.
    using WriteCompletion = std::function<void(const std::optional<QString> &)>;

    virtual ~SecretStore() = default;

    virtual void readSecret(const QString &account, QObject *context,
                            ReadCompletion completion) = 0;
    virtual void writeSecret(const QString &account, const QString &secret, QObject *context,
                             WriteCompletion completion) = 0;
    // Deleting an entry that does not exist succeeds.
    virtual void deleteSecret(const QString &account, QObject *context,
                              WriteCompletion completion) = 0;

    // The store a test installed, or null: the application then uses the system keyring.
    static SecretStore *installed();
    static void setCurrent(SecretStore *store);
};

// Keeps the secrets in memory and answers before the call returns; can be told to fail like
// an unreachable keyring.
class InMemorySecretStore final : public SecretStore
{
public:
    void readSecret(const QString &account, QObject *context, ReadCompletion completion) override;
    void writeSecret(const QString &account, const QString &secret, QObject *context,
                     WriteCompletion completion) override;
    void deleteSecret(const QString &account, QObject *context,
                      WriteCompletion completion) override;

    // What is stored, and storing, as a test sets it up: the failure plays no part.
    std::optional<QString> secret(const QString &account) const;
    void setSecret(const QString &account, const QString &secret);

    // A non-null text makes every job fail with it.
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
