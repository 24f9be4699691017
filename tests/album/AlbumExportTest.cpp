#include "album/AlbumGridModel.h"
#include "album/AlbumGridView.h"
#include "album/AlbumScreen.h"
#include "album/AlbumTile.h"
#include "album/ExportFolderDialog.h"
#include "platform/DataFolder.h"
#include "platform/NotificationCenter.h"
#include "platform/NotificationNames.h"
#include "platform/gui/FileDialogs.h"
#include "widgets/AlertPopover.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include "AlbumFixture.h"

namespace {

// Answers the folder chooser with a set folder, or as cancelled when it is empty.
class FolderAnswers final : public FileDialogs
{
public:
    // Registers itself for as long as it lives, so a test has to create it before anything asks
    // for a folder.
    FolderAnswers() { FileDialogs::setCurrent(this); }
    ~FolderAnswers() override { FileDialogs::setCurrent(nullptr); }
    // A copy going out of scope would unregister the original, hence no copying.
    FolderAnswers(const FolderAnswers &) = delete;
    FolderAnswers &operator=(const FolderAnswers &) = delete;

    QString getSaveFileName(QWidget *, const QString &, const QString &, const QString &) override
    {
        return {};
    }
    QString getExistingDirectory(QWidget *, const QString &title, const QString &) override
    {
        titles.append(title);
        return answer;
    }

    // Read at each call, so a test can change it between two openings of the chooser.
    QString answer;
    QStringList titles;
};

TEST(ExportFolderDialogTest, ChoosingConfirmingAndCancelling)
{
    FolderAnswers folders;
    ExportFolderDialog prompt;
    int posted = 0;
    QUrl postedUrl;
    // The handler captures the two locals by reference, so they have to be alive whenever the
    // prompt posts.
    NotificationCenter::defaultCenter().addObserver(
        &prompt, Notifications::DocsExportFromAlbum, [&](const Notification &notification) {
            ++posted;
            postedUrl = notification.userInfo().value("url").toUrl();
        });

    // OK before any notification name was set posts nothing.
    prompt.okButtonClick();
    EXPECT_EQ(posted, 0);
    EXPECT_FALSE(prompt.confirmed());
    EXPECT_FALSE(prompt.exportBtn()->isEnabled());

    folders.answer = "/tmp/out";
    QTest::mouseClick(prompt.chooseButton(), Qt::LeftButton);
    EXPECT_EQ(folders.titles, QStringList({"Select the export folder"}));
    EXPECT_EQ(prompt.selectedFolderPath()->text(), "/tmp/out");
    EXPECT_TRUE(prompt.exportBtn()->isEnabled());

    // A cancelled chooser keeps the folder chosen before.
    folders.answer.clear();
    prompt.selectImportFolderBtnClick();
    EXPECT_EQ(prompt.selectedURL(), QUrl::fromLocalFile("/tmp/out"));
    EXPECT_EQ(prompt.selectedFolderPath()->text(), "/tmp/out");
    EXPECT_TRUE(prompt.exportBtn()->isEnabled());

    prompt.setPropertiesWithNotificationName(Notifications::DocsExportFromAlbum);
    prompt.okButtonClick();
    // A second OK posts again: being confirmed does not disarm the prompt, hence the count of 2.
    prompt.okButtonClick();
    EXPECT_EQ(posted, 2);
    EXPECT_TRUE(prompt.confirmed());
    EXPECT_EQ(postedUrl, QUrl::fromLocalFile("/tmp/out"));
    // Setting the name anew clears the confirmation, even when the name is the same.
    prompt.setPropertiesWithNotificationName(Notifications::DocsExportFromAlbum);
    EXPECT_FALSE(prompt.confirmed());
}

class AlbumExportTest : public AlbumFixture
{
protected:
    QString addFile(const QString &name, const QByteArray &bytes)
    {
        const QString path = QDir(DataFolder::documentsPath()).filePath(name);
        writeFile(path, bytes);
        return path;
    }
};

TEST_F(AlbumExportTest, ExportCopiesSelectedFilesKeepsExistingOnesAndTellsHowManyWereNot)
{
    const auto lamp = addItem("Lamp");
    addDocument("a", lamp, addFile("A.jpg", "new a"));
    addDocument("b", lamp, addFile("B.jpg", "new b"));
    // The third document stays unselected, to show that only the selection is exported.
    addDocument("c", lamp, addFile("C.jpg", "new c"));
    AlbumScreen album;
    album.resize(800, 500);
    album.show();
    album.reloadCollectionViewData();
    QTemporaryDir out;
    // Takes the name B.jpg in the target folder beforehand, with other bytes, so that an overwrite
    // would show.
    writeFile(QDir(out.path()).filePath("B.jpg"), "old b");

    auto *selection = album.collectionView()->selectionModel();
    selection->select(album.model()->index(0), QItemSelectionModel::Select);
    selection->select(album.model()->index(1), QItemSelectionModel::Select);
    FolderAnswers folders;
    folders.answer = out.path();
    AlbumTile *slide = album.slideFor(album.model()->index(0));

    // Cancel changes nothing.
    slide->exportSeletedItemsAction();
    auto *prompt = qobject_cast<ExportFolderDialog *>(slide->askExportPopover()->contentWidget());
    ASSERT_TRUE(prompt);
    QTest::mouseClick(prompt->chooseButton(), Qt::LeftButton);
    QTest::mouseClick(prompt->cancelButton(), Qt::LeftButton);
    EXPECT_FALSE(QFile::exists(QDir(out.path()).filePath("A.jpg")));

    // Opened again, the prompt still holds the folder.
    slide->exportSeletedItemsAction();
    // The same prompt pointer serves both openings, so this also relies on cancelling having kept
    // the popover's content alive.
    EXPECT_EQ(prompt->selectedFolderPath()->text(), out.path());
    QTest::mouseClick(prompt->exportBtn(), Qt::LeftButton);
    // Runs the event loop until the alert is up; the files are read only after that.
    QTRY_VERIFY(slide->alertPopover() && slide->alertPopover()->isShown());
    EXPECT_EQ(readFile(QDir(out.path()).filePath("A.jpg")), "new a");
    EXPECT_EQ(readFile(QDir(out.path()).filePath("B.jpg")), "old b");
    EXPECT_FALSE(QFile::exists(QDir(out.path()).filePath("C.jpg")));
    auto *alert = qobject_cast<AlertPopover *>(slide->alertPopover()->contentWidget());
    // Of the two selected files A was copied and B found its name taken, which leaves 1.
    EXPECT_TRUE(alert->alertCtl()->text().startsWith("1 file(s) were not exported"));
    // The prompt's popover is gone after an export, unlike after Cancel, so the prompt pointer is
    // not used from here on.
    EXPECT_FALSE(slide->askExportPopover());
}

} // namespace
