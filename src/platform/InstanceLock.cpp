#include "platform/InstanceLock.h"

#include "platform/AtomicFile.h"
#include "platform/DataFolder.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDataStream>
#include <QDateTime>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QSysInfo>
#include <QThread>

#include <utility>
#include <vector>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
// The running copy's answer once it has the arguments.
constexpr char Received = '1';

// No lock file of Qt's comes near it.
constexpr qint64 MaximumLockBytes = 4096;

// The lock file Qt takes while it removes a stale lock, beside the lock.
QString removalLockPath(const QString &lockPath)
{
    return lockPath + QLatin1String(".rmlock");
}

// A lock file left where this process no longer owns the folder is never ended: ending it
// removes the file at its path, which may be another copy's by now.
void abandon(std::unique_ptr<QLockFile> lock)
{
    static auto &abandoned = *new std::vector<std::unique_ptr<QLockFile>>();
    abandoned.push_back(std::move(lock));
}

// Links followed: a link put in the folder's place names another folder.
std::optional<std::pair<quint64, quint64>> folderIdentity(const QString &lockPath)
{
    struct stat info;
    if (::stat(QFile::encodeName(QFileInfo(lockPath).absolutePath()).constData(), &info) != 0 ||
        !S_ISDIR(info.st_mode))
        return std::nullopt;
    return std::pair<quint64, quint64>(info.st_dev, info.st_ino);
}
} // namespace

InstanceLock::InstanceLock(const QString &folder, QObject *parent)
    : QObject(parent), m_lockPath(QDir(folder).filePath(DataFolder::lockFileName())),
      m_serverName(serverName(folder)), m_lock(std::make_unique<QLockFile>(m_lockPath))
{
    // Only a dead owner makes the lock stale: a copy that has run for days still owns it.
    m_lock->setStaleLockTime(0);
}

bool InstanceLock::isStillHeld() const
{
    if (!m_lock->isLocked())
        return false;
    const std::optional<Found> found = lockFileNow();
    return found && found->owner == m_own;
}

bool InstanceLock::retake()
{
    if (isStillHeld())
        return true;
    abandon(std::exchange(m_lock, std::make_unique<QLockFile>(m_lockPath)));
    m_lock->setStaleLockTime(0);
    if (tryTake())
        return true;
    noteFailure(m_failure);
    return false;
}

bool InstanceLock::takeLate()
{
    if (m_everHeld)
        return retake();
    if (!folderIsTheOneFound()) {
        m_errorText = tr("The data folder %1 is not the one Stowbook read its data from.")
                          .arg(QDir::toNativeSeparators(QFileInfo(m_lockPath).absolutePath()));
        return false;
    }
    if (!tryTake()) {
        noteFailure(m_failure);
        return false;
    }
    listen();
    return true;
}

bool InstanceLock::folderIsTheOneFound() const
{
    const auto now = folderIdentity(m_lockPath);
    return !now || !m_folderIdentity || *now == *m_folderIdentity;
}

std::optional<qint64> InstanceLock::foundOwner() const
{
    const std::optional<Found> found = lockFileNow();
    if (!found || !found->owner)
        return std::nullopt;
    return found->owner->pid;
}

void InstanceLock::noteFailure(QLockFile::LockError error)
{
    const QString folder = QDir::toNativeSeparators(QFileInfo(m_lockPath).absolutePath());
    if (m_blockedByEntry)
        return; // blockedByEntry() said what stands there
    if (error == QLockFile::LockFailedError)
        m_errorText = tr("Another copy of Stowbook uses the data in %1 now.").arg(folder);
    else
        m_errorText = tr("The lock file %1 could not be made: the folder is read-only or the "
                         "disk is full.")
                          .arg(QDir::toNativeSeparators(m_lockPath));
}

bool InstanceLock::blockedByEntry()
{
    m_blockedByEntry = false;
    // Qt opens the lock it takes to remove a stale one, and, when that is stale too, the one
    // it takes to remove that, and so on down while each is there.
    for (QString path = m_lockPath;; path = removalLockPath(path)) {
        struct stat status
        {
        };
        if (::lstat(QFile::encodeName(path).constData(), &status) != 0) {
            if (path == m_lockPath)
                continue;
            return false;
        }
        if (S_ISREG(status.st_mode))
            continue;
        m_blockedByEntry = true;
        m_errorText = tr("%1 is not a lock file of Stowbook, so Stowbook cannot lock the data in "
                         "%2. Nothing was saved. Remove %1, then save again.")
                          .arg(QDir::toNativeSeparators(path),
                               QDir::toNativeSeparators(QFileInfo(m_lockPath).absolutePath()));
        return true;
    }
}

