// The document editor: its form, its files and its saves.
#include "records/RecordTabFixture.h"

#include "media/DocumentFileScheme.h"
#include "media/DragDropImageView.h"
#include "platform/Clock.h"
#include "platform/InstanceLock.h"
#include "platform/LeftoverSweep.h"
#include "platform/NotificationCenter.h"
#include "platform/NotificationNames.h"
#include "records/DocumentEditor.h"
#include "widgets/SegmentedControl.h"

#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace {

class DocumentEditorTest : public RecordTabFixture
{
protected:
    void SetUp() override
    {
        RecordTabFixture::SetUp();
        ASSERT_TRUE(m_sources.isValid());
        NotificationCenter::defaultCenter().addObserver(
            &m_listener, Notifications::DocRecordSave,
            [this](const Notification &n) { saved.append(n.objectIdentity()); });
    }

    std::unique_ptr<DocumentEditor> editor(const std::shared_ptr<ItemDocument> &record,
                                           const QUrl &file = QUrl(),
                                           const QImage &snapshot = QImage())
    {
        auto editor = std::make_unique<DocumentEditor>();
        editor->setDocumentRecord(record);
        editor->setFileURL(file);
        editor->setImageSnapshot(snapshot);
        editor->setInventoryItemID(item->ID);
        editor->setInventoryItemName(item->Name.toString());
        editor->setValues();
        return editor;
    }
    std::shared_ptr<ItemDocument> stored(const QString &sourceName)
    {
        auto document = store().insertNewInventoryDocument(
            QStringLiteral("Receipt"), QStringLiteral("from the shop"), QString(), QString(),
            QDate(2023, 5, 6).startOfDay());
        document->itemID = item->ID;
        document->type = 2;
        const QString path = m_sources.filePath(sourceName);
        QImage(QSize(80, 60), QImage::Format_RGB32).save(path, "JPEG");
        EXPECT_FALSE(DocumentFileScheme::storeFile(*document, path));
        EXPECT_FALSE(DocumentFileScheme::writeThumbnail(
            *document, QImage(QSize(40, 30), QImage::Format_RGB32)));
        return document;
    }
    void save(DocumentEditor &editor, bool written = true)
    {
        const qsizetype before = saved.size();
        editor.saveButtonClick();
        if (written)
            QTRY_COMPARE(saved.size(), before + 1);
    }
    // Saves so that the data file lands but the edit's journal cannot take its committed line
    // (its name a folder for the moment): the editor tells of the failure and stays open.
    static void saveLandingUncommitted(DocumentEditor &editor)
    {
        const QDir documents(DataFolder::documentsPath());
        const auto editFolders = [&documents] {
            return documents.entryList({DataFolder::fileEditPrefix() + QLatin1Char('*')},
                                       QDir::AllEntries | QDir::Hidden);
        };
        const QStringList before = editFolders();
        editor.saveButtonClick();
        QStringList during = editFolders();
        for (const QString &folder : before)
            during.removeAll(folder);
        ASSERT_EQ(during.size(), 1);
        const QString journal = documents.filePath(during.first() + QStringLiteral("/journal"));
        const QByteArray lines = readFile(journal);
        ASSERT_TRUE(QFile::remove(journal));
        ASSERT_TRUE(QDir().mkdir(journal));
        QTRY_VERIFY(editor.errorLabel()->isVisibleTo(&editor));
        ASSERT_TRUE(QDir().rmdir(journal));
        writeFile(journal, lines);
    }
    // The documents' files, without the data file.
    static QStringList documentFiles()
    {
        return QDir(DataFolder::documentsPath())
            .entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot)
            .filter(QRegularExpression(QStringLiteral("^[0-9A-F-]{36}")));
    }

    QTemporaryDir m_sources;
    QObject m_listener;
    QList<const void *> saved;
};

} // namespace

TEST_F(DocumentEditorTest, NamesAreCheckedTrimmedButStoredAsTyped)
{
    const auto edit = editor(nullptr);
    edit->tagNameCtl()->setText(QStringLiteral("   "));
    edit->saveButtonClick();
    EXPECT_TRUE(edit->errorLabel()->isVisibleTo(edit.get()));
    EXPECT_EQ(edit->errorLabel()->text(), QStringLiteral("A document name cannot be empty!"));
    EXPECT_FALSE(model().documents && !model().documents->isEmpty());

    edit->tagNameCtl()->setText(QStringLiteral("  Lamp"));
    save(*edit);
    ASSERT_EQ(model().documents->size(), 1);
    EXPECT_EQ(model().documents->first()->name, QStringLiteral("  Lamp"));
    EXPECT_EQ(saved.last(), edit.get());
}

