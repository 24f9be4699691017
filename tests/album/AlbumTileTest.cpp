/*
 * Runs the actions of single album tiles against forty real files in the documents folder: menu
 * titles, opening and revealing, the two editors, and deletion. A delete asks in a popover first;
 * after OK the documents leave the data, the data is saved, and then a worker removes the files.
 * The tests hold that worker to look at the state in between, and wait on the event loop for steps
 * that finish later. Recording objects take the requests to open or reveal, so these can be
 * counted.
 */
#include "album/AlbumTile.h"
#include "album/AlbumGridModel.h"
#include "album/AlbumGridView.h"
#include "album/AlbumScreen.h"
#include "items/ItemEditor.h"
#include "model/Store.h"
#include "platform/DataFolder.h"
#include "platform/NotificationCenter.h"
#include "platform/NotificationNames.h"
#include "platform/UserDefaults.h"
#include "platform/gui/ProgressOverlay.h"
#include "records/DocumentEditor.h"
#include "records/DocumentTestSupport.h"
#include "support/HeldWorkers.h"
#include "support/RecordingUrlOpener.h"
#include "widgets/AlertPopover.h"
#include "widgets/DeleteDocumentDialog.h"
#include "widgets/SaveThenRemoveFiles.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <QAction>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include "AlbumFixture.h"

namespace {

using Titles = AlbumTile::MenuTitles;

TEST(AlbumTileTitlesTest, DeleteTitleCutsLongNamesAndSelectionTitlesCountTiles)
{
    const Titles initial = AlbumTile::initialTitles();
    struct Case
    {
        QString name;
        int selected;
        QString wantDelete;
        QString wantSelected;
        bool wantEnabled;
    };
    // A name of 20 characters is kept whole; one of 21 is cut to its first 20 and gets three dots.
    // With 0 tiles selected the title passed in as the third argument comes back unchanged and the
    // selection entries are disabled.
    const Case cases[] = {
        {"Receipt", 1, "Delete (Receipt)", "Delete 1 selected item(s)", true},
        {"12345678901234567890", 3, "Delete (12345678901234567890)", "Delete 3 selected item(s)",
         true},
        {"123456789012345678901", 0, "Delete (12345678901234567890...)", initial.deleteSelected,
         false},
        {"", 0, initial.deleteItem, initial.deleteSelected, false},
    };
    for (const Case &c : cases) {
        const Titles titles = AlbumTile::menuTitles(c.name, c.selected, initial);
        EXPECT_EQ(titles.deleteItem, c.wantDelete);
        EXPECT_EQ(titles.deleteSelected, c.wantSelected);
        EXPECT_EQ(titles.selectionEnabled, c.wantEnabled);
    }
    const Titles two = AlbumTile::menuTitles("x", 2, initial);
    EXPECT_EQ(two.exportSelected, "Export 2 selected item(s)");
    EXPECT_EQ(two.resizeSelected, "Resize 2 selected photo(s)");
    // With nothing selected the last titles stay.
    EXPECT_EQ(AlbumTile::menuTitles("", 0, two).deleteSelected, "Delete 2 selected item(s)");
}

class AlbumTileTest : public AlbumFixture
{
protected:
    void SetUp() override
    {
        AlbumFixture::SetUp();
        // The tests take row 5 to be doc 5 and so on, which holds only while the album is neither
        // grouped nor sorted, so stored values for both are removed first.
        UserDefaults::standard().removeObjectForKey("albumGroupByKey");
        UserDefaults::standard().removeObjectForKey("albumSortingKey");
        m_lamp = addItem("Lamp");
        // Forty tiles are more than the window below can show, which the tests on tiles off screen
        // need. The files lie in the documents folder because a tile refuses to open or reveal
        // others.
        for (int i = 0; i < 40; ++i) {
            const QString path =
                QDir(DataFolder::documentsPath()).filePath(QString("f%1.txt").arg(i));
            writeFile(path, "x");
            addDocument(QString("doc %1").arg(i), m_lamp, path);
        }
        m_album.resize(800, 500);
        m_album.show();
        m_album.reloadCollectionViewData();
    }

