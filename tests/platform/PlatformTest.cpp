/*
 * Exercises the program's seams to its surroundings: the documents folder, the heap settings
 * passed through the environment, the stored settings, and the clock and locale. The tests work on
 * real files and environment variables, and judge results from outside where they can, by mode
 * bits, inode numbers or the raw text of a settings file. The documents folder and the environment
 * are shared by the whole process, so several tests clear away or restore what they changed. The
 * settings tests that write use a temporary folder of their own.
 */
#include "platform/Clock.h"
#include "platform/DataFolder.h"
#include "platform/HugeHeap.h"
#include "platform/LocaleProvider.h"
#include "platform/UserDefaults.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

TEST(DataFolder, DocumentsFolderComesFromTheEnvironmentAndIsCreated)
{
    const QString path = DataFolder::documentsPath();
    // The expected path is read from the variable itself, so STOWBOOK_DOCUMENTS must be set before
    // the test program runs.
    EXPECT_EQ(path, QDir(qEnvironmentVariable("STOWBOOK_DOCUMENTS")).absolutePath());
    EXPECT_TRUE(QDir(path).exists());
}

TEST(DataFolder, ReportsLieInTheDocumentsFolderOpenToTheirOwnerOnly)
{
    const auto mode = [](const QString &path) {
        struct stat info
        {
        };
        // The mask 07777 keeps the set-id and sticky bits too, so a match with 0700 also shows
        // that none of them is set. A failed stat gives 0 and matches neither expected mode.
        return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_mode & 07777 : 0u;
    };
    const QString docs = DataFolder::documentsPath();
    // A user's own folder named "reports" is neither taken nor changed.
    const QString own = docs + QStringLiteral("/reports");
    ASSERT_TRUE(QDir().mkpath(own));
    // The mode is set outright to 0755, since what mkpath gives depends on the process mask; the
    // later check then has a known value to compare with.
    ASSERT_TRUE(QFile::setPermissions(own, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                               QFileDevice::ExeOwner | QFileDevice::ReadGroup |
                                               QFileDevice::ExeGroup | QFileDevice::ReadOther |
                                               QFileDevice::ExeOther));
    const QString reports = DataFolder::reportsPath();
    EXPECT_TRUE(DataFolder::isWorkingFolderName(QFileInfo(reports).fileName()));
    EXPECT_EQ(QFileInfo(reports).absolutePath(), docs);
    EXPECT_EQ(mode(reports), 0700u);
    EXPECT_EQ(mode(own), 0755u);
    // Made once a run.
    EXPECT_EQ(DataFolder::reportsPath(), reports);
    // Both folders lie in the documents folder that other tests use as well, so they are removed
    // here.
    QDir(reports).removeRecursively();
    QDir(own).removeRecursively();
}

TEST(DataFolder, OnlyPathsInsideTheDocumentsFolderCount)
{
    const QString docs = DataFolder::documentsPath();
    QFile inside(docs + QStringLiteral("/A.jpg"));
    ASSERT_TRUE(inside.open(QIODevice::WriteOnly));
    inside.close();
    QTemporaryDir elsewhere;
    QFile outside(elsewhere.filePath(QStringLiteral("B.jpg")));
    ASSERT_TRUE(outside.open(QIODevice::WriteOnly));
    outside.close();
    // A path through this link begins with the documents folder as text but leads out of it, so
    // comparing prefixes alone would let it count as inside.
    ASSERT_TRUE(QFile::link(elsewhere.path(), docs + QStringLiteral("/escape")));

    EXPECT_TRUE(DataFolder::isInsideDocuments(docs + QStringLiteral("/A.jpg")));
    // A file that does not exist yet must count too, so the answer cannot depend on resolving the
    // whole path.
    EXPECT_TRUE(DataFolder::isInsideDocuments(docs + QStringLiteral("/not-yet.jpg")));
    EXPECT_FALSE(DataFolder::isInsideDocuments(outside.fileName()));
    EXPECT_FALSE(DataFolder::isInsideDocuments(docs + QStringLiteral("/../B.jpg")));
    EXPECT_FALSE(DataFolder::isInsideDocuments(docs + QStringLiteral("/escape/B.jpg")));
    // The folder itself is not inside itself, and an empty path is inside nothing.
    EXPECT_FALSE(DataFolder::isInsideDocuments(docs));
    EXPECT_FALSE(DataFolder::isInsideDocuments(QString()));
}

