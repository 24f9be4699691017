// Every way out of an editor and of the program works whatever the disk does: with the save
// failing (a read-only folder or a full disk, as the failing I/O library makes them, a
// read-only data file, another copy holding the folder's lock), each way out closes the editor
// at once or reaches the quit question and ends, for a new item and for an edited one; no
// editor is left on a record the store no longer holds, and the data file is as it was.
#include "ShellFixture.h"
#include "StowbookTestPaths.h"
#include "app/DataFolderCheck.h"
#include "items/InventoryScreen.h"
#include "items/ItemEditor.h"
#include "items/ItemEditorForm.h"
#include "platform/InstanceLock.h"
#include "support/FailingIoChild.h"
#include "support/TypeText.h"
#include "support/UnsavedChangesAnswerer.h"
#include "widgets/Popover.h"
#include "widgets/TableView.h"
#include "widgets/TitleBarButton.h"
#include "widgets/UnsavedChangesQuestion.h"

#include <QPointer>
#include <QProcess>

#include <cerrno>
#include <sys/stat.h>

namespace {

enum class Failure { ReadOnlyFolder, FullDisk, ReadOnlyDataFile, LockHeldElsewhere };
enum class Way { Cancel, Escape, EditorClose, QuitQuestion, WindowClose, Quit, LogOut };

const std::pair<Failure, const char *> failures[] = {
    {Failure::ReadOnlyFolder, "read-only folder"},
    {Failure::FullDisk, "full disk"},
    {Failure::ReadOnlyDataFile, "read-only data file"},
    {Failure::LockHeldElsewhere, "another copy holds the lock"},
};
const std::pair<Way, const char *> ways[] = {
    {Way::Cancel, "Cancel"},
    {Way::Escape, "Escape"},
    {Way::EditorClose, "the editor's close"},
    {Way::QuitQuestion, "the quit question's Discard"},
    {Way::WindowClose, "the window's close"},
    {Way::Quit, "Quit"},
    {Way::LogOut, "logging out"},
};

bool endsTheProgram(Way way)
{
    return way == Way::QuitQuestion || way == Way::WindowClose || way == Way::Quit ||
           way == Way::LogOut;
}

class GiveUpWhateverTheDiskTest : public ShellFixture
{
protected:
    void TearDown() override
    {
        mend();
        ShellFixture::TearDown();
    }

    // The disk fails as `failure` says, from now on.
    void breakDisk(Failure failure)
    {
        switch (failure) {
        case Failure::ReadOnlyFolder:
            FailingIoChild::fail("rename", "1+", EACCES);
            break;
        case Failure::FullDisk:
            FailingIoChild::fail("write", "1+", ENOSPC);
            break;
        case Failure::ReadOnlyDataFile:
            ASSERT_EQ(::chmod(QFile::encodeName(Store::dataFilePath()).constData(), 0444), 0);
            break;
        case Failure::LockHeldElsewhere:
            // This copy's lock file goes, and another copy takes the folder.
            ASSERT_TRUE(QFile::remove(m_lock->lockFilePath()));
            m_otherCopy = std::make_unique<QProcess>();
            m_otherCopy->start(QStringLiteral(STOWBOOK_INSTANCE_PROBE),
                               {DataFolder::documentsPath()});
            ASSERT_TRUE(QTest::qWaitFor([&] { return m_otherCopy->canReadLine(); }, 10000));
            ASSERT_EQ(m_otherCopy->readLine().trimmed(), QByteArray("acquired"));
            break;
        }
    }

    void mend()
    {
        FailingIoControl::disarm();
        ::chmod(QFile::encodeName(Store::dataFilePath()).constData(), 0644);
        store().setFolderCheck({});
        if (m_otherCopy) {
            m_otherCopy->kill();
            m_otherCopy->waitForFinished(5000);
            m_otherCopy.reset();
        }
        m_check.reset();
        m_lock.reset();
    }

    // A data folder holding "Clock", locked by this copy, and the program started on it.
    Application &start()
    {
        mend();
        m_delegate.reset();
        (void)FileNameBytes::removeTree(DataFolder::documentsPath());
        QDir().mkpath(DataFolder::documentsPath());
        store().appData = std::make_shared<StoreRoot>();
        store().insertNewItem(QStringLiteral("Clock"), QString());
        EXPECT_EQ(store().saveData(), std::nullopt);
        m_lock = std::make_unique<InstanceLock>(DataFolder::documentsPath());
        EXPECT_EQ(m_lock->acquire({}, 0), InstanceLock::Outcome::Acquired);
        m_check = std::make_unique<DataFolderCheck>(*m_lock, [](const QString &) {});
        store().setFolderCheck([this] { return (*m_check)(); });
        return launch();
    }