    QModelIndex tile(int row) const { return m_album.model()->index(row); }
    AlbumTile *slide(int row) { return m_album.slideFor(tile(row)); }
    // Reads the stored documents, not the grid, so a test can tell the change of data from the
    // later rebuild of the tiles.
    QStringList documentNames() const
    {
        QStringList names;
        for (const auto &document : listOrEmpty(model().documents))
            names.append(document->name);
        return names;
    }
    // Needs a delete action on this tile beforehand, since the popover is dereferenced unchecked.
    // The result is null if the content is another widget.
    static DeleteDocumentDialog *askOf(AlbumTile *slide)
    {
        return qobject_cast<DeleteDocumentDialog *>(slide->askDeletePopover()->contentWidget());
    }

    std::shared_ptr<InventoryItem> m_lamp;
    AlbumScreen m_album;
};

TEST_F(AlbumTileTest, MenuShowsTheTitlesAndStatesOfTheSelection)
{
    auto menu = slide(0)->makeMenu();
    QStringList titles;
    QList<bool> enabled;
    // Separators are left out of both lists, so an index found in titles is also the right one in
    // enabled.
    for (QAction *action : menu->actions()) {
        if (!action->isSeparator()) {
            titles.append(action->text());
            enabled.append(action->isEnabled());
        }
    }
    EXPECT_TRUE(titles.contains("Delete (doc 0)"));
    EXPECT_TRUE(titles.contains("Delete Selected Items"));
    EXPECT_FALSE(enabled.at(titles.indexOf("Delete Selected Items")));

    auto *selection = m_album.collectionView()->selectionModel();
    selection->select(tile(0), QItemSelectionModel::Select);
    // Row 39 is far down the grid, and the title still counts it: the number comes from the
    // selection, not from the tiles in view. The menu is made again below because its texts are
    // set when it is made.
    selection->select(tile(39), QItemSelectionModel::Select);
    menu = slide(0)->makeMenu();
    titles.clear();
    for (QAction *action : menu->actions())
        titles.append(action->text());
    EXPECT_TRUE(titles.contains("Delete 2 selected item(s)"));
    EXPECT_TRUE(titles.contains("Resize 2 selected photo(s)"));
}

TEST_F(AlbumTileTest, OpenRevealAndJumpUseTheTilesFileAndItem)
{
    RecordingUrlOpener opener;
    RecordingFileManager files;
    // The path comes from the grid model, so the checks compare the file opened with the one the
    // tile itself names.
    const QString path = tile(3).data(AlbumGridModel::PathRole).toString();
    slide(3)->openImageFile();
    slide(3)->revealInFinder();
    EXPECT_EQ(opener.opened, QList<QUrl>({QUrl::fromLocalFile(path)}));
    EXPECT_EQ(files.shown, QStringList({path}));

    QString jumped;
    NotificationCenter::defaultCenter().addObserver(
        &m_album, Notifications::JumpToItem, [&](const Notification &notification) {
            jumped = *notification.object<std::shared_ptr<QString>>();
        });
    slide(3)->jumpToItemPage();
    // The notification carries the identifier of the item, not of the document.
    EXPECT_EQ(jumped, m_lamp->ID);

    // A tile without a file opens and reveals nothing.
    model().documents->first()->path = StoredText();
    // The path was changed in the stored document, so the tile has to be rebuilt before it acts on
    // it.
    m_album.reloadCollectionViewData();
    slide(0)->openImageFile();
    slide(0)->revealInFinder();
    EXPECT_EQ(opener.opened.size(), 1);
    EXPECT_EQ(files.shown.size(), 1);

    // A double click on a tile opens it.
    const QRect rect = m_album.collectionView()->visualRect(tile(1));
    QTest::mouseDClick(m_album.collectionView()->viewport(), Qt::LeftButton, {}, rect.center());
    EXPECT_EQ(opener.opened.size(), 2);
}

TEST_F(AlbumTileTest, FilesOutsideTheDocumentsFolderAreNeitherOpenedNorRevealed)
{
    QTemporaryDir elsewhere;
    const QString docs = DataFolder::documentsPath();
    const QString outside = elsewhere.filePath("launcher.desktop");
    writeFile(outside, "[Desktop Entry]");
    const QString beside = QFileInfo(docs).absolutePath() + "/beside.txt";
    writeFile(beside, "x");
    ASSERT_TRUE(QFile::link(outside, docs + "/link.desktop"));
    // Three ways to leave the folder: a plain path elsewhere, a path that begins with the folder
    // but climbs out through two dots, and a link inside the folder whose target is outside.
    // Comparing the start of the text would catch only the first, so the path has to be resolved.
    const QStringList paths = {outside, docs + "/../beside.txt", docs + "/link.desktop"};
    for (int i = 0; i < paths.size(); ++i)
        model().documents->at(i)->path = paths.at(i);
    m_album.reloadCollectionViewData();

    RecordingUrlOpener opener;
    RecordingFileManager files;
    for (int i = 0; i < paths.size(); ++i) {
        // Looks the row up by the path as it was stored. Without a match, value(0) gives an
        // invalid index and row -1.
        const int row = m_album.model()
                            ->match(m_album.model()->index(0), AlbumGridModel::PathRole,
                                    paths.at(i), 1, Qt::MatchExactly)
                            .value(0)
                            .row();
        SCOPED_TRACE(paths.at(i).toStdString());
        slide(row)->openImageFile();
        slide(row)->revealInFinder();
        ASSERT_TRUE(slide(row)->alertPopover() && slide(row)->alertPopover()->isShown());
        EXPECT_TRUE(qobject_cast<AlertPopover *>(slide(row)->alertPopover()->contentWidget())
                        ->alertCtl()
                        ->text()
                        .contains("is not in the documents folder"));
        slide(row)->alertPopover()->close();
    }
    EXPECT_TRUE(opener.opened.isEmpty());
    EXPECT_TRUE(files.shown.isEmpty());
    // This file was put next to the documents folder, out of reach of the QTemporaryDir, so it is
    // removed by hand.
    QFile::remove(beside);
}

TEST_F(AlbumTileTest, EditorsOpenForTheTileAndASecondChoiceClosesThem)
{
    AlbumTile *first = slide(2);
    first->viewDocumentInformation();
    ASSERT_TRUE(first->editDocumentPopover());
    auto *editor = qobject_cast<DocumentEditor *>(first->editDocumentPopover()->contentWidget());
    ASSERT_TRUE(editor);
    // The editor must work on the stored record itself, not on a copy.
    EXPECT_EQ(editor->documentRecord(), model().documents->at(2));
    EXPECT_EQ(editor->inventoryItemID(), m_lamp->ID);
    // The same action closes the popover when it is already open, and leaves no popover behind.
    first->viewDocumentInformation();
    EXPECT_FALSE(first->editDocumentPopover());

    first->viewInventoryItemInformation();
    ASSERT_TRUE(first->editCategoryPopover());
    auto *itemEditor = qobject_cast<ItemEditor *>(first->editCategoryPopover()->contentWidget());
    ASSERT_TRUE(itemEditor);
    EXPECT_EQ(itemEditor->assetRecord(), m_lamp);
    NotificationCenter::defaultCenter().post(Notifications::AssetCategorySave);
    EXPECT_FALSE(first->editCategoryPopover());
}

TEST_F(AlbumTileTest, DeletingOneDocumentRemovesItsFileOnlyAfterTheSave)
{
    const QString path = model().documents->at(5)->path;
    AlbumTile *slide5 = slide(5);
    slide5->deleteDocument();
    DeleteDocumentDialog *ask = askOf(slide5);
    ASSERT_TRUE(ask);
    EXPECT_TRUE(slide5->askDeletePopover()->isShown());
    EXPECT_EQ(ask->itemNameCtl()->text(), "doc 5");

    // Another tile's confirmation does not act for this one.
    AlbumTile *slide6 = slide(6);
    // Two confirmations are open at once here, one for each tile. Cancelling this one must neither
    // delete doc 5 nor end the question still held in ask.
    slide6->deleteDocument();
    QTest::mouseClick(askOf(slide6)->cancelButton(), Qt::LeftButton);
    EXPECT_EQ(model().documents->size(), 40);

    QSignalSpy resets(m_album.model(), &QAbstractItemModel::modelReset);
    // Has to exist before the click on OK: it takes the place of the worker pool and holds the
    // removal until release(). Otherwise the file could be gone before the check that it is still
    // there.
    HeldWorkers removal(SaveThenRemoveFiles::setWorkerPool);
    QTest::mouseClick(ask->okButton(), Qt::LeftButton);
    QTRY_VERIFY(!documentNames().contains("doc 5"));
    EXPECT_EQ(documentNames().size(), 39);
    EXPECT_TRUE(QFile::exists(path)); // not before the save is written
    removal.release();
    QTRY_VERIFY(!QFile::exists(path));
    QTRY_VERIFY(resets.count() > 0);
    EXPECT_EQ(m_album.model()->rowCount(), 39);
    EXPECT_TRUE(QFile::exists(store().dataFilePath()));
}

TEST_F(AlbumTileTest, BulkDeleteTakesSelectedTilesOffScreenTooAndCancelChangesNothing)
{
    auto *selection = m_album.collectionView()->selectionModel();
    for (int row : {1, 38, 39})
        selection->select(tile(row), QItemSelectionModel::Select);
    // Guards the premise of the test: if row 39 were in view, the deletion below would prove
    // nothing about tiles off screen.
    ASSERT_FALSE(m_album.collectionView()->viewport()->rect().intersects(
        m_album.collectionView()->visualRect(tile(39))));

    AlbumTile *slide1 = slide(1);
    slide1->deleteSelectedItemsAction();
    DeleteDocumentDialog *ask = askOf(slide1);
    EXPECT_EQ(ask->itemNameCtl()->text(), "3 selected items");
    QTest::mouseClick(ask->cancelButton(), Qt::LeftButton);
    EXPECT_EQ(documentNames().size(), 40);

    slide1->deleteSelectedItemsAction();
    EXPECT_TRUE(slide1->askDeletePopover()->isShown());
    // ask still points to the dialog of the first, cancelled question, so the test relies on the
    // tile keeping that dialog for the next one.
    QTest::mouseClick(ask->okButton(), Qt::LeftButton);
    QTRY_COMPARE(documentNames().size(), 37);
    const QStringList left = documentNames();
    for (const char *gone : {"doc 1", "doc 38", "doc 39"})
        EXPECT_FALSE(left.contains(gone)) << gone;
    QTRY_COMPARE(m_album.model()->rowCount(), 37);
}

TEST_F(AlbumTileTest, BulkDeleteKeepsTheWindowCoveredUntilTheFilesGoAndKeepsAFileStillNamed)
{
    // Another document names the second one's file too: that file stays.
    const QString own = model().documents->at(1)->path;
    const QString named = model().documents->at(2)->path;
    model().documents->at(39)->path = named;
    auto *selection = m_album.collectionView()->selectionModel();
    for (int row : {1, 2})
        selection->select(tile(row), QItemSelectionModel::Select);
    // Looks through all overlays under the window, as there may be none or several, and counts the
    // window as covered when one of them is running.
    const auto covered = [this] {
        const auto overlays = m_album.findChildren<ProgressOverlay *>();
        return std::any_of(overlays.cbegin(), overlays.cend(),
                           [](const ProgressOverlay *overlay) { return overlay->isRunning(); });
    };

    AlbumTile *slide1 = slide(1);
    slide1->deleteSelectedItemsAction();
    HeldWorkers removal(SaveThenRemoveFiles::setWorkerPool);
    QTest::mouseClick(askOf(slide1)->okButton(), Qt::LeftButton);
    EXPECT_TRUE(covered());
    QTRY_COMPARE(documentNames().size(), 38);
    // The two documents are already gone from the data, 40 less 2, but the removal of files is
    // still held, so the cover has to stay.
    EXPECT_TRUE(covered());
    EXPECT_TRUE(QFile::exists(own)); // not before the save is written
    removal.release();
    QTRY_VERIFY(!covered());
    // Checked without waiting: the cover may go only after the removal has finished. The file that
    // doc 39 also names stays, and keeping it is not reported as an error.
    EXPECT_FALSE(QFile::exists(own));
    EXPECT_TRUE(QFile::exists(named));
    EXPECT_FALSE(slide1->alertPopover() && slide1->alertPopover()->isShown());
}

TEST_F(AlbumTileTest, AFailedSaveAfterADeleteIsShownWithTheStoresText)
{
    // Puts a directory where the data file belongs, so that writing the file fails.
    QDir().mkpath(store().dataFilePath());
    const QString path = model().documents->at(0)->path;
    AlbumTile *slide0 = slide(0);
    slide0->deleteDocument();
    QTest::mouseClick(askOf(slide0)->okButton(), Qt::LeftButton);
    QTRY_VERIFY(slide0->alertPopover() && slide0->alertPopover()->isShown());
    auto *alert = qobject_cast<AlertPopover *>(slide0->alertPopover()->contentWidget());
    EXPECT_TRUE(alert->alertCtl()->text().startsWith("The data could not be saved"));
    // The alert shows that the save has already been tried, so the file is still there because of
    // the failure and not because its removal is yet to come.
    EXPECT_TRUE(QFile::exists(path));
}

} // namespace
