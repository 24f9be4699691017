#include "platform/gui/KeychainSecretStore.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QFileInfo>

#include <qt6keychain/keychain.h>

namespace {

// Runs a job to its end and answers its error text, or nothing.
std::optional<QString> runJob(QKeychain::Job &job)
{
    job.setAutoDelete(false);
    bool done = false;
    QEventLoop loop;
    QObject::connect(&job, &QKeychain::Job::finished, &loop, [&] {
        done = true;
        loop.quit();
    });
    job.start();
    if (!done)
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    if (job.error() == QKeychain::NoError)
        return std::nullopt;
    return job.errorString().isEmpty()
               ? QCoreApplication::translate("KeychainSecretStore", "The keyring failed (%1).")
                     .arg(int(job.error()))
               : job.errorString();
}

} // namespace

KeychainSecretStore::KeychainSecretStore(QString service) : m_service(std::move(service)) {}

bool KeychainSecretStore::sessionBusConfigured()
{
    if (!qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS"))
        return true;
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    return !runtime.isEmpty() && QFileInfo::exists(runtime + QStringLiteral("/bus"));
}

std::optional<QString> KeychainSecretStore::unavailableError() const
{
    if (sessionBusConfigured())
        return std::nullopt;
    return QCoreApplication::translate("KeychainSecretStore",
                                       "No keyring is reachable: the session has no message bus.");
}

std::optional<QString> KeychainSecretStore::readSecret(const QString &account, QString *errorText)
{
    if (errorText)
        *errorText = QString();
    if (const auto unavailable = unavailableError()) {
        if (errorText)
            *errorText = *unavailable;
        return std::nullopt;
    }
    QKeychain::ReadPasswordJob job(m_service);
    job.setKey(account);
    const std::optional<QString> failure = runJob(job);
    if (job.error() == QKeychain::EntryNotFound)
        return std::nullopt;
    if (failure) {
        if (errorText)
            *errorText = *failure;
        return std::nullopt;
    }
    return job.textData();
}

std::optional<QString> KeychainSecretStore::writeSecret(const QString &account,
                                                        const QString &secret)
{
    if (const auto unavailable = unavailableError())
        return unavailable;
    QKeychain::WritePasswordJob job(m_service);
    job.setKey(account);
    job.setTextData(secret);
    return runJob(job);
}

std::optional<QString> KeychainSecretStore::deleteSecret(const QString &account)
{
    if (const auto unavailable = unavailableError())
        return unavailable;
    QKeychain::DeletePasswordJob job(m_service);
    job.setKey(account);
    const std::optional<QString> failure = runJob(job);
    if (job.error() == QKeychain::EntryNotFound)
        return std::nullopt;
    return failure;
}
