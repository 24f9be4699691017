#include "platform/InstanceLock.h"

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
#include <QThread>

#include <utility>
#include <vector>

#include <sys/stat.h>

namespace {
// The running copy's answer once it has the arguments.
constexpr char Received = '1';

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
    qint64 pid = 0;
    QString host, application;
    return m_lock->isLocked() && m_lock->getLockInfo(&pid, &host, &application) &&
           pid == QCoreApplication::applicationPid();
}

bool InstanceLock::retake()
{
    if (isStillHeld())
        return true;
    // Never ended: ending it removes the lock file by its name, which may be another copy's
    // by now.
    static auto &abandoned = *new std::vector<std::unique_ptr<QLockFile>>();
    abandoned.push_back(std::exchange(m_lock, std::make_unique<QLockFile>(m_lockPath)));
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
    if (ownerlessAge())
        return std::nullopt;
    qint64 pid = 0;
    QString host, application;
    if (!QLockFile(m_lockPath).getLockInfo(&pid, &host, &application) || pid <= 0)
        return std::nullopt;
    return pid;
}

void InstanceLock::noteFailure(QLockFile::LockError error)
{
    const QString folder = QDir::toNativeSeparators(QFileInfo(m_lockPath).absolutePath());
    if (error == QLockFile::LockFailedError)
        m_errorText = tr("Another copy of Stowbook uses the data in %1 now.").arg(folder);
    else
        m_errorText = tr("The lock file %1 could not be made: the folder is read-only or the "
                         "disk is full.")
                          .arg(QDir::toNativeSeparators(m_lockPath));
}

bool InstanceLock::tryTake()
{
    // An owner cut short could name any process, so the owner is read here before the lock
    // file judges it: unreadable, only its age tells whether a start may still be writing it.
    if (const auto ownerless = ownerlessAge()) {
        if (*ownerless <= OwnerlessGraceMs || !m_lock->removeStaleLockFile()) {
            m_failure = QLockFile::LockFailedError;
            return false;
        }
    }
    if (m_lock->tryLock(0)) {
        m_everHeld = true;
        return true;
    }
    m_failure = m_lock->error();
    return false;
}

std::optional<qint64> InstanceLock::ownerlessAge() const
{
    QFile file(m_lockPath);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    // Process, program and host, each on a line that ends.
    const QList<QByteArray> lines = file.read(4096).split('\n');
    bool number = false;
    if (lines.size() >= 4 && lines.first().toLongLong(&number) > 0 && number)
        return std::nullopt;
    const QDateTime modified = QFileInfo(file).lastModified();
    return qAbs(modified.msecsTo(QDateTime::currentDateTime()));
}

InstanceLock::~InstanceLock()
{
    if (m_server)
        m_server->close();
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
    for (;;) {
        if (tryTake()) {
            listen();
            return Outcome::Acquired;
        }
        if (m_failure != QLockFile::LockFailedError) {
            noteFailure(m_failure);
            return Outcome::Unlockable;
        }
        if (handOver(arguments, 500))
            return Outcome::HandedOver;
        if (deadline.hasExpired())
            break;
        // The owner is still starting, or has just died and its lock turns stale.
        QThread::msleep(100);
    }
    if (ownerlessAge()) {
        m_errorText = tr("Another start of Stowbook is under way with the data in %1. Wait a "
                         "few seconds and start Stowbook again.")
                          .arg(QDir::toNativeSeparators(QFileInfo(m_lockPath).absolutePath()));
        return Outcome::Unreachable;
    }
    qint64 pid = 0;
    QString host, application;
    m_lock->getLockInfo(&pid, &host, &application);
    m_errorText = tr("Stowbook (process %1) is already running with the data in %2, but it does "
                     "not answer. Close it, or end that process, and start Stowbook again.")
                      .arg(pid)
                      .arg(QDir::toNativeSeparators(QFileInfo(m_lockPath).absolutePath()));
    return Outcome::Unreachable;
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
