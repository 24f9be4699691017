/*
 * Turns keyring jobs into completions that run once from the event loop, never from inside the
 * call. Each of the three operations first refuses a null context, then answers with an error if
 * no session bus is configured, and otherwise builds its job and hands it to start(). The context
 * bounds the lifetime of the answer: once it is destroyed, the completion is dropped. No state is
 * shared between calls but the service name.
 */
#include "platform/gui/KeychainSecretStore.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QTimer>

#include <qt6keychain/keychain.h>

namespace {

// The job's error text, or nothing; an entry that is not there is no error.
[[nodiscard]] std::optional<QString> failureOf(const QKeychain::Job &job)
{
    // Because a missing entry passes here, deleting one that does not exist counts as success, and
    // readSecret has to tell the case apart itself.
    if (job.error() == QKeychain::NoError || job.error() == QKeychain::EntryNotFound)
        return std::nullopt;
    return job.errorString().isEmpty()
               ? QCoreApplication::translate("KeychainSecretStore", "The keyring failed (%1).")
                     .arg(int(job.error()))
               : job.errorString();
}

// Starts `job`, which deletes itself once finished; `answer` runs with it unless `context`
// is gone by then.
void start(QKeychain::Job *job, const QString &account, QObject *context,
           std::function<void(const QKeychain::Job &)> answer)
{
    job->setKey(account);
    job->setAutoDelete(true);
    // With `context` as the receiver, Qt drops the connection when it is destroyed; the job still
    // runs to its end and deletes itself.
    QObject::connect(job, &QKeychain::Job::finished, context,
                     [answer = std::move(answer)](QKeychain::Job *finished) { answer(*finished); });
    job->start();
}

} // namespace

KeychainSecretStore::KeychainSecretStore(QString service) : m_service(std::move(service)) {}

bool KeychainSecretStore::sessionBusConfigured()
{
    if (!qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS"))
        return true;
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    // Without the variable, the bus socket is looked for at its usual place: XDG_RUNTIME_DIR
    // "/run/user/1000" gives "/run/user/1000/bus".
    return !runtime.isEmpty() && QFileInfo::exists(runtime + QStringLiteral("/bus"));
}

std::optional<QString> KeychainSecretStore::unavailableError() const
{
    if (sessionBusConfigured())
        return std::nullopt;
    return QCoreApplication::translate("KeychainSecretStore",
                                       "No keyring is reachable: the session has no message bus.");
}

void KeychainSecretStore::readSecret(const QString &account, QObject *context,
                                     ReadCompletion completion)
{
    // Nothing could receive the answer, so the completion is not called at all, not even with an
    // error.
    if (!context)
        return;
    if (const auto unavailable = unavailableError()) {
        // Answered through the event loop all the same, as a keyring job would be.
        QTimer::singleShot(0, context, [completion = std::move(completion), unavailable] {
            completion({std::nullopt, *unavailable});
        });
        return;
    }
    auto *job = new QKeychain::ReadPasswordJob(m_service);
    start(job, account, context, [completion = std::move(completion)](const QKeychain::Job &done) {
        if (const auto failure = failureOf(done)) {
            completion({std::nullopt, *failure});
            return;
        }
        // failureOf has let this case through. No secret together with an empty error text means
        // "nothing stored", whereas a failure carries a text.
        if (done.error() == QKeychain::EntryNotFound) {
            completion({std::nullopt, QString()});
            return;
        }
        // The cast holds because the job started above is a ReadPasswordJob. A stored empty secret
        // arrives as an empty string, distinct from a missing one.
        completion({static_cast<const QKeychain::ReadPasswordJob &>(done).textData(), QString()});
    });
}

void KeychainSecretStore::writeSecret(const QString &account, const QString &secret,
                                      QObject *context, WriteCompletion completion)
{
    if (!context)
        return;
    if (const auto unavailable = unavailableError()) {
        QTimer::singleShot(0, context, [completion = std::move(completion), unavailable] {
            completion(unavailable);
        });
        return;
    }
    auto *job = new QKeychain::WritePasswordJob(m_service);
    // The secret has to be in the job before start() sets it going.
    job->setTextData(secret);
    start(job, account, context, [completion = std::move(completion)](const QKeychain::Job &done) {
        completion(failureOf(done));
    });
}

void KeychainSecretStore::deleteSecret(const QString &account, QObject *context,
                                       WriteCompletion completion)
{
    if (!context)
        return;
    if (const auto unavailable = unavailableError()) {
        QTimer::singleShot(0, context, [completion = std::move(completion), unavailable] {
            completion(unavailable);
        });
        return;
    }
    start(new QKeychain::DeletePasswordJob(m_service), account, context,
          [completion = std::move(completion)](const QKeychain::Job &done) {
              completion(failureOf(done));
          });
}
