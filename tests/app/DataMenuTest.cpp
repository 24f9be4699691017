/*
 * Drives the data menu's commands (backup, restore, merge, delete all, JSON and CSV export, CSV
 * and photo import) through a launched application and checks what the user gets to see. Scripted
 * file panels supply the paths. A command is started by a click handler, a menu item or a posted
 * notification, and its outcome is then read from the message popover, the posted reloads, the
 * store and the files written. Long commands answer later through the event loop, so the tests
 * wait for a message or a condition before they look at results. The message popover is shared by
 * the commands: a message must be closed before the next can be seen.
 */
#include "ShellFixture.h"

#include "exchange/AskDeleteAllData.h"
#include "exchange/AskImportNewData.h"
#include "exchange/BulkImportPanel.h"
#include "exchange/CSVImportPanel.h"
#include "exchange/ZipWriter.h"
#include "items/InventoryScreen.h"
#include "model/InventoryItem.h"
#include "platform/Clock.h"
#include "platform/DataFolder.h"
#include "platform/NotificationCenter.h"
#include "platform/NotificationNames.h"
#include "platform/gui/FileDialogs.h"
#include "reports/ReportKind.h"
#include "reports/ReportsScreen.h"
#include "support/FileSizeLimit.h"
#include "widgets/AlertPopover.h"
#include "widgets/DataSaver.h"
#include "widgets/FileListMessage.h"
#include "widgets/Popover.h"
#include "widgets/PopoverWindow.h"
#include "widgets/TableView.h"
#include "widgets/TitleBarButton.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSet>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>

namespace {

// Answers the file panels with the paths a test sets; a null path is a cancel.
struct ScriptedDialogs : FileDialogs
{
    // Records what the panel was asked with before it answers, so a test can check the proposed
    // name and the title even when the answer is a cancel.
    QString getSaveFileName(QWidget *, const QString &title, const QString &proposedPath,
                            const QString &) override
    {
        titles.append(title);
        proposed = proposedPath;
        return saveAnswer;
    }
    // The proposed path of an open panel is not recorded; only its title is.
    QString getOpenFileName(QWidget *, const QString &title, const QString &,
                            const QString &) override
    {
        titles.append(title);
        return openAnswer;
    }

    // Both answers start as null strings, so a panel opened before the test sets a path counts as
    // cancelled.
    QString saveAnswer;
    QString openAnswer;
    // Grows over the whole test, including the panel that makeBackup() opens, so tests that made a
    // backup first look at last() or skip the first entry.
    QStringList titles;
    QString proposed;
};

// The user defaults entry with the path of the last backup. It outlives a single test, so SetUp()
// and TearDown() both remove it.
const QString exportPathKey = QStringLiteral("exportPath");

// Launches the application with scripted panels and an empty remembered path, and offers helpers
// that turn its popovers into plain values: a text, a rectangle, a click on the confirming button.
class DataMenuTest : public ShellFixture
{
protected:
    void SetUp() override
    {
        ShellFixture::SetUp();
        UserDefaults::standard().removeObjectForKey(exportPathKey);
        // Installed before the launch, so that no command can reach a real file panel, which would
        // wait for a user.
        FileDialogs::setCurrent(&m_dialogs);
        // A fixed size gives the position checks room: at 1200 wide, a popover can be told to lie
        // in the left or the right half.
        launch().window()->resize(1200, 800);
        // The tests read the popover's state directly after a message is shown or closed, so no
        // fade may lie in between.
        app().simpleAlert()->setAnimates(false);
        QApplication::processEvents();
    }

    void TearDown() override
    {
        // The scripted panels are a member of the fixture, and the global pointer to them must be
        // gone before the fixture is destroyed.
        FileDialogs::setCurrent(nullptr);
        UserDefaults::standard().removeObjectForKey(exportPathKey);
        ShellFixture::TearDown();
    }

    // Valid only once SetUp() has launched the application.
    Application &app() { return *m_delegate; }

    // A path in the test's own temporary folder. Folders within the name are not made, which the
    // failure cases use: "missing/backup.zip" lies in a folder that does not exist.
    QString path(const char *name) const { return m_out.filePath(QLatin1String(name)); }

    // The text of the message popover, or a null string while it is not shown.
    QString message()
    {
        Popover *alert = app().simpleAlert();
        // Null rather than empty, so that isNull() tells "no message" from a message without text.
        if (!alert->isShown())
            return QString();
        return qobject_cast<AlertPopover *>(alert->contentWidget())->alertCtl()->text();
    }

    // Waits for the message of a command, and closes it for the next one.
    QString awaitMessage()
    {
        // EXPECT and not ASSERT, since a function that returns a value cannot use ASSERT. After a
        // timeout the result is a null string, and the caller's comparison fails too.
        EXPECT_TRUE(QTest::qWaitFor([this] { return !message().isNull(); }, 20000));
        const QString text = message();
        // A message that arrives while another is shown closes the popover instead of showing
        // itself, so a message left open would swallow the next one.
        app().simpleAlert()->close();
        return text;
    }

    QString exportPath() const { return UserDefaults::standard().stringForKey(exportPathKey); }

