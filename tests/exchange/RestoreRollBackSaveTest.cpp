// A restore whose save fails puts the old data file back; the next saves take that file for
// this copy's own, also when the save failed after its rename (the restore's file was noted
// first) and when no hard link could keep the old file, so that a copy of it came back.
#include "ArchiveTestSupport.h"
#include "exchange/ArchiveExchange.h"
#include "support/FailingIoChild.h"

#include <QTemporaryDir>

#include <cerrno>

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
