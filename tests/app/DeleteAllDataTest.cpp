/*
 * Runs a shell window against real files and checks that deleting all data empties the store, the
 * data file, the documents folder and the reminders while sparing files that are not the store's
 * to remove. The fixture fills the store, confirms the deletion through the menu's dialog, waits
 * for the closing alert and takes a snapshot of what is left. Deletion by the menu is measured
 * against the store's own synchronous call, so the two ways must agree. Further tests hold back
 * the workers, make the save fail, and plant records that name links, folders and shared files.
 */
#include "ShellFixture.h"

#include "app/DeleteAllData.h"
#include "model/InventoryItem.h"
#include "model/ListedDocument.h"
#include "platform/DataFolder.h"
#include "platform/Notifier.h"
#include "platform/gui/ProgressOverlay.h"
#include "platform/gui/ProgressSpinner.h"
#include "support/FileSizeLimit.h"
#include "support/HeldWorkers.h"
#include "support/ScheduledReminders.h"
#include "widgets/AlertPopover.h"
#include "widgets/ConfirmationDialog.h"
#include "widgets/DataSaver.h"
#include "widgets/Popover.h"
#include "widgets/TitleBarButton.h"

#include <QDir>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>

#include <functional>
#include <tuple>

namespace {

// What deleting all data leaves behind.
struct Outcome
{
    // The raw bytes, so two outcomes match only if the saved files are identical byte for byte.
    QByteArray dataFile;
    QStringList documentFiles;
    QStringList reminders;
    bool outsideFileKept = false;
    QStringList lists; // each list of the root record: missing, or its size

    bool operator==(const Outcome &) const = default;
};

// Each test fills the store, triggers a deletion and then looks at the disk, the model and the
// window. Helpers that use ASSERT macros return void, because a fatal failure leaves just the
// function it stands in; the calling test runs on.
class DeleteAllDataTest : public ShellFixture
{
protected:
    void SetUp() override
    {
        ShellFixture::SetUp();
        launch().window()->resize(1200, 800);
        // The tests read the alert through isShown() and close it between steps, so its animation
        // is turned off before any deletion starts.
        m_delegate->simpleAlert()->setAnimates(false);
        QApplication::processEvents();
    }

    // A household with items, documents of items and of a location (their files on disk), a
    // document outside the documents folder, events with reminders and one reminder of
    // something else, saved.
    void fill()
    {
        const auto lamp = store().insertNewItem(QStringLiteral("Lamp"), QString());
        store().insertNewItem(QStringLiteral("Chair"), QString());
        const auto home = store().insertNewLocation(QStringLiteral("Home"), QString(), QString());
        // Each name gives a document with two files: "photo" writes photo.jpg and photo_t.jpg.
        // With receipt's pair, plan.pdf, deed.pdf and deed_t.png, the documents folder holds seven
        // files besides the data file, a number a later test asserts.
        for (const char *name : {"photo", "receipt"}) {
            const QString file = QLatin1String(name);
            auto doc = store().insertNewInventoryDocument(file, QString(), docFile(file + ".jpg"),
                                                          docFile(file + "_t.jpg"), QDateTime());
            doc->itemID = lamp->ID;
        }
        // No thumbnail.
        store().insertNewInventoryDocument(QStringLiteral("plan"), QString(),
                                           docFile(QStringLiteral("plan.pdf")), QString(),
                                           QDateTime());
        auto deed = store().insertNewLocationDocument(
            QStringLiteral("deed"), QString(), docFile(QStringLiteral("deed.pdf")),
            docFile(QStringLiteral("deed_t.png")), QDateTime());
        deed->itemID = home->ID;
        // This file lies in a separate temporary folder, though a record of the store names it.
        // Deleting that record must not delete the file.
        writeFile(m_outside.filePath(QStringLiteral("elsewhere.jpg")), "keep");
        store().insertNewInventoryDocument(QStringLiteral("elsewhere"), QString(),
                                           m_outside.filePath(QStringLiteral("elsewhere.jpg")),
                                           QString(), QDateTime());
        for (const char *name : {"Service", "Insure"}) {
            auto event =
                store().insertNewEvent(QLatin1String(name), QString(),
                                       QDateTime(QDate(2030, 5, 3), QTime(9, 0)), lamp->ID);
            event->createNotification = true;
            event->scheduleSystemNotificationForItem(QStringLiteral("Lamp"));
        }
        store().insertNewTag(QStringLiteral("Fragile"), QString(), QString());
        // A plain value of the root record rather than a list; outcome() reads it back as its last
        // entry, so a deletion that leaves it behind shows up in the comparison.
        model().customA = QStringLiteral("Height");
        // The records have to be on disk before a deletion starts: the failed-save test expects to
        // find "Lamp" still in the data file.
        ASSERT_EQ(store().saveData(false), std::nullopt);
    }