    static ItemEditor *openEditor(Application &delegate, bool newItem)
    {
        InventoryScreen *screen = nullptr;
        if (newItem) {
            delegate.newItemCommand();
            screen = delegate.inventoryScreen();
        } else {
            delegate.showScreenByNumber(2);
            screen = delegate.inventoryScreen();
            screen->tableViewA()->selectRow(0);
            screen->editButtonA()->click();
        }
        QApplication::processEvents();
        for (ItemEditor *editor : delegate.window()->findChildren<ItemEditor *>()) {
            if (editor->isVisible())
                return editor;
        }
        return nullptr;
    }

    // Runs `way` with every question answered Discard; answers whether the program may end.
    static bool takeWayOut(Application &delegate, ItemEditor *editor, Way way)
    {
        UnsavedChangesAnswerer answerer("discardChangesButton");
        switch (way) {
        case Way::Cancel:
            editor->cancelButtonClick();
            return false;
        case Way::Escape:
            QTest::keyClick(editor->form()->categoryNameCtl(), Qt::Key_Escape);
            return false;
        case Way::EditorClose:
            (void)delegate.inventoryScreen()->editCategoryPopover()->closeOnRequest();
            return false;
        case Way::QuitQuestion:
            return UnsavedChangesQuestion::settleBeforeEnd();
        case Way::WindowClose:
            return delegate.window()->close();
        case Way::Quit:
            delegate.window()->findChild<QAction *>(QStringLiteral("quitAction"))->trigger();
            return !delegate.window()->isVisible();
        case Way::LogOut:
            // What the session manager's request to commit the data asks.
            return delegate.mayEnd();
        }
        return false;
    }

    std::unique_ptr<InstanceLock> m_lock;
    std::unique_ptr<DataFolderCheck> m_check;
    std::unique_ptr<QProcess> m_otherCopy;
};

} // namespace

TEST_F(GiveUpWhateverTheDiskTest, EveryWayOutWorksWhenTheSaveFails)
{
    if (FailingIoChild::runsInChild())
        return;
    for (const auto &[failure, failureName] : failures) {
        for (const auto &[way, wayName] : ways) {
            for (const bool newItem : {true, false}) {
                SCOPED_TRACE(std::string(failureName) + ", " + wayName +
                             (newItem ? ", new item" : ", edited item"));
                Application &delegate = start();
                const QByteArray before = readFile(Store::dataFilePath());
                ItemEditor *editor = openEditor(delegate, newItem);
                ASSERT_NE(editor, nullptr);
                QLineEdit *name = editor->form()->categoryNameCtl();
                name->selectAll();
                typeText(name, QStringLiteral("Lamp"));
                breakDisk(failure);
                editor->saveButtonClick();
                ASSERT_TRUE(QTest::qWaitFor([&] { return !editor->isSaving(); }, 30000));
                ASSERT_TRUE(editor->form()->errorLabel()->isVisible());

                // A closed editor goes with its popover: it may be gone by the time it is asked.
                const QPointer<ItemEditor> watched(editor);
                const bool ended = takeWayOut(delegate, editor, way);
                QApplication::processEvents();
                store().finishSaves();
                EXPECT_FALSE(watched && OpenEditor::isOpen(watched));
                EXPECT_EQ(ended, endsTheProgram(way));
                // Given up: nothing of the edit is in memory, and no editor shows a record the
                // store lost.
                EXPECT_TRUE(store().getItemIdFromName(QStringLiteral("Lamp")).isEmpty());
                EXPECT_FALSE(store().getItemIdFromName(QStringLiteral("Clock")).isEmpty());
                for (ItemEditor *open : delegate.window()->findChildren<ItemEditor *>()) {
                    if (OpenEditor::isOpen(open) && open->assetRecord()) {
                        EXPECT_EQ(store().getInventoryFromID(open->assetRecord()->ID),
                                  open->assetRecord());
                    }
                }
                EXPECT_EQ(readFile(Store::dataFilePath()), before);
                mend();
            }
        }
    }
}