    // Confirms the question shown in `popover`.
    static void confirm(Popover *popover)
    {
        // A failed ASSERT leaves only this helper, not the test that called it: the test goes on,
        // and its later wait for a message then runs into its timeout.
        ASSERT_NE(popover, nullptr);
        auto *dialog = qobject_cast<ConfirmationDialog *>(popover->contentWidget());
        ASSERT_NE(dialog, nullptr);
        QTest::mouseClick(dialog->okButton(), Qt::LeftButton);
    }

    // Compared with the rectangles of inWindow(), so both have to be in the main window's
    // coordinates.
    QRect frameInWindow(Popover *popover) const { return popover->popoverWindow()->geometry(); }
    QRect inWindow(QWidget *widget) const
    {
        return QRect(widget->mapTo(m_delegate->window(), QPoint()), widget->size());
    }

    // Besides writing the file, this leaves its mark on the state a test checks later: the path is
    // remembered in the defaults, one title is added to the dialogs, and saveAnswer stays set.
    void makeBackup(const QString &file)
    {
        m_dialogs.saveAnswer = file;
        app().backupClick(nullptr);
        ASSERT_EQ(awaitMessage(), QStringLiteral("Stowbook data successfully saved to a file."));
    }

    ScriptedDialogs m_dialogs;
    QTemporaryDir m_out;
};

} // namespace

TEST_F(DataMenuTest, TheMenuHoldsItsCommandsInOrder)
{
    QMenu *menu = app().window()->backupMenu();
    QStringList titles;
    // The separator is an action as well and takes a position of its own, written here as "-".
    for (const QAction *action : menu->actions())
        titles.append(action->isSeparator() ? QStringLiteral("-") : action->text());
    EXPECT_EQ(titles,
              (QStringList{"Back Up All Data…", "Restore All Data…", "Merge Records from a Backup…",
                           "Delete All Data…", "-", "Export Items as JSON…", "Export Items as CSV…",
                           "Import Items from CSV…", "Import Photos from a Folder…"}));
    // Positions count from 0 and include the separator: restore is 1, merge 2, delete all 3, the
    // separator 4, the two exports 5 and 6, and the CSV import 7.
    EXPECT_EQ(app().restoreFromFileMenuItem(), menu->actions().at(1));
    EXPECT_EQ(app().importFromFileFileMenuItem(), menu->actions().at(2));
    EXPECT_EQ(app().deleteAllMenuItem(), menu->actions().at(3));
    EXPECT_EQ(app().importCSVMenuItem(), menu->actions().at(7));

    // An item acts as its own sender: the question opens at the data button.
    app().deleteAllMenuItem()->trigger();
    Popover *popover = app().deleteAllPopover();
    ASSERT_NE(popover, nullptr);
    const QRect button = inWindow(app().exportButton());
    const QRect frame = frameInWindow(popover);
    // The popover need not be centred on the button; it is enough that its left and right edges
    // enclose the button's middle.
    EXPECT_LE(frame.left(), button.center().x());
    EXPECT_GE(frame.right(), button.center().x());
}

TEST_F(DataMenuTest, BackupProposesTodaysNameAndRemembersItsPath)
{
    // The expected name has the day first and no leading zeros: 9 March 2024 becomes 9_3_2024. At
    // 23:30 a date taken in UTC would already be the 10th in time zones well west of Greenwich, so
    // the name has to follow local time.
    FakeClock clock(QDateTime(QDate(2024, 3, 9), QTime(23, 30)));
    ScopedClock scopedClock(clock);
    app().backupClick(nullptr);
    EXPECT_EQ(m_dialogs.proposed, QStringLiteral("stowBookBackup_9_3_2024.zip"));
    EXPECT_EQ(m_dialogs.titles, QStringList{"Backup all records to a file"});
    // Cancelled: nothing happens.
    EXPECT_EQ(app().overlayWindow(), nullptr);
    EXPECT_TRUE(message().isNull());
    // A cancelled panel must not store its null path either, so the key has to be absent and not
    // just empty.
    EXPECT_FALSE(UserDefaults::standard().hasObjectForKey(exportPathKey));

    store().insertNewItem(QStringLiteral("Lamp"), QString());
    // Forgets what was posted so far, so that the count at the end covers the backup alone.
    m_posted.clear();
    m_dialogs.saveAnswer = path("backup.zip");
    app().backupClick(nullptr);
    // The click returns while the backup still runs; the overlay covers the window until the
    // message comes.
    EXPECT_EQ(app().overlayWindow(), app().window());
    EXPECT_EQ(awaitMessage(), QStringLiteral("Stowbook data successfully saved to a file."));
    EXPECT_EQ(app().overlayWindow(), nullptr);
    EXPECT_EQ(exportPath(), path("backup.zip"));
    EXPECT_TRUE(QFile::exists(path("backup.zip")));
    const QStringList &log = store().backupLogArray;
    // The first two entries have a fixed text; of the rest it is only required that something
    // follows them.
    ASSERT_GE(log.size(), 3);
    EXPECT_EQ(log.at(0), QStringLiteral("Backup start\n\n"));
    EXPECT_EQ(log.at(1), QStringLiteral("File: %1\n").arg(path("backup.zip")));
    // A backup only reads the records, so the screens have nothing to fetch again.
    EXPECT_EQ(postedCount("dataReFetched"), 0);
}