    // Creates the file as well as naming it, with its own name as content, so a record built from
    // the returned path points at something that exists. Calling it again for a name writes that
    // file anew.
    QString docFile(const QString &name) const
    {
        const QString path = QDir(DataFolder::documentsPath()).filePath(name);
        writeFile(path, name.toUtf8());
        return path;
    }

    // The files in the documents folder but the data file.
    static QStringList documentFiles()
    {
        // QDir sorts entries by name unless told otherwise, so two listings can be compared
        // directly. The data file lives in the same folder and is taken out, since it stays after
        // a deletion.
        QStringList files = QDir(DataFolder::documentsPath()).entryList(QDir::Files);
        files.removeAll(Store::dataFileName());
        return files;
    }

    // Reads the state at the moment of the call. After a deletion by the menu, call it once
    // awaitMessage() has returned, as the workers may still be busy before that.
    Outcome outcome() const
    {
        Outcome seen;
        seen.dataFile = readFile(store().dataFilePath());
        seen.documentFiles = documentFiles();
        seen.reminders = scheduledReminderIDs(m_notifier);
        seen.outsideFileKept = QFile::exists(m_outside.filePath(QStringLiteral("elsewhere.jpg")));
        const StoreRoot &m = model();
        // Keeps a list that is not there apart from an empty one: the first gives "missing", the
        // second "0". Both ways of deleting must leave the same form.
        const auto describe = [](const auto &list) {
            return list ? QString::number(list->size()) : QStringLiteral("missing");
        };
        seen.lists = {describe(m.items),
                      describe(m.documents),
                      describe(m.locationDocuments),
                      describe(m.locations),
                      describe(m.events),
                      describe(m.tags),
                      describe(m.packing),
                      describe(store().chartKsLogArray),
                      m.customA.toString()};
        return seen;
    }

    // The text of the alert on screen, or a null string while none is shown; awaitMessage() polls
    // for that null.
    QString message()
    {
        Popover *alert = m_delegate->simpleAlert();
        if (!alert->isShown())
            return QString();
        return qobject_cast<AlertPopover *>(alert->contentWidget())->alertCtl()->text();
    }

    // Runs the event loop for up to 20 seconds until an alert appears, then closes it so that a
    // later wait cannot pick up the old text. On a timeout it returns a null string, which also
    // fails the caller's comparison.
    QString awaitMessage()
    {
        EXPECT_TRUE(QTest::qWaitFor([this] { return !message().isNull(); }, 20000));
        const QString text = message();
        m_delegate->simpleAlert()->close();
        return text;
    }

    // Takes the user's path: the menu action opens a popover holding the confirmation dialog, and
    // a click on its OK button starts the deletion. It returns without waiting for the end, so
    // follow it with awaitMessage().
    void clickDeleteAll()
    {
        m_delegate->deleteAllDataClick(m_delegate->deleteAllMenuItem());
        Popover *popover = m_delegate->deleteAllPopover();
        ASSERT_NE(popover, nullptr);
        auto *dialog = qobject_cast<ConfirmationDialog *>(popover->contentWidget());
        ASSERT_NE(dialog, nullptr);
        QTest::mouseClick(dialog->okButton(), Qt::LeftButton);
    }