TEST(HugeHeap, OnlyLargeDataFilesGetAHeapInHugePages)
{
    constexpr std::int64_t MiB = std::int64_t(1) << 20;
    EXPECT_FALSE(HugeHeap::paysFor(0));
    EXPECT_FALSE(HugeHeap::paysFor(4 * MiB));
    // The limit itself is included: 16 MiB is 16777216 bytes, so 16777215 does not pay and
    // 16777216 does.
    EXPECT_FALSE(HugeHeap::paysFor(16 * MiB - 1));
    EXPECT_TRUE(HugeHeap::paysFor(16 * MiB));
    EXPECT_TRUE(HugeHeap::paysFor(400 * MiB));
}

TEST(HugeHeap, TheSecondStartPutsTheEnvironmentBackForTheProgramsItStarts)
{
    const QByteArray saved = qgetenv("GLIBC_TUNABLES");
    // qgetenv gives an empty array both for an unset variable and for an empty one, so whether it
    // was set is kept apart for the restore at the end.
    const bool wasSet = qEnvironmentVariableIsSet("GLIBC_TUNABLES");
    char program[] = "stowbook";
    // The list ends in a null pointer, as the argv of main does.
    char *argv[] = {program, nullptr};

    qputenv("GLIBC_TUNABLES", "glibc.malloc.hugetlb=1:glibc.malloc.arena_max=1");
    // The marker "-" stands for a variable that was not set before: after the call GLIBC_TUNABLES
    // is gone, not merely empty, and so is the marker. With the marker present the call returns to
    // the test instead of replacing the process.
    qputenv("STOWBOOK_HUGE_HEAP", "-");
    HugeHeap::restartForDataFile(argv, "/nonexistent/Stowbook.json");
    EXPECT_FALSE(qEnvironmentVariableIsSet("GLIBC_TUNABLES"));
    EXPECT_FALSE(qEnvironmentVariableIsSet("STOWBOOK_HUGE_HEAP"));

    qputenv("GLIBC_TUNABLES", "glibc.malloc.check=0:glibc.malloc.hugetlb=1");
    // After "=" comes the earlier value, which replaces the whole current one:
    // "glibc.malloc.check=0:glibc.malloc.hugetlb=1" goes back to "glibc.malloc.check=0".
    qputenv("STOWBOOK_HUGE_HEAP", "=glibc.malloc.check=0");
    HugeHeap::restartWithHugePages(argv);
    EXPECT_EQ(qgetenv("GLIBC_TUNABLES"), QByteArray("glibc.malloc.check=0"));
    EXPECT_FALSE(qEnvironmentVariableIsSet("STOWBOOK_HUGE_HEAP"));

    if (wasSet)
        qputenv("GLIBC_TUNABLES", saved);
    else
        qunsetenv("GLIBC_TUNABLES");
}

TEST(UserDefaults, ValuesSurviveANewInstanceOnTheSameFile)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("test.conf"));
    {
        UserDefaults defaults(file);
        defaults.setObject(QStringLiteral("KSFilterIDArrayKey"),
                           QStringList{QStringLiteral("A"), QStringLiteral("B")});
        defaults.setObject(QStringLiteral("flag"), true);
        EXPECT_EQ(defaults.synchronize(), std::nullopt);
    }
    UserDefaults again(file);
    EXPECT_EQ(again.stringArrayForKey(QStringLiteral("KSFilterIDArrayKey")),
              (QStringList{QStringLiteral("A"), QStringLiteral("B")}));
    EXPECT_TRUE(again.boolForKey(QStringLiteral("flag")));
    EXPECT_FALSE(again.hasObjectForKey(QStringLiteral("missing")));
    again.removeObjectForKey(QStringLiteral("flag"));
    EXPECT_FALSE(again.hasObjectForKey(QStringLiteral("flag")));
}

