// The document and photo dialog: its saves and trace, its sources and its browser.
#include "media/DocumentDialog.h"
#include "media/DocumentFileScheme.h"
#include "media/DragDropImageView.h"
#include "media/ImageBrowserItem.h"
#include "media/MediaBrowserModel.h"
#include "media/MediaDialogs.h"
#include "media/MediaSource.h"
#include "media/MediaSourceButton.h"
#include "media/MediaTestFiles.h"
#include "model/InventoryItem.h"
#include "model/ItemDocument.h"
#include "model/Location.h"
#include "platform/InstanceLock.h"
#include "platform/LeftoverSweep.h"
#include "platform/MadeFiles.h"
#include "platform/NotificationCenter.h"
#include "platform/NotificationNames.h"
#include "platform/UserDefaults.h"
#include "platform/gui/FileDialogs.h"
#include "support/StoreFixture.h"
#include "support/UnsavedChangesAnswerer.h"
#include "widgets/SegmentedControl.h"
#include "widgets/SpringAnimation.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMimeData>
#include <QPushButton>
#include <QSignalSpy>
#include <QSlider>
#include <QTest>

namespace {

// Drives the document dialog through its click methods and checks the record, the copied files,
// the trace and the notifications. AnsweringFileDialogs replaces the file panels while it lives,
// so folderClick receives a prepared path or an empty one. The fixture adds an item to the store,
// points the desktop's Pictures folder into a temporary directory and records each save
// notification. Tests build a dialog with dialog() and save through save(), which waits for the
// notification; those that expect a failure call saveClick directly. Picture listings arrive later
// through the event loop, so their row counts are awaited.
class AnsweringFileDialogs final : public FileDialogs
{
public:
    // Registers itself for its own lifetime. The destructor sets the current dialogs to null and
    // restores no earlier ones, so two of these must not overlap.
    AnsweringFileDialogs() { FileDialogs::setCurrent(this); }
    ~AnsweringFileDialogs() override { FileDialogs::setCurrent(nullptr); }
    // A copy would clear the shared registration when destroyed, while the first object was still
    // in use.
    AnsweringFileDialogs(const AnsweringFileDialogs &) = delete;
    AnsweringFileDialogs &operator=(const AnsweringFileDialogs &) = delete;
    QString getSaveFileName(QWidget *, const QString &, const QString &, const QString &) override
    {
        return QString();
    }
    QString getOpenFileName(QWidget *, const QString &title, const QString &,
                            const QString &) override
    {
        titles.append(title);
        return answer;
    }
    // The path handed back for an open panel; left empty, it acts as a cancelled panel.
    QString answer;
    // One entry for each opened panel, so a test can tell that it opened exactly once.
    QStringList titles;
};

class DocumentDialogTest : public StoreFixture
{
protected:
    void SetUp() override
    {
        // The base fixture has to run first, because the item below goes into its store.
        StoreFixture::SetUp();
        ASSERT_TRUE(m_files.isValid());
        UserDefaults::standard().removeObjectForKey(QStringLiteral("mediaImageZoomFactor"));
        // Only the setting is written; the folder itself is not created. Tests that need pictures
        // make it before they open a dialog.
        usePictures(m_files.filePath(QStringLiteral("Pictures")));
        item = store().insertNewItem(QStringLiteral("Piano"), QString());
        for (const NotificationName name :
             {Notifications::DocRecordSave, Notifications::LocDocRecordSave})
            NotificationCenter::defaultCenter().addObserver(
                &m_listener, name, [this](const Notification &n) {
                    // The sender is kept as a bare address to compare with, not to be
                    // dereferenced.
                    posted.append({n.name(), n.objectIdentity()});
                });
    }

    // The Pictures folder the desktop names, as its user-dirs file says.
    static void usePictures(const QString &folder)
    {
        const QString config = qEnvironmentVariable("XDG_CONFIG_HOME");
        QDir().mkpath(config);
        QFile dirs(QDir(config).filePath(QStringLiteral("user-dirs.dirs")));
        // Truncating lets a later call replace the folder set in SetUp.
        ASSERT_TRUE(dirs.open(QIODevice::WriteOnly | QIODevice::Truncate));
        dirs.write("XDG_PICTURES_DIR=\"" + folder.toUtf8() + "\"\n");
    }

