// A restore whose save fails puts the old data file back; the next saves take that file for
// this copy's own, also when the save failed after its rename (the restore's file was noted
// first) and when no hard link could keep the old file, so that a copy of it came back.
#include "ArchiveTestSupport.h"
#include "exchange/ArchiveExchange.h"
#include "exchange/FileReplacement.h"
#include "support/FailingIoChild.h"

#include <QTemporaryDir>

#include <cerrno>
#include <cstdio>

using namespace ArchiveTest;

namespace {

class RestoreRollBackSave : public StoreFixture
{
};

} // namespace

TEST_F(RestoreRollBackSave, AfterAFailedRestoreTheNextSavesAreTaken)
{
    if (FailingIoChild::runsInChild())
        return;
    const struct
    {
        const char *name;
        const char *kind; // of the call onto the data file that fails
        int error;
        bool noLinks;
    } cases[] = {
        {"the save fails after its rename", "sync", EIO, false},
        {"the save fails before its rename, without hard links", "rename", ENOSPC, true},
    };
    QTemporaryDir out;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        store().insertNewItem(QStringLiteral("Backed up"), QString());
        ASSERT_EQ(store().saveData(), std::nullopt);
        const QString archive = out.filePath(QStringLiteral("backup.zip"));
        ArchiveExchange(store()).backupToFilePath(archive);
        store().insertNewItem(QStringLiteral("Kept"), QString());
        ASSERT_EQ(store().saveData(), std::nullopt);
        const QByteArray before = readFile(Store::dataFilePath());

        qputenv("FAILING_IO_ONTO", QFile::encodeName(Store::dataFilePath()));
        if (c.noLinks)
            qputenv("FAILING_IO_NO_LINKS", "1");
        FailingIoChild::fail(c.kind, "", c.error);
        const std::optional<QString> failed = ArchiveExchange(store()).restoreFromFilePath(archive);
        FailingIoControl::disarm();
        qunsetenv("FAILING_IO_ONTO");
        qunsetenv("FAILING_IO_NO_LINKS");
        ASSERT_TRUE(failed.has_value());
        EXPECT_TRUE(failed->contains(QStringLiteral("Nothing was changed"))) << failed->toStdString();
        ASSERT_EQ(readFile(Store::dataFilePath()), before);

        for (const char *name : {"After 1", "After 2"}) {
            store().insertNewItem(QLatin1String(name), QString());
            const std::optional<QString> error = store().saveData();
            EXPECT_EQ(error, std::nullopt) << name << ": " << error.value_or(QString()).toStdString();
            EXPECT_TRUE(readFile(Store::dataFilePath()).contains(name));
        }
        EXPECT_FALSE(store().hasUnsavedChanges());
    }
}

// Another program's data file, put there while a restore's files were moving, is neither
// moved over nor taken for this copy's by the roll-back, also when a rename fails in it.
TEST_F(RestoreRollBackSave, TheRollBackLeavesAnotherProgramsDataFile)
{
    if (FailingIoChild::runsInChild())
        return;
    for (const bool renameFails : {false, true}) {
        SCOPED_TRACE(renameFails ? "renames fail" : "renames work");
        store().insertNewItem(QStringLiteral("Ours"), QString());
        ASSERT_EQ(store().saveData(), std::nullopt);
        const QString documents = DataFolder::documentsPath();
        QTemporaryDir staging(QDir(documents).filePath(QStringLiteral("staging-XXXXXX")));
        QTemporaryDir aside(QDir(documents).filePath(QStringLiteral("aside-XXXXXX")));
        writeFile(QDir(staging.path()).filePath(QStringLiteral("photo.jpg")), "jpg");
        FileReplacement replacement(staging.path(), aside.path(), documents);
        replacement.keepDataFile(Store::dataFilePath());
        ASSERT_EQ(replacement.replace({QStringLiteral("photo.jpg")}), std::nullopt);

        const QByteArray foreign = "{\"another program\": true}";
        const QString other = Store::dataFilePath() + QStringLiteral(".other");
        writeFile(other, foreign);
        ASSERT_EQ(std::rename(QFile::encodeName(other).constData(),
                              QFile::encodeName(Store::dataFilePath()).constData()),
                  0);
        store().insertNewItem(QStringLiteral("Restored"), QString());
        ASSERT_TRUE(store().saveData().has_value());

        if (renameFails)
            FailingIoChild::fail("rename", "1+", EACCES);
        EXPECT_FALSE(replacement.rollBack());
        FailingIoControl::disarm();
        EXPECT_TRUE(replacement.keepsAside());
        EXPECT_EQ(readFile(Store::dataFilePath()), foreign);
        EXPECT_TRUE(store().saveData().has_value());
        EXPECT_EQ(readFile(Store::dataFilePath()), foreign);
        // The person puts their own file back.
        QFile::remove(Store::dataFilePath());
    }
}
