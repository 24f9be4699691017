#pragma once

// Runs the current test again in a process of its own with the failing I/O library loaded
// (exchange/probe/FailingIO.cpp), so that the program's own file calls fail as a full disk or a
// read-only folder makes them fail, also when the tests run as the superuser.
#include "StowbookTestPaths.h"
#include "exchange/probe/FailingIoControl.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QProcess>
#include <QProcessEnvironment>

namespace FailingIoChild {

inline const char childVariable[] = "STOWBOOK_FAILING_IO_CHILD";

// In the test's own process: runs it in a child with the library and reports the child's
// failures, and answers true: the caller returns. In the child: answers false, and the caller
// runs the test's body, arming the library where its failures are to begin.
inline bool runsInChild()
{
    if (qEnvironmentVariableIsSet(childVariable))
        return false;
    const ::testing::TestInfo *test = ::testing::UnitTest::GetInstance()->current_test_info();
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QLatin1String(childVariable), QStringLiteral("1"));
    environment.insert(QStringLiteral("LD_PRELOAD"), QStringLiteral(STOWBOOK_FAILING_IO));
    QProcess child;
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--gtest_filter=%1.%2")
                     .arg(QLatin1String(test->test_suite_name()), QLatin1String(test->name()))});
    EXPECT_TRUE(child.waitForStarted(10000));
    if (!child.waitForFinished(240000)) {
        child.kill();
        child.waitForFinished();
        ADD_FAILURE() << "the child run did not end";
    }
    const QByteArray output = child.readAll();
    EXPECT_EQ(child.exitStatus(), QProcess::NormalExit) << output.constData();
    EXPECT_EQ(child.exitCode(), 0) << output.constData();
    EXPECT_TRUE(output.contains("[  PASSED  ] 1 test")) << output.constData();
    return true;
}

// The library's environment for the failures to come, then armed: calls of `kind` ("write",
// "sync", "rename", "close") from the `at`-th on fail with `error` ("3+": the third and every
// later one).
inline void fail(const char *kind, const char *at, int error)
{
    qputenv("FAILING_IO_KIND", kind);
    qputenv("FAILING_IO_AT", at);
    qputenv("FAILING_IO_ERRNO", QByteArray::number(error));
    FailingIoControl::arm();
}

} // namespace FailingIoChild