    // Looks for an overlay that is running, not one that is visible, because it runs for a while
    // before it shows. Null means that no deletion is holding the window.
    ProgressOverlay *runningOverlay() const
    {
        for (ProgressOverlay *overlay : m_delegate->window()->findChildren<ProgressOverlay *>()) {
            if (overlay->isRunning())
                return overlay;
        }
        return nullptr;
    }

    // Must be declared before m_scoped, which is built from it and, as members are destroyed in
    // reverse order, is gone before it.
    FakeNotifier m_notifier;
    ScopedNotifier m_scoped{m_notifier};
    QTemporaryDir m_outside;
};

} // namespace

TEST_F(DeleteAllDataTest, TheMenuLeavesWhatTheStoresOwnDeleteAllLeaves)
{
    // First round: the store's own call sets the expected outcome. The checks on it make sure that
    // the comparison below is with a true deletion and not with two equal failures.
    fill();
    ASSERT_EQ(scheduledReminderIDs(m_notifier).size(), 2);
    ASSERT_EQ(store().deleteAllRecords(), std::nullopt);
    const Outcome expected = outcome();
    EXPECT_TRUE(expected.documentFiles.isEmpty()) << expected.documentFiles.join(' ').toStdString();
    EXPECT_TRUE(expected.reminders.isEmpty());
    EXPECT_TRUE(expected.outsideFileKept);

    // The same records go into the store just emptied, so the second round starts from like
    // contents. Notifications posted so far are dropped, leaving the count to cover the menu's
    // deletion alone.
    fill();
    m_posted.clear();
    clickDeleteAll();
    EXPECT_EQ(awaitMessage(), QStringLiteral("All Stowbook data successfully deleted."));
    EXPECT_EQ(postedCount("dataReFetched"), 1);
    const Outcome seen = outcome();
    EXPECT_EQ(seen.dataFile, expected.dataFile);
    EXPECT_EQ(seen.documentFiles, expected.documentFiles);
    EXPECT_EQ(seen.reminders, expected.reminders);
    EXPECT_EQ(seen.outsideFileKept, expected.outsideFileKept);
    EXPECT_EQ(seen.lists, expected.lists);
}