TEST_F(DocumentEditorTest, AddModeProposesTheItemAndTodayAndStoresNoFileWithoutASource)
{
    const QDateTime now(QDate(2024, 3, 9), QTime(10, 30));
    FakeClock clock(now);
    ScopedClock scoped(clock);
    const auto edit = editor(nullptr);
    EXPECT_EQ(edit->titleLabel()->text(), QStringLiteral("Add a new document"));
    EXPECT_EQ(edit->tagNameCtl()->text(), item->Name);
    EXPECT_EQ(edit->documentTSB(), now);
    EXPECT_EQ(edit->documentTypeCtl()->selectedSegment(), 0);
    EXPECT_TRUE(edit->dropLabel()->isVisibleTo(edit.get()));
    save(*edit);
    const auto document = model().documents->first();
    EXPECT_TRUE(document->path.isEmpty());
    EXPECT_TRUE(document->thumbnail.isNull());
    EXPECT_EQ(document->dateAdded, now);
    EXPECT_EQ(document->itemID, item->ID);
    // The item's first document is its main one.
    EXPECT_EQ(item->PrimaryDocumentID, document->ID);
    EXPECT_TRUE(documentFiles().filter(QStringLiteral("_t.jpg")).isEmpty());
}

TEST_F(DocumentEditorTest, EditingWithoutANewFileChangesOnlyTheForm)
{
    const auto document = stored(QStringLiteral("old.jpg"));
    document->type = 5;
    const QString path = document->path.toString(), thumbnail = document->thumbnail.toString();
    const QStringList files = documentFiles();
    const QByteArray bytes = readFile(path);
    const auto edit = editor(document);
    EXPECT_EQ(edit->titleLabel()->text(), QStringLiteral("Edit document"));
    EXPECT_EQ(edit->documentTypeCtl()->selectedSegment(), 0);
    EXPECT_FALSE(edit->imageView()->image().isNull());
    EXPECT_FALSE(edit->dropLabel()->isVisibleTo(edit.get()));
    edit->tagNameCtl()->setText(QStringLiteral("Till receipt"));
    edit->documentTypeCtl()->setSelectedSegment(1);
    edit->didSelectDate(QDate(2024, 1, 2).startOfDay());
    save(*edit);
    EXPECT_EQ(document->name, QStringLiteral("Till receipt"));
    EXPECT_EQ(document->type, Number(1));
    EXPECT_EQ(document->dateAdded, QDate(2024, 1, 2).startOfDay());
    EXPECT_EQ(document->path, path);
    EXPECT_EQ(document->thumbnail, thumbnail);
    EXPECT_EQ(documentFiles().join(u' ').toStdString(), files.join(u' ').toStdString());
    EXPECT_EQ(readFile(path), bytes);
}

TEST_F(DocumentEditorTest, ASnapshotReplacesTheCopyByAPngAndRewritesTheThumbnail)
{
    const auto document = stored(QStringLiteral("old.jpg"));
    const QString thumbnail = document->thumbnail.toString();
    QImage picture(QSize(640, 480), QImage::Format_RGB32);
    picture.fill(Qt::blue);
    const auto edit = editor(document, QUrl(), picture);
    EXPECT_TRUE(edit->isReplacingOldFile());
    EXPECT_EQ(edit->imageView()->image().size(), QSize(150, 210));
    save(*edit);
    EXPECT_EQ(document->path, QDir(DataFolder::documentsPath()).filePath(document->ID + ".png"));
    EXPECT_FALSE(QFile::exists(QDir(DataFolder::documentsPath()).filePath(document->ID + ".jpg")));
    EXPECT_EQ(QImageReader(document->path.toString()).size(), QSize(640, 480));
    EXPECT_EQ(document->thumbnail, thumbnail);
    EXPECT_EQ(QImageReader(thumbnail).size(), QSize(150, 210));
}