TEST_F(DataMenuTest, AFailedBackupIsShownAndLogged)
{
    // The folder "missing" is never made, so the archive cannot be created there.
    m_dialogs.saveAnswer = path("missing/backup.zip");
    app().backupClick(nullptr);
    EXPECT_TRUE(awaitMessage().startsWith(QStringLiteral("Backup failed: ")));
    EXPECT_TRUE(store().backupLogArray.last().startsWith(QStringLiteral("Exception: ")));
    EXPECT_EQ(app().overlayWindow(), nullptr);
}

TEST_F(DataMenuTest, ASecondClickClosesTheQuestionAndRestoreSharesDeleteAllsPopover)
{
    app().restoreClick(app().restoreFromFileMenuItem());
    // A guarded pointer, because the popover may be deleted once it has closed; the wait further
    // down accepts both a deleted popover and one that is merely hidden.
    QPointer<Popover> restore = app().deleteAllPopover();
    ASSERT_NE(restore, nullptr);
    EXPECT_TRUE(restore->isShown());
    EXPECT_EQ(restore->behavior(), ClosesOnOutsideClick);
    auto *ask = qobject_cast<AskDeleteAllData *>(restore->contentWidget());
    ASSERT_NE(ask, nullptr);
    EXPECT_TRUE(ask->showRestoreWarning());
    EXPECT_EQ(ask->titleCtl()->text(), QStringLiteral("Confirm restoring of all application data"));
    EXPECT_EQ(ask->messageCtl()->text(),
              QStringLiteral("This action will delete all of your current records and replace "
                             "them with records saved in a previously saved backup file."));

    app().restoreClick(app().restoreFromFileMenuItem());
    // The application lets go of the popover at the second click, while the popover itself may
    // take a while to disappear, which is why the next check waits.
    EXPECT_EQ(app().deleteAllPopover(), nullptr);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !restore || !restore->isShown(); }, 2000));

    // Delete all closes the restore question, and opens its own on the next click.
    app().restoreClick(app().restoreFromFileMenuItem());
    ASSERT_NE(app().deleteAllPopover(), nullptr);
    // Both questions live in deleteAllPopover(), and a click on either command first closes
    // whatever is open there. So this click only closes the restore question, and the one after it
    // opens the question to delete.
    app().deleteAllDataClick(app().deleteAllMenuItem());
    EXPECT_EQ(app().deleteAllPopover(), nullptr);
    app().deleteAllDataClick(app().deleteAllMenuItem());
    ASSERT_NE(app().deleteAllPopover(), nullptr);
    auto *deleteAll = qobject_cast<AskDeleteAllData *>(app().deleteAllPopover()->contentWidget());
    ASSERT_NE(deleteAll, nullptr);
    EXPECT_FALSE(deleteAll->showRestoreWarning());
    EXPECT_EQ(deleteAll->titleCtl()->text(), QStringLiteral("Delete all data?"));
    EXPECT_EQ(deleteAll->messageCtl()->text(),
              QStringLiteral("Every record and every document file of this inventory will be "
                             "deleted. This cannot be undone."));

    // The merge question has a popover of its own, so it opens at the first click although the
    // question to delete is still there.
    app().importClick(app().importFromFileFileMenuItem());
    Popover *merge = app().importNewPopover();
    ASSERT_NE(merge, nullptr);
    auto *askMerge = qobject_cast<AskImportNewData *>(merge->contentWidget());
    ASSERT_NE(askMerge, nullptr);
    EXPECT_EQ(askMerge->titleCtl()->text(), QStringLiteral("Merge records from a backup?"));
    EXPECT_EQ(askMerge->messageCtl()->text(),
              QStringLiteral("Records in the backup that this inventory does not have yet are "
                             "added. Nothing you already have is changed."));
    app().importClick(app().importFromFileFileMenuItem());
    EXPECT_EQ(app().importNewPopover(), nullptr);
}

TEST_F(DataMenuTest, AskedFromElsewhereTheQuestionsOpenAtTheLockButtonsRightEdge)
{
    const QRect lock = inWindow(app().lockButton());
    // A null sender stands for a command asked from somewhere other than the menu. The list holds
    // pointers to the click handlers, so the same checks run for the three of them, and the second
    // call at the end of a round closes the question. Without it, delete all would close the
    // restore question left open in the shared popover instead of opening its own.
    for (void (Application::*command)(QObject *) :
         {&Application::restoreClick, &Application::importClick,
          &Application::deleteAllDataClick}) {
        (app().*command)(nullptr);
        Popover *popover = command == &Application::importClick ? app().importNewPopover()
                                                                : app().deleteAllPopover();
        ASSERT_NE(popover, nullptr);
        const QRect frame = frameInWindow(popover);
        // QRect::right() is the last column inside the rectangle, one less than the edge: a button
        // at 10 with a width of 20 has right() 29 and its edge at 30.
        EXPECT_LE(frame.left(), lock.right() + 1);
        EXPECT_GE(frame.right(), lock.right() + 1);
        EXPECT_LT(frame.left(), app().window()->width() / 2);
        (app().*command)(nullptr);
    }
}

