// A document given a new file in the document dialog, whose save fails: Cancel brings the
// original bytes back under the document's name with its fields, and Save again makes the new
// file the document's for good. The old kind's file and the thumbnail go with it. Where the save
// after Cancel fails too, the edit is left to the next start, which keeps the old pair the data
// file names.
#include "media/DocumentDialog.h"
#include "media/DocumentFileEdit.h"
#include "media/DocumentFileScheme.h"
#include "media/MediaTestFiles.h"
#include "model/InventoryItem.h"
#include "model/ItemDocument.h"
#include "model/UnsavedWrites.h"
#include "platform/DataFolder.h"
#include "platform/FileNameBytes.h"
#include "platform/InstanceLock.h"
#include "platform/LeftoverSweep.h"
#include "platform/NotificationCenter.h"
#include "platform/NotificationNames.h"
#include "platform/gui/FileDialogs.h"
#include "support/StoreFixture.h"

#include <gtest/gtest.h>

#include <QDirIterator>
#include <QImage>
#include <QLabel>

#include <sys/stat.h>

namespace {

class OneAnswerFileDialogs final : public FileDialogs
{
public:
    explicit OneAnswerFileDialogs(QString answer) : m_answer(std::move(answer))
    {
        FileDialogs::setCurrent(this);
    }
    ~OneAnswerFileDialogs() override { FileDialogs::setCurrent(nullptr); }
    OneAnswerFileDialogs(const OneAnswerFileDialogs &) = delete;
    OneAnswerFileDialogs &operator=(const OneAnswerFileDialogs &) = delete;
    QString getSaveFileName(QWidget *, const QString &, const QString &, const QString &) override
    {
        return QString();
    }
    QString getOpenFileName(QWidget *, const QString &, const QString &, const QString &) override
    {
        return m_answer;
    }

private:
    QString m_answer;
};

class DocumentFileGiveUpTest : public StoreFixture
{
protected:
    QStringList editFolders() const
    {
        return QDir(DataFolder::documentsPath())
            .entryList({DataFolder::fileEditPrefix() + QLatin1Char('*')},
                       QDir::AllEntries | QDir::Hidden);
    }
    static QByteArray dataOnDisk() { return readFile(Store::dataFilePath()); }

    QTemporaryDir m_files;
};

} // namespace