TEST_F(DocumentEditorTest, AFailingReplacementShowsItsErrorAndKeepsTheOldFile)
{
    const auto document = stored(QStringLiteral("old.jpg"));
    const QString path = document->path.toString(), thumbnail = document->thumbnail.toString();
    const QByteArray bytes = readFile(path);
    const QString missing = m_sources.filePath(QStringLiteral("gone.pdf"));
    const auto edit = editor(document, QUrl::fromLocalFile(missing));
    EXPECT_TRUE(edit->isReplacingOldFile());
    edit->saveButtonClick();
    EXPECT_TRUE(edit->errorLabel()->isVisibleTo(edit.get()));
    EXPECT_TRUE(edit->errorLabel()->text().contains(QStringLiteral("gone.pdf")));
    EXPECT_TRUE(saved.isEmpty());
    EXPECT_EQ(document->path, path);
    EXPECT_EQ(document->thumbnail, thumbnail);
    EXPECT_EQ(readFile(path), bytes);
}

TEST_F(DocumentEditorTest, ANewDocumentWhoseFileIsNotCopiedIsNotKept)
{
    ASSERT_TRUE(item->PrimaryDocumentID.isEmpty());
    const QString missing = m_sources.filePath(QStringLiteral("gone.pdf"));
    const auto edit = editor(nullptr, QUrl::fromLocalFile(missing));
    edit->tagNameCtl()->setText(QStringLiteral("Manual"));
    edit->saveButtonClick();
    EXPECT_TRUE(edit->errorLabel()->isVisibleTo(edit.get()));
    EXPECT_TRUE(edit->errorLabel()->text().contains(QStringLiteral("gone.pdf")));
    EXPECT_TRUE(saved.isEmpty());
    EXPECT_TRUE(!model().documents || model().documents->isEmpty());
    EXPECT_TRUE(item->PrimaryDocumentID.isEmpty());

    // Once the file is there, the same Save makes one document, the item's main one.
    writeFile(missing, "pages");
    save(*edit);
    ASSERT_EQ(model().documents->size(), 1);
    EXPECT_EQ(item->PrimaryDocumentID, model().documents->first()->ID);
}

TEST_F(DocumentEditorTest, AFileDroppedOnTheWellReplacesTheEarlierCopy)
{
    const auto document = stored(QStringLiteral("old.jpg"));
    const QString old = document->path.toString();
    const auto edit = editor(document);
    const QString dropped = m_sources.filePath(QStringLiteral("new.txt"));
    writeFile(dropped, "new contents");
    edit->imageView()->setImage(QImage(QSize(300, 300), QImage::Format_RGB32));
    edit->dropComplete(dropped);
    EXPECT_EQ(edit->inputImagePathName(), dropped);
    save(*edit);
    EXPECT_FALSE(QFile::exists(old));
    EXPECT_EQ(readFile(document->path.toString()), "new contents");
    EXPECT_EQ(QImageReader(document->thumbnail.toString()).size(), QSize(229, 280));
}

TEST_F(DocumentEditorTest, ASaveErrorIsShownAndTheEditorStaysOpen)
{
    const auto edit = editor(nullptr);
    blockSaving();
    edit->saveButtonClick();
    QTRY_VERIFY(edit->errorLabel()->isVisibleTo(edit.get()));
    EXPECT_TRUE(saved.isEmpty());
    allowSaving();
}

// A new file given up after a failed save: the original bytes are under the document's name
// again, with its thumbnail, and the record names them.
TEST_F(DocumentEditorTest, GivingUpAFailedSaveBringsBackTheOriginalFile)
{
    for (const QString &newName : {QStringLiteral("new.jpg"), QStringLiteral("new.pdf")}) {
        const auto document = stored(QStringLiteral("old.jpg"));
        const QString path = document->path.toString(), thumbnail = document->thumbnail.toString();
        const QByteArray bytes = readFile(path), thumbnailBytes = readFile(thumbnail);
        const QString source = m_sources.filePath(newName);
        writeFile(source, "new contents");
        const auto edit = editor(document, QUrl::fromLocalFile(source));
        edit->imageView()->setImage(QImage(QSize(300, 300), QImage::Format_RGB32));
        blockSaving();
        edit->saveButtonClick();
        QTRY_VERIFY(edit->errorLabel()->isVisibleTo(edit.get()));
        allowSaving();
        EXPECT_NE(readFile(document->path.toString()), bytes);
        edit->discardChanges();
        store().finishSaves();
        EXPECT_EQ(document->path, path) << newName.toStdString();
        EXPECT_EQ(readFile(path), bytes) << newName.toStdString();
        EXPECT_EQ(readFile(thumbnail), thumbnailBytes) << newName.toStdString();
        // A file of another kind the edit made goes with the put-back's save.
        if (newName.endsWith(QLatin1String(".pdf"))) {
            EXPECT_FALSE(QFileInfo::exists(DocumentFileScheme::copyPath(document->ID, source)));
        }
        EXPECT_TRUE(QDir(DataFolder::documentsPath())
                        .entryList({DataFolder::fileEditPrefix() + QLatin1Char('*')},
                                   QDir::AllEntries | QDir::Hidden)
                        .isEmpty());
    }
}

