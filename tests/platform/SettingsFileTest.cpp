// The settings file across failures: a run starts from the whole file or knows it could not,
// a failed write leaves the next one free to succeed, and a file that is a link stays one.
#include "platform/UserDefaults.h"
#include "support/FileSizeLimit.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <memory>
#include <optional>

namespace {

QByteArray bytesOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(unreadable)");
}

// A settings file of a user who set several things over time.
const QByteArray earlier = "[General]\nAppearance=dark\nLanguage=de\nLockPasswordSet=true\n"
                           "SortOrder=3\nExportPath=/home/someone/Exports\n";

void writeEarlier(const QString &path)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(earlier);
}

} // namespace

// Each step of taking the file in at the start failing: the run holds the defaults, never
// writes over the file (not when a setting changes, nor at its end), and says so once.
TEST(SettingsFile, ACopyAtStartThatFailsLeavesTheFileByteIdenticalAndIsToldOnce)
{
    const struct
    {
        const char *name;
        QByteArray text;
        bool fullDisk; // the private working copy cannot be written
    } cases[] = {
        {"working copy cannot be written", earlier, true},
        {"damaged text", earlier + "[General\n\"unterminated=\n", false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("Stowbook.conf"));
        {
            QFile written(file);
            ASSERT_TRUE(written.open(QIODevice::WriteOnly));
            written.write(c.text);
        }
        QStringList told;
        {
            std::optional<UserDefaults> defaults;
            {
                const std::unique_ptr<FileSizeLimit> full =
                    c.fullDisk ? std::make_unique<FileSizeLimit>() : nullptr;
                defaults.emplace(file);
            }
            defaults->setFailureListener([&told](const QString &error) { told << error; });
            ASSERT_TRUE(defaults->readFailure().has_value());
            EXPECT_FALSE(defaults->hasObjectForKey(QStringLiteral("Language")));
            defaults->setObject(QStringLiteral("Language"), QStringLiteral("en"));
            EXPECT_TRUE(defaults->synchronize().has_value());
            defaults->setObject(QStringLiteral("Appearance"), QStringLiteral("light"));
            EXPECT_TRUE(defaults->synchronize().has_value());
            (void)defaults->boolForKey(QStringLiteral("NewFlag"), true);
        } // the end of the run writes what changed, as Quit does
        EXPECT_EQ(bytesOf(file), c.text);
        ASSERT_EQ(told.size(), 1);
        EXPECT_TRUE(told.first().contains(QDir::toNativeSeparators(file)));
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 1);
    }
}

// One write fails while the disk is full; once it has room again, the next write and the one
// at the end of the run hold every key, the earlier file's and this run's.
TEST(SettingsFile, AWriteAfterAFailedOneStartsAnewAndHoldsEveryKey)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("Stowbook.conf"));
    writeEarlier(file);
    QStringList told;
    {
        UserDefaults defaults(file);
        defaults.setFailureListener([&told](const QString &error) { told << error; });
        ASSERT_FALSE(defaults.readFailure().has_value());
        defaults.setObject(QStringLiteral("Language"), QStringLiteral("en"));
        {
            const FileSizeLimit full;
            EXPECT_TRUE(defaults.synchronize().has_value());
        }
        EXPECT_EQ(bytesOf(file), earlier);
        defaults.setObject(QStringLiteral("Appearance"), QStringLiteral("light"));
        const std::optional<QString> again = defaults.synchronize();
        EXPECT_FALSE(again.has_value()) << again->toStdString();
        const UserDefaults read(file);
        EXPECT_EQ(read.stringForKey(QStringLiteral("Language")), "en");
        EXPECT_EQ(read.stringForKey(QStringLiteral("Appearance")), "light");
        EXPECT_EQ(read.stringForKey(QStringLiteral("ExportPath")), "/home/someone/Exports");
        EXPECT_TRUE(read.boolForKey(QStringLiteral("LockPasswordSet")));
        // A change left for the end of the run.
        defaults.setObject(QStringLiteral("SortOrder"), 5);
    }
    EXPECT_EQ(told.size(), 1);
    const UserDefaults after(file);
    for (const char *key : {"Appearance", "Language", "LockPasswordSet", "SortOrder", "ExportPath"})
        EXPECT_TRUE(after.hasObjectForKey(QLatin1String(key))) << key;
    EXPECT_EQ(after.integerForKey(QStringLiteral("SortOrder")), 5);
    EXPECT_EQ(after.stringForKey(QStringLiteral("Language")), "en");
}

// A settings file kept in a folder of dot files and linked into place; on a first run the
// link may point at a file not made yet, which holds no settings to lose.
TEST(SettingsFile, ASettingsFileThatIsALinkStaysOneAndItsTargetIsWritten)
{
    for (const bool targetMade : {true, false}) {
        SCOPED_TRACE(targetMade ? "target there" : "target not made yet");
        QTemporaryDir dir;
        ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("dotfiles")));
        const QString target = dir.filePath(QStringLiteral("dotfiles/Stowbook.conf"));
        const QString link = dir.filePath(QStringLiteral("Stowbook.conf"));
        if (targetMade)
            writeEarlier(target);
        ASSERT_TRUE(QFile::link(target, link));
        {
            UserDefaults defaults(link);
            EXPECT_EQ(defaults.readFailure(), std::nullopt);
            defaults.setObject(QStringLiteral("Language"), QStringLiteral("en"));
            ASSERT_EQ(defaults.synchronize(), std::nullopt);
        }
        EXPECT_TRUE(QFileInfo(link).isSymLink());
        EXPECT_EQ(QFileInfo(link).symLinkTarget(), target);
        const UserDefaults read(target);
        EXPECT_EQ(read.stringForKey(QStringLiteral("Language")), "en");
        EXPECT_EQ(read.stringForKey(QStringLiteral("ExportPath")),
                  targetMade ? "/home/someone/Exports" : "");
    }
}