TEST_F(DeleteAllDataTest, TheOverlayShowsItsBarBlocksInputAndAFileNamedAgainStays)
{
    fill();
    const QString renamed = QDir(DataFolder::documentsPath()).filePath(QStringLiteral("plan.pdf"));
    QWidget *before = m_delegate->currentView();
    m_posted.clear();
    // Keeps the workers from running until release(), which freezes the deletion halfway and lets
    // the state in between be examined.
    HeldWorkers held(DeleteAllData::setWorkerPool);
    clickDeleteAll();
    // The store is empty and the screens told at once; the rest waits for the workers. The
    // window takes no input from the start, the overlay shows after its delay.
    EXPECT_TRUE(listOrEmpty(model().items).isEmpty());
    EXPECT_TRUE(listOrEmpty(model().documents).isEmpty());
    EXPECT_EQ(postedCount("dataReFetched"), 1);
    ProgressOverlay *overlay = runningOverlay();
    ASSERT_NE(overlay, nullptr);
    EXPECT_FALSE(overlay->isVisible());

    // Waits past the overlay's delay with 200 ms to spare; the same overlay must then have become
    // visible.
    QTest::qWait(DataSaver::OverlayDelayMs + 200);
    EXPECT_EQ(runningOverlay(), overlay);
    EXPECT_TRUE(overlay->isVisible());
    EXPECT_EQ(overlay->text(), QStringLiteral("Deleting ..."));
    ASSERT_NE(overlay->progressBar(), nullptr);
    EXPECT_TRUE(overlay->progressBar()->isVisible());
    EXPECT_FALSE(overlay->spinner()->isVisible());
    // A click on another screen's button does not reach it.
    QTest::mouseClick(m_delegate->sideBarBtn(2), Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(m_delegate->currentView(), before);
    // A record put in meanwhile names one of the files again: that file stays.
    store().insertNewInventoryDocument(QStringLiteral("plan"), QString(), renamed, QString(),
                                       QDateTime());

    // The workers now remove the files. Of fill()'s seven, six go and plan.pdf stays, because
    // whether a file is still named is judged after the new record came in, not when the deletion
    // was confirmed.
    held.release();
    EXPECT_EQ(awaitMessage(), QStringLiteral("All Stowbook data successfully deleted."));
    EXPECT_EQ(runningOverlay(), nullptr);
    EXPECT_EQ(postedCount("dataReFetched"), 1);
    EXPECT_EQ(documentFiles(), QStringList{"plan.pdf"});
}

TEST_F(DeleteAllDataTest, AFailedSaveKeepsTheFilesUntilASaveSucceeds)
{
    fill();
    const QStringList files = documentFiles();
    ASSERT_EQ(files.size(), 7);
    {
        // The limit holds for this block alone. The alert is awaited inside it, so the save has
        // failed before the limit is lifted and the later save can succeed.
        FileSizeLimit limit(16);
        ASSERT_TRUE(limit.isActive());
        clickDeleteAll();
        EXPECT_TRUE(awaitMessage().startsWith(QStringLiteral("Delete failed: ")));
    }
    EXPECT_EQ(documentFiles(), files);
    EXPECT_TRUE(readFile(store().dataFilePath()).contains("Lamp"));

    // The records are already gone from memory, so this ordinary save writes the emptied store
    // and, having succeeded, removes the files the failed deletion had left. They are gone when
    // the call returns, with no wait.
    ASSERT_EQ(store().saveData(false), std::nullopt);
    EXPECT_TRUE(documentFiles().isEmpty());
    EXPECT_FALSE(readFile(store().dataFilePath()).contains("Lamp"));
}

// Every document's files in the documents folder go, the library's with the items' and the
// locations': by the menu and by the store's own delete all alike. A file of the user's that no
// record names, and a file outside the folder a library document names, stay as they were.
TEST_F(DeleteAllDataTest, TheFilesOfEveryKindOfDocumentGoAndNoOtherFile)
{
    const QString outside = m_outside.filePath(QStringLiteral("policy elsewhere.pdf"));
    const QString usersOwn = QDir(DataFolder::documentsPath()).filePath(QStringLiteral("mine.txt"));
    writeFile(outside, "the insurer's copy");
    writeFile(usersOwn, "the user's own notes");
    // Adds two library documents to the usual records: one with a file and a thumbnail inside the
    // folder, one naming a file outside it and no thumbnail. The check for policy.pdf proves there
    // was something to delete.
    const auto fillWithLibrary = [&] {
        fill();
        RecordList<ListedDocument> &library = model().listedDocuments;
        for (const auto &[name, path, thumbnail] :
             {std::tuple{"policy", docFile(QStringLiteral("policy.pdf")),
                         docFile(QStringLiteral("policy_t.jpg"))},
              std::tuple{"elsewhere", outside, QString()}}) {
            auto document = std::make_shared<ListedDocument>();
            document->ID = Store::GetUUID();
            document->name = QLatin1String(name);
            document->path = path;
            document->thumbnail = thumbnail;
            ensureList(library).append(document);
        }
        ASSERT_EQ(store().saveData(false), std::nullopt);
        ASSERT_TRUE(documentFiles().contains(QStringLiteral("policy.pdf")));
    };
    const std::function<void()> doors[] = {
        [] { ASSERT_EQ(store().deleteAllRecords(), std::nullopt); },
        [&] {
            clickDeleteAll();
            EXPECT_EQ(awaitMessage(), QStringLiteral("All Stowbook data successfully deleted."));
        },
    };
    // The second pass fills the store again after the first has emptied it. mine.txt is written
    // once, before both, and has to survive each.
    for (const auto &deleteAll : doors) {
        fillWithLibrary();
        deleteAll();
        EXPECT_EQ(documentFiles(), QStringList{"mine.txt"});
        EXPECT_EQ(readFile(usersOwn), QByteArray("the user's own notes"));
        EXPECT_EQ(readFile(outside), QByteArray("the insurer's copy"));
        EXPECT_TRUE(listOrEmpty(model().listedDocuments).isEmpty());
    }
}

// Library documents naming what is not theirs to remove: a link out of the folder, a path
// climbing out of it, the folder itself, the data file, a file two records share. Delete All
// removes what lies inside the folder and leaves everything else as it was.
TEST_F(DeleteAllDataTest, LibraryDocumentsNamingWhatIsNotTheirsLeaveItAlone)
{
    const QDir documents(DataFolder::documentsPath());
    const QString outside = m_outside.filePath(QStringLiteral("victim.txt"));
    const QDir outsideFolder(m_outside.path());
    ASSERT_TRUE(outsideFolder.mkpath(QStringLiteral("folder")));
    writeFile(outsideFolder.filePath(QStringLiteral("folder/inner.txt")), "inner");
    const QString usersOwn = documents.filePath(QStringLiteral("mine.txt"));
    const auto addListed = [this](const QString &path) {
        auto document = std::make_shared<ListedDocument>();
        document->ID = Store::GetUUID();
        document->name = QStringLiteral("listed");
        document->path = path;
        ensureList(model().listedDocuments).append(document);
    };
    writeFile(outside, "outside");
    writeFile(usersOwn, "mine");
    ASSERT_TRUE(QFile::link(outside, documents.filePath(QStringLiteral("link to victim"))));
    ASSERT_TRUE(QFile::link(m_outside.path(), documents.filePath(QStringLiteral("link out"))));
    // Goes up from the documents folder and down to the outside file. With documents at /a/docs
    // and the file at /b/victim.txt it gives /a/docs/../../b/victim.txt, which begins with the
    // folder's path yet ends outside it.
    const QString climbingOut =
        documents.filePath(QStringLiteral("..")) + QLatin1Char('/') +
        QDir(documents.filePath(QStringLiteral(".."))).relativeFilePath(outside);
    // docFile() creates shared.pdf and the last entry names it a second time, so two records hold
    // one path.
    for (const QString &path :
         {documents.filePath(QStringLiteral("link to victim")),
          documents.filePath(QStringLiteral("link out/folder/inner.txt")),
          documents.filePath(QStringLiteral("link out/folder")), climbingOut, documents.path(),
          documents.path() + QStringLiteral("/."), Store::dataFilePath(),
          docFile(QStringLiteral("shared.pdf")), documents.filePath(QStringLiteral("shared.pdf"))})
        addListed(path);
    ASSERT_EQ(store().saveData(false), std::nullopt);
    ASSERT_EQ(store().deleteAllRecords(), std::nullopt);
    EXPECT_EQ(readFile(outside), QByteArray("outside"));
    EXPECT_EQ(readFile(outsideFolder.filePath(QStringLiteral("folder/inner.txt"))),
              QByteArray("inner"));
    EXPECT_EQ(readFile(usersOwn), QByteArray("mine"));
    EXPECT_TRUE(QFileInfo::exists(Store::dataFilePath()));
    EXPECT_TRUE(documents.exists());
    // Both records that shared this file are deleted, so nothing names it any more and it goes,
    // unlike the other targets.
    EXPECT_FALSE(QFileInfo::exists(documents.filePath(QStringLiteral("shared.pdf"))));
}
