#pragma once

// The program itself, started as a user starts it on a documents folder: on a virtual X
// display through xvfb-run when that is on PATH, else on the offscreen platform, with a home,
// XDG folders and settings of its own. Once it has read its data it is ended as a logout ends
// it, and what it logged is returned.

#include "model/Store.h"
#include "platform/DataFolder.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <csignal>

namespace ProgramStart {

struct Ended
{
    QString failure; // empty when it read its data and ended normally
    QString log;     // what it wrote, stderr and stdout
};

// The line the program logs once it has read its data file, or found none.
inline bool hasRead(const QByteArray &log, const QString &documents)
{
    const QByteArray dataFile = QFile::encodeName(QDir(documents).filePath(Store::dataFileName()));
    return log.contains("\nRead " + dataFile + ": ") || log.startsWith("Read " + dataFile + ": ") ||
           log.contains("No data file at " + dataFile);
}

inline Ended runOnce(const QString &program, const QString &documents)
{
    QTemporaryDir home;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("HOME"), home.path());
    environment.insert(QStringLiteral("STOWBOOK_DOCUMENTS"), documents);
    environment.insert(QStringLiteral("STOWBOOK_CONFIG"), home.filePath(QStringLiteral("config")));
    environment.insert(QStringLiteral("XDG_DATA_HOME"), home.filePath(QStringLiteral("data")));
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral("xdg")));
    environment.insert(QStringLiteral("XDG_CACHE_HOME"), home.filePath(QStringLiteral("cache")));
    // No keyring to ask and nothing of the user's desktop session to reach.
    environment.remove(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"));
    environment.remove(QStringLiteral("LD_PRELOAD"));
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("xvfb-run"));
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"),
                       xvfb.isEmpty() ? QStringLiteral("offscreen") : QStringLiteral("xcb"));
    process.setProcessEnvironment(environment);
    if (xvfb.isEmpty())
        process.start(program, {});
    else
        process.start(xvfb, {QStringLiteral("-a"), program});
    Ended ended;
    if (!process.waitForStarted(20000)) {
        ended.failure = QStringLiteral("did not start: ") + process.errorString();
        return ended;
    }
    // A loaded machine or a sanitizer build starts slowly.
    const QDeadlineTimer deadline(180000);
    QByteArray output;
    while (!hasRead(output, documents) && !deadline.hasExpired() &&
           process.state() == QProcess::Running) {
        process.waitForReadyRead(200);
        output += process.readAll();
    }
    // The lock file names the program's own process, inside xvfb-run's.
    const QString lock = QDir(documents).filePath(DataFolder::lockFileName());
    const auto pidOf = [&lock] {
        QFile file(lock);
        return file.open(QIODevice::ReadOnly) ? file.readLine().trimmed().toLongLong() : 0;
    };
    const qint64 pid = pidOf();
    const bool read = hasRead(output, documents);
    if (pid > 0)
        ::kill(pid_t(pid), read ? SIGTERM : SIGKILL);
    if (!process.waitForFinished(60000)) {
        process.kill();
        process.waitForFinished();
        ended.failure = QStringLiteral("did not end");
    }
    output += process.readAll();
    ended.log = QString::fromLocal8Bit(output);
    if (!ended.failure.isEmpty())
        return ended;
    if (!read)
        ended.failure = QStringLiteral("never read its data");
    else if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        ended.failure = QStringLiteral("ended with %1").arg(process.exitCode());
    else if (QFile::exists(lock))
        ended.failure = QStringLiteral("kept its lock");
    return ended;
}

inline Ended run(const QString &program, const QString &documents)
{
    // Two tests may pick the same free display at once; the one whose server lost did not
    // start the program at all, so it starts again.
    for (int attempt = 1;; ++attempt) {
        Ended ended = runOnce(program, documents);
        if (attempt == 3 || !ended.log.contains(QLatin1String("Xvfb failed to start")))
            return ended;
    }
}

} // namespace ProgramStart
