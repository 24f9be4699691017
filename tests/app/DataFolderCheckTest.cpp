// A data folder moved or deleted while the program runs: a save makes it anew and locks it
// again before it writes, and never writes where another copy runs.
#include "app/DataFolderCheck.h"
#include "StowbookTestPaths.h"
#include "model/Store.h"
#include "platform/DataFolder.h"
#include "platform/InstanceLock.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTest>

namespace {

class DataFolderCheckTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        QDir(folder).removeRecursively();
        ASSERT_TRUE(DataFolder::makeDocumentsFolder());
        ASSERT_EQ(lock.acquire({}, 0), InstanceLock::Outcome::Acquired);
        Store::shared().appData = std::make_shared<StoreRoot>();
        Store::shared().setFolderCheck([this] { return check(); });
    }
    void TearDown() override
    {
        Store::shared().setFolderCheck({});
        QDir(moved).removeRecursively();
    }

    // The instance probe on the folder: its first line.
    static QString startProbe(QProcess &process, const QString &folder)
    {
        process.start(QStringLiteral(STOWBOOK_INSTANCE_PROBE), {folder});
        if (!process.waitForStarted(5000) ||
            !QTest::qWaitFor([&] { return process.canReadLine(); }, 10000))
            return QStringLiteral("(no line)");
        return QString::fromUtf8(process.readLine()).trimmed();
    }

    const QString folder = DataFolder::documentsPath();
    const QString moved = folder + QStringLiteral("-moved");
    InstanceLock lock{folder};
    QStringList told;
    const DataFolderCheck check{lock, [this](const QString &notice) { told << notice; }};
};

} // namespace

TEST_F(DataFolderCheckTest, ADeletedFolderIsMadeAnewAndLockedBeforeTheSaveAndTheUserIsTold)
{
    ASSERT_EQ(Store::shared().saveData(false), std::nullopt);
    EXPECT_TRUE(told.isEmpty());

    ASSERT_TRUE(QDir(folder).removeRecursively());
    ASSERT_EQ(Store::shared().saveData(false), std::nullopt);
    EXPECT_TRUE(QFileInfo::exists(Store::dataFilePath()));
    EXPECT_TRUE(lock.isStillHeld());
    ASSERT_EQ(told.size(), 1);
    EXPECT_TRUE(told.first().contains(QDir::toNativeSeparators(folder)));
    EXPECT_TRUE(told.first().contains(QStringLiteral("the documents are not in it")));

    // A second start finds the folder held and hands over.
    QProcess second;
    EXPECT_EQ(startProbe(second, folder), QStringLiteral("handed"));
    second.waitForFinished(5000);
}

TEST_F(DataFolderCheckTest, AFolderMovedAwayAndTakenByASecondStartIsNeverWritten)
{
    ASSERT_EQ(Store::shared().saveData(false), std::nullopt);
    ASSERT_TRUE(QDir().rename(folder, moved));
    // A second start makes the folder and takes it, as a start does.
    ASSERT_TRUE(DataFolder::makeDocumentsFolder());
    QProcess second;
    ASSERT_EQ(startProbe(second, folder), QStringLiteral("acquired"));

    const std::optional<QString> refused = Store::shared().saveData(false);
    ASSERT_TRUE(refused.has_value());
    EXPECT_TRUE(refused->contains(QStringLiteral("Nothing was saved"))) << refused->toStdString();
    EXPECT_FALSE(QFileInfo::exists(Store::dataFilePath()));
    // The moved folder keeps what the first copy saved.
    EXPECT_TRUE(QFileInfo::exists(QDir(moved).filePath(Store::dataFileName())));
    second.kill();
    second.waitForFinished(5000);
}