    // A null record stands for a new document. The fields must be set before setValues, which
    // fills the widgets from them; that is how a new document comes to be named "Piano".
    std::unique_ptr<DocumentDialog> dialog(const std::shared_ptr<ItemDocument> &record = nullptr)
    {
        auto dialog = std::make_unique<DocumentDialog>();
        dialog->documentRecord = record;
        dialog->inventoryItemID = item->ID;
        dialog->inventoryItemName = item->Name.toString();
        dialog->setValues();
        return dialog;
    }
    // A save may finish after saveClick has returned, so this runs the event loop until one more
    // notification has come. Use it only for saves that should succeed, since a refused one posts
    // nothing and the wait would time out.
    void save(DocumentDialog &dialog)
    {
        const qsizetype before = posted.size();
        dialog.saveClick();
        QTRY_COMPARE(posted.size(), before + 1);
    }
    static QLabel *errorLabel(DocumentDialog &dialog)
    {
        return dialog.findChild<QLabel *>(QStringLiteral("errorLabel"));
    }
    static QLineEdit *nameField(DocumentDialog &dialog)
    {
        return dialog.findChild<QLineEdit *>(QStringLiteral("tagNameCtl"));
    }
    // The trace's numbered lines in order, without their texts.
    static QStringList numbers(const QStringList &trace)
    {
        QStringList numbers;
        // Keeps what stands before the first colon: "2.1: error:name is empty" gives "2.1". A line
        // without a colon is kept whole.
        for (const QString &line : trace)
            numbers.append(line.section(QLatin1Char(':'), 0, 0));
        return numbers;
    }