TEST_F(DataMenuTest, RestoreShowsItsMessageThenTearsDownThenReloads)
{
    store().insertNewItem(QStringLiteral("Lamp"), QString());
    makeBackup(path("backup.zip"));
    (void)store().deleteAllRecords(); // emptying the store is what counts, not its save
    m_posted.clear();

    // What the screens see at each step.
    std::optional<bool> coveredAtMessage;
    // A value no count can have, so a hook that never ran is not mistaken for one that saw 0
    // reloads.
    int reloadsAtMessage = -1;
    // Runs just before the popover appears, which is the moment to see that the overlay is still
    // up and no reload has been posted.
    app().simpleAlert()->setWillShowBlock([&](Popover *) {
        coveredAtMessage = app().overlayWindow() != nullptr;
        reloadsAtMessage = postedCount("dataReFetched");
    });
    std::optional<bool> coveredAtReload;
    QString messageAtReload;
    QObject observer;
    // Looks at the screen from within the reload itself: by then the overlay must have gone while
    // the message is still shown.
    NotificationCenter::defaultCenter().addObserver(
        &observer, Notifications::dataReFetched, [&](const Notification &) {
            coveredAtReload = app().overlayWindow() != nullptr;
            messageAtReload = message();
        });

    m_dialogs.openAnswer = path("backup.zip");
    app().restoreClick(app().restoreFromFileMenuItem());
    confirm(app().deleteAllPopover());
    EXPECT_EQ(m_dialogs.titles.last(), QStringLiteral("Restore all records from a file"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return postedCount("dataReFetched") == 1; }, 20000));
    // An optional that was never set is not equal to true or false, so these checks also fail when
    // the hook or the observer did not run.
    EXPECT_EQ(coveredAtMessage, true);
    EXPECT_EQ(reloadsAtMessage, 0);
    EXPECT_EQ(coveredAtReload, false);
    EXPECT_EQ(messageAtReload,
              QStringLiteral("Stowbook data successfully restored from the selected file."));
    // The store was emptied after the backup, so this one item can only have come from the
    // archive.
    ASSERT_EQ(listOrEmpty(model().items).size(), 1);
    EXPECT_EQ(listOrEmpty(model().items).first()->Name, QStringLiteral("Lamp"));
    EXPECT_EQ(exportPath(), path("backup.zip"));
    // The hook refers to local variables of this test, but the alert lives until TearDown(); a
    // message shown later would write through dangling references.
    app().simpleAlert()->setWillShowBlock({});
}

TEST_F(DataMenuTest, RestoreAndMergeShowEveryOutcomeAndAlwaysReload)
{
    store().insertNewItem(QStringLiteral("Lamp"), QString());
    makeBackup(path("backup.zip"));
    // A path that no panel here answers with: if a restore or a merge stored its own path, the
    // check after the loop would find this one replaced.
    UserDefaults::standard().setObject(exportPathKey, QStringLiteral("/kept.zip"));
    writeFile(path("notes.txt"), "not an archive");
    {
        // A valid archive without a data file, to tell "not a Stowbook backup" from "not an
        // archive at all", which notes.txt covers.
        ZipWriter writer(path("nodata.zip"));
        writer.startEntry(QStringLiteral("photo.jpg"), QDateTime::currentDateTime());
        writer.write("jpeg");
        writer.finishEntry();
        writer.close();
    }
    struct Case
    {
        NotificationName command;
        const char *file;
        // The ending decides how it is compared. "Import failed: " needs only to match the start,
        // as the reason after it is not fixed here, while "Import failed: Unable to restore
        // selected file!" must match whole.
        QString expected; // a whole message, or the start of one ending in ": "
    };
    // The cases run in order on one store. The first merge finds the lamp still there and so adds
    // nothing; its text is cut at 87: 51 characters and a line break, 16 and a line break make 69,
    // which leaves 18 for the third line, up to "Already in this ho".
    const Case cases[] = {
        // The merge's summary follows, as far as the popover's 87 characters reach.
        {Notifications::ImportNewROVEDData, "backup.zip",
         QStringLiteral("New Inventory data imported from the selected file.\nMerged: nothing.\n"
                        "Already in this household, so left out with their documents, "
                        "policies and claims: items: 1.")
             .left(87)},
        {Notifications::ImportNewROVEDData, "nodata.zip",
         "Import failed: Unable to restore selected file!"},
        {Notifications::ImportNewROVEDData, "notes.txt", "Import failed: "},
        {Notifications::RestoreAllROVEDData, "nodata.zip",
         "Restore failed: Unable to restore selected file!"},
        {Notifications::RestoreAllROVEDData, "notes.txt", "Restore failed: "},
        {Notifications::RestoreAllROVEDData, "backup.zip",
         "Stowbook data successfully restored from the selected file."},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.file);
        m_posted.clear();
        m_dialogs.openAnswer = path(c.file);
        // The notification goes straight to the file panel; unlike the menu items it asks no
        // question that would have to be confirmed.
        NotificationCenter::defaultCenter().post(c.command);
        const QString shown = awaitMessage();
        if (c.expected.endsWith(QStringLiteral(": ")))
            EXPECT_TRUE(shown.startsWith(c.expected)) << shown.toStdString();
        else
            EXPECT_EQ(shown, c.expected) << shown.toStdString();
        // The reload is due after a failure too. It may come after the message, so it is waited
        // for and not just counted.
        EXPECT_TRUE(QTest::qWaitFor([&] { return postedCount("dataReFetched") == 1; }, 5000));
        EXPECT_EQ(app().overlayWindow(), nullptr);
    }
    // The merge adds no second lamp; the restore puts the backup's one back.
    EXPECT_EQ(listOrEmpty(model().items).size(), 1);
    EXPECT_EQ(exportPath(), QStringLiteral("/kept.zip"));
    // Title 0 belongs to the backup made at the start, so 1 and 2 are the panels of the first two
    // merges.
    EXPECT_EQ(m_dialogs.titles.mid(1, 2),
              (QStringList{"Import records from a file", "Import records from a file"}));

    // A cancelled panel: no overlay, no message, no reload.
    m_posted.clear();
    m_dialogs.openAnswer = QString();
    NotificationCenter::defaultCenter().post(Notifications::RestoreAllROVEDData);
    NotificationCenter::defaultCenter().post(Notifications::ImportNewROVEDData);
    QApplication::processEvents();
    EXPECT_EQ(app().overlayWindow(), nullptr);
    EXPECT_TRUE(message().isNull());
    EXPECT_EQ(postedCount("dataReFetched"), 0);
}