// A first start on a new account: the settings folder does not exist yet.
TEST(UserDefaults, TheFirstWriteMakesTheSettingsFolder)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("new/folder/Stowbook.conf"));
    {
        UserDefaults defaults(file);
        defaults.setObject(QStringLiteral("flag"), true);
        EXPECT_EQ(defaults.synchronize(), std::nullopt);
    }
    EXPECT_TRUE(UserDefaults(file).boolForKey(QStringLiteral("flag"), false));
}

// Screens store their flags each time they are made: an unchanged value must not rewrite the
// settings file, and a changed one still must.
TEST(UserDefaults, OnlyChangedValuesRewriteTheFile)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("test.conf"));
    {
        UserDefaults defaults(file);
        defaults.setObject(QStringLiteral("flag"), true);
        defaults.setObject(QStringLiteral("count"), 5);
        defaults.setObject(QStringLiteral("name"), QStringLiteral("Hall"));
        defaults.setObject(QStringLiteral("list"), QStringList{QStringLiteral("A")});
        ASSERT_EQ(defaults.synchronize(), std::nullopt);
    }
    // The inode tells a rewrite from no rewrite: a file replaced by a new one renamed over it gets
    // another number, while an untouched file keeps its own. Comparing contents could not show
    // this, as equal values would give equal text.
    const auto inode = [&file] {
        struct stat info
        {
        };
        return ::stat(QFile::encodeName(file).constData(), &info) == 0 ? info.st_ino : 0;
    };
    // Read back as text, the same values in their own types are still the same.
    UserDefaults again(file);
    const auto written = inode();
    again.setObject(QStringLiteral("flag"), true);
    again.setObject(QStringLiteral("count"), 5);
    again.setObject(QStringLiteral("name"), QStringLiteral("Hall"));
    again.setObject(QStringLiteral("list"), QStringList{QStringLiteral("A")});
    ASSERT_EQ(again.synchronize(), std::nullopt);
    EXPECT_EQ(inode(), written);

    again.setObject(QStringLiteral("count"), 6);
    ASSERT_EQ(again.synchronize(), std::nullopt);
    EXPECT_NE(inode(), written);
    // Fresh instances read the values back: the changed count is 6, and the flag that did not
    // change has survived the rewrite.
    EXPECT_EQ(UserDefaults(file).integerForKey(QStringLiteral("count")), 6);
    EXPECT_TRUE(UserDefaults(file).boolForKey(QStringLiteral("flag")));
}