// A file of another kind whose save reached the disk but could not be committed, given up, and
// the save putting the old file's name back refused too: the data file names the new file, and
// the next start leaves the new file and thumbnail, whole; with that save written, the edit
// ends at once and the old pair stays.
TEST_F(DocumentEditorTest, AGiveUpWhoseSaveFailsLeavesTheStartThePairTheDataFileNames)
{
    // Twice: the editor is told to give up again before the put-back save lands.
    for (const auto &[putBackSaved, twice] :
         {std::pair{true, false}, std::pair{false, false}, std::pair{false, true}}) {
        SCOPED_TRACE(putBackSaved);
        SCOPED_TRACE(twice);
        const auto document = stored(QStringLiteral("old.jpg"));
        ASSERT_FALSE(store().saveData(false));
        const QString oldPath = document->path.toString();
        const QString thumbnail = document->thumbnail.toString();
        const QByteArray oldBytes = readFile(oldPath), oldThumbnail = readFile(thumbnail);
        const QString source = m_sources.filePath(QStringLiteral("new.pdf"));
        writeFile(source, "new contents");
        const QString newPath = DocumentFileScheme::copyPath(document->ID, source);
        const auto edit = editor(document, QUrl::fromLocalFile(source));
        edit->imageView()->setImage(QImage(QSize(300, 300), QImage::Format_RGB32));
        ASSERT_NO_FATAL_FAILURE(saveLandingUncommitted(*edit));
        const auto editFolders = [] {
            return QDir(DataFolder::documentsPath())
                .entryList({DataFolder::fileEditPrefix() + QLatin1Char('*')},
                           QDir::AllEntries | QDir::Hidden);
        };
        const QByteArray newThumbnail = readFile(thumbnail);
        ASSERT_NE(newThumbnail, oldThumbnail);
        ASSERT_TRUE(
            readFile(Store::dataFilePath()).contains(QFileInfo(newPath).fileName().toUtf8()));

        if (!putBackSaved) {
            ASSERT_TRUE(QFile::setPermissions(Store::dataFilePath(), QFileDevice::ReadOwner));
        }
        edit->discardChanges();
        if (twice)
            edit->discardChanges();
        store().finishSaves();
        ASSERT_TRUE(QFile::setPermissions(Store::dataFilePath(),
                                          QFileDevice::ReadOwner | QFileDevice::WriteOwner));
        EXPECT_EQ(readFile(oldPath), oldBytes);
        EXPECT_EQ(readFile(thumbnail), oldThumbnail);
        if (putBackSaved)
            QTRY_VERIFY(editFolders().isEmpty());
        else
            EXPECT_FALSE(editFolders().isEmpty());

        InstanceLock lock(DataFolder::documentsPath());
        ASSERT_EQ(lock.acquire({}, 0), InstanceLock::Outcome::Acquired);
        (void)LeftoverSweep::run(lock, Store::dataFilePath());
        EXPECT_TRUE(editFolders().isEmpty());
        EXPECT_EQ(readFile(oldPath), putBackSaved ? oldBytes : QByteArray());
        EXPECT_EQ(readFile(newPath), putBackSaved ? QByteArray() : QByteArray("new contents"));
        EXPECT_EQ(readFile(thumbnail), putBackSaved ? oldThumbnail : newThumbnail);
        QFile::remove(newPath);
    }
}