// From the moment a restore's or a merge's journal lies in the folder until it has gone, the
// data file is written by the operation's own save only: the hourly timer firing then and a
// save asked for then (as acknowledging an event asks) wait, and are written after it.
TEST_F(DataMenuTest, SavesAskedForDuringARestoreOrMergeAreWrittenOnceItsJournalHasGone)
{
    const auto lamp = store().insertNewItem(QStringLiteral("Lamp"), QString());
    const auto event = store().insertNewEvent(QStringLiteral("Service"), QString(),
                                              QDateTime(QDate(2024, 1, 31), QTime(9, 0)), lamp->ID);
    // A repeating event gives the hourly timer's handler something to work on when it is called in
    // the middle of the operation.
    event->repeats = true;
    const QDir documents(DataFolder::documentsPath());
    // A document with its two files puts files into the archive besides the records, so the
    // restore and the merge have both to bring back.
    writeFile(documents.filePath(QStringLiteral("receipt.pdf")), "receipt");
    writeFile(documents.filePath(QStringLiteral("receipt_t.jpg")), "thumbnail");
    store()
        .insertNewInventoryDocument(
            QStringLiteral("receipt"), QString(), documents.filePath(QStringLiteral("receipt.pdf")),
            documents.filePath(QStringLiteral("receipt_t.jpg")), QDateTime())
        ->itemID = lamp->ID;
    makeBackup(path("backup.zip"));
    ASSERT_NE(app().repeatingTimer(), nullptr);
    // The journal's name starts with a dot, so it is found only with QDir::Hidden.
    const auto journals = [] {
        return QDir(DataFolder::documentsPath())
            .entryList({QStringLiteral(".stowbook-kept-*.journal")}, QDir::Files | QDir::Hidden);
    };
    for (const NotificationName command :
         {Notifications::RestoreAllROVEDData, Notifications::ImportNewROVEDData}) {
        SCOPED_TRACE(command.toString().toStdString());
        // Every record and file of the archive is new again.
        ASSERT_EQ(store().deleteAllRecords(), std::nullopt);
        bool asked = false;
        bool heldWhenAsked = false;
        QSet<QByteArray> writtenMeanwhile;
        std::optional<bool> journalGoneWhenSaved;
        QTimer poll;
        // The timer fires between the steps that the operation leaves to the event loop, often
        // enough to catch the journal while it lies in the folder.
        poll.setInterval(1);
        QObject::connect(&poll, &QTimer::timeout, [&] {
            if (journals().isEmpty())
                return;
            // A set keeps each different content once, however many ticks read it, so its size
            // counts the versions of the data file seen while the journal was there.
            writtenMeanwhile.insert(readFile(Store::dataFilePath()));
            // Only the first tick that sees a journal goes on to ask for saves; later ones just
            // record the file. std::exchange returns the old value, false the first time, and sets
            // it to true.
            if (std::exchange(asked, true))
                return;
            heldWhenAsked = store().savesAreHeld();
            // Without a next date the timer's handler has to work the dates out again, so that its
            // run falls into the time when saves are held.
            for (const auto &each : listOrEmpty(model().events))
                each->nextDate = QDateTime();
            app().timerHandler(app().repeatingTimer());
            // A mark that can be found in the data file, to prove that the save asked for now is
            // written in the end.
            model().customC = QStringLiteral("asked for meanwhile");
            DataSaver::save([&](const std::optional<QString> &error) {
                EXPECT_EQ(error, std::nullopt);
                // Noted at the moment the save answers: true means the journal had already gone by
                // then.
                journalGoneWhenSaved = journals().isEmpty();
            });
        });
        // Read before the poll starts, so the content from before the operation can be taken out
        // of what was seen.
        const QByteArray before = readFile(Store::dataFilePath());
        poll.start();
        m_dialogs.openAnswer = path("backup.zip");
        NotificationCenter::defaultCenter().post(command);
        (void)awaitMessage();
        // The message may come before the held save has answered. The answer writes to variables
        // of this round, so the round must not end before it.
        ASSERT_TRUE(QTest::qWaitFor([&] { return journalGoneWhenSaved.has_value(); }, 20000));
        poll.stop();
        EXPECT_TRUE(asked);
        EXPECT_TRUE(heldWhenAsked);
        EXPECT_EQ(journalGoneWhenSaved, true);
        // The file before, and the operation's own.
        writtenMeanwhile.remove(before);
        // If the ticks saw the old file, the old file and the operation's file, the set holds two
        // and one is left after the removal. A second one left over would be a save written while
        // the journal still lay there. None is fine as well: the poll may have missed the new
        // file.
        EXPECT_LE(writtenMeanwhile.size(), 1);
        EXPECT_FALSE(store().savesAreHeld());
        EXPECT_TRUE(readFile(Store::dataFilePath()).contains("asked for meanwhile"));
        // Cleared so that in the next round the mark can only come from that round's own save.
        model().customC = QString();
    }
}