bool InstanceLock::tryTake()
{
    if (blockedByEntry()) {
        m_failure = QLockFile::PermissionError;
        return false;
    }
    // An owner cut short could name any process, so the owner is read here before the lock
    // file judges it: unreadable, only its age tells whether a start may still be writing it.
    if (const std::optional<Found> found = lockFileNow(); found && !found->owner) {
        if (!removeOld(true)) {
            m_failure = QLockFile::LockFailedError;
            return false;
        }
    }
    if (m_lock->tryLock(0)) {
        m_everHeld = true;
        m_own = ownerWritten();
        return true;
    }
    m_failure = m_lock->error();
    return false;
}

InstanceLock::Owner InstanceLock::ownerWritten() const
{
    // As Qt writes it; the name is the computer's now, which the file read back tells as it
    // was when written, should the computer be renamed in between.
    const Owner written{QCoreApplication::applicationPid(), QSysInfo::machineHostName(),
                        QSysInfo::machineUniqueId()};
    const std::optional<Found> found = lockFileNow();
    if (found && found->owner && found->owner->pid == written.pid &&
        found->owner->machineId == written.machineId)
        return *found->owner;
    return written;
}

bool InstanceLock::removeOld(bool ownerlessOnly)
{
    const auto old = [&](const std::optional<Found> &found) {
        return found && found->ageMs > OwnerlessGraceMs && (!ownerlessOnly || !found->owner);
    };
    if (!old(lockFileNow()))
        return false;
    // One removal at a time, with every other start's and with Qt's own: a lock another start
    // made in the meantime is young, and stays.
    QLockFile removing(removalLockPath(m_lockPath));
    if (blockedByEntry() || !removing.tryLock(0))
        return false;
    const std::optional<Found> found = lockFileNow();
    if (!old(found) || blockedByEntry() || !m_lock->removeStaleLockFile())
        return false;
    m_removedOwner = found->owner;
    return true;
}

