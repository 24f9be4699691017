#pragma once

// The program itself (src/stowbook) started on a documents folder as the user starts it, on
// the offscreen platform with a home and settings of its own, and timed from its launch until
// it has read the household (its log's "Read" line); it is then ended as a logout ends it and
// waited for, so that what it does once the window shows is done too.

#include "model/Store.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QList>
#include <QProcess>

#include <algorithm>
#include <csignal>

namespace ProgramLaunch {

// Milliseconds until the read; negative when it never read.
inline double untilRead(const QString &program, const QString &documents, const QString &home)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("HOME"), home);
    environment.insert(QStringLiteral("STOWBOOK_DOCUMENTS"), documents);
    environment.insert(QStringLiteral("STOWBOOK_CONFIG"), home + QStringLiteral("/config"));
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QStringLiteral("/xdg"));
    environment.insert(QStringLiteral("XDG_DATA_HOME"), home + QStringLiteral("/data"));
    environment.insert(QStringLiteral("XDG_CACHE_HOME"), home + QStringLiteral("/cache"));
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.remove(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"));
    QProcess process;
    process.setProcessEnvironment(environment);
    process.setProcessChannelMode(QProcess::MergedChannels);
    const QByteArray read =
        "Read " + QFile::encodeName(QDir(documents).filePath(Store::dataFileName())) + ": ";
    QElapsedTimer clock;
    clock.start();
    process.start(program, {});
    QByteArray output;
    double took = -1;
    while (process.state() != QProcess::NotRunning && clock.elapsed() < 120000) {
        process.waitForReadyRead(5);
        output += process.readAll();
        if (output.contains(read)) {
            took = double(clock.nsecsElapsed()) / 1e6;
            break;
        }
    }
    if (process.state() != QProcess::NotRunning) {
        ::kill(pid_t(process.processId()), took < 0 ? SIGKILL : SIGTERM);
        process.waitForFinished(120000);
    }
    return took;
}

inline double median(QList<double> values)
{
    std::sort(values.begin(), values.end());
    return values.isEmpty() ? 0 : values.at(values.size() / 2);
}

} // namespace ProgramLaunch