TEST_F(DataMenuTest, DeleteAllReloadsThenReportsAndAFailedSaveIsReported)
{
    store().insertNewItem(QStringLiteral("Lamp"), QString());
    // Puts the lamp on disk, so that the failed save below has an earlier file it must leave
    // whole.
    ASSERT_EQ(store().saveData(false), std::nullopt);
    {
        // The save runs behind the overlay: the limit holds until it has answered.
        FileSizeLimit limit(16);
        // Without the limit in force the save would succeed, and the test would say nothing about
        // failures.
        ASSERT_TRUE(limit.isActive());
        app().deleteAllDataClick(app().deleteAllMenuItem());
        confirm(app().deleteAllPopover());
        EXPECT_TRUE(awaitMessage().startsWith(QStringLiteral("Delete failed: ")));
    }
    // The failed save has not touched the data file: the lamp is still in it.
    EXPECT_TRUE(readFile(store().dataFilePath()).contains("Lamp"));

    m_posted.clear();
    app().deleteAllDataClick(app().deleteAllMenuItem());
    confirm(app().deleteAllPopover());
    EXPECT_EQ(awaitMessage(), QStringLiteral("All Stowbook data successfully deleted."));
    // No wait is needed here, since delete all reloads before it reports; a restore does it the
    // other way round.
    EXPECT_EQ(postedCount("dataReFetched"), 1);
    EXPECT_TRUE(listOrEmpty(model().items).isEmpty());
    EXPECT_FALSE(readFile(store().dataFilePath()).contains("Lamp"));
}

TEST_F(DataMenuTest, MessagesAreCutAndOneArrivingWhileShownClosesIt)
{
    const QString longText = QString(100, QLatin1Char('x'));
    app().exportImportErrorMessage(longText);
    EXPECT_EQ(message(), longText.left(87));
    const QRect button = inWindow(app().exportButton());
    const QRect frame = frameInWindow(app().simpleAlert());
    EXPECT_LE(frame.left(), button.center().x());
    EXPECT_GE(frame.right(), button.center().x());

    // The second message is not shown in place of the first: it only closes it, and the next one
    // is shown again.
    app().exportImportErrorMessage(QStringLiteral("second"));
    EXPECT_TRUE(message().isNull());
    // The limit itself: 87 characters pass uncut, while the 100 above lost their last 13.
    app().exportImportErrorMessage(QString(87, QLatin1Char('y')));
    EXPECT_EQ(message(), QString(87, QLatin1Char('y')));
}

// A message that names files is never cut: it comes whole in a box of its own, the names in a
// list that can be selected and copied; the popover stays for the others.
TEST_F(DataMenuTest, AMessageNamingFilesIsShownWholeWithItsNamesToCopy)
{
    store().insertNewItem(QStringLiteral("Lamp"), QString());
    // A link to a folder in the documents folder is something the backup leaves out and names,
    // while the backup as a whole still succeeds.
    const QString link =
        QDir(DataFolder::documentsPath()).filePath(QStringLiteral("linked folder"));
    ASSERT_TRUE(QFile::link(m_out.path(), link));
    m_dialogs.saveAnswer = path("backup.zip");
    app().backupClick(nullptr);
    ASSERT_TRUE(QTest::qWaitFor(
        [this] { return app().fileListMessage() && app().fileListMessage()->isVisible(); }, 20000));
    FileListMessage *box = app().fileListMessage();
    const QString shown = box->shownText();
    EXPECT_TRUE(shown.startsWith(QStringLiteral("The backup was saved, but these files")))
        << shown.toStdString();
    EXPECT_TRUE(shown.endsWith(QStringLiteral("'linked folder' (a link to a folder).")))
        << shown.toStdString();
    // Longer than the popover would show, so a cut would have lost the name at the end.
    EXPECT_GT(shown.size(), 87);
    EXPECT_EQ(box->shownNames(), QStringLiteral("linked folder"));
    const QList<QPlainTextEdit *> texts = box->findChildren<QPlainTextEdit *>();
    // One field holds the whole message, the other the names alone.
    ASSERT_EQ(texts.size(), 2);
    for (const QPlainTextEdit *text : texts) {
        EXPECT_TRUE(text->isReadOnly());
        EXPECT_TRUE(text->textInteractionFlags() & Qt::TextSelectableByMouse);
    }
    EXPECT_TRUE(message().isNull());
    // Over the window brought back after the overlay, with the keyboard; closed, it gives the
    // keyboard back to the screen.
    EXPECT_TRUE(QTest::qWaitFor([box] { return box->isActiveWindow(); }, 5000));
    QWidget *focused = QApplication::focusWidget();
    EXPECT_TRUE(focused && (focused == box || box->isAncestorOf(focused)));

    // Names that look like markup are shown as they are.
    const QStringList odd{QStringLiteral("<b>bold</b>.jpg"), QStringLiteral("a & b.pdf")};
    app().exportImportErrorMessage(QStringLiteral("Left out: ") + odd.join(QStringLiteral(", ")),
                                   odd);
    ASSERT_NE(app().fileListMessage(), nullptr);
    // The new message has a box of its own. The old one may be gone by now, so only the pointers
    // are compared and nothing is read through it.
    EXPECT_NE(app().fileListMessage(), box);
    EXPECT_EQ(app().fileListMessage()->shownText(),
              QStringLiteral("Left out: <b>bold</b>.jpg, a & b.pdf"));
    // The list puts each name on its own line, though the message separates them with commas.
    EXPECT_EQ(app().fileListMessage()->shownNames(), odd.join(QLatin1Char('\n')));
    QTest::keyClick(app().fileListMessage(), Qt::Key_Return);
    EXPECT_TRUE(QTest::qWaitFor([this] { return !app().fileListMessage(); }, 5000));
    // Closed, it gives the window the keyboard again, also where no window manager would.
    EXPECT_TRUE(QTest::qWaitForWindowActive(app().window()));
    focused = QApplication::focusWidget();
    EXPECT_TRUE(focused && app().window()->isAncestorOf(focused));

    // Without names the same call goes to the popover again, cut as usual.
    app().exportImportErrorMessage(QString(100, QLatin1Char('x')));
    EXPECT_EQ(message(), QString(87, QLatin1Char('x')));
}