std::optional<InstanceLock::Found> InstanceLock::lockFileNow() const
{
    const int fd = ::open(QFile::encodeName(m_lockPath).constData(),
                          O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return std::nullopt;
    struct stat status
    {
    };
    const bool regular = ::fstat(fd, &status) == 0 && S_ISREG(status.st_mode);
    // A file larger than any lock names no owner; only its age tells.
    const std::optional<QByteArray> text =
        regular ? AtomicFile::readRegular(fd, MaximumLockBytes) : std::nullopt;
    ::close(fd);
    if (!regular || (!text && status.st_size <= MaximumLockBytes))
        return std::nullopt;
    Found found;
    const qint64 modified =
        qint64(status.st_mtim.tv_sec) * 1000 + qint64(status.st_mtim.tv_nsec) / 1000000;
    found.ageMs = qAbs(QDateTime::currentMSecsSinceEpoch() - modified);
    if (!text)
        return found;
    // Process, program and host, each on a line that ends; the machine's id after them.
    const QList<QByteArray> lines = text->split('\n');
    bool number = false;
    const qint64 pid = lines.first().toLongLong(&number);
    if (lines.size() >= 4 && pid > 0 && number)
        found.owner = Owner{pid, QString::fromUtf8(lines.at(2)),
                            lines.size() >= 5 ? lines.at(3) : QByteArray()};
    return found;
}

InstanceLock::~InstanceLock()
{
    if (m_server)
        m_server->close();
    // The lock at the path is ended only while it is this copy's, in the folder it was taken
    // in; one left in a folder renamed away names a process that has ended, and the next start
    // there takes it.
    if (m_lock->isLocked() && !(isStillHeld() && folderIsTheOneFound()))
        abandon(std::move(m_lock));
}

QString InstanceLock::serverName(const QString &folder)
{
    const QString canonical = QFileInfo(folder).canonicalFilePath();
    const QByteArray key = (canonical.isEmpty() ? QDir(folder).absolutePath() : canonical).toUtf8();
    const QByteArray hash = QCryptographicHash::hash(key, QCryptographicHash::Sha1).toHex();
    return QStringLiteral("stowbook-%1").arg(QString::fromLatin1(hash.left(24)));
}

InstanceLock::Outcome InstanceLock::acquire(const QStringList &arguments, int waitMsecs)
{
    const QDeadlineTimer deadline(waitMsecs);
    m_folderIdentity = folderIdentity(m_lockPath);
    m_removedOwner.reset();
    for (;;) {
        if (tryTake()) {
            listen();
            noteTakenFromAnotherComputer();
            return Outcome::Acquired;
        }
        if (m_failure != QLockFile::LockFailedError) {
            noteFailure(m_failure);
            return Outcome::Unlockable;
        }
        if (handOver(arguments, 500))
            return Outcome::HandedOver;
        // No copy of this folder answered: a lock as old as no start takes to answer is taken
        // whatever it names, unless a running copy holds it (its own, or a copy on another
        // computer's, synced here, or one naming a process of another household).
        if (removeOld(false))
            continue;
        if (deadline.hasExpired())
            break;
        // The owner is still starting, or has just died and its lock turns stale.
        QThread::msleep(100);
    }
    const std::optional<Found> found = lockFileNow();
    if (!found || !found->owner || found->ageMs <= OwnerlessGraceMs) {
        m_errorText = tr("Another start of Stowbook is under way with the data in %1. Wait a "
                         "few seconds and start Stowbook again.")
                          .arg(QDir::toNativeSeparators(QFileInfo(m_lockPath).absolutePath()));
        return Outcome::Unreachable;
    }
    m_errorText = tr("Stowbook (process %1) is already running with the data in %2, but it does "
                     "not answer. Close it, or end that process, and start Stowbook again.")
                      .arg(found->owner->pid)
                      .arg(QDir::toNativeSeparators(QFileInfo(m_lockPath).absolutePath()));
    return Outcome::Unreachable;
}

void InstanceLock::noteTakenFromAnotherComputer()
{
    const std::optional<Owner> owner = std::exchange(m_removedOwner, std::nullopt);
    if (!owner)
        return;
    // The machine by its id where the lock names one, as Qt tells it: the name may be one this
    // computer had before it was renamed.
    if (owner->machineId.isEmpty() ? owner->host == QSysInfo::machineHostName()
                                   : owner->machineId == QSysInfo::machineUniqueId())
        return;
    m_startNotice = tr("Stowbook found the data in %1 marked as in use by Stowbook on the "
                       "computer %2 and took it over. If Stowbook is still open there, close it "
                       "there.")
                        .arg(QDir::toNativeSeparators(QFileInfo(m_lockPath).absolutePath()),
                             owner->host);
}

bool InstanceLock::handOver(const QStringList &arguments, int timeoutMsecs)
{
    QLocalSocket socket;
    socket.connectToServer(m_serverName);
    if (!socket.waitForConnected(timeoutMsecs))
        return false;
    QByteArray message;
    QDataStream out(&message, QIODevice::WriteOnly);
    out << arguments;
    socket.write(message);
    if (!socket.waitForBytesWritten(timeoutMsecs))
        return false;
    // Ending before the answer could leave the arguments unread.
    while (socket.bytesAvailable() < 1) {
        if (!socket.waitForReadyRead(timeoutMsecs))
            return false;
    }
    char answer = 0;
    return socket.getChar(&answer) && answer == Received;
}

void InstanceLock::listen()
{
    m_server = std::make_unique<QLocalServer>();
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    // We hold the lock, so a socket of that name was left by a copy that died.
    QLocalServer::removeServer(m_serverName);
    if (!m_server->listen(m_serverName)) {
        qWarning("InstanceLock: a second start cannot reach this copy: %s",
                 qPrintable(m_server->errorString()));
        return;
    }
    connect(m_server.get(), &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket *socket = m_server->nextPendingConnection()) {
            connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
            connect(socket, &QLocalSocket::readyRead, this, [this, socket] { receive(socket); });
            receive(socket);
        }
    });
}

void InstanceLock::receive(QLocalSocket *socket)
{
    QDataStream in(socket);
    in.startTransaction();
    QStringList arguments;
    in >> arguments;
    if (!in.commitTransaction())
        return;
    socket->putChar(Received);
    socket->flush();
    socket->disconnectFromServer();
    emit activationRequested(arguments);
}
