#pragma once

// This test program started again as the program itself is started in a time zone: TZ set
// before the start, one of its tests chosen, its documents and settings in folders of the
// caller's choosing, no session bus. The child reads its mode and folders from the variables
// below, launches the application on them and reports through gtest's exit code and output.

#include "app/Application.h"
#include "model/EventSeries.h"
#include "platform/DataFolder.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QDateTime>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTest>

#include <ostream>

#include <signal.h>
#include <unistd.h>

// Readable failure messages for the values the zone tests compare.
inline void PrintTo(const QString &s, std::ostream *os)
{
    *os << '"' << s.toStdString() << '"';
}
inline void PrintTo(const QByteArray &s, std::ostream *os)
{
    *os << '"' << s.toStdString() << '"';
}
inline void PrintTo(const QTime &t, std::ostream *os)
{
    *os << t.toString(Qt::ISODateWithMs).toStdString();
}
inline void PrintTo(const QDateTime &d, std::ostream *os)
{
    *os << d.toString(Qt::ISODateWithMs).toStdString();
}

namespace EventSeries {
inline void PrintTo(const Anchor &a, std::ostream *os)
{
    *os << "{" << a.day << ", " << a.time.toString(Qt::ISODate).toStdString() << ", \""
        << a.zone.toStdString() << "\"}";
}
} // namespace EventSeries

namespace ZoneChild {

inline constexpr char modeVariable[] = "STOWBOOK_ZONE_CHILD_MODE";
inline constexpr char folderVariable[] = "STOWBOOK_ZONE_CHILD_FOLDER";
inline constexpr char configVariable[] = "STOWBOOK_ZONE_CHILD_CONFIG";
inline constexpr char listVariable[] = "STOWBOOK_ZONE_CHILD_LIST";

struct Ended
{
    bool finished = false; // false: it was still running at the deadline and was killed
    int exitCode = -1;
    QString output;

    // It ran its one test to the end, and that passed (not skipped).
    bool passed() const
    {
        return finished && exitCode == 0 &&
               output.contains(QLatin1String("[  PASSED  ] 1 test.")) &&
               !output.contains(QLatin1String("[  SKIPPED ]"));
    }
};

// Runs `filter` of this program in `zone`, with `mode`, on `folder` and `config`, under
// `wrapper` (a tracer's command line, the program appended) when given.
inline Ended run(const QByteArray &zone, const QByteArray &mode, const QString &filter,
                 const QString &folder, const QString &config, const QString &list,
                 const QStringList &wrapper = {}, int timeoutMs = 120000)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("TZ"), QString::fromLatin1(zone));
    environment.insert(QStringLiteral("STOWBOOK_TEST_OWN_ZONE"), QStringLiteral("1"));
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QLatin1String(modeVariable), QString::fromLatin1(mode));
    environment.insert(QLatin1String(folderVariable), folder);
    environment.insert(QLatin1String(configVariable), config);
    environment.insert(QLatin1String(listVariable), list);
    environment.remove(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"));
    environment.remove(QStringLiteral("XDG_RUNTIME_DIR"));
    // The leak check cannot run in a traced child: a sanitizer build would fail it for that.
    if (!wrapper.isEmpty() && environment.contains(QStringLiteral("ASAN_OPTIONS")))
        environment.insert(QStringLiteral("ASAN_OPTIONS"),
                           environment.value(QStringLiteral("ASAN_OPTIONS")) +
                               QStringLiteral(":detect_leaks=0"));
    QProcess child;
    child.setProcessEnvironment(environment);
    // A group of its own: a tracer killed at the deadline leaves its tracee running, blocked
    // where the test found it, so the deadline ends the whole group.
    child.setChildProcessModifier([] { ::setpgid(0, 0); });
    child.setProcessChannelMode(QProcess::MergedChannels);
    QStringList arguments = wrapper;
    arguments << QCoreApplication::applicationFilePath()
              << QStringLiteral("--gtest_filter=") + filter;
    const QString program = arguments.takeFirst();
    child.start(program, arguments);
    Ended ended;
    if (!child.waitForStarted(20000)) {
        ended.output = child.errorString();
        return ended;
    }
    ended.finished = child.waitForFinished(timeoutMs);
    if (!ended.finished) {
        if (const qint64 pid = child.processId(); pid > 0)
            ::kill(-pid_t(pid), SIGKILL);
        child.kill();
        child.waitForFinished(20000);
    }
    ended.exitCode = child.exitStatus() == QProcess::NormalExit ? child.exitCode() : -1;
    ended.output = QString::fromLocal8Bit(child.readAll());
    return ended;
}

// In the child: the mode it was started with; empty when this program was started as usual.
inline QByteArray mode()
{
    return qgetenv(modeVariable);
}

// In the child: the application launched on the folders it was given, with its data read.
inline std::unique_ptr<Application> launch()
{
    qputenv("STOWBOOK_DOCUMENTS", qgetenv(folderVariable));
    qputenv("STOWBOOK_CONFIG", qgetenv(configVariable));
    EXPECT_TRUE(DataFolder::makeDocumentsFolder());
    auto delegate = std::make_unique<Application>();
    delegate->applicationWillFinishLaunching();
    delegate->applicationDidFinishLaunching();
    Application *launched = delegate.get();
    EXPECT_TRUE(QTest::qWaitFor([launched] { return launched->isDataLoaded(); }, 60000));
    QApplication::processEvents();
    return delegate;
}

} // namespace ZoneChild
