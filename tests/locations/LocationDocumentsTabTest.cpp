// The documents tab of the locations screen: the location's own documents, drops, deleting a
// file or a document, and settings kept apart from the item screen's.
#include "groups/GroupScreenFixture.h"

#include "locations/LocationsScreen.h"
#include "media/DocumentFileScheme.h"
#include "model/Location.h"
#include "records/DocumentPreviewPane.h"
#include "records/DocumentsTab.h"
#include "records/RecordTableModel.h"
#include "widgets/ConfirmationDialog.h"
#include "widgets/DeleteFileDialog.h"
#include "widgets/TitleBarButton.h"

#include "records/DocumentTestSupport.h"

#include <QCheckBox>
#include <QItemSelectionModel>
#include <QMenu>
#include <QMimeData>
#include <QTemporaryDir>
#include <QToolButton>

namespace {

// Adds picture files to drop, file data as a drag would carry it, and access to the documents tab.
// The saved sort settings are cleared around each test, because they outlive the screen.
class LocationDocumentsTabTest : public GroupScreenTest
{
protected:
    void SetUp() override
    {
        // The base has to be set up first. The keys are cleared before a test opens its screen, so
        // the tab starts from the default sort.
        GroupScreenTest::SetUp();
        ASSERT_TRUE(m_sources.isValid());
        clearKeys();
    }
    void TearDown() override
    {
        // The base is torn down before the keys are cleared, so a setting written up to that point
        // does not reach the next test.
        GroupScreenTest::TearDown();
        clearKeys();
    }
    static void clearKeys()
    {
        // Covers the item screen's sort key as well, since one test checks that the locations
        // screen leaves it unset.
        for (const char *key : {"LocationsViewController_locDocumentsSortOrderKey",
                                "sortLocDocumentBy", "sortDocumentBy"})
            UserDefaults::standard().removeObjectForKey(QLatin1String(key));
    }
    // Writes a small real picture, always as PNG whatever the name says. If it cannot be saved the
    // path comes back empty.
    QString sourceFile(const QString &name)
    {
        QImage image(QSize(60, 40), QImage::Format_RGB32);
        image.fill(Qt::darkCyan);
        const QString path = m_sources.filePath(name);
        return image.save(path, "PNG") ? path : QString();
    }
    // Packs the paths as local file URLs, the form in which a file manager hands over a drop. The
    // caller owns the data and keeps it alive during the drop.
    static std::unique_ptr<QMimeData> filesData(const QStringList &paths)
    {
        auto data = std::make_unique<QMimeData>();
        QList<QUrl> urls;
        for (const QString &path : paths)
            urls.append(QUrl::fromLocalFile(path));
        data->setUrls(urls);
        return data;
    }
    DocumentsTab *documentsTab() const
    {
        // The cast is unchecked, so this may be called only after open<LocationsScreen>() has made
        // that screen the current one.
        return static_cast<LocationsScreen *>(screen.get())->documentsTab();
    }
    void select(const std::shared_ptr<ItemDocument> &document) const
    {
        DocumentsTab *tab = documentsTab();
        // Replaces the earlier selection with the document's whole row. The document must already
        // be in the table, or there is no row to select.
        tab->table()->selectionModel()->select(
            tab->model()->index(tab->model()->rowOfRecord(document.get()), 0),
            QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    }
    static void waitForSave(qsizetype before) { waitForSaveAfter(before); }

    // The directory goes away with the fixture, and the source pictures with it.
    QTemporaryDir m_sources;
    FakeMediaOpeners m_openers;
};

TEST_F(LocationDocumentsTabTest, ThreeDroppedFilesBecomeTheLocationsDocumentsOnly)
{
    const auto home = store().insertNewLocation("Home", "", "");
    // A marker that matches no document. If the drop chose a main document by itself, this value
    // would change.
    home->PrimaryDocumentID = QStringLiteral("KEPT");
    auto *locations = open<LocationsScreen>();
    DocumentsTab *tab = locations->documentsTab();
    EXPECT_EQ(tab->objectName(), "docTabView");
    EXPECT_EQ(tab->owner().ID, home->ID);
    // Opening the screen may post and save too. Clearing the posts and counting the saves here
    // limits the checks below to the drop.
    m_posted.clear();
    const qsizetype saves = store().lastSaveLog.size();

    const auto data = filesData({sourceFile("a.png"), sourceFile("b.png"), sourceFile("c.png")});
    ASSERT_TRUE(tab->acceptDrop(data.get()));

    ASSERT_EQ(store().appData->locationDocuments->size(), 3);
    // Location documents live in a list of their own, so the item documents must stay empty.
    EXPECT_TRUE(listOrEmpty(store().appData->documents).isEmpty());
    const QStringList names = {"a.png", "b.png", "c.png"};
    for (int i = 0; i < 3; ++i) {
        const auto &document = store().appData->locationDocuments->at(i);
        EXPECT_EQ(document->name, names[i]);
        EXPECT_EQ(document->itemID, home->ID);
        EXPECT_EQ(document->type, Number(0));
        EXPECT_TRUE(QFileInfo(document->path).isFile());
    }
    EXPECT_EQ(home->PrimaryDocumentID, "KEPT");
    EXPECT_EQ(tab->model()->rowCount(), 3);
    waitForSave(saves);
    // The three files go in with one save. One save per file would give saves + 3. The notices
    // that follow are likewise posted once for the whole drop.
    EXPECT_EQ(store().lastSaveLog.size(), saves + 1);
    QTRY_COMPARE(m_posted.count("dataReFetched"), 1);
    EXPECT_EQ(m_posted.count("PieChartSettingsChange"), 1);

    // Without a selected location a drop is refused.
    store().deleteLocationRecord(home);
    // The tab reads its owner again on this notice. Home was the only location, so no valid owner
    // is left and the drop has nowhere to go.
    NotificationCenter::defaultCenter().post(Notifications::dataReFetched);
    ASSERT_FALSE(tab->owner().isValid());
    const auto more = filesData({sourceFile("d.png")});
    EXPECT_FALSE(tab->acceptDrop(more.get()));
}

TEST_F(LocationDocumentsTabTest, DeletingTheFileKeepsTheRecordAndDeletingItKeepsTheMainReference)
{
    const auto home = store().insertNewLocation("Home", "", "");
    auto *locations = open<LocationsScreen>();
    DocumentsTab *tab = locations->documentsTab();
    const auto data = filesData({sourceFile("front.png"), sourceFile("back.png")});
    ASSERT_TRUE(tab->acceptDrop(data.get()));
    // Waits for the save made by the drop, so the count taken later starts from a finished state.
    QTRY_VERIFY(store().lastSaveLog.size() > 0);
    const auto front = store().appData->locationDocuments->at(0);
    const auto back = store().appData->locationDocuments->at(1);
    home->PrimaryDocumentID = back->ID;
    const QString path = front->path;

    select(front);
    tab->retakeMenuDeleteCommand();
    ASSERT_TRUE(tab->askDeleteFilePopover() && tab->askDeleteFilePopover()->isShown());
    // Taken before the dialog is confirmed, because the file is removed only with the save that
    // follows.
    qsizetype saves = store().lastSaveLog.size();
    m_posted.clear();
    qobject_cast<DeleteFileDialog *>(tab->askDeleteFilePopover()->contentWidget())->okButtonClick();
    QTRY_VERIFY(!tab->askDeleteFilePopover()->isShown());
    EXPECT_TRUE(m_posted.contains("DeleteLocDocAssociatedFile"));
    EXPECT_TRUE(front->path.isEmpty());
    EXPECT_EQ(store().appData->locationDocuments->size(), 2);
    // The record stays in the table even though its path is now empty. Only the file was deleted.
    EXPECT_GE(tab->model()->rowOfRecord(front.get()), 0);
    // The file goes with the save that no longer names it.
    waitForSave(saves);
    EXPECT_FALSE(QFile::exists(path));

    // Deleting the main document leaves the location's reference as it was.
    select(back);
    // Checked because the location's PrimaryDocumentID was set to this document above, so what is
    // deleted next really is the main document.
    EXPECT_TRUE(tab->previewPane()->mainDocumentCeckbox()->isChecked());
    saves = store().lastSaveLog.size();
    m_posted.clear();
    tab->deleteHandler(tab->deleteButton());
    qobject_cast<ConfirmationDialog *>(tab->deletePopover()->contentWidget())->okButtonClick();
    // Location documents have a delete notice of their own. Posting DocDelete instead would tell
    // listeners that an item's document was gone.
    EXPECT_TRUE(m_posted.contains("LocDocDelete"));
    EXPECT_FALSE(m_posted.contains("DocDelete"));
    ASSERT_EQ(store().appData->locationDocuments->size(), 1);
    EXPECT_EQ(store().appData->locationDocuments->first(), front);
    EXPECT_EQ(home->PrimaryDocumentID, back->ID);
    EXPECT_EQ(tab->model()->rowCount(), 1);
    waitForSave(saves);
}

TEST_F(LocationDocumentsTabTest, SettingsAndDialogsAreTheLocationsApartFromTheItemScreens)
{
    const auto home = store().insertNewLocation("Home", "", "");
    auto *locations = open<LocationsScreen>();
    DocumentsTab *tab = locations->documentsTab();
    // A second tab with the item screen's defaults, never shown. It is there to compare keys and
    // sort values with the location's tab.
    const DocumentsTab itemTab;
    EXPECT_EQ(tab->directionKey(), "LocationsViewController_locDocumentsSortOrderKey");
    // Saved settings are found by this exact spelling, so a changed key would lose the direction a
    // user has chosen.
    EXPECT_EQ(itemTab.directionKey(), "InventoryViewController_socumentsSortOrderKey");
    // SetUp() removed any stored value, so true here is the default direction and not something
    // left from an earlier run.
    EXPECT_TRUE(
        UserDefaults::standard().boolForKey("LocationsViewController_locDocumentsSortOrderKey"));

    // The second argument is the sort choice: 1 is stored under the location's key, while the item
    // tab still reads 0 and its key stays absent.
    tab->sortByMenuHandler(tab->sortMenu()->actions().at(1), 1);
    EXPECT_EQ(UserDefaults::standard().integerForKey("sortLocDocumentBy"), 1);
    EXPECT_FALSE(UserDefaults::standard().hasObjectForKey("sortDocumentBy"));
    EXPECT_EQ(itemTab.sortBy(), 0);
    // A location's documents cannot move to an item.
    EXPECT_FALSE(tab->contextMenu()->actions().contains(tab->moveDocumentMenuItem()));

    // The dialog opens in its location mode; the save it posts reloads this tab only.
    tab->mediaAction(tab->addButton());
    // The request goes to the fake openers, which record what the dialog was asked for. A location
    // and its name are passed, and no item ID.
    ASSERT_EQ(m_openers.requests.size(), 1);
    EXPECT_TRUE(m_openers.requests.first().isLocationDocument);
    EXPECT_EQ(m_openers.requests.first().locationID, home->ID);
    EXPECT_EQ(m_openers.requests.first().locationName, "Home");
    EXPECT_TRUE(m_openers.requests.first().inventoryItemID.isEmpty());
    ASSERT_TRUE(tab->editPopover() && tab->editPopover()->isShown());
    QWidget *dialog = m_openers.dialogs.last();
    // Both posts carry the same dialog, so the name of the notice alone decides. The item's save
    // leaves the popover open, and the location's save closes it.
    NotificationCenter::defaultCenter().post(Notifications::DocRecordSave, dialog);
    EXPECT_TRUE(tab->editPopover() && tab->editPopover()->isShown());
    NotificationCenter::defaultCenter().post(Notifications::LocDocRecordSave, dialog);
    EXPECT_FALSE(tab->editPopover());

    // The camera's picture for a location opens the dialog with it.
    tab->addDOCFromCameraMenuHandler(tab->addCameraButton());
    ASSERT_TRUE(tab->cameraCapturePopover());
    EXPECT_EQ(m_openers.camerasForLocation, QList<bool>{true});
    // Posted as if the camera had finished. It leads to a second dialog request, and that one
    // carries the picture as its snapshot.
    auto picture = std::make_shared<QImage>(QSize(8, 8), QImage::Format_RGB32);
    NotificationCenter::defaultCenter().post(Notifications::imageLocCaptureDone, picture);
    ASSERT_EQ(m_openers.requests.size(), 2);
    EXPECT_FALSE(m_openers.requests.last().imageSnapshot.isNull());
}

} // namespace
