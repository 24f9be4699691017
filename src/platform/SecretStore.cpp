#include "platform/SecretStore.h"

#include <atomic>

namespace {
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

std::optional<QString> InMemorySecretStore::readSecret(const QString &account, QString *errorText)
{
    if (errorText)
        *errorText = m_failure;
    if (!m_failure.isNull())
        return std::nullopt;
    const auto it = m_secrets.constFind(account);
    if (it == m_secrets.constEnd())
        return std::nullopt;
    return *it;
}

std::optional<QString> InMemorySecretStore::writeSecret(const QString &account,
                                                        const QString &secret)
{
    if (!m_failure.isNull())
        return m_failure;
    m_secrets.insert(account, secret);
    return std::nullopt;
}

std::optional<QString> InMemorySecretStore::deleteSecret(const QString &account)
{
    if (!m_failure.isNull())
        return m_failure;
    m_secrets.remove(account);
    return std::nullopt;
}