// A save that reached the disk but could not be committed, left open; another editor of the
// same document saves a file of the same kind since. Giving the first edit up keeps that
// save's file and thumbnail, a pair, in memory and on the disk.
TEST_F(DocumentEditorTest, GivingUpKeepsAFileOfTheSameKindAnotherEditorSavedSince)
{
    const auto document = stored(QStringLiteral("old.jpg"));
    ASSERT_FALSE(store().saveData(false));
    const QString thumbnail = document->thumbnail.toString();
    const QString first = m_sources.filePath(QStringLiteral("first.pdf"));
    const QString second = m_sources.filePath(QStringLiteral("second.pdf"));
    writeFile(first, "first contents");
    writeFile(second, "second contents");
    const QString newPath = DocumentFileScheme::copyPath(document->ID, first);
    const auto edit = editor(document, QUrl::fromLocalFile(first));
    edit->imageView()->setImage(QImage(QSize(300, 300), QImage::Format_RGB32));
    ASSERT_NO_FATAL_FAILURE(saveLandingUncommitted(*edit));

    const auto other = editor(document, QUrl::fromLocalFile(second));
    QImage red(QSize(300, 300), QImage::Format_RGB32);
    red.fill(Qt::red);
    other->imageView()->setImage(red);
    save(*other);
    ASSERT_EQ(readFile(newPath), "second contents");
    const QByteArray otherThumbnail = readFile(thumbnail);

    edit->discardChanges();
    store().finishSaves();
    EXPECT_EQ(document->path.toString(), newPath);
    EXPECT_EQ(readFile(newPath), "second contents");
    EXPECT_EQ(readFile(thumbnail), otherThumbnail);
}

// The mirrors of the case above: another editor of the document takes the edit's file name
// (same kind), only the thumbnail name it shares with the edit (another kind), or only a
// thumbnail the edit made where there was none; that editor saved or is left open after a
// failed save; the edit's own save reached the disk or did not. Once the edit is given up, the
// record names what the disk holds, the other editor's pair; after the next start the names the
// data file gives hold one editor's whole pair, and no file of the document is named by nothing.
TEST_F(DocumentEditorTest, GivingUpLeavesEveryNameAnotherEditorTookOverAndTheFieldNamingIt)
{
    enum class Kind { Same, Other, OnlyTheThumbnailMade };
    struct Case
    {
        Kind kind;
        bool otherSaved;
        bool firstSaveLanded;
    };
    QList<Case> cases;
    for (const Kind kind : {Kind::Same, Kind::Other, Kind::OnlyTheThumbnailMade}) {
        for (const bool otherSaved : {true, false}) {
            for (const bool landed : {true, false}) {
                if (kind != Kind::Same || !otherSaved || !landed) // the test above
                    cases.append({kind, otherSaved, landed});
            }
        }
    }
    const QDir documents(DataFolder::documentsPath());
    const auto editFolders = [&documents] {
        return documents.entryList({DataFolder::fileEditPrefix() + QLatin1Char('*')},
                                   QDir::AllEntries | QDir::Hidden);
    };
    const auto filled = [](Qt::GlobalColor color) {
        QImage image(QSize(300, 300), QImage::Format_RGB32);
        image.fill(color);
        return image;
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << int(c.kind) << ", other saved "
                                        << c.otherSaved << ", first landed " << c.firstSaveLanded);
        const auto document = stored(QStringLiteral("old.jpg"));
        const QString thumbnail = DocumentFileScheme::thumbnailPath(document->ID);
        if (c.kind == Kind::OnlyTheThumbnailMade) {
            ASSERT_TRUE(QFile::remove(thumbnail));
            document->thumbnail = QString();
        }
        ASSERT_FALSE(store().saveData(false));
        const QString oldPath = document->path.toString();
        const QString oldThumbnail = document->thumbnail.toString();
        const QByteArray oldBytes = readFile(oldPath);
        const QByteArray oldThumbnailBytes = readFile(thumbnail);
        const QString first = m_sources.filePath(QStringLiteral("first.pdf"));
        const QString second = m_sources.filePath(
            c.kind == Kind::Same ? QStringLiteral("second.pdf") : QStringLiteral("second.txt"));
        writeFile(first, "first contents");
        writeFile(second, "second contents");

        const auto edit = editor(document, QUrl::fromLocalFile(first));
        edit->imageView()->setImage(filled(Qt::blue));
        if (c.firstSaveLanded) {
            ASSERT_NO_FATAL_FAILURE(saveLandingUncommitted(*edit));
        } else {
            blockSaving();
            edit->saveButtonClick();
            QTRY_VERIFY(edit->errorLabel()->isVisibleTo(edit.get()));
            allowSaving();
        }
        const QByteArray firstThumbnail = readFile(thumbnail);

        auto other = editor(document, QUrl::fromLocalFile(second));
        other->imageView()->setImage(filled(Qt::red));
        if (c.otherSaved) {
            save(*other);
        } else {
            blockSaving();
            other->saveButtonClick();
            QTRY_VERIFY(other->errorLabel()->isVisibleTo(other.get()));
            allowSaving();
        }
        const QString otherPath = DocumentFileScheme::copyPath(document->ID, second);
        ASSERT_EQ(readFile(otherPath), "second contents");
        const QByteArray otherThumbnail = readFile(thumbnail);
        ASSERT_NE(otherThumbnail, firstThumbnail);

        edit->discardChanges();
        store().finishSaves();
        // An editor still open holds its files only until it is given up: a field it wrote the
        // same value into goes back, one it wrote another value into stays, as any field.
        const bool othersStay = c.otherSaved || c.kind != Kind::Same;
        const QString path = othersStay ? otherPath : oldPath;
        EXPECT_EQ(document->path.toString(), path);
        EXPECT_EQ(document->thumbnail.toString(), c.otherSaved ? thumbnail : oldThumbnail);
        if (othersStay) {
            EXPECT_EQ(readFile(otherPath), "second contents");
            EXPECT_EQ(readFile(thumbnail), otherThumbnail);
        }
        const QByteArray data = readFile(Store::dataFilePath());
        EXPECT_TRUE(data.contains(QFileInfo(path).fileName().toUtf8()));

        // The program ends with the other editor as it is.
        other.reset();
        InstanceLock lock(DataFolder::documentsPath());
        ASSERT_EQ(lock.acquire({}, 0), InstanceLock::Outcome::Acquired);
        (void)LeftoverSweep::run(lock, Store::dataFilePath());
        EXPECT_TRUE(editFolders().isEmpty());
        const QByteArray file = readFile(document->path.toString());
        QStringList named{QFileInfo(document->path.toString()).fileName()};
        const bool hasThumbnail = !document->thumbnail.toString().isEmpty();
        if (hasThumbnail)
            named << QFileInfo(thumbnail).fileName();
        if (document->path.toString() == oldPath) {
            // Neither edit was saved for good: the old pair, whole.
            EXPECT_EQ(file, oldBytes);
            if (hasThumbnail) {
                EXPECT_EQ(readFile(thumbnail), oldThumbnailBytes);
            }
        } else {
            EXPECT_TRUE(file == "second contents" || file == "first contents")
                << file.toStdString();
            if (hasThumbnail) {
                EXPECT_EQ(readFile(thumbnail),
                          file == "second contents" ? otherThumbnail : firstThumbnail);
            }
        }
        named.sort();
        QStringList left = documentFiles().filter(document->ID);
        left.sort();
        EXPECT_EQ(left, named) << left.join(u' ').toStdString();
    }
}