// A screen made for the first time stores the initial values of its flags: they read back at
// once, and reach the file together once the event loop turns, or when the defaults end.
TEST(UserDefaults, AnAbsentFlagTakesItsInitialValueAndReachesTheFileSoon)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("test.conf"));
    UserDefaults defaults(file);
    defaults.setObject(QStringLiteral("kept"), false);
    ASSERT_EQ(defaults.synchronize(), std::nullopt);

    // A stored false wins over the initial true, so being stored is what counts, not the value.
    EXPECT_FALSE(defaults.boolForKey(QStringLiteral("kept"), true));
    EXPECT_TRUE(defaults.boolForKey(QStringLiteral("on"), true));
    EXPECT_FALSE(defaults.boolForKey(QStringLiteral("off"), false));
    // The first call stored true for this absent key, so asking again with false still gives true.
    EXPECT_TRUE(defaults.boolForKey(QStringLiteral("on"), false));
    // Settings on one file share their unsaved values in a process: the file itself tells.
    const auto fileText = [](const QString &path) {
        QFile settings(path);
        return settings.open(QIODevice::ReadOnly) ? settings.readAll() : QByteArray();
    };
    // No event loop has turned since the flags were asked for, so the file must not hold them yet.
    EXPECT_FALSE(fileText(file).contains("on="));
    // Waiting turns the event loop, which lets the pending write run. Once "off=" is there, "on"
    // must be there too, since both go out together.
    EXPECT_TRUE(QTest::qWaitFor([&] { return fileText(file).contains("off="); }));
    EXPECT_TRUE(fileText(file).contains("on=true"));
    EXPECT_TRUE(fileText(file).contains("off=false"));
    EXPECT_TRUE(fileText(file).contains("kept=false"));

    const QString other = dir.filePath(QStringLiteral("other.conf"));
    {
        // No event loop turns inside this block, so the value can be written only as the object
        // ends or after it.
        UserDefaults ending(other);
        EXPECT_TRUE(ending.boolForKey(QStringLiteral("on"), true));
    }
    QCoreApplication::processEvents();
    EXPECT_TRUE(fileText(other).contains("on=true"));
}

TEST(UserDefaults, FailedWriteIsReported)
{
    QTemporaryDir dir;
    // A plain file where the settings' folder should be: no permission check can let it pass.
    QFile blocker(dir.filePath(QStringLiteral("blocker")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    UserDefaults defaults(dir.filePath(QStringLiteral("blocker/test.conf")));
    defaults.setObject(QStringLiteral("flag"), true);
    const std::optional<QString> error = defaults.synchronize();
    ASSERT_TRUE(error.has_value());
    // The message must name the path concerned, so that a reader can tell which place could not be
    // written.
    EXPECT_TRUE(error->contains(QStringLiteral("blocker"))) << error->toStdString();
}

TEST(UserDefaults, StandardDefaultsLiveInTheConfiguredFolder)
{
    // The expected folder comes from STOWBOOK_CONFIG, which must be set before the test program
    // runs.
    EXPECT_TRUE(
        UserDefaults::standard().fileName().startsWith(qEnvironmentVariable("STOWBOOK_CONFIG")));
}

TEST(Seams, FakesReplaceTheSystemForTheirScope)
{
    const QDateTime fixed(QDate(2021, 3, 4), QTime(15, 6, 7));
    FakeClock clock(fixed);
    const FakeLocaleProvider german(QLocale(QLocale::German, QLocale::Germany));
    {
        // The fakes are declared outside this block and so outlive the scoped objects that put
        // them in place. When the block ends the former clock is back, and its time differs from
        // the fixed one in 2021.
        ScopedClock useClock(clock);
        ScopedLocaleProvider useLocale(german);
        EXPECT_EQ(Clock::current().now(), fixed);
        EXPECT_EQ(LocaleProvider::current().currencyCode(), QStringLiteral("EUR"));
        EXPECT_EQ(LocaleProvider::current().icuLocaleName(), QStringLiteral("de_DE"));
    }
    EXPECT_NE(Clock::current().now(), fixed);
}

TEST(Seams, TheCLocaleFormatsAsAmericanEnglishAndARegionKeepsItsOwn)
{
    const QLocale american = LocaleProvider::regionalLocale(QLocale::c());
    EXPECT_EQ(american.name(), QStringLiteral("en_US"));
    EXPECT_EQ(american.currencySymbol(QLocale::CurrencyIsoCode), QStringLiteral("USD"));
    const QLocale british(QLocale::English, QLocale::UnitedKingdom);
    // A locale with a region comes back equal to what was passed in; only the C locale, which has
    // no region, is exchanged for en_US and so gains a currency, USD.
    EXPECT_EQ(LocaleProvider::regionalLocale(british), british);
    const QLocale german(QLocale::German, QLocale::Germany);
    EXPECT_EQ(LocaleProvider::regionalLocale(german), german);
}
