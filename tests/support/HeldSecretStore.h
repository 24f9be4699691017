#pragma once

#include "platform/SecretStore.h"

#include <QList>
#include <QPointer>

// A keyring that answers only when told to: until then its jobs are held, and one that is
// never answered stands for a keyring that does not answer at all.
class HeldSecretStore final : public SecretStore
{
public:
    void readSecret(const QString &account, QObject *context, ReadCompletion completion) override
    {
        m_held.append({QPointer<QObject>(context), [this, account, context, completion] {
                           store.readSecret(account, context, completion);
                       }});
    }
    void writeSecret(const QString &account, const QString &secret, QObject *context,
                     WriteCompletion completion) override
    {
        m_held.append({QPointer<QObject>(context), [this, account, secret, context, completion] {
                           store.writeSecret(account, secret, context, completion);
                       }});
    }
    void deleteSecret(const QString &account, QObject *context, WriteCompletion completion) override
    {
        m_held.append({QPointer<QObject>(context), [this, account, context, completion] {
                           store.deleteSecret(account, context, completion);
                       }});
    }

    int heldCount() const { return int(m_held.size()); }
    // Answers the jobs held so far, oldest first; jobs they start wait for the next call.
    void answer()
    {
        const QList<Held> held = std::exchange(m_held, {});
        for (const Held &job : held) {
            if (job.context)
                job.run();
        }
    }

    InMemorySecretStore store;

private:
    struct Held
    {
        QPointer<QObject> context;
        std::function<void()> run;
    };
    QList<Held> m_held;
};