    QTemporaryDir m_files;
    QObject m_listener;
    std::shared_ptr<InventoryItem> item;
    QList<std::pair<QString, const void *>> posted;
};

TEST_F(DocumentDialogTest, AddsAFileToAnItemWithoutDocumentsAndTracesEachStep)
{
    const QString source = MediaTestFiles::writeImage(m_files, QStringLiteral("Receipt.JPG"),
                                                      QSize(400, 300), Qt::darkCyan, "JPEG");
    AnsweringFileDialogs dialogs;
    dialogs.answer = source;
    auto browser = dialog();
    // The box is cleared on purpose: the item has no documents yet, so its first one must become
    // the primary document all the same.
    browser->findChild<QCheckBox *>(QStringLiteral("mainDocument"))->setChecked(false);
    browser->folderClick();
    EXPECT_EQ(dialogs.titles, QStringList{QStringLiteral("Add a document")});
    EXPECT_EQ(browser->mediaSource(), DocumentDialog::Source::Folder);
    // A chosen file goes to the dialog and not into the browser, which stays empty for this
    // source.
    EXPECT_EQ(browser->browserModel()->rowCount(), 0);
    save(*browser);

    const auto document = browser->documentRecord;
    ASSERT_TRUE(document);
    EXPECT_EQ(posted.last(), std::make_pair(QStringLiteral("DocRecordSave"),
                                            static_cast<const void *>(browser.get())));
    EXPECT_EQ(item->PrimaryDocumentID, document->ID);
    EXPECT_EQ(document->itemID, item->ID);
    EXPECT_EQ(document->name, QStringLiteral("Piano"));
    // The stored file is named after the record's ID and keeps the extension as it was written,
    // here in capitals.
    EXPECT_TRUE(document->path.toString().endsWith(document->ID + QStringLiteral(".JPG")));
    // Equal bytes show that the file was copied and not encoded again.
    EXPECT_EQ(readFile(document->path.toString()), readFile(source));
    EXPECT_EQ(document->thumbnail, DocumentFileScheme::thumbnailPath(document->ID));
    EXPECT_FALSE(QImageReader(document->thumbnail.toString()).read().isNull());

    QStringList trace = browser->logArray();
    // The trace opens with two lines from building the dialog and the header of this save. Six
    // observer lines follow, so the numbered steps begin at index 9.
    EXPECT_EQ(trace.mid(0, 3),
              (QStringList{QStringLiteral("awakeFromNib"), QStringLiteral("viewDidLoad"),
                           QStringLiteral("------------- saveClick ----------------")}));
    EXPECT_EQ(trace.mid(3, 6), (QStringList{QStringLiteral("    removeAllObservers:1"),
                                            QStringLiteral("    removeAllObservers:2"),
                                            QStringLiteral("    removeAllObservers:2"),
                                            QStringLiteral("    removeAllObservers:4"),
                                            QStringLiteral("    removeAllObservers:4"),
                                            QStringLiteral("    removeAllObservers:6")}));
    trace = trace.mid(9);
    // Lines numbered 31 are taken out first, so the comparison holds however many of them there
    // are.
    trace.removeIf([](const QString &line) { return line.startsWith(QStringLiteral("31:")); });
    // The comparison is exact: an additional step such as 7 or 34 would fail the test just as a
    // missing one would.
    EXPECT_EQ(numbers(trace), QString(QStringLiteral("1 2 3 4 5 6 8 9 20 21 22 25 26 27 28 29 "
                                                     "30 32 33 35"))
                                  .split(QLatin1Char(' ')));
    browser->logBtnClick();
    // Every line ends in a newline, the last one included, hence the one added after the join.
    EXPECT_EQ(QApplication::clipboard()->text(),
              browser->logArray().join(QLatin1Char('\n')) + QLatin1Char('\n'));
}

TEST_F(DocumentDialogTest, EnterOnTheWellAddsAFileAsItsDropDoes)
{
    const QString source = MediaTestFiles::writeImage(m_files, QStringLiteral("Front.png"),
                                                      QSize(400, 300), Qt::darkCyan, "PNG");
    AnsweringFileDialogs dialogs;
    dialogs.answer = source;
    auto browser = dialog();
    // Filling the fields on opening must not count as a change.
    EXPECT_FALSE(browser->hasUnsavedChanges());
    auto *well = browser->findChild<DragDropImageView *>(QStringLiteral("imageView"));
    ASSERT_NE(well, nullptr);
    QTest::keyClick(well, Qt::Key_Return);
    EXPECT_EQ(dialogs.titles, QStringList{QStringLiteral("Add a document")});
    EXPECT_FALSE(well->image().isNull());
    // The file taken is a change the dialog asks about before it is dropped.
    EXPECT_TRUE(browser->hasUnsavedChanges());
    {
        // Going back keeps the dialog and the chosen file, which the save below then stores. The
        // block ends the answerer before that save.
        UnsavedChangesAnswerer answerer("goBackButton");
        QTest::keyClick(nameField(*browser), Qt::Key_Escape);
        EXPECT_EQ(answerer.asked, 1);
    }
    save(*browser);
    EXPECT_FALSE(browser->hasUnsavedChanges());
    const auto document = browser->documentRecord;
    ASSERT_TRUE(document);
    EXPECT_EQ(readFile(document->path.toString()), readFile(source));

    // A field typed over is a change too; typed back, none.
    nameField(*browser)->setText(QStringLiteral("Front"));
    EXPECT_TRUE(browser->hasUnsavedChanges());
    nameField(*browser)->setText(document->name.toString());
    EXPECT_FALSE(browser->hasUnsavedChanges());
}

TEST_F(DocumentDialogTest, RejectsABlankNameAndEndsTheWatchingOnlyOnce)
{
    auto browser = dialog();
    // Spaces alone count as blank, but the check does not trim what is stored: " Bill " further
    // down keeps both its spaces.
    nameField(*browser)->setText(QStringLiteral("   "));
    browser->saveClick();
    EXPECT_EQ(errorLabel(*browser)->text(), QStringLiteral("A document name cannot be empty!"));
    EXPECT_FALSE(errorLabel(*browser)->isHidden());
    // The name is checked before anything is created, so neither the dialog nor the model has a
    // record.
    EXPECT_FALSE(browser->documentRecord);
    EXPECT_TRUE(listOrEmpty(model().documents).isEmpty());
    EXPECT_EQ(browser->logArray().last(), QStringLiteral("2.1: error:name is empty"));

    nameField(*browser)->setText(QStringLiteral(" Bill "));
    const qsizetype before = browser->logArray().size();
    save(*browser);
    // The offset of one skips the header of the second save. A first save writes six observer
    // lines, 1 2 2 4 4 6; here 1 is followed directly by 7, because the rejected save had already
    // ended the watching.
    EXPECT_EQ(browser->logArray().mid(before + 1, 2),
              (QStringList{QStringLiteral("    removeAllObservers:1"),
                           QStringLiteral("    removeAllObservers:7")}));
    EXPECT_EQ(browser->documentRecord->name, QStringLiteral(" Bill "));
    // A document needs no file: with none chosen it is saved with an empty path.
    EXPECT_TRUE(browser->documentRecord->path.isEmpty());
}

TEST_F(DocumentDialogTest, ALocationDocumentPostsOnlyItsOwnNotification)
{
    const auto location = store().insertNewLocation(QStringLiteral("Attic"), QString(), QString());
    MediaDialogs openers;
    DocumentDialogRequest request;
    request.isLocationDocument = true;
    request.locationID = location->ID;
    request.locationName = location->name.toString();
    // This test gets its dialog through MediaDialogs, as a plain QWidget that the caller owns, and
    // the request is filled in afterwards.
    const std::unique_ptr<QWidget> made(openers.makeDocumentDialog());
    openers.fillDocumentDialog(made.get(), request);
    auto &browser = *qobject_cast<DocumentDialog *>(made.get());
    // The invoice box has no use for a location and must be hidden.
    EXPECT_TRUE(browser.findChild<QCheckBox *>(QStringLiteral("purchaseInvoice"))->isHidden());
    EXPECT_EQ(nameField(browser)->text(), QStringLiteral("Attic"));
    save(browser);
    // Both notification names are observed, so a count of one proves that DocRecordSave was not
    // posted as well.
    EXPECT_EQ(posted.size(), 1);
    EXPECT_EQ(posted.first().first, QStringLiteral("LocDocRecordSave"));
    EXPECT_EQ(location->PrimaryDocumentID, browser.documentRecord->ID);
    // For a location document the itemID field holds the location's ID.
    EXPECT_EQ(browser.documentRecord->itemID, location->ID);
    EXPECT_EQ(listOrEmpty(model().locationDocuments).size(), 1);
}

TEST_F(DocumentDialogTest, AFailingReplaceKeepsTheOldFileAndPostsNothing)
{
    auto document = store().insertNewInventoryDocument(QStringLiteral("Bill"), QString(), QString(),
                                                       QString(), QDateTime());
    document->itemID = item->ID;
    // A type of 7 is shown as segment 0, and the record holds 0 at the end although the file could
    // not be replaced.
    document->type = 7;
    const QString old = MediaTestFiles::writeBytes(m_files, QStringLiteral("old.pdf"), "old bytes");
    // A false result means the file was stored.
    ASSERT_FALSE(DocumentFileScheme::storeFile(*document, old));
    const QString oldPath = document->path.toString();

    const QString gone = MediaTestFiles::writeBytes(m_files, QStringLiteral("new.pdf"), "new");
    AnsweringFileDialogs dialogs;
    dialogs.answer = gone;
    auto browser = dialog(document);
    EXPECT_EQ(browser->findChild<SegmentedControl *>()->selectedSegment(), 0);
    browser->folderClick();
    EXPECT_TRUE(browser->isReplacingOldFile());
    // Removed after it was chosen and before the save, so choosing succeeds and the copying fails.
    QFile::remove(gone);
    // Called directly, because save() would wait for a notification that must not come.
    browser->saveClick();
    EXPECT_TRUE(posted.isEmpty());
    EXPECT_FALSE(errorLabel(*browser)->isHidden());
    // The record must still name the old file, and that file must still have its old bytes; a
    // replace that deleted first would lose it here.
    EXPECT_EQ(document->path, oldPath);
    EXPECT_EQ(readFile(oldPath), QByteArray("old bytes"));
    EXPECT_EQ(*document->type, 0);
}

TEST_F(DocumentDialogTest, ANewDocumentWhoseFileIsNotCopiedIsNotKeptNorMadeMain)
{
    const QString gone = MediaTestFiles::writeBytes(m_files, QStringLiteral("bill.pdf"), "bill");
    AnsweringFileDialogs dialogs;
    dialogs.answer = gone;
    auto browser = dialog();
    // With this box set, a successful save would also have an invoice to record, so the empty
    // InvoiceDocumentID below checks that the failure leaves the item alone.
    browser->findChild<QCheckBox *>(QStringLiteral("purchaseInvoice"))->setChecked(true);
    browser->folderClick();
    QFile::remove(gone);
    browser->saveClick();
    EXPECT_TRUE(posted.isEmpty());
    EXPECT_FALSE(errorLabel(*browser)->isHidden());
    // The message has to name the file that could not be copied.
    EXPECT_TRUE(errorLabel(*browser)->text().contains(QStringLiteral("bill.pdf")));
    // The record made for this save must be gone from the dialog and the model, or a document
    // without its file would remain.
    EXPECT_EQ(browser->documentRecord, nullptr);
    EXPECT_TRUE(listOrEmpty(model().documents).isEmpty());
    EXPECT_TRUE(item->PrimaryDocumentID.isEmpty());
    EXPECT_TRUE(item->InvoiceDocumentID.isEmpty());
}

// The files copied in for a document stay while its record is in memory; once the program has
// ended, the next start removes them unless a saved data file names them. A file of the user's
// that the program did not make stays either way.
TEST_F(DocumentDialogTest, AFileAddedBeforeAFailedSaveIsGoneAfterTheNextStart)
{
    // Writes the data file first, so that there is one whose permissions can be changed. A false
    // result means success.
    ASSERT_FALSE(store().saveData(false));
    const QString dataFile = store().dataFilePath();
    const QString own = QDir(DataFolder::documentsPath()).filePath(QStringLiteral("own.jpg"));
    writeFile(own, "the user's, named by no record");
    // The first pass saves normally and the second is refused, so both outcomes of the sweep are
    // seen in one store.
    for (const bool saveFails : {false, true}) {
        // A data file without write permission refuses the save and stays as it was.
        QFile::setPermissions(dataFile, saveFails
                                            ? QFileDevice::ReadOwner
                                            : QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        const QString source =
            MediaTestFiles::writeImage(m_files, QStringLiteral("Receipt%1.jpg").arg(int(saveFails)),
                                       QSize(40, 30), Qt::darkCyan, "JPEG");
        AnsweringFileDialogs dialogs;
        dialogs.answer = source;
        auto browser = dialog();
        browser->folderClick();
        const qsizetype before = posted.size();
        browser->saveClick();
        // Waits for either outcome, a notification or a visible error, since the pass decides
        // which one comes.
        QTRY_VERIFY(posted.size() > before || !errorLabel(*browser)->isHidden());
        ASSERT_EQ(posted.size() == before, saveFails);
        const auto document = browser->documentRecord;
        // The record exists even after a refused save, and it is the source of the two paths
        // followed below.
        ASSERT_TRUE(document);
        const QStringList files{document->path.toString(), document->thumbnail.toString()};
        for (const QString &file : files)
            EXPECT_TRUE(QFileInfo::exists(file)) << file.toStdString();

        // The program ends, and starts again.
        browser.reset();
        InstanceLock lock(DataFolder::documentsPath());
        // The sweep is handed the lock, so it has to be acquired first, as at a program start.
        ASSERT_EQ(lock.acquire({}, 0), InstanceLock::Outcome::Acquired);
        (void)LeftoverSweep::run(lock, dataFile);
        // A saved record keeps its file and thumbnail; after the refused save the data file does
        // not name them, so both must be gone.
        for (const QString &file : files)
            EXPECT_EQ(QFileInfo::exists(file), !saveFails) << file.toStdString();
        EXPECT_EQ(readFile(own), QByteArray("the user's, named by no record"));
        // The list of made files is gone after the sweep in both passes.
        EXPECT_FALSE(
            QFileInfo::exists(QDir(DataFolder::documentsPath()).filePath(MadeFiles::listName())));
    }
}

TEST_F(DocumentDialogTest, ThePicturesSourcesListOnlyTheirOwnPictures)
{
    const QString pictures = m_files.filePath(QStringLiteral("Pictures"));
    QDir().mkpath(pictures + QStringLiteral("/Webcam"));
    QDir().mkpath(pictures + QStringLiteral("/Holidays"));
    const QImage large = MediaTestFiles::filled(QSize(1000, 600), Qt::darkRed);
    ASSERT_TRUE(large.save(pictures + QStringLiteral("/b.png")));
    ASSERT_TRUE(large.save(pictures + QStringLiteral("/a.jpg")));
    // Neither subfolder may add to the Pictures source, so of all the files made here it shows
    // just a.jpg and b.png.
    ASSERT_TRUE(large.save(pictures + QStringLiteral("/Holidays/c.png")));
    ASSERT_TRUE(large.save(pictures + QStringLiteral("/Webcam/shot.png")));
    QFile text(pictures + QStringLiteral("/notes.txt"));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("no picture");
    text.close();

    auto browser = dialog();
    EXPECT_EQ(browser->mediaSource(), DocumentDialog::Source::Photos);
    QTRY_COMPARE(browser->browserModel()->rowCount(), 2);
    const MediaBrowserModel &model = *browser->browserModel();
    // b.png was written first, so this order shows that the rows are sorted by name.
    EXPECT_EQ(model.data(model.index(0), Qt::DisplayRole).toString(), QStringLiteral("a.jpg"));
    EXPECT_EQ(model.data(model.index(1), Qt::DisplayRole).toString(), QStringLiteral("b.png"));
    EXPECT_EQ(browser->findChild<QPushButton *>(QStringLiteral("photosButton"))->text(),
              QStringLiteral("Pictures"));
    EXPECT_EQ(browser->findChild<QPushButton *>(QStringLiteral("photoBoothButton"))->text(),
              QStringLiteral("Webcam"));

    browser->photoBoothClick();
    QTRY_COMPARE(browser->browserModel()->rowCount(), 1);
    browser->photosClick();
    QTRY_COMPARE(browser->browserModel()->rowCount(), 2);
    auto *view = browser->findChild<QListView *>(QStringLiteral("imageBrowserView"));
    // Making a row current is enough to put its picture into the well, in its full size and not as
    // the browser's icon.
    view->setCurrentIndex(model.index(1));
    EXPECT_TRUE(browser->isMediaLibraryImage());
    EXPECT_EQ(browser->findChild<DragDropImageView *>()->image().size(), QSize(1000, 600));
    save(*browser);
    const auto document = browser->documentRecord;
    // A picture from the browser is stored under the snapshot path of the record, and not under
    // the source's file name.
    EXPECT_EQ(document->path, DocumentFileScheme::snapshotPath(document->ID));
    EXPECT_EQ(QImageReader(document->path.toString()).size(), QSize(1000, 600));
    // The thumbnail is 229x280 though the picture is 1000x600, so its size does not follow the
    // picture's proportions.
    EXPECT_EQ(QImageReader(document->thumbnail.toString()).size(), QSize(229, 280));
}

TEST_F(DocumentDialogTest, AMissingPicturesFolderGivesAnEmptyBrowser)
{
    // Replaces the folder set in SetUp with one that is not created.
    usePictures(m_files.filePath(QStringLiteral("Nowhere")));
    auto browser = dialog();
    // Both listings must have ended first; otherwise the count of 0 below could just mean that
    // they had not arrived yet.
    QTRY_VERIFY(!browser->sourceFor(DocumentDialog::Source::Photos)->isLoading());
    QTRY_VERIFY(!browser->sourceFor(DocumentDialog::Source::PhotoBooth)->isLoading());
    browser->photoBoothClick();
    browser->photosClick();
    EXPECT_EQ(browser->browserModel()->rowCount(), 0);
}

TEST_F(DocumentDialogTest, FiveThousandPicturesAreListedWithoutBlockingTheDialog)
{
    const QString pictures = m_files.filePath(QStringLiteral("Pictures"));
    QDir().mkpath(pictures);
    // Listed by name only, so empty files serve and are quick to make.
    for (int i = 0; i < 5000; ++i) {
        // Padded to four digits, so 7 gives 0007.png. Opening the file for writing is what creates
        // it.
        QFile file(pictures + QStringLiteral("/%1.png").arg(i, 4, 10, QLatin1Char('0')));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    auto browser = dialog();
    // The listing arrives through the event loop, never inside the constructor.
    EXPECT_EQ(browser->browserModel()->rowCount(), 0);
    // The longer limit of 20 seconds leaves slow disks time for the whole listing.
    QTRY_COMPARE_WITH_TIMEOUT(browser->browserModel()->rowCount(), 5000, 20000);
}

TEST_F(DocumentDialogTest, TheZoomStartsAtItsDefaultAndIsStored)
{
    auto browser = dialog();
    auto *slider = browser->findChild<QSlider *>(QStringLiteral("zoomSlider"));
    // SetUp removed the stored factor, so this is the built-in default.
    EXPECT_EQ(slider->value(), 35);
    const QSize before = browser->browserModel()->iconSize();
    slider->setValue(50);
    // The slider counts in hundredths of the stored factor: 50 is kept as 0.5.
    EXPECT_DOUBLE_EQ(UserDefaults::standard().doubleForKey(QStringLiteral("mediaImageZoomFactor")),
                     0.5);
    EXPECT_GT(browser->browserModel()->iconSize().width(), before.width());
    // A new dialog reads the stored factor back, so it opens at 50 and not at 35.
    EXPECT_EQ(dialog()->findChild<QSlider *>(QStringLiteral("zoomSlider"))->value(), 50);
}

TEST_F(DocumentDialogTest, SourceButtonsSpringIntoTheirSelectedAndPlainLooks)
{
    auto browser = dialog();
    const auto button = [&](const char *name) {
        return browser->findChild<MediaSourceButton *>(QLatin1String(name));
    };
    MediaSourceButton *photos = button("photosButton");
    MediaSourceButton *booth = button("photoBoothButton");
    MediaSourceButton *folder = button("folderButton");
    // Opening selects Pictures: the picture and the bold label change once the spring settles.
    EXPECT_EQ(photos->pictureName(), QStringLiteral("PhotosMediaD"));
    // Read while the spring is still under way: its target is set at once, but the picture has not
    // changed yet.
    EXPECT_EQ(photos->translateSpring()->bounciness(), MediaSourceButton::SelectedBounciness);
    EXPECT_EQ(photos->translateSpring()->endValue().toReal(), -9.0);
    // Waiting for the picture also waits for the spring to settle, so zoom and translation can
    // then be compared with their exact end values.
    QTRY_COMPARE(photos->pictureName(), QStringLiteral("PhotosMediaE"));
    EXPECT_TRUE(photos->isLabelEmphasised());
    EXPECT_DOUBLE_EQ(photos->zoom(), 1.6);
    EXPECT_DOUBLE_EQ(photos->translation(), -9.0);
    EXPECT_EQ(folder->pictureName(), QStringLiteral("FolderMediaD"));
    EXPECT_FALSE(folder->isLabelEmphasised());

    browser->photoBoothClick();
    // The button losing the selection springs back with its own bounciness, to a zoom of 1 and no
    // translation.
    EXPECT_EQ(photos->translateSpring()->bounciness(), MediaSourceButton::PlainBounciness);
    QTRY_COMPARE(booth->pictureName(), QStringLiteral("BoothMediaE"));
    QTRY_COMPARE(photos->pictureName(), QStringLiteral("PhotosMediaD"));
    EXPECT_FALSE(photos->isLabelEmphasised());
    EXPECT_TRUE(booth->isLabelEmphasised());
    EXPECT_DOUBLE_EQ(photos->zoom(), 1.0);
    EXPECT_DOUBLE_EQ(photos->translation(), 0.0);

    // A click while a spring runs replaces it; only the last one's look stays.
    browser->photosClick();
    browser->photoBoothClick();
    // Both springs must have stopped before the looks are checked, since a replaced spring that
    // still ran could change a picture later.
    QTRY_VERIFY(photos->translateSpring()->state() == QAbstractAnimation::Stopped &&
                booth->translateSpring()->state() == QAbstractAnimation::Stopped);
    EXPECT_EQ(booth->pictureName(), QStringLiteral("BoothMediaE"));
    EXPECT_EQ(photos->pictureName(), QStringLiteral("PhotosMediaD"));
    EXPECT_DOUBLE_EQ(booth->zoom(), 1.6);

    // The file button opens the panel; cancelling it leaves that button selected and the
    // browser empty.
    AnsweringFileDialogs dialogs;
    browser->folderClick();
    EXPECT_EQ(dialogs.titles, QStringList({QStringLiteral("Add a document")}));
    EXPECT_EQ(browser->mediaSource(), DocumentDialog::Source::Folder);
    EXPECT_EQ(browser->browserModel()->rowCount(), 0);
    QTRY_COMPARE(folder->pictureName(), QStringLiteral("FolderMediaE"));
    QTRY_COMPARE(booth->pictureName(), QStringLiteral("BoothMediaD"));
    EXPECT_TRUE(folder->isChecked());
    EXPECT_FALSE(booth->isChecked());
}

TEST_F(DocumentDialogTest, APastedPictureIsStoredAsPng)
{
    auto browser = dialog();
    QMimeData text;
    text.setText(QStringLiteral("words"));
    // Plain text is refused and leaves the dialog without a picture.
    EXPECT_FALSE(browser->readSelectionFromPasteboard(&text));
    QMimeData picture;
    picture.setImageData(MediaTestFiles::filled(QSize(64, 48), Qt::blue));
    EXPECT_TRUE(browser->readSelectionFromPasteboard(&picture));
    // The flag is set for a new document too, so it means that a file is waiting to be stored, not
    // that an old one exists.
    EXPECT_TRUE(browser->isReplacingOldFile());
    save(*browser);
    const auto document = browser->documentRecord;
    // Pasted image data has no file name to take an extension from, so the stored file gets .png.
    EXPECT_TRUE(document->path.toString().endsWith(document->ID + QStringLiteral(".png")));
    EXPECT_EQ(QImageReader(document->path.toString()).size(), QSize(64, 48));
}

TEST_F(DocumentDialogTest, BrowserItemsDecodeTheirFileAndAlwaysHaveATitle)
{
    const QString unreadable =
        MediaTestFiles::writeBytes(m_files, QStringLiteral("broken.png"), "not a picture");
    // A file that does not decode gives a null image, yet its title still comes from the file
    // name.
    EXPECT_TRUE(ImageBrowserItem(QUrl::fromLocalFile(unreadable)).image().isNull());
    EXPECT_EQ(ImageBrowserItem(QUrl::fromLocalFile(unreadable)).imageTitle(),
              QStringLiteral("broken.png"));
    EXPECT_EQ(ImageBrowserItem(QUrl(), QStringLiteral("Named")).imageTitle(),
              QStringLiteral("Named"));
    // With neither a URL nor a title the result is an empty string and not a null one, two states
    // that QString tells apart.
    EXPECT_FALSE(ImageBrowserItem().imageTitle().isNull());
    EXPECT_TRUE(ImageBrowserItem().imageTitle().isEmpty());
    const QString large =
        MediaTestFiles::writeImage(m_files, QStringLiteral("large.png"), QSize(4000, 3000));
    // The picture is decoded at its full size, so any scaling is left to the code that shows it.
    EXPECT_EQ(ImageBrowserItem(QUrl::fromLocalFile(large)).image().size(), QSize(4000, 3000));
}

} // namespace

TEST_F(DocumentDialogTest, EnterInAOneLineFieldPressesSave)
{
    auto browser = dialog();
    browser->show();
    // The window has to be on screen before the field can take the focus and the key.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(browser.get()));
    QLineEdit *name = nameField(*browser);
    name->setFocus();
    name->setText(QStringLiteral("Bill"));
    const qsizetype before = posted.size();
    // Return in the field must lead to the same save as the button. The count is compared with
    // exactly one more, so a key press that saved twice could be noticed.
    QTest::keyClick(name, Qt::Key_Return);
    QTRY_COMPARE(posted.size(), before + 1);
    EXPECT_EQ(browser->documentRecord->name, QStringLiteral("Bill"));
}
