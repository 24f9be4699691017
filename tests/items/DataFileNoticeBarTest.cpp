// The bar above the item list that keeps the notice about the data file in sight.
#include "InventoryScreenFixture.h"

#include "items/DataFileNoticeBar.h"
#include "platform/NotificationNames.h"
#include "support/RecordingUrlOpener.h"

#include <QFileInfo>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>

namespace {

class DataFileNoticeBarTest : public InventoryScreenTest
{
protected:
    void TearDown() override
    {
        store().dismissDataFileNotice();
        InventoryScreenTest::TearDown();
    }
};

} // namespace

TEST_F(DataFileNoticeBarTest, KeptAsideFileIsShownAtEveryStartUntilDismissed)
{
    store().dismissDataFileNotice();
    writeFile(store().dataFilePath(), "{ not JSON");
    store().getApplicationData();
    const QString kept = store().keptUnreadableDataFile();
    ASSERT_TRUE(QFile::exists(kept));

    for (int start = 0; start < 2; ++start) {
        // A later start reads a good data file; the notice stays all the same.
        if (start == 1) {
            ASSERT_EQ(store().saveData(), std::nullopt);
            store().getApplicationData();
        }
        openScreen();
        DataFileNoticeBar *bar = screen->dataFileNoticeBar();
        ASSERT_TRUE(bar->isVisible()) << start;
        EXPECT_TRUE(bar->messageLabel()->text().contains(QDir::toNativeSeparators(kept)));
        EXPECT_TRUE(bar->messageLabel()->wordWrap());
        EXPECT_EQ(bar->showInFolderButton()->text(), "Show in folder");
        EXPECT_EQ(bar->dismissButton()->text(), "Dismiss");
    }

    RecordingUrlOpener opener;
    QTest::mouseClick(screen->dataFileNoticeBar()->showInFolderButton(), Qt::LeftButton);
    EXPECT_EQ(opener.opened, QList<QUrl>{QUrl::fromLocalFile(QFileInfo(kept).absolutePath())});

    QTest::mouseClick(screen->dataFileNoticeBar()->dismissButton(), Qt::LeftButton);
    EXPECT_FALSE(screen->dataFileNoticeBar()->isVisible());
    EXPECT_EQ(store().dataFileNotice(), std::nullopt);
    // Dismissed is dismissed for good: the settings file no longer holds it.
    UserDefaults reread(UserDefaults::standard().fileName());
    EXPECT_FALSE(reread.hasObjectForKey(QStringLiteral("DataFileNoticeMessage")));
    openScreen();
    EXPECT_FALSE(screen->dataFileNoticeBar()->isVisible());
    EXPECT_TRUE(QFile::exists(kept)); // the kept file itself is the user's to remove
}

TEST_F(DataFileNoticeBarTest, NoticeOfAFileThatCouldNotBeMovedOpensTheDataFolder)
{
    store().setDataFileNotice(
        {QStringLiteral("Stowbook could not read its data file."), QString()});
    openScreen();
    ASSERT_TRUE(screen->dataFileNoticeBar()->isVisible());
    RecordingUrlOpener opener;
    screen->dataFileNoticeBar()->showInFolder();
    EXPECT_EQ(opener.opened, QList<QUrl>{QUrl::fromLocalFile(DataFolder::documentsPath())});
    // A desktop that opens no folder: the box names it, to be found by hand.
    opener.accepts = false;
    screen->dataFileNoticeBar()->showInFolder();
    auto *box = screen->window()->findChild<QMessageBox *>(QStringLiteral("warningBox"));
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->text().contains(QDir::toNativeSeparators(DataFolder::documentsPath())));
    box->close();
    // The bar follows the store at each reload.
    store().dismissDataFileNotice();
    NotificationCenter::defaultCenter().post(Notifications::dataReFetched);
    EXPECT_FALSE(screen->dataFileNoticeBar()->isVisible());
}