TEST_F(DocumentFileGiveUpTest, CancelAfterAFailedSaveBringsBackTheOriginalBytesSaveAgainKeepsTheNew)
{
    struct Case
    {
        const char *newFile; // of the document's own kind, or another
        bool cancel;
        bool putBackFails = false;
    };
    const Case cases[] = {{"new.pdf", true},
                          {"new.png", true},
                          {"new.pdf", false},
                          {"new.png", false},
                          {"new.png", true, true}};
    for (const Case &c : cases) {
        StoreFixture::SetUp();
        const auto item = store().insertNewItem(QStringLiteral("Piano"), QString());
        const auto document = store().insertNewInventoryDocument(QStringLiteral("Bill"), QString(),
                                                                 QString(), QString(), QDateTime());
        document->itemID = item->ID;
        ASSERT_FALSE(DocumentFileScheme::storeFile(
            *document,
            MediaTestFiles::writeBytes(m_files, QStringLiteral("old.pdf"), "old bytes")));
        ASSERT_FALSE(DocumentFileScheme::writeThumbnail(
            *document, MediaTestFiles::filled({50, 40}, Qt::darkRed)));
        ASSERT_FALSE(store().saveData(false));
        const QString oldPath = document->path.toString();
        const QString thumbnail = document->thumbnail.toString();
        const QByteArray oldThumbnail = readFile(thumbnail);
        const QString source =
            QString::fromLatin1(c.newFile).endsWith(QLatin1String(".png"))
                ? MediaTestFiles::writeImage(m_files, QString::fromLatin1(c.newFile), {30, 20},
                                             Qt::darkBlue, "PNG")
                : MediaTestFiles::writeBytes(m_files, QString::fromLatin1(c.newFile), "new bytes");
        const QString newPath = DocumentFileScheme::copyPath(document->ID, source);
        const QByteArray savedBefore = dataOnDisk();

        OneAnswerFileDialogs dialogs(source);
        auto dialog = std::make_unique<DocumentDialog>();
        dialog->documentRecord = document;
        dialog->inventoryItemID = item->ID;
        dialog->inventoryItemName = item->Name.toString();
        dialog->setValues();
        dialog->folderClick();
        ASSERT_TRUE(dialog->isReplacingOldFile());
        // A data file without write permission refuses the save and stays as it was.
        ASSERT_TRUE(QFile::setPermissions(Store::dataFilePath(), QFileDevice::ReadOwner));
        dialog->saveClick();
        auto *error = dialog->findChild<QLabel *>(QStringLiteral("errorLabel"));
        QTRY_VERIFY(!error->isHidden());
        EXPECT_EQ(dataOnDisk(), savedBefore) << c.newFile;
        EXPECT_EQ(readFile(newPath), readFile(source)) << c.newFile;
        ASSERT_TRUE(QFile::setPermissions(Store::dataFilePath(),
                                          QFileDevice::ReadOwner | QFileDevice::WriteOwner));

        if (c.cancel) {
            if (c.putBackFails) {
                ASSERT_TRUE(QFile::setPermissions(Store::dataFilePath(), QFileDevice::ReadOwner));
            }
            dialog->cancelClick();
            store().finishSaves();
            ASSERT_TRUE(QFile::setPermissions(Store::dataFilePath(),
                                              QFileDevice::ReadOwner | QFileDevice::WriteOwner));
            EXPECT_EQ(document->path, oldPath) << c.newFile;
            EXPECT_EQ(document->thumbnail, thumbnail) << c.newFile;
            EXPECT_EQ(readFile(oldPath), QByteArray("old bytes")) << c.newFile;
            EXPECT_EQ(readFile(thumbnail), oldThumbnail) << c.newFile;
            // The put-back's save names the old file and removed the given-up one.
            EXPECT_TRUE(dataOnDisk().contains(QFileInfo(oldPath).fileName().toUtf8()));
            if (newPath != oldPath && !c.putBackFails) {
                EXPECT_FALSE(QFileInfo::exists(newPath)) << c.newFile;
            }
        } else {
            // The data file can be written again: Save stores nothing again, and commits.
            int posted = 0;
            QObject listener;
            NotificationCenter::defaultCenter().addObserver(
                &listener, Notifications::DocRecordSave,
                [&posted](const Notification &) { ++posted; });
            dialog->saveClick();
            QTRY_COMPARE(posted, 1);
            store().finishSaves();
            EXPECT_TRUE(error->isHidden()) << error->text().toStdString();
            EXPECT_EQ(document->path, newPath) << c.newFile;
            EXPECT_EQ(readFile(newPath), readFile(source)) << c.newFile;
            EXPECT_NE(readFile(thumbnail), oldThumbnail) << c.newFile;
            EXPECT_TRUE(dataOnDisk().contains(QFileInfo(newPath).fileName().toUtf8()));
            if (newPath != oldPath) {
                EXPECT_FALSE(QFileInfo::exists(oldPath)) << c.newFile;
            }
        }
        EXPECT_EQ(editFolders().isEmpty(), !c.putBackFails) << c.newFile;

        // The next start settles only an edit whose save after Cancel failed: every file a
        // record names stays as it is, and the given-up file goes.
        dialog.reset();
        const QStringList files = QDir(DataFolder::documentsPath())
                                      .entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
        InstanceLock lock(DataFolder::documentsPath());
        ASSERT_EQ(lock.acquire({}, 0), InstanceLock::Outcome::Acquired);
        (void)LeftoverSweep::run(lock, Store::dataFilePath());
        EXPECT_EQ(readFile(document->path.toString()),
                  c.cancel ? QByteArray("old bytes") : readFile(source));
        QStringList after = QDir(DataFolder::documentsPath())
                                .entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
        after.removeAll(DataFolder::lockFileName());
        QStringList expected = files;
        expected.removeAll(QStringLiteral(".Stowbook.made")); // settled by the start
        after.removeAll(QStringLiteral(".Stowbook.made"));
        if (c.putBackFails)
            expected.removeAll(QFileInfo(newPath).fileName());
        EXPECT_EQ(after, expected) << c.newFile;
        EXPECT_TRUE(editFolders().isEmpty()) << c.newFile;
    }
}

