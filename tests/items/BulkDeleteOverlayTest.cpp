// A delete of many items from the item screen: it runs behind the overlay, which shows a bar and
// takes no input, and leaves what the delete made on the spot leaves.
#include "InventoryScreenFixture.h"

#include "items/InventoryBulkActions.h"
#include "items/ItemBulkCommands.h"
#include "platform/NotificationNames.h"
#include "platform/gui/ProgressOverlay.h"
#include "support/SavedDocumentsFolder.h"
#include "widgets/DeleteItemsDialog.h"
#include "widgets/TitleBarButton.h"

#include <QMap>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QToolButton>

namespace {

class BulkDeleteOverlayTest : public InventoryScreenTest
{
protected:
    void SetUp() override
    {
        InventoryScreenTest::SetUp();
        auto log = store().insertNewMonthlyValues();
        log->year = 2024;
        log->month = 1;
        log->assets = 1000.0;
        log->ks = 900.0;
        log->assetLogs.emplace();
        for (int i = 0; i < 8; ++i) {
            const auto item = addItem(QStringLiteral("Item %1").arg(i));
            auto value = std::make_shared<ItemMonthValue>();
            value->categoryID = item->ID;
            value->value = 0.1 * (i + 1);
            log->assetLogs->append(value);
            store().insertNewEvent(QStringLiteral("Service"), QString(), QDateTime(), item->ID);
            store().insertNewLoan(QString(), QString(), QDateTime(), item->ID, std::nullopt);
            const QString name = QStringLiteral("photo-%1").arg(i);
            auto photo = store().insertNewInventoryDocument(
                name, QString(), SavedDocumentsFolder::addFile(name + QStringLiteral(".jpg")),
                SavedDocumentsFolder::addFile(name + QStringLiteral("_t.jpg")),
                QDateTime(QDate(2024, 1, 2), QTime(10, 0), Qt::UTC));
            photo->itemID = item->ID;
        }
        ASSERT_EQ(store().saveData(false), std::nullopt);
        m_dataFile = readFile(Store::dataFilePath());
        m_files = SavedDocumentsFolder::files();
    }

    // The saved household, its files and the screen, afresh; rows 1, 3, 4 and 6 selected.
    void startOver()
    {
        screen.reset();
        SavedDocumentsFolder::restore(m_files, m_dataFile);
        openScreen();
        selectRows({1, 3, 4, 6});
    }

    QByteArray m_dataFile;
    QMap<QString, QByteArray> m_files;
};

} // namespace

TEST_F(BulkDeleteOverlayTest, RunsBehindABarThatBlocksInputAndLeavesWhatADeleteOnTheSpotLeaves)
{
    // What the store's delete leaves when made at once, as the screen made it before.
    startOver();
    ItemBulkCommands::deleteItems(store(), screen->getMultipleSelectedInventoryItems());
    ASSERT_EQ(store().saveData(false), std::nullopt);
    const QByteArray expectedData = readFile(Store::dataFilePath());
    const QMap<QString, QByteArray> expectedFiles = SavedDocumentsFolder::files();
    ASSERT_LT(expectedFiles.size(), m_files.size());

    startOver();
    const QStringList kept = {rowNames().at(0), rowNames().at(2), rowNames().at(5),
                              rowNames().at(7)};
    QSignalSpy told(screen->bulkActions(), &InventoryBulkActions::commandApplied);
    // The overlay shows at once; the store changes only once the event loop runs again.
    screen->bulkActions()->setOverlayDelay(0);

    QTest::mouseClick(screen->deleteButtonA(), Qt::LeftButton);
    auto *dialog = qobject_cast<DeleteItemsDialog *>(screen->askDeletePopover()->contentWidget());
    ASSERT_EQ(dialog->itemNameCtl()->text(), "Multiple (4) items");
    QTest::mouseClick(dialog->okButton(), Qt::LeftButton);
    ProgressOverlay *overlay = screen->window()->findChild<ProgressOverlay *>();
    ASSERT_NE(overlay, nullptr);
    EXPECT_TRUE(overlay->isVisible());
    ASSERT_NE(overlay->progressBar(), nullptr);
    EXPECT_TRUE(overlay->progressBar()->isVisible());
    EXPECT_EQ(overlay->text(), "Deleting ...");
    EXPECT_EQ(listOrEmpty(model().items).size(), 8);
    // The window takes no click meanwhile.
    QSignalSpy sortClicks(screen->itemsSortButton(), &QToolButton::clicked);
    QTest::mouseClick(screen->itemsSortButton(), Qt::LeftButton);
    EXPECT_EQ(sortClicks.count(), 0);

    QTRY_COMPARE(told.count(), 1);
    EXPECT_EQ(rowNames(), kept);
    QTRY_VERIFY(!screen->window()->findChild<ProgressOverlay *>());
    QTRY_COMPARE(readFile(Store::dataFilePath()), expectedData);
    QTRY_COMPARE(SavedDocumentsFolder::files(), expectedFiles);
}
