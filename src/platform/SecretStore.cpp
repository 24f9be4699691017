/*
 * Holds the process-wide pointer to an installed store, and a store that answers from a hash
 * before the call returns. Its jobs check the context first, then the failure text, and only then
 * touch the hash, so a failing write or delete changes nothing.
 */
#include "platform/SecretStore.h"

#include <atomic>

namespace {
// Not owned: replacing the pointer deletes nothing, so a store must outlive its installation.
std::atomic<SecretStore *> installedStore{nullptr};
}

SecretStore *SecretStore::installed()
{
    return installedStore.load();
}

void SecretStore::setCurrent(SecretStore *store)
{
    installedStore.store(store);
}

void InMemorySecretStore::readSecret(const QString &account, QObject *context,
                                     ReadCompletion completion)
{
    if (!context)
        return;
    // Tests for null, not empty: a non-null text without characters still fails the job.
    if (!m_failure.isNull()) {
        completion({std::nullopt, m_failure});
        return;
    }
    completion({secret(account), QString()});
}

void InMemorySecretStore::writeSecret(const QString &account, const QString &secret,
                                      QObject *context, WriteCompletion completion)
{
    if (!context)
        return;
    if (!m_failure.isNull()) {
        completion(m_failure);
        return;
    }
    setSecret(account, secret);
    completion(std::nullopt);
}

void InMemorySecretStore::deleteSecret(const QString &account, QObject *context,
                                       WriteCompletion completion)
{
    if (!context)
        return;
    if (!m_failure.isNull()) {
        completion(m_failure);
        return;
    }
    m_secrets.remove(account);
    completion(std::nullopt);
}

std::optional<QString> InMemorySecretStore::secret(const QString &account) const
{
    const auto it = m_secrets.constFind(account);
    if (it == m_secrets.constEnd())
        return std::nullopt;
    // A stored empty secret comes back as a value, distinct from no entry.
    return *it;
}

void InMemorySecretStore::setSecret(const QString &account, const QString &secret)
{
    m_secrets.insert(account, secret);
}