// The dialog's save fails; a second dialog gives the document another file of the same kind and
// saves it. Cancel in the first leaves that file and its thumbnail, named by the record.
TEST_F(DocumentFileGiveUpTest, CancelLeavesTheFileAnotherDialogSavedUnderTheSameNameSince)
{
    const auto item = store().insertNewItem(QStringLiteral("Piano"), QString());
    const auto document = store().insertNewInventoryDocument(QStringLiteral("Bill"), QString(),
                                                             QString(), QString(), QDateTime());
    document->itemID = item->ID;
    ASSERT_FALSE(DocumentFileScheme::storeFile(
        *document, MediaTestFiles::writeBytes(m_files, QStringLiteral("old.pdf"), "old bytes")));
    ASSERT_FALSE(store().saveData(false));
    const auto dialog = [&](const QString &name, Qt::GlobalColor color) {
        const QString source = MediaTestFiles::writeImage(m_files, name, {30, 20}, color, "PNG");
        OneAnswerFileDialogs dialogs(source);
        auto opened = std::make_unique<DocumentDialog>();
        opened->documentRecord = document;
        opened->inventoryItemID = item->ID;
        opened->inventoryItemName = item->Name.toString();
        opened->setValues();
        opened->folderClick();
        return opened;
    };
    int posted = 0;
    QObject listener;
    NotificationCenter::defaultCenter().addObserver(&listener, Notifications::DocRecordSave,
                                                    [&posted](const Notification &) { ++posted; });

    const auto first = dialog(QStringLiteral("first.png"), Qt::darkBlue);
    ASSERT_TRUE(QFile::setPermissions(Store::dataFilePath(), QFileDevice::ReadOwner));
    first->saveClick();
    QTRY_VERIFY(!first->findChild<QLabel *>(QStringLiteral("errorLabel"))->isHidden());
    ASSERT_TRUE(QFile::setPermissions(Store::dataFilePath(),
                                      QFileDevice::ReadOwner | QFileDevice::WriteOwner));
    const QString path = document->path.toString();
    const auto second = dialog(QStringLiteral("second.png"), Qt::darkGreen);
    second->saveClick();
    QTRY_COMPARE(posted, 1);
    ASSERT_EQ(document->path.toString(), path);
    const QByteArray secondBytes = readFile(path);
    const QString thumbnail = document->thumbnail.toString();
    const QByteArray secondThumbnail = readFile(thumbnail);

    first->cancelClick();
    store().finishSaves();
    EXPECT_EQ(document->path.toString(), path);
    EXPECT_EQ(document->thumbnail.toString(), thumbnail);
    EXPECT_EQ(readFile(path), secondBytes);
    EXPECT_EQ(readFile(thumbnail), secondThumbnail);
    EXPECT_TRUE(dataOnDisk().contains(QFileInfo(path).fileName().toUtf8()));
}

// A document whose file is a folder is given a file of another kind, then a folder again, in
// one edit that is given up: the document's name holds its first folder again, whole.
TEST_F(DocumentFileGiveUpTest, GivingUpAFolderChosenAgainBringsBackTheFirstFolder)
{
    const auto folder = [this](const QString &name, const QByteArray &bytes) {
        const QString path = m_files.filePath(name);
        EXPECT_TRUE(QDir().mkpath(path));
        MediaTestFiles::writeBytes(m_files, name + QStringLiteral("/inner.txt"), bytes);
        return path;
    };
    const auto document = store().insertNewInventoryDocument(QStringLiteral("Bill"), QString(),
                                                             QString(), QString(), QDateTime());
    ASSERT_FALSE(
        DocumentFileScheme::storeFile(*document, folder(QStringLiteral("first"), "first")));
    ASSERT_FALSE(store().saveData(false));
    const QString oldPath = document->path.toString();
    ASSERT_EQ(readFile(oldPath + QStringLiteral("/inner.txt")), "first");

    DocumentFileEdit edit;
    ASSERT_FALSE(DocumentFileScheme::storeFile(
        *document, MediaTestFiles::writeBytes(m_files, QStringLiteral("new.pdf"), "pdf"),
        DocumentFiles::Accept::FilesAndFolders, &edit));
    ASSERT_FALSE(DocumentFileScheme::storeFile(*document,
                                               folder(QStringLiteral("second"), "second"),
                                               DocumentFiles::Accept::FilesAndFolders, &edit));
    ASSERT_EQ(document->path.toString(), oldPath);
    (void)edit.giveUp();
    // The fields go back: the record names the old path, which held the first folder.
    document->path = oldPath;
    const QStringList everywhere = [] {
        QStringList found;
        QDirIterator it(DataFolder::documentsPath(), {QStringLiteral("inner.txt")},
                        QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext())
            found << QString::fromUtf8(readFile(it.next()));
        return found;
    }();
    EXPECT_TRUE(everywhere.contains(QStringLiteral("first")))
        << everywhere.join(u' ').toStdString();
    EXPECT_EQ(readFile(oldPath + QStringLiteral("/inner.txt")), "first");
}