// Two editors of one document, the first giving it a file of another kind (or adding it), the
// second then a file of that kind: both saves fail, the first is given up, then the second.
// The first edit's file was under the second's only while that edit was open: once both are
// given up the document holds its old pair (or is gone with its files, where the first added it),
// and so after the next start.
TEST_F(DocumentEditorTest, GivingUpTwoEditsOfOneDocumentTheFirstFirstLeavesTheOldPair)
{
    for (const bool added : {false, true}) {
        SCOPED_TRACE(added);
        const qsizetype documentsBefore = model().documents ? model().documents->size() : 0;
        const auto existing = added ? nullptr : stored(QStringLiteral("old.jpg"));
        ASSERT_FALSE(store().saveData(false));
        const QString oldPath = existing ? existing->path.toString() : QString();
        const QString oldThumbnail = existing ? existing->thumbnail.toString() : QString();
        const QByteArray oldBytes = readFile(oldPath), oldThumbnailBytes = readFile(oldThumbnail);
        const QStringList filesBefore = documentFiles();
        const QString first = m_sources.filePath(QStringLiteral("first.pdf"));
        const QString second = m_sources.filePath(QStringLiteral("second.pdf"));
        writeFile(first, "first contents");
        writeFile(second, "second contents");
        const auto failedSave = [this](DocumentEditor &editor, Qt::GlobalColor color) {
            QImage image(QSize(300, 300), QImage::Format_RGB32);
            image.fill(color);
            editor.imageView()->setImage(image);
            blockSaving();
            editor.saveButtonClick();
            QTRY_VERIFY(editor.errorLabel()->isVisibleTo(&editor));
            allowSaving();
        };
        const auto edit = editor(existing, QUrl::fromLocalFile(first));
        failedSave(*edit, Qt::blue);
        const auto document = existing ? existing : model().documents->last();
        const auto other = editor(document, QUrl::fromLocalFile(second));
        failedSave(*other, Qt::red);

        edit->discardChanges();
        store().finishSaves();
        other->discardChanges();
        store().finishSaves();
        // The first edit's old thumbnail waits under the second's, which kept the first's, until
        // the next start settles the first edit after the second.
        const auto check = [&](bool started) {
            if (added) {
                EXPECT_EQ(model().documents ? model().documents->size() : 0, documentsBefore);
            } else {
                EXPECT_EQ(document->path.toString(), oldPath);
                EXPECT_EQ(document->thumbnail.toString(), oldThumbnail);
                EXPECT_TRUE(readFile(oldPath) == oldBytes) << "the old file";
                if (started) {
                    EXPECT_TRUE(readFile(oldThumbnail) == oldThumbnailBytes) << "the old thumbnail";
                }
            }
        };
        check(false);
        InstanceLock lock(DataFolder::documentsPath());
        ASSERT_EQ(lock.acquire({}, 0), InstanceLock::Outcome::Acquired);
        (void)LeftoverSweep::run(lock, Store::dataFilePath());
        check(true);
        EXPECT_EQ(documentFiles().join(u' ').toStdString(), filesBefore.join(u' ').toStdString());
    }
}