TEST_F(DataMenuTest, JsonExportReportsItsResult)
{
    // Only a backup may change the remembered path; the check at the end finds this one untouched
    // after a cancelled, a finished and a failed export.
    UserDefaults::standard().setObject(exportPathKey, QStringLiteral("/kept.zip"));
    store().insertNewItem(QStringLiteral("Lamp"), QString());
    app().exportToJSON(nullptr);
    EXPECT_EQ(m_dialogs.proposed, QStringLiteral("stowBookExport.json"));
    EXPECT_EQ(m_dialogs.titles, QStringList{"Export inventory items to a JSON file"});
    QApplication::processEvents();
    EXPECT_TRUE(message().isNull());

    m_dialogs.saveAnswer = path("items.json");
    app().exportToJSON(nullptr);
    EXPECT_EQ(awaitMessage(),
              QStringLiteral("Stowbook data successfully exported to selected JSON file."));
    EXPECT_TRUE(readFile(path("items.json")).contains("\"Lamp\""));

    m_dialogs.saveAnswer = path("missing/items.json");
    app().exportToJSON(nullptr);
    EXPECT_TRUE(
        awaitMessage().startsWith(QStringLiteral("Error while exporting to a JSON file: ")));
    EXPECT_EQ(exportPath(), QStringLiteral("/kept.zip"));
}

TEST_F(DataMenuTest, CsvExportReportsItsResult)
{
    store().insertNewItem(QStringLiteral("Lamp"), QString());
    m_dialogs.saveAnswer = path("items.csv");
    app().exportToCSV(nullptr);
    EXPECT_EQ(m_dialogs.proposed, QStringLiteral("stowBookExport.csv"));
    EXPECT_EQ(m_dialogs.titles, QStringList{"Export inventory items to a CSV file"});
    EXPECT_EQ(awaitMessage(),
              QStringLiteral("Stowbook data successfully exported to selected CSV file."));
    // The line break before the name shows that the lamp starts a row below the first line, with
    // its name quoted in the first column.
    EXPECT_TRUE(readFile(path("items.csv")).contains("\n\"Lamp\","));

    m_dialogs.saveAnswer = path("missing/items.csv");
    app().exportToCSV(nullptr);
    EXPECT_TRUE(awaitMessage().startsWith(QStringLiteral("Error while exporting to a CSV file: ")));
}

TEST_F(DataMenuTest, TheCsvImportCommandTogglesItsPanelWhichClosesOnlyWhenTold)
{
    app().importCSVMenuItem()->trigger();
    Popover *popover = app().importCSVPopover();
    ASSERT_NE(popover, nullptr);
    EXPECT_TRUE(popover->isShown());
    // A click outside must not close this panel, unlike the restore question, which closes on one.
    EXPECT_EQ(popover->behavior(), ClosesWhenTold);
    auto *panel = qobject_cast<CSVImportPanel *>(popover->contentWidget());
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->mainTableView()->model()->rowCount(), 0);

    app().importCSVMenuItem()->trigger();
    EXPECT_EQ(app().importCSVPopover(), nullptr);

    // Cancel closes it; an import reloads the screens and tells of files left out.
    app().importFromCSV(nullptr);
    ASSERT_NE(app().importCSVPopover(), nullptr);
    NotificationCenter::defaultCenter().post(Notifications::CSVImporterClose);
    EXPECT_EQ(app().importCSVPopover(), nullptr);
    app().importFromCSV(nullptr);
    bool reloaded = false;
    QObject observer;
    NotificationCenter::defaultCenter().addObserver(
        &observer, Notifications::dataReFetched,
        [&reloaded](const Notification &) { reloaded = true; });
    // The count of files left out travels with the notification, and the 2 given here is the
    // number at the start of the message.
    NotificationCenter::defaultCenter().post(Notifications::CSVImporterImport,
                                             {{CSVImportPanel::filesSkippedKey, 2}});
    EXPECT_EQ(app().importCSVPopover(), nullptr);
    // Checked without a wait: the reload is posted before the call that posts the import returns.
    EXPECT_TRUE(reloaded);
    EXPECT_EQ(awaitMessage(),
              QStringLiteral("2 photo or receipt file(s) could not be copied and were left out."));
}

