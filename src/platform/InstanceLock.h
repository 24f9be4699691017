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
// a start takes to write its owner (a start killed halfway left it). Any other lock that
// no copy of this folder answers for is taken once it is that old, whatever computer or process
// it names: a running copy's lock file is held by the system's own lock for the copy's life,
// and a file so held is never taken.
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
    // Whether errorText() names an entry in the lock's place that is no lock file, and already
    // says that nothing was saved and what to do.
    bool isBlockedByEntry() const { return m_blockedByEntry; }
    // What the start tells once the data shows, when it took a lock another computer wrote.
    QString startNotice() const { return m_startNotice; }
    QString lockFilePath() const { return m_lockPath; }
    // Whether this process owns the folder: only then is what the folder holds nobody else's.
    bool isHeld() const { return m_lock->isLocked(); }
    // Whether the folder's lock file is still this process's own: a folder moved or deleted
    // while the program runs takes the lock file with it, and a sync may put another's in its
    // place. The computer renamed meanwhile changes nothing: the lock keeps the name it was
    // written with.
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
    // The owner's lines of a lock file: process, program, host and, as Qt 6 writes them, the
    // machine's id.
    struct Owner
    {
        qint64 pid = 0;
        QString host;
        QByteArray machineId;

        bool operator==(const Owner &) const = default;
    };
    struct Found
    {
        qint64 ageMs = 0;
        // Nothing when the file names no owner that can be read.
        std::optional<Owner> owner;
    };

    [[nodiscard]] bool handOver(const QStringList &arguments, int timeoutMsecs);
    // tryLock, after removing a lock file left without an owner by a killed start.
    [[nodiscard]] bool tryTake();
    // The owner the lock just taken was written with.
    Owner ownerWritten() const;
    // The lock file as it is now, read without waiting and without following a link; nothing
    // when there is no regular file of a lock's size.
    std::optional<Found> lockFileNow() const;
    // Whether an entry in the lock's place, or in that of the lock Qt takes to remove it, is
    // no lock file: never handed to QLockFile, which would wait on a pipe, nor removed.
    [[nodiscard]] bool blockedByEntry();
    // Removes the lock file once it is older than OwnerlessGraceMs, when the system's lock on
    // it can be had (no running copy holds it); with `ownerlessOnly`, only one that names no
    // owner. True when it went.
    [[nodiscard]] bool removeOld(bool ownerlessOnly);
    // Sets the start notice when the lock removeOld() took away was another computer's.
    void noteTakenFromAnotherComputer();
    void noteFailure(QLockFile::LockError error);
    void listen();
    void receive(QLocalSocket *socket);

    QString m_lockPath;
    QString m_serverName;
    std::unique_ptr<QLockFile> m_lock;
    std::unique_ptr<QLocalServer> m_server;
    QString m_errorText;
    bool m_blockedByEntry = false;
    QString m_startNotice;
    // The owner of the lock removeOld() took away last.
    std::optional<Owner> m_removedOwner;
    bool m_everHeld = false;
    // What the lock this process holds names as its owner.
    Owner m_own;
    // Why the last tryTake() failed.
    QLockFile::LockError m_failure = QLockFile::NoError;
    // The folder's device and inode at the start; unknown when there was none.
    std::optional<std::pair<quint64, quint64>> m_folderIdentity;
};
