/*
 * Drives the bulk import panel as a user would and checks what it shows, stores and announces.
 * Set-up puts the panel in a visible window and scans a folder with two pictures. Thumbnails and
 * the import itself finish through the event loop, so tests wait for a picture, a notification or
 * the end of the progress overlay before they look at results. The rest of the program hears of an
 * import or a cancel through NotificationCenter, where the tests register before they click.
 */
#include "exchange/BulkImportPanel.h"
#include "exchange/BulkImportModel.h"
#include "model/InventoryItem.h"
#include "model/ItemDocument.h"
#include "model/StoreRoot.h"
#include "platform/NotificationCenter.h"
#include "platform/NotificationNames.h"
#include "platform/gui/ProgressOverlay.h"
#include "support/StoreFixture.h"
#include "widgets/TableView.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

namespace {

class BulkImportPanelTest : public StoreFixture
{
protected:
    void SetUp() override
    {
        StoreFixture::SetUp();
        m_window.resize(800, 700);
        // The window is the parent and deletes the panel, so the raw pointer must not be deleted
        // here.
        m_panel = new BulkImportPanel(&m_window);
        m_window.show();
        QImage image(300, 200, QImage::Format_RGB32);
        image.fill(Qt::blue);
        ASSERT_TRUE(image.save(m_dir.filePath("Chair.jpg")));
        ASSERT_TRUE(image.save(m_dir.filePath("Table.png")));
        m_panel->scanFolder(m_dir.path());
    }
    // Reads the display role, so a row without a name gives the grey hint's text and not an empty
    // string.
    QString shownName(int row) const
    {
        return m_panel->model()->index(row, BulkImportModel::NameColumn).data().toString();
    }

    QTemporaryDir m_dir;
    // Declared after m_dir, so the window and its panel are gone before the folder with the
    // pictures is removed.
    QWidget m_window;
    BulkImportPanel *m_panel = nullptr;
};

} // namespace

TEST_F(BulkImportPanelTest, NamingControlsFollowTheCheckBox)
{
    EXPECT_EQ(m_panel->model()->rowCount(), 2);
    EXPECT_FALSE(m_panel->newItemEachBtn()->isEnabled());
    EXPECT_EQ(shownName(0), QStringLiteral("(item name-leave empty to skip the import)"));
    m_panel->automaticNamingBtn()->setChecked(true);
    EXPECT_TRUE(m_panel->newItemEachBtn()->isEnabled());
    EXPECT_EQ(shownName(0), QStringLiteral("(item name-leave empty to name after file name)"));
    m_panel->model()->setData(m_panel->model()->index(0, BulkImportModel::NameColumn), "Lamp",
                              Qt::EditRole);
    EXPECT_EQ(shownName(0), QStringLiteral("Lamp"));
    // Thumbnails arrive from the worker and are drawn at the row's size.
    const QModelIndex picture = m_panel->model()->index(0, BulkImportModel::PictureColumn);
    // The wait runs the event loop, without which the worker's result would not be delivered.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return !picture.data(Qt::DecorationRole).value<QImage>().isNull(); }, 10000));
    const QImage shown = picture.data(Qt::DecorationRole).value<QImage>();
    // A QImage's width is in device pixels, so the limit is scaled: at a ratio of 2 the image may
    // be twice as wide as the column's picture size.
    EXPECT_LE(shown.width(), BulkImportModel::PictureSize.width() * shown.devicePixelRatio());
}

TEST_F(BulkImportPanelTest, ImportNamesAfterFilesSavesOnceAndTellsTheShell)
{
    QVariantMap info;
    int imports = 0;
    // Registered before the click, so the notification cannot be missed.
    QObject observer;
    NotificationCenter::defaultCenter().addObserver(&observer, Notifications::BULKImporterImport,
                                                    [&](const Notification &notification) {
                                                        ++imports;
                                                        info = notification.userInfo();
                                                    });
    m_panel->automaticNamingBtn()->setChecked(true);
    QTest::mouseClick(m_panel->importBtn(), Qt::LeftButton);
    // The notification marks the end of the import; the records and the data file are checked only
    // after it.
    ASSERT_TRUE(QTest::qWaitFor([&] { return imports == 1; }, 20000));
    QStringList names;
    for (const auto &item : listOrEmpty(model().items))
        names.append(item->Name.toString());
    names.sort();
    EXPECT_EQ(names, QStringList({"Chair", "Table"}));
    EXPECT_EQ(listOrEmpty(model().documents).size(), 2);
    EXPECT_EQ(info.value(BulkImportPanel::filesSkippedKey).toInt(), 0);
    // The records must already be on disk by now, with no save requested by the test.
    EXPECT_TRUE(readFile(store().dataFilePath()).contains("Chair"));
}

TEST_F(BulkImportPanelTest, CancelTellsTheShell)
{
    int closes = 0;
    QObject observer;
    NotificationCenter::defaultCenter().addObserver(&observer, Notifications::BULKImporterClose,
                                                    [&](const Notification &) { ++closes; });
    // Checked straight after the call without running the event loop, so the notification has to
    // be sent before cancelClick returns.
    m_panel->cancelClick();
    EXPECT_EQ(closes, 1);
    EXPECT_TRUE(listOrEmpty(model().items).isEmpty());
}

TEST_F(BulkImportPanelTest, CancellingWhileCopyingLeavesNothingAndAllowsAnotherImport)
{
    int imports = 0;
    QObject observer;
    NotificationCenter::defaultCenter().addObserver(&observer, Notifications::BULKImporterImport,
                                                    [&](const Notification &) { ++imports; });
    m_panel->automaticNamingBtn()->setChecked(true);
    QTest::mouseClick(m_panel->importBtn(), Qt::LeftButton);
    // The completion needs the event loop, so the request lands before the records could be
    // made, however far the copying has come.
    const QPointer<ProgressOverlay> overlay = m_window.findChild<ProgressOverlay *>();
    ASSERT_TRUE(overlay);
    ASSERT_TRUE(overlay->cancelButton());
    EXPECT_EQ(overlay->cancelButton()->text(), QStringLiteral("Cancel"));
    QTest::mouseClick(overlay->cancelButton(), Qt::LeftButton);
    // The button goes dead at once, so the same run cannot be cancelled twice.
    EXPECT_FALSE(overlay->cancelButton()->isEnabled());
    QTRY_VERIFY_WITH_TIMEOUT(overlay.isNull(), 20000);
    EXPECT_EQ(imports, 0);
    EXPECT_TRUE(listOrEmpty(model().items).isEmpty());
    EXPECT_TRUE(listOrEmpty(model().documents).isEmpty());
    EXPECT_TRUE(QDir(DataFolder::documentsPath()).entryList(QDir::Files).isEmpty());

    // The rows and the check box are as they were before the cancel. Waiting for a count of
    // exactly 1 also shows that the cancelled run sent no late notification.
    QTest::mouseClick(m_panel->importBtn(), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return imports == 1; }, 20000));
    EXPECT_EQ(listOrEmpty(model().documents).size(), 2);
}