// The item's first document added in an editor whose save fails; another editor of that
// document gives it a file of the same kind and saves. Giving the first edit up leaves the
// document, which the other editor saved, and it stays the item's main one.
TEST_F(DocumentEditorTest, AnAddedDocumentAnotherEditorSavedStaysTheItemsMainOne)
{
    const QString first = m_sources.filePath(QStringLiteral("first.pdf"));
    const QString second = m_sources.filePath(QStringLiteral("second.pdf"));
    writeFile(first, "first contents");
    writeFile(second, "second contents");
    const auto edit = editor(nullptr, QUrl::fromLocalFile(first));
    blockSaving();
    edit->saveButtonClick();
    QTRY_VERIFY(edit->errorLabel()->isVisibleTo(edit.get()));
    allowSaving();
    ASSERT_EQ(model().documents->size(), 1);
    const auto document = model().documents->first();
    ASSERT_EQ(item->PrimaryDocumentID, document->ID);
    const auto other = editor(document, QUrl::fromLocalFile(second));
    save(*other);

    edit->discardChanges();
    store().finishSaves();
    ASSERT_EQ(model().documents->size(), 1);
    EXPECT_EQ(readFile(document->path.toString()), "second contents");
    EXPECT_EQ(item->PrimaryDocumentID.toStdString(), document->ID.toStdString());
}

// The data file saved, but the edit could not record that its new file is the document's: not
// told as saved, for the next start would bring the old file back. Save again commits it.
TEST_F(DocumentEditorTest, ANewFileTheEditCannotCommitIsNotToldAsSaved)
{
    const auto document = stored(QStringLiteral("old.jpg"));
    const QString path = document->path.toString();
    const QString source = m_sources.filePath(QStringLiteral("new.jpg"));
    writeFile(source, "new contents");
    const auto edit = editor(document, QUrl::fromLocalFile(source));
    const qsizetype before = saved.size();
    edit->saveButtonClick();
    // The journal cannot take another line until it is given back.
    const QStringList folders = QDir(DataFolder::documentsPath())
                                    .entryList({DataFolder::fileEditPrefix() + QLatin1Char('*')},
                                               QDir::AllEntries | QDir::Hidden);
    ASSERT_EQ(folders.size(), 1);
    const QString journal =
        QDir(DataFolder::documentsPath()).filePath(folders.first() + QStringLiteral("/journal"));
    const QByteArray lines = readFile(journal);
    ASSERT_TRUE(QFile::remove(journal));
    ASSERT_TRUE(QDir().mkdir(journal));
    QTRY_VERIFY(edit->errorLabel()->isVisibleTo(edit.get()));
    EXPECT_EQ(saved.size(), before);
    ASSERT_TRUE(QDir().rmdir(journal));
    writeFile(journal, lines);
    save(*edit);
    EXPECT_FALSE(edit->errorLabel()->isVisibleTo(edit.get()));
    EXPECT_EQ(readFile(path), QByteArray("new contents"));
    EXPECT_FALSE(QFileInfo::exists(QFileInfo(journal).path()));
}
