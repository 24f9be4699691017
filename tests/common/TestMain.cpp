// Every test program starts here: an application on the offscreen platform, with the
// documents folder, the settings and the XDG folders in a temporary place, the locale and
// the time zone pinned, and in the programs with widgets a keyring in memory and a URL
// opener that only records, so that no test reaches the user's keyring or desktop unless it
// asks for them.
#include "platform/SecretStore.h"
#include "platform/UserDefaults.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

#ifdef STOWBOOK_TEST_WIDGETS
#include "support/RecordingUrlOpener.h"

#include <QApplication>
using TestApplication = QApplication;
#else
#include <QGuiApplication>
using TestApplication = QGuiApplication;
#endif

#include <ctime>
#include <memory>

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir home;
    const QByteArray root = home.path().toUtf8();
    qputenv("STOWBOOK_DOCUMENTS", root + "/Documents");
    // As the program's start makes it.
    QDir().mkpath(QString::fromUtf8(root + "/Documents"));
    qputenv("STOWBOOK_CONFIG", root + "/config");
    qputenv("XDG_DATA_HOME", root + "/data");
    qputenv("XDG_CONFIG_HOME", root + "/xdg-config");
    qputenv("XDG_CACHE_HOME", root + "/cache");
    // A test that starts this program again in a zone of its choosing sets TZ before the start.
    if (!qEnvironmentVariableIsSet("STOWBOOK_TEST_OWN_ZONE"))
        qputenv("TZ", "UTC");
    tzset();
    qputenv("LC_ALL", "C.UTF-8");

    ::testing::InitGoogleTest(&argc, argv);
    int appArgc = 1;
    char appName[] = "stowbook-tests";
    char *appArgv[] = {appName, nullptr};
    const auto app = std::make_unique<TestApplication>(appArgc, appArgv);
    TestApplication::setApplicationName(QStringLiteral("Stowbook"));
    TestApplication::setOrganizationName(QStringLiteral("Stowbook"));
#ifdef STOWBOOK_TEST_WIDGETS
    InMemorySecretStore secrets;
    const ScopedSecretStore scopedSecrets(secrets);
    const RecordingUrlOpener opener;
#endif
    const int result = RUN_ALL_TESTS();
    // Written now, while the folder is there: the settings' own write at exit would make
    // the folder again after it is removed.
    // the run is over; nothing is left to report a lost setting to
    (void)UserDefaults::standard().synchronize();
    return result;
}