// A document given a folder in an edit left open; another editor's saved edit puts a folder of
// its own under that name since, which the file system gives the inode the edit's folder had.
// Giving the edit up leaves that folder and the field naming it: it is not the edit's own.
TEST_F(DocumentFileGiveUpTest, AFolderAnotherEditorPutUnderTheEditsNameStaysWhateverItsInode)
{
    const auto document = store().insertNewInventoryDocument(QStringLiteral("Bill"), QString(),
                                                             QString(), QString(), QDateTime());
    ASSERT_FALSE(DocumentFileScheme::storeFile(
        *document, MediaTestFiles::writeBytes(m_files, QStringLiteral("old.pdf"), "old bytes")));
    ASSERT_FALSE(store().saveData(false));
    const QString folder = m_files.filePath(QStringLiteral("first"));
    ASSERT_TRUE(QDir().mkpath(folder));
    MediaTestFiles::writeBytes(m_files, QStringLiteral("first/inner.txt"), "first");
    UnsavedWrites writes;
    writes.keep(document, &ItemDocument::path);
    const auto edit = std::make_shared<DocumentFileEdit>();
    ASSERT_FALSE(DocumentFileScheme::storeFile(*document, folder,
                                               DocumentFiles::Accept::FilesAndFolders, edit.get()));
    writes.noteWritten();
    const QString path = document->path.toString();
    const auto inode = [](const QString &of) {
        struct stat status
        {
        };
        return ::lstat(QFile::encodeName(of).constData(), &status) == 0 ? status.st_ino : 0;
    };
    const ino_t edits = inode(path);

    // The other editor's commit: the edit's folder goes, and its own takes the name.
    ASSERT_TRUE(FileNameBytes::removeTree(path));
    const QDir documents(DataFolder::documentsPath());
    QStringList made;
    QString other;
    for (int i = 0; i < 5000 && other.isEmpty(); ++i) {
        const QString candidate = documents.filePath(QStringLiteral(".other-%1").arg(i));
        ASSERT_TRUE(documents.mkdir(candidate));
        if (inode(candidate) == edits)
            other = candidate;
        else
            made << candidate;
    }
    for (const QString &candidate : std::as_const(made))
        ASSERT_TRUE(documents.rmdir(candidate));
    if (other.isEmpty())
        GTEST_SKIP() << "the file system gave no new folder the edit's inode";
    ASSERT_TRUE(QDir().rename(other, path));
    {
        QFile inner(path + QStringLiteral("/inner.txt"));
        ASSERT_TRUE(inner.open(QIODevice::WriteOnly));
        inner.write("the other editor's");
    }
    ASSERT_FALSE(store().saveData(false));

    const DocumentFileEdit::GivenUp givenUp = DocumentFileEdit::giveUpUntilSaved(edit);
    givenUp.leaveTakenFields(document, writes);
    (void)writes.putBack();
    ASSERT_FALSE(store().saveData(false));
    EXPECT_EQ(document->path.toString().toStdString(), path.toStdString());
    EXPECT_TRUE(readFile(path + QStringLiteral("/inner.txt")) == "the other editor's");
}
