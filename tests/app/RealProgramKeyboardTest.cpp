// The program itself, on an X display without a window manager and used from the keyboard
// only: after each data command the keyboard works at once. The probe beside it presses keys
// through the display and listens to the focus events the program sends a screen reader.
#include "StowbookTestPaths.h"
#include "support/StoreFixture.h"

#include "model/InventoryItem.h"

#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace {

class RealProgramKeyboardTest : public StoreFixture
{
};

} // namespace

TEST_F(RealProgramKeyboardTest, AfterEveryDataCommandTheArrowsAndTabWork)
{
    const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("xvfb-run"));
    const QString bus = QStandardPaths::findExecutable(QStringLiteral("dbus-run-session"));
    // The system's Python, which holds the accessibility bindings the packages install.
    QString python = QStandardPaths::findExecutable(QStringLiteral("python3"),
                                                    {QStringLiteral("/usr/bin")});
    if (python.isEmpty())
        python = QStandardPaths::findExecutable(QStringLiteral("python3"));
    if (xvfb.isEmpty() || bus.isEmpty() || python.isEmpty())
        GTEST_SKIP() << "needs xvfb-run, dbus-run-session and python3";

    for (const char *name : {"Cordless camera", "Crème watch", "Walnut painting", "Road bicycle"})
        store().insertNewItem(QString::fromUtf8(name), QString());
    ASSERT_EQ(store().saveData(false), std::nullopt);

    QTemporaryDir home;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // The session bus and what it starts (the accessibility bus, a keyring) keep to the home.
    environment.insert(QStringLiteral("HOME"), home.path());
    environment.remove(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"));
    environment.remove(QStringLiteral("LD_PRELOAD"));
    QProcess probe;
    probe.setProcessEnvironment(environment);
    probe.setProcessChannelMode(QProcess::MergedChannels);
    probe.start(xvfb, {QStringLiteral("-a"), bus, QStringLiteral("--"), python,
                       QStringLiteral(STOWBOOK_FIXTURES "/../app/probe/keyboard_probe.py"),
                       QStringLiteral(STOWBOOK_BINARY), DataFolder::documentsPath(),
                       home.path()});
    ASSERT_TRUE(probe.waitForStarted(20000));
    if (!probe.waitForFinished(600000)) {
        probe.kill();
        probe.waitForFinished();
        FAIL() << "the probe did not end";
    }
    const QString output = QString::fromUtf8(probe.readAll());
    if (probe.exitCode() == 2)
        GTEST_SKIP() << output.toStdString();
    ASSERT_EQ(probe.exitCode(), 0) << output.toStdString();
    QStringList results;
    for (const QString &line : output.split(u'\n')) {
        if (line.startsWith(QLatin1String("RESULT ")))
            results.append(line.mid(7));
    }
    const QStringList expected = {
        QStringLiteral("backup ok"),      QStringLiteral("cancelled dialog ok"),
        QStringLiteral("restore ok"),     QStringLiteral("merge ok"),
        QStringLiteral("JSON export ok"), QStringLiteral("CSV export ok"),
        QStringLiteral("delete all ok")};
    EXPECT_EQ(results.join(u'\n').toStdString(), expected.join(u'\n').toStdString())
        << output.toStdString();
}
