#pragma once

#include <QLockFile>
#include <QObject>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>
#include <utility>

class QLocalServer;
class QLocalSocket;

// Keeps one running copy of the program per documents folder. The first start holds a lock
// file in the folder and listens on a local socket; a later start hands its arguments over
// that socket, so that the running copy comes to the front, and then ends. A lock left by a
// copy that died is taken over, and so is one whose owner cannot be read once it is older than
// a start takes to write its owner (a start killed halfway left it).
class InstanceLock : public QObject
{
    Q_OBJECT
public:
    enum class Outcome {
        Acquired,    // this process owns the folder
        HandedOver,  // another copy owns it and has the arguments
        Unreachable, // another copy holds the lock but does not answer
        Unlockable,  // no lock file can be made in the folder (see errorText())
    };

    explicit InstanceLock(const QString &folder, QObject *parent = nullptr);
    ~InstanceLock() override;

    // Takes the lock, or hands `arguments` to the copy that holds it, trying for up to
    // `waitMsecs` while that copy is still starting.
    [[nodiscard]] Outcome acquire(const QStringList &arguments, int waitMsecs = 5000);
    [[nodiscard]] QString errorText() const { return m_errorText; }
    QString lockFilePath() const { return m_lockPath; }
    // Whether this process owns the folder: only then is what the folder holds nobody else's.
    bool isHeld() const { return m_lock->isLocked(); }
    // Whether the folder's lock file is still this process's own: a folder moved or deleted
    // while the program runs takes the lock file with it.
    bool isStillHeld() const;
    // Takes the lock in the folder again, after it was made anew; false when another copy
    // holds it by then (errorText() says so).
    [[nodiscard]] bool retake();
    // Whether the lock was never taken (the folder was unlockable at the start), so that it
    // may still be taken late, in the folder the start found.
    bool wasNeverHeld() const { return !m_everHeld; }
    // Takes the lock that could not be made at the start, and answers later starts from then
    // on; false, with errorText() saying why, while it still cannot be made or another copy
    // holds it.
    [[nodiscard]] bool takeLate();
    // Whether the folder at the path is the one the lock was asked for at the start (not
    // replaced, renamed or turned into a link to another), or is missing.
    bool folderIsTheOneFound() const;
    // The process the folder's lock file names now, when it names one.
    std::optional<qint64> foundOwner() const;
    // A lock file whose owner cannot be read is taken over once it is older than this.
    static constexpr qint64 OwnerlessGraceMs = 10000;
    // The name of the local socket of the folder's running copy.
    static QString serverName(const QString &folder);

signals:
    // Another start handed over its arguments (without the program name).
    void activationRequested(const QStringList &arguments);

private:
    [[nodiscard]] bool handOver(const QStringList &arguments, int timeoutMsecs);
    // tryLock, after removing a lock file left without an owner by a killed start.
    [[nodiscard]] bool tryTake();
    // How old the lock file is when it names no owner that can be read; nothing when it
    // does, or is not there.
    std::optional<qint64> ownerlessAge() const;
    void noteFailure(QLockFile::LockError error);
    void listen();
    void receive(QLocalSocket *socket);

    QString m_lockPath;
    QString m_serverName;
    std::unique_ptr<QLockFile> m_lock;
    std::unique_ptr<QLocalServer> m_server;
    QString m_errorText;
    bool m_everHeld = false;
    // Why the last tryTake() failed.
    QLockFile::LockError m_failure = QLockFile::NoError;
    // The folder's device and inode at the start; unknown when there was none.
    std::optional<std::pair<quint64, quint64>> m_folderIdentity;
};