// After every long command the keyboard works without a click: Tab moves it, and letters
// typed reach the item screen's search field.
TEST_F(DataMenuTest, TheKeyboardWorksAfterEveryLongCommand)
{
    store().insertNewItem(QStringLiteral("Lamp"), QString());
    makeBackup(path("backup.zip"));
    app().window()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(app().window()));
    // The item screen, whose search field is the goal of the tabbing below.
    app().showScreenByNumber(2);
    QApplication::processEvents();
    QLineEdit *search = app().inventoryScreen()->itemListSearchCtl();
    ASSERT_NE(search, nullptr);
    m_dialogs.openAnswer = path("backup.zip");
    struct Command
    {
        const char *name;
        std::function<void()> run;
    };
    // Run in this order on one store. The two imports are only announced as finished, each with
    // one file left out, because it is that file which makes a message appear, and the loop waits
    // for a message.
    const Command commands[] = {
        {"restore",
         [this] {
             app().restoreClick(app().restoreFromFileMenuItem());
             confirm(app().deleteAllPopover());
         }},
        {"merge",
         [this] {
             app().importClick(app().importFromFileFileMenuItem());
             confirm(app().importNewPopover());
         }},
        {"delete all",
         [this] {
             app().deleteAllDataClick(app().deleteAllMenuItem());
             confirm(app().deleteAllPopover());
         }},
        {"CSV import",
         [this] {
             app().importFromCSV(nullptr);
             NotificationCenter::defaultCenter().post(Notifications::CSVImporterImport,
                                                      {{CSVImportPanel::filesSkippedKey, 1}});
         }},
        {"photo import",
         [this] {
             app().bulkImageImport(nullptr);
             NotificationCenter::defaultCenter().post(Notifications::BULKImporterImport,
                                                      {{BulkImportPanel::filesSkippedKey, 1}});
         }},
    };
    // Keys go to the widget with the focus, as real typing would. With no focus they go to the
    // active window, so that a lost focus shows up in the checks rather than as a null pointer
    // here.
    const auto press = [](Qt::Key key) {
        QWidget *focus = QApplication::focusWidget();
        QTest::keyClick(focus ? focus : QApplication::activeWindow(), key);
        QApplication::processEvents();
    };
    for (const Command &command : commands) {
        SCOPED_TRACE(command.name);
        search->clear();
        search->setFocus(Qt::MouseFocusReason);
        command.run();
        // Once the panels that the command closed have faded out.
        const auto settled = [this] {
            // Settled means three things at once: the message is shown, the overlay has gone, and
            // no popover but the message's own is still visible.
            if (message().isNull() || app().overlayWindow())
                return false;
            const auto windows = app().window()->findChildren<PopoverWindow *>();
            return std::none_of(windows.begin(), windows.end(), [this](const PopoverWindow *w) {
                return w->isVisible() && w != app().simpleAlert()->popoverWindow();
            });
        };
        ASSERT_TRUE(QTest::qWaitFor(settled, 20000));

        QWidget *focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr);
        EXPECT_TRUE(focus->isVisible());
        // The focus must be in the main window, not left in a popover that has closed or in the
        // message.
        EXPECT_EQ(focus->window(), app().window());
        EXPECT_EQ(QApplication::activeWindow(), app().window());
        press(Qt::Key_Tab);
        EXPECT_NE(QApplication::focusWidget(), focus);
        // At most 80 steps, so that a tab order which never reaches the field ends in the failed
        // check below and not in an endless loop.
        for (int step = 0; step < 80 && QApplication::focusWidget() != search; ++step)
            press(Qt::Key_Tab);
        ASSERT_EQ(QApplication::focusWidget(), search);
        press(Qt::Key_L);
        press(Qt::Key_A);
        // Key clicks without Shift type small letters.
        EXPECT_EQ(search->text(), QStringLiteral("la"));
        // Left open, this message would make the next command's message close the popover instead
        // of showing itself.
        app().simpleAlert()->close();
    }

    // A report, made on its own screen: the keyboard goes on from there.
    app().showScreenByNumber(12);
    ReportsScreen *reports = app().reportsScreen();
    ASSERT_NE(reports, nullptr);
    // Connected before the report is started, so that its end cannot be missed.
    QSignalSpy finished(reports, &ReportsScreen::reportFinished);
    reports->generate(ReportKind::ItemList);
    ASSERT_TRUE(finished.wait(20000));
    // Gives events still pending after the signal time to run, as they may move the focus once
    // more.
    QTest::qWait(50);
    QWidget *focus = QApplication::focusWidget();
    ASSERT_NE(focus, nullptr);
    EXPECT_TRUE(focus->isVisible());
    press(Qt::Key_Tab);
    EXPECT_NE(QApplication::focusWidget(), focus);
    // Ctrl+F is sent to whichever widget of the reports screen has the focus, and it has to lead
    // back to the item screen's search field.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F, Qt::ControlModifier);
    ASSERT_EQ(QApplication::focusWidget(), search);
    press(Qt::Key_L);
    // The last round typed "la" into this field. A lone "l" shows that the new letter was not
    // added to the old text.
    EXPECT_EQ(search->text(), QStringLiteral("l"));
}
