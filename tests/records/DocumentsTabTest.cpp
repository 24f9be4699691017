// The documents tab: drops, the selected document's preview and commands, its file's
// deletion and replacement, the dialog, the camera and the image editor through their fakes.
#include "records/RecordTabFixture.h"

#include "media/DocumentFileScheme.h"
#include "platform/NotificationCenter.h"
#include "platform/NotificationNames.h"
#include "records/DocumentPreviewPane.h"
#include "records/DocumentsTab.h"
#include "records/RecordTableModel.h"
#include "support/RecordingUrlOpener.h"
#include "widgets/AlertPopover.h"
#include "widgets/ConfirmationDialog.h"
#include "widgets/DeleteFileDialog.h"
#include "widgets/TableView.h"
#include "widgets/TitleBarButton.h"

#include "DocumentTestSupport.h"
#include "support/FileSizeLimit.h"

#include <QCheckBox>
#include <QDropEvent>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPainter>
#include <QPdfWriter>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QToolButton>

#include <cstring>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

// Each test makes its own source files in m_sources, builds records with document() or by a drop,
// then drives a DocumentsTab and checks the record, the files on disk and what the fakes wrote
// down. item, store() and model() come from the base fixture, so the tab and the test look at the
// same records.
class DocumentsTabTest : public RecordTabFixture
{
protected:
    // The base fixture is set up first, as the helpers below use its store and item. A failed
    // assertion here keeps the test body from running without a folder for its sources.
    void SetUp() override
    {
        RecordTabFixture::SetUp();
        ASSERT_TRUE(m_sources.isValid());
    }

    // The suffix of `name` decides the image format, since save() is given none. A failed save
    // returns an empty string, which document() would take as "no file", so a test would then fail
    // on the missing file.
    QString sourceImage(const QString &name, const QSize &size = QSize(300, 200))
    {
        QImage image(size, QImage::Format_RGB32);
        image.fill(Qt::darkGreen);
        const QString path = m_sources.filePath(name);
        return image.save(path) ? path : QString();
    }
    // The painter is declared after the writer and so is destroyed first, which ends the painting.
    // The PDF is therefore complete on disk by the time the caller has the path.
    QString sourcePdf(const QString &name)
    {
        const QString path = m_sources.filePath(name);
        QPdfWriter writer(path);
        QPainter painter(&writer);
        painter.fillRect(QRect(100, 100, 2000, 2000), Qt::blue);
        return path;
    }
    // The name is used as given. "notes" makes a file without a suffix, which the drop test needs
    // to see how such a file is named once stored.
    QString sourceText(const QString &name, const QByteArray &bytes = "text")
    {
        const QString path = m_sources.filePath(name);
        writeFile(path, bytes);
        return path;
    }
    // A document of the item with `source` stored as its file (none: no file).
    std::shared_ptr<ItemDocument> document(const QString &name, const QString &source = QString())
    {
        auto document = store().insertNewInventoryDocument(name, QString(), QString(), QString(),
                                                           QDate(2024, 1, 1).startOfDay());
        // The insert call is told of no item, so the link is set here. Without it the record would
        // not belong to the item whose documents the tab shows.
        document->itemID = item->ID;
        document->type = 1;
        // storeFile() gives back an error or nothing, hence the false that is expected. It also
        // fills in the record's path, which tests read afterwards. An EXPECT is used because an
        // ASSERT cannot stand in a function that returns a value.
        if (!source.isEmpty()) {
            EXPECT_FALSE(DocumentFileScheme::storeFile(*document, source));
        }
        return document;
    }
    // The row is found by the record's address, not its ID, so the caller must pass the very
    // object the model holds. A record kept from before the store was read again will not do. The
    // cast is unchecked and relies on the tab's model being the one for ItemDocument.
    static int rowOf(DocumentsTab &tab, const std::shared_ptr<ItemDocument> &document)
    {
        return static_cast<RecordTableModelOf<ItemDocument> *>(tab.model())
            ->rowOfRecord(document.get());
    }
    // Replaces the selection with the document's whole row. It goes through the selection model,
    // so no mouse event is sent and an open popover is not closed by a click.
    static void select(DocumentsTab &tab, const std::shared_ptr<ItemDocument> &document)
    {
        tab.table()->selectionModel()->select(tab.model()->index(rowOf(tab, document), 0),
                                              QItemSelectionModel::ClearAndSelect |
                                                  QItemSelectionModel::Rows);
    }
    // The caller owns the returned data; the tests put it in a unique_ptr that outlives the drop.
    // Paths become file URLs, the form in which a file manager hands over dragged files.
    static QMimeData *filesData(const QStringList &paths)
    {
        auto *data = new QMimeData;
        QList<QUrl> urls;
        for (const QString &path : paths)
            urls.append(QUrl::fromLocalFile(path));
        data->setUrls(urls);
        return data;
    }
    // `before` is the length of lastSaveLog taken ahead of the action that saves. Taken
    // afterwards, it could already count the save being waited for, and the wait would be for one
    // that does not come.
    static void waitForSave(qsizetype before) { waitForSaveAfter(before); }
    // A socket file bound at `path`; kept until the test's folder goes.
    static QString unixSocket(const QString &path)
    {
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        const QByteArray name = QFile::encodeName(path);
        // The name must leave room for a closing zero byte, which the zeroed address supplies.
        // With the 108 bytes of sun_path on Linux, a name of 107 bytes passes and one of 108 gives
        // an empty result.
        if (fd < 0 || name.size() >= qsizetype(sizeof address.sun_path))
            return QString();
        std::memcpy(address.sun_path, name.constData(), size_t(name.size()));
        // Binding is what creates the socket file. Closing the descriptor afterwards does not
        // remove it, so the path stays in the folder for the drop to find.
        const bool bound = ::bind(fd, reinterpret_cast<sockaddr *>(&address), sizeof address) == 0;
        ::close(fd);
        return bound ? path : QString();
    }

    // Holds the files that tests drop or choose, apart from the documents folder they are copied
    // into. The folder and its contents go when the fixture is destroyed.
    QTemporaryDir m_sources;
    // Stands in for the import dialog, the camera and the image editor, and keeps a list of what
    // was asked of each. A new fixture is built for each test, so these lists start empty.
    FakeMediaOpeners openers;
};

} // namespace

TEST_F(DocumentsTabTest, TheListsMenuAddsAChosenFileAsADropOfItWould)
{
    DocumentsTab tab;
    show(tab);
    FakeFileDialogs dialogs;
    ASSERT_NE(tab.addFileMenuItem(), nullptr);
    EXPECT_TRUE(tab.contextMenu()->actions().contains(tab.addFileMenuItem()));
    // No answer has been set yet, so this is a chooser that was cancelled: it was shown once, and
    // no document came of it.
    tab.addFileMenuItem()->trigger();
    EXPECT_EQ(dialogs.titles.size(), 1);
    // The list may not exist at all before the first document, so a null list and an empty one
    // both count as nothing added.
    EXPECT_TRUE(!model().documents || model().documents->isEmpty());

    dialogs.answer = sourceImage(QStringLiteral("front.jpg"));
    tab.addFileMenuItem()->trigger();
    ASSERT_EQ(model().documents->size(), 1);
    EXPECT_EQ(model().documents->first()->name, QStringLiteral("front.jpg"));
    EXPECT_EQ(model().documents->first()->itemID, item->ID);
    EXPECT_EQ(tab.model()->rowCount(), 1);
}

TEST_F(DocumentsTabTest, DroppedFilesBecomePhotoDocumentsSavedOnceThenTold)
{
    DocumentsTab tab;
    show(tab);
    QObject listener;
    QStringList heard;
    // One listener is registered under both names and appends to a single list, so the order in
    // which the two are told can be checked as well as their number.
    for (const NotificationName name :
         {Notifications::dataReFetched, Notifications::PieChartSettingsChange})
        NotificationCenter::defaultCenter().addObserver(
            &listener, name, [&heard](const Notification &n) { heard.append(n.name()); });
    // Read before the drop, so that the saves caused by it can be counted as a difference.
    const qsizetype saves = store().lastSaveLog.size();

    const std::unique_ptr<QMimeData> data(
        filesData({sourceImage(QStringLiteral("front.jpg")),
                   sourcePdf(QStringLiteral("invoice.pdf")), sourceText(QStringLiteral("notes"))}));
    ASSERT_TRUE(tab.acceptDrop(data.get()));

    ASSERT_EQ(model().documents->size(), 3);
    const QStringList names = {QStringLiteral("front.jpg"), QStringLiteral("invoice.pdf"),
                               QStringLiteral("notes")};
    // A stored file is named by the document's ID, a dot and the source's suffix. "notes" has no
    // suffix, so its stored name ends in the bare dot.
    const QStringList suffixes = {QStringLiteral(".jpg"), QStringLiteral(".pdf"),
                                  QStringLiteral(".")};
    for (int i = 0; i < 3; ++i) {
        const auto &document = model().documents->at(i);
        EXPECT_EQ(document->name, names[i]);
        EXPECT_EQ(document->itemID, item->ID);
        EXPECT_EQ(document->type, Number(0));
        EXPECT_TRUE(document->desc.isEmpty());
        EXPECT_EQ(QFileInfo(document->path.toString()).fileName(), document->ID + suffixes[i]);
        EXPECT_TRUE(QFileInfo(document->path.toString()).isFile());
        // A thumbnail that loads as an image is expected for the plain text file too, not just for
        // the picture and the PDF.
        EXPECT_EQ(QImage(document->thumbnail.toString()).isNull(), false);
    }
    // The item had no documents before, so the first file of the drop becomes its main document.
    EXPECT_EQ(item->PrimaryDocumentID, model().documents->first()->ID);
    EXPECT_EQ(tab.model()->rowCount(), 3);
    // The notifications come after acceptDrop() has returned, so they are waited for. Three files
    // give two in all, one of each name, not two per file.
    QTRY_COMPARE(heard.size(), 2);
    EXPECT_EQ(heard, QStringList({QStringLiteral("dataReFetched"),
                                  QStringLiteral("PieChartSettingsChange")}));
    // There is no further wait here: the save must already be logged when the notifications
    // arrive. Three files add one entry, so the drop is saved as a whole.
    EXPECT_EQ(store().lastSaveLog.size(), saves + 1);

    // A later drop, here through the table itself, makes no new main document.
    const std::unique_ptr<QMimeData> more(filesData({sourceText(QStringLiteral("later.txt"))}));
    // The drop goes where the drag entered.
    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, more.get(), Qt::LeftButton, Qt::NoModifier);
    // Drag events of an item view arrive at its viewport, not at the view itself. sendEvent()
    // delivers them before it returns, so whether they were accepted can be read right after.
    QCoreApplication::sendEvent(tab.table()->viewport(), &enter);
    EXPECT_TRUE(enter.isAccepted());
    QDropEvent drop(QPointF(5, 5), Qt::CopyAction, more.get(), Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(tab.table()->viewport(), &drop);
    EXPECT_TRUE(drop.isAccepted());
    ASSERT_EQ(model().documents->size(), 4);
    EXPECT_EQ(item->PrimaryDocumentID, model().documents->first()->ID);
    // Two notifications from the first drop and two from this one. The wait also lets the second
    // save come to its end before the tab goes.
    QTRY_COMPARE(heard.size(), 4);
}

TEST_F(DocumentsTabTest, DropsNeedOneItemAndAFolderIsCopiedWhole)
{
    DocumentsTab tab;
    show(tab);
    const std::unique_ptr<QMimeData> data(filesData({sourceText(QStringLiteral("a.txt"))}));
    // Two items selected in the list: the tab has no owner.
    tab.setOwner({});
    EXPECT_FALSE(tab.acceptDrop(data.get()));
    // The data holds a good file, so the missing owner is the one reason for the refusal, and no
    // record may be left without an item.
    EXPECT_FALSE(model().documents && !model().documents->isEmpty());

    tab.setOwner({item->ID, item->Name.toString()});
    const QString folder = m_sources.filePath(QStringLiteral("Manuals"));
    QDir().mkpath(folder);
    // The file inside shows that the contents were copied and not just an empty folder made.
    writeFile(folder + QStringLiteral("/oven.txt"), "bake");
    const std::unique_ptr<QMimeData> folderData(filesData({folder}));
    const qsizetype saves = store().lastSaveLog.size();
    ASSERT_TRUE(tab.acceptDrop(folderData.get()));
    const auto stored = model().documents->first();
    EXPECT_EQ(stored->name, QStringLiteral("Manuals"));
    // A folder follows the same naming as a file: "Manuals" has no suffix, so the copy is called
    // by the ID and a dot, while the record keeps the readable name.
    EXPECT_EQ(QFileInfo(stored->path.toString()).fileName(), stored->ID + QStringLiteral("."));
    EXPECT_EQ(readFile(stored->path.toString() + QStringLiteral("/oven.txt")), "bake");
    // The drop is saved in the background. The wait lets that end before the tab and the source
    // folder are destroyed.
    waitForSave(saves);
}

// Sources that cannot become a document's file, each made by the test.
enum class RefusedSource { HoldsTheDocumentsFolder, Vanished, Unreadable, DiskFull };

// One tab goes through the refused sources in turn, so each round must leave no record, no file
// and no open popover for the next. The last part mixes a missing file with a good one.
TEST_F(DocumentsTabTest, ARefusedDropAddsNoRecordKeepsTheMainDocumentAndSaysWhy)
{
    struct Case
    {
        RefusedSource source;
        // A part of the message that tells this refusal from the others; the path's file name is
        // checked separately.
        const char *why;
    };
    const Case cases[] = {
        {RefusedSource::HoldsTheDocumentsFolder, "holds the documents folder"},
        {RefusedSource::Vanished, "does not exist"},
        {RefusedSource::Unreadable, "is not a regular file"},
        {RefusedSource::DiskFull, "could not be copied into the documents folder:"},
    };
    DocumentsTab tab;
    show(tab);
    for (const Case &c : cases) {
        SCOPED_TRACE(int(c.source));
        QString path;
        // Declared outside the switch so that the limit is still in force during the drop. It is
        // lifted right after it, before the checks.
        std::unique_ptr<FileSizeLimit> diskFull;
        switch (c.source) {
        case RefusedSource::HoldsTheDocumentsFolder:
            // The parent of the documents folder: copying it there would mean copying the folder
            // into itself.
            path = QFileInfo(DataFolder::documentsPath()).absolutePath();
            break;
        case RefusedSource::Vanished:
            // The file is made and then removed, so the path is well formed and only the file is
            // lacking, as when it vanishes between the drag and the drop.
            path = sourceText(QStringLiteral("gone.txt"));
            QFile::remove(path);
            break;
        case RefusedSource::Unreadable:
            // A socket: there, but nothing opens it for reading, whoever runs the test.
            path = unixSocket(m_sources.filePath(QStringLiteral("socket")));
            break;
        case RefusedSource::DiskFull:
            // The source is written before the limit is set. The other way round, making the
            // source could fail and the copy would not be what is tested.
            path = sourceText(QStringLiteral("large.txt"), QByteArray(4096, 'x'));
            diskFull = std::make_unique<FileSizeLimit>();
            // Without a working limit the copy would succeed, and the checks below would fail for
            // a reason that has nothing to do with the tab.
            ASSERT_TRUE(diskFull->isActive());
            break;
        }
        // unixSocket() returns an empty path when it cannot bind, which would turn the case into a
        // different one.
        ASSERT_FALSE(path.isEmpty());
        const QStringList filesBefore = QDir(DataFolder::documentsPath()).entryList(QDir::Files);
        const qsizetype saves = store().lastSaveLog.size();

        const std::unique_ptr<QMimeData> data(filesData({path}));
        // True although nothing is added: the drop was taken for the item and its failure is told
        // in the popover. False is the answer when there is no single item to take it.
        EXPECT_TRUE(tab.acceptDrop(data.get()));
        diskFull.reset();

        EXPECT_TRUE(!model().documents || model().documents->isEmpty());
        EXPECT_TRUE(item->PrimaryDocumentID.isEmpty());
        EXPECT_EQ(tab.model()->rowCount(), 0);
        ASSERT_TRUE(tab.alertPopover()->isShown());
        const QString message =
            qobject_cast<AlertPopover *>(tab.alertPopover()->contentWidget())->alertCtl()->text();
        EXPECT_TRUE(message.contains(QFileInfo(path).fileName())) << message.toStdString();
        EXPECT_TRUE(message.contains(QLatin1String(c.why))) << message.toStdString();
        // Nothing changed, so nothing was saved or left in the documents folder.
        EXPECT_EQ(store().lastSaveLog.size(), saves);
        // Compares the names as well as their number, so a half-written copy from the full disk
        // would show up here.
        EXPECT_EQ(QDir(DataFolder::documentsPath()).entryList(QDir::Files), filesBefore);
        tab.alertPopover()->close();
        // Closing may take a moment. Going on too early could let this case's popover pass for the
        // next one's.
        QTRY_VERIFY(!tab.alertPopover()->isShown());
    }

    // One good file among refused ones is added, and made the main document.
    const std::unique_ptr<QMimeData> mixed(filesData(
        {m_sources.filePath(QStringLiteral("missing.jpg")), sourceText(QStringLiteral("ok.txt"))}));
    const qsizetype saves = store().lastSaveLog.size();
    // The good file stands second in the drop and still becomes the main document, as the refused
    // one before it made no record. The popover is shown as well, for the file that was left out.
    EXPECT_TRUE(tab.acceptDrop(mixed.get()));
    ASSERT_EQ(model().documents->size(), 1);
    EXPECT_EQ(model().documents->first()->name, QStringLiteral("ok.txt"));
    EXPECT_EQ(item->PrimaryDocumentID, model().documents->first()->ID);
    EXPECT_TRUE(tab.alertPopover()->isShown());
    waitForSave(saves);
}

TEST_F(DocumentsTabTest, SelectionShowsThePreviewAndTheCommandsTheFileAllows)
{
    const auto photo = document(QStringLiteral("A photo"), sourceImage(QStringLiteral("p.jpg")));
    const auto pdf = document(QStringLiteral("B scan"), sourcePdf(QStringLiteral("s.pdf")));
    const auto pathless = document(QStringLiteral("C note"));
    // The main document is the one without a file, which shows that the checkbox depends on the
    // item's reference and not on there being a file.
    item->PrimaryDocumentID = pathless->ID;
    DocumentsTab tab;
    show(tab);
    DocumentPreviewPane *pane = tab.previewPane();
    QSignalSpy loaded(pane, &DocumentPreviewPane::previewLoaded);
    // Starts from no selection, so that the first select() below is a change even if the tab had
    // chosen a row by itself.
    tab.table()->clearSelection();

    const struct
    {
        std::shared_ptr<ItemDocument> document;
        // The photo has a file that can be edited, the PDF a file that cannot, and the note no
        // file, so the edit button is told apart from the commands that need just a file.
        bool hasFile, editable, main;
    } cases[] = {
        {photo, true, true, false}, {pdf, true, false, false}, {pathless, false, false, true}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.document->name.toString().toStdString());
        loaded.clear();
        select(tab, c.document);
        EXPECT_EQ(tab.selectedDocumentRecord(), c.document);
        // The preview loads after select() has returned, and wait() needs a signal sent while it
        // waits. The note has no file to load, so waiting for it would run into the time limit and
        // fail.
        if (c.hasFile) {
            ASSERT_TRUE(loaded.wait());
        }
        EXPECT_EQ(pane->hasPreview(), c.hasFile);
        EXPECT_EQ(pane->documentPreview()->pixmap().isNull(), !c.hasFile);
        // Visibility is asked relative to the tab, so the answer depends on what the pane has
        // hidden and not on the state of the window around it.
        EXPECT_EQ(pane->quickLookLabel()->isVisibleTo(&tab), !c.hasFile);
        for (QWidget *control : std::initializer_list<QWidget *>{
                 pane->openButton(), pane->revealButton(), pane->docopenExternalButton(),
                 pane->docRevealInFinderButton(), pane->docImageDeleteButton(),
                 pane->docReplaceFromFileButton(), pane->docReplaceFromCameraButton()})
            EXPECT_EQ(control->isEnabled(), c.hasFile) << control->objectName().toStdString();
        EXPECT_EQ(pane->docImageEditButton()->isVisibleTo(&tab), c.editable);
        EXPECT_EQ(pane->docImageEditLabel()->isVisibleTo(&tab), c.editable);
        // Being the main document, and deleting or editing the record, need no file, so these stay
        // enabled for the note as well.
        EXPECT_TRUE(pane->mainDocumentCeckbox()->isEnabled());
        EXPECT_EQ(pane->mainDocumentCeckbox()->isChecked(), c.main);
        EXPECT_TRUE(tab.deleteButton()->isEnabled());
        EXPECT_TRUE(tab.editButton()->isEnabled());
    }

    // With no record selected even the commands that need no file must go, and the checkbox must
    // not keep the tick it had for the note, the last one selected.
    tab.table()->clearSelection();
    EXPECT_EQ(tab.selectedDocumentRecord(), nullptr);
    EXPECT_FALSE(pane->hasPreview());
    EXPECT_FALSE(pane->mainDocumentCeckbox()->isEnabled());
    EXPECT_FALSE(pane->mainDocumentCeckbox()->isChecked());
    EXPECT_FALSE(pane->openButton()->isEnabled());
    EXPECT_FALSE(tab.deleteButton()->isEnabled());
}

// The hint beside "Edit Image ..." is read whole in the narrow preview pane.
TEST_F(DocumentsTabTest, TheImageEditHintIsNotCutOff)
{
    const auto photo = document(QStringLiteral("A photo"), sourceImage(QStringLiteral("p.jpg")));
    DocumentsTab tab;
    show(tab);
    DocumentPreviewPane *pane = tab.previewPane();
    QSignalSpy loaded(pane, &DocumentPreviewPane::previewLoaded);
    select(tab, photo);
    // The hint belongs to a file that can be edited, so the preview must be there before the label
    // can be measured.
    ASSERT_TRUE(loaded.wait());
    // Lets pending layout requests run; before that the label may not have its final size.
    QApplication::processEvents();
    const QLabel *hint = pane->docImageEditLabel();
    ASSERT_TRUE(hint->isVisibleTo(&tab));
    // Measures the text as the label wraps it, within the label's own width. If the label were 32
    // pixels high and the text wrapped to three lines of 16, 48 would be needed and the height
    // check would fail. The width check catches a single word too long to be wrapped.
    const QRect needed = hint->fontMetrics().boundingRect(
        hint->contentsRect(), Qt::TextWordWrap | int(hint->alignment()), hint->text());
    EXPECT_LE(needed.width(), hint->contentsRect().width());
    EXPECT_LE(needed.height(), hint->contentsRect().height());
}

TEST_F(DocumentsTabTest, DeletingTheFileKeepsTheRecordAndOnlyOKDeletes)
{
    const auto photo = document(QStringLiteral("Front"), sourceImage(QStringLiteral("p.jpg")));
    // Stored here so that there is a thumbnail file whose deletion can be checked along with the
    // document's own.
    ASSERT_FALSE(
        DocumentFileScheme::writeThumbnail(*photo, QImage(QSize(20, 20), QImage::Format_RGB32)));
    // Copied now, because confirming sets both fields of the record to null and the files could
    // not be found through it any more.
    const QString path = photo->path.toString(), thumbnail = photo->thumbnail.toString();
    DocumentsTab tab;
    show(tab);
    select(tab, photo);
    // Looks the dialog up afresh at each use, so no pointer is kept from a popover that has since
    // been closed or built again.
    const auto ask = [&tab] {
        return qobject_cast<DeleteFileDialog *>(tab.askDeleteFilePopover()->contentWidget());
    };

    tab.retakeMenuDeleteCommand();
    ASSERT_TRUE(tab.askDeleteFilePopover() && tab.askDeleteFilePopover()->isShown());
    EXPECT_EQ(tab.askDeleteFilePopover()->behavior(), 1u);
    EXPECT_EQ(ask()->itemNameCtl()->text(), QStringLiteral("Front"));
    ask()->cancelButtonClick();
    QTRY_VERIFY(!tab.askDeleteFilePopover()->isShown());
    EXPECT_TRUE(QFile::exists(path));

    // A click outside closes it, deleting nothing; so does a second command.
    tab.retakeMenuDeleteCommand();
    ASSERT_TRUE(tab.askDeleteFilePopover()->isShown());
    QTest::mouseClick(tab.searchField(), Qt::LeftButton);
    QTRY_VERIFY(!tab.askDeleteFilePopover()->isShown());
    // The first call opens the popover and the second closes it, so the command works as a toggle.
    tab.retakeMenuDeleteCommand();
    tab.retakeMenuDeleteCommand();
    QTRY_VERIFY(!tab.askDeleteFilePopover()->isShown());
    EXPECT_TRUE(QFile::exists(path));
    EXPECT_EQ(photo->path, path);

    const qsizetype saves = store().lastSaveLog.size();
    tab.retakeMenuDeleteCommand();
    ask()->okButtonClick();
    QTRY_VERIFY(!tab.askDeleteFilePopover()->isShown());
    // The record gives up its file at once, while the files on disk are checked after the save
    // below. The two steps are apart so that a data file still naming the files is not left
    // without them.
    EXPECT_TRUE(photo->path.isNull());
    EXPECT_TRUE(photo->thumbnail.isNull());
    EXPECT_EQ(model().documents->size(), 1);
    EXPECT_EQ(tab.retakeDocumentItem(), nullptr);
    // The files go once the data file no longer names them.
    waitForSave(saves);
    EXPECT_FALSE(QFile::exists(path));
    EXPECT_FALSE(QFile::exists(thumbnail));

    // Without a file: open, reveal, move and a second delete-file do nothing.
    select(tab, photo);
    // Both recorders must exist before the commands run, so that an attempt to open or reveal
    // something is noted and not carried out on the desktop.
    RecordingUrlOpener opener;
    RecordingFileManager files;
    QSignalSpy moves(&tab, &DocumentsTab::moveDocumentRequested);
    tab.openButtonClick();
    tab.revealButtonClick();
    tab.moveDocumentMenuItem()->trigger();
    tab.retakeMenuDeleteCommand();
    EXPECT_TRUE(opener.opened.isEmpty());
    EXPECT_TRUE(files.shown.isEmpty());
    EXPECT_EQ(moves.size(), 0);
    EXPECT_FALSE(tab.askDeleteFilePopover()->isShown());
}

TEST_F(DocumentsTabTest, DeletingTheFileKeepsItsFilesWhileTheSaveFailsAndSaysSo)
{
    const auto photo = document(QStringLiteral("Front"), sourceImage(QStringLiteral("p.jpg")));
    ASSERT_FALSE(
        DocumentFileScheme::writeThumbnail(*photo, QImage(QSize(20, 20), QImage::Format_RGB32)));
    // Puts the record with its file names into the data file first. The test is about that older
    // state still being on disk when the next save fails.
    ASSERT_EQ(store().saveData(false), std::nullopt);
    const QString path = photo->path.toString(), thumbnail = photo->thumbnail.toString();
    const QByteArray onDisk = readFile(store().dataFilePath());
    DocumentsTab tab;
    show(tab);
    select(tab, photo);

    // The data file read stays under a second name, to come back as it was.
    const QString keptName = store().dataFilePath() + QStringLiteral(".kept");
    // A hard link gives the same file a second name, so the old contents can still be reached when
    // the data file's own name no longer leads to them.
    ASSERT_EQ(::link(QFile::encodeName(store().dataFilePath()).constData(),
                     QFile::encodeName(keptName).constData()),
              0);
    blockSaving();
    // A failed save is waited for in the same way as a good one, so it too adds to lastSaveLog.
    const qsizetype saves = store().lastSaveLog.size();
    tab.retakeMenuDeleteCommand();
    qobject_cast<DeleteFileDialog *>(tab.askDeleteFilePopover()->contentWidget())->okButtonClick();
    waitForSave(saves);
    QTRY_VERIFY(tab.alertPopover()->isShown());
    EXPECT_TRUE(QFile::exists(path));
    EXPECT_TRUE(QFile::exists(thumbnail));
    allowSaving();
    // If the old data file did not name the document's file, keeping that file would prove
    // nothing.
    ASSERT_TRUE(onDisk.contains(QFileInfo(path).fileName().toUtf8()));
    // The old data file, which names the files, is what a restart would read.
    ASSERT_TRUE(QFile::rename(keptName, store().dataFilePath()));
    ASSERT_EQ(readFile(store().dataFilePath()), onDisk);

    // The next save that succeeds takes them.
    const qsizetype later = store().lastSaveLog.size();
    // Nothing is deleted anew here: the files given up earlier are still remembered, and this
    // save, made for no other change, removes them.
    store().saveInBackground();
    waitForSave(later);
    EXPECT_FALSE(QFile::exists(path));
    EXPECT_FALSE(QFile::exists(thumbnail));
}

TEST_F(DocumentsTabTest, OpenRevealAndMoveActOnTheStoredFile)
{
    const auto scan = document(QStringLiteral("Scan"), sourcePdf(QStringLiteral("s.pdf")));
    DocumentsTab tab;
    show(tab);
    select(tab, scan);
    RecordingUrlOpener opener;
    RecordingFileManager files;
    QSignalSpy moves(&tab, &DocumentsTab::moveDocumentRequested);
    // The three commands are reached by different ways, a button in the pane and two menu items,
    // and each must act exactly once on the selected record's stored file.
    QTest::mouseClick(tab.previewPane()->openButton(), Qt::LeftButton);
    tab.revealInFinderMenuItem()->trigger();
    tab.moveDocumentMenuItem()->trigger();
    EXPECT_EQ(opener.opened, QList<QUrl>{QUrl::fromLocalFile(scan->path.toString())});
    EXPECT_EQ(files.shown, QStringList{scan->path.toString()});
    ASSERT_EQ(moves.size(), 1);
    // The signal carries the document's ID, not its path.
    EXPECT_EQ(moves.first().first().toString(), scan->ID);
}

TEST_F(DocumentsTabTest, ADesktopThatOpensNothingIsToldOf)
{
    const auto scan = document(QStringLiteral("Scan"), sourcePdf(QStringLiteral("s.pdf")));
    DocumentsTab tab;
    show(tab);
    select(tab, scan);
    RecordingUrlOpener opener;
    RecordingFileManager files;
    // The recorders still note the call but answer that nothing was opened, which is what the tab
    // has to report.
    opener.accepts = false;
    files.accepts = false;
    const QString name = QFileInfo(scan->path.toString()).fileName();
    // The first entry spells out the pair's type and the second, a bare brace list, takes it from
    // there. Each command is joined with the words its message must begin with.
    for (const auto &[command, told] :
         {std::pair<std::function<void()>, QString>{[&] { tab.openButtonClick(); },
                                                    "No program could be opened"},
          {[&] { tab.revealButtonClick(); }, "The file manager could not be opened"}}) {
        command();
        ASSERT_TRUE(tab.alertPopover()->isShown()) << told.toStdString();
        const QString message =
            qobject_cast<AlertPopover *>(tab.alertPopover()->contentWidget())->alertCtl()->text();
        EXPECT_TRUE(message.startsWith(told)) << message.toStdString();
        EXPECT_TRUE(message.contains(name)) << message.toStdString();
        tab.alertPopover()->close();
        QTRY_VERIFY(!tab.alertPopover()->isShown());
    }
    // One call per command: a refusal is reported, not tried again.
    EXPECT_EQ(opener.opened.size(), 1);
    EXPECT_EQ(files.shown.size(), 1);
}

TEST_F(DocumentsTabTest, FilesOutsideTheDocumentsFolderAreNeitherOpenedRevealedNorEdited)
{
    const QString docs = DataFolder::documentsPath();
    const QString outside = sourceImage(QStringLiteral("outside.png"));
    // Lies next to the documents folder, so that a path can start with the folder's own path and
    // still lead out of it by "..".
    const QString beside = QFileInfo(docs).absolutePath() + QStringLiteral("/beside.png");
    ASSERT_TRUE(QFile::copy(outside, beside));
    ASSERT_TRUE(QFile::link(outside, docs + QStringLiteral("/link.png")));
    // Three ways out: a plain path elsewhere, a path that climbs out with "..", and a link inside
    // the folder whose target is outside. The last two begin with the documents folder's path, so
    // comparing the beginnings alone would let them through.
    const QStringList paths = {outside, docs + QStringLiteral("/../beside.png"),
                               docs + QStringLiteral("/link.png")};
    for (const QString &path : paths)
        document(QFileInfo(path).fileName())->path = path;
    // Read back from the data file, as after a restore of someone else's archive.
    ASSERT_EQ(store().saveData(false), std::nullopt);
    // An empty root takes the place of the records in memory, so what the tab shows next can only
    // come from the data file.
    store().appData = std::make_shared<StoreRoot>();
    store().getApplicationData();
    ASSERT_EQ(model().documents->size(), 3);

    DocumentsTab tab;
    show(tab);
    RecordingUrlOpener opener;
    RecordingFileManager files;
    // Takes the records from the model, since reading back made new objects and select() finds a
    // row by address. as_const keeps the loop from detaching the list.
    for (const auto &stored : std::as_const(*model().documents)) {
        SCOPED_TRACE(stored->path.toString().toStdString());
        select(tab, stored);
        tab.openButtonClick();
        tab.revealButtonClick();
        tab.editImageHandler();
        // All three commands have run by now, so the popover alone does not show which of them
        // refused. The empty lists after the loop show that none got through.
        ASSERT_TRUE(tab.alertPopover()->isShown());
        const QString message =
            qobject_cast<AlertPopover *>(tab.alertPopover()->contentWidget())->alertCtl()->text();
        EXPECT_TRUE(message.contains(QStringLiteral("is not in the documents folder")));
        EXPECT_TRUE(message.contains(QFileInfo(stored->path.toString()).fileName()));
        tab.alertPopover()->close();
        QTRY_VERIFY(!tab.alertPopover()->isShown());
    }
    EXPECT_TRUE(opener.opened.isEmpty());
    EXPECT_TRUE(files.shown.isEmpty());
    EXPECT_TRUE(openers.edited.isEmpty());
    // This copy is outside m_sources, so it is not removed with that folder.
    QFile::remove(beside);
}

TEST_F(DocumentsTabTest, ReplacingFromAFileOrTheCameraOpensTheDialogForTheDocument)
{
    const auto photo = document(QStringLiteral("Front"), sourceImage(QStringLiteral("p.jpg")));
    DocumentsTab tab;
    show(tab);
    select(tab, photo);
    FakeFileDialogs chooser;

    // Without an answer the chooser counts as cancelled: it is shown, but no dialog is asked for.
    tab.retakeMenuAddFromFileCommand();
    EXPECT_EQ(chooser.titles, QStringList{QStringLiteral("Replace a document")});
    EXPECT_TRUE(openers.requests.isEmpty());

    chooser.answer = sourcePdf(QStringLiteral("new.pdf"));
    tab.retakeMenuAddFromFileCommand();
    ASSERT_EQ(openers.requests.size(), 1);
    // The request names the existing record, which is what makes it a replacement; for a new
    // document this is null.
    EXPECT_EQ(openers.requests[0].documentRecord, photo);
    EXPECT_EQ(openers.requests[0].fileURL, QUrl::fromLocalFile(chooser.answer));
    EXPECT_EQ(openers.requests[0].inventoryItemID, item->ID);
    ASSERT_TRUE(tab.importMediaPopover() && tab.importMediaPopover()->isShown());
    EXPECT_EQ(tab.importMediaPopover()->behavior(), 0u);

    tab.retakeMenuAddFromCameraCommand();
    // The camera is asked for with true when a document is to be replaced; adding one from the
    // camera asks with false.
    EXPECT_EQ(openers.cameras, QList<bool>{true});
    ASSERT_TRUE(tab.cameraCapturePopover() && tab.cameraCapturePopover()->isShown());
    EXPECT_EQ(tab.cameraCapturePopover()->behavior(), 1u);
    // The picture arrives while the dialog is still open: it opens again with the picture.
    const auto picture = std::make_shared<QImage>(QSize(64, 48), QImage::Format_RGB32);
    // The checks follow without a wait, so the tab must close the camera and open the dialog again
    // while post() is still running.
    NotificationCenter::defaultCenter().post(Notifications::imageCaptureModifyDone, picture);
    EXPECT_FALSE(tab.cameraCapturePopover());
    ASSERT_EQ(openers.requests.size(), 2);
    EXPECT_EQ(openers.requests[1].documentRecord, photo);
    EXPECT_EQ(openers.requests[1].imageSnapshot.size(), QSize(64, 48));
    // The second request carries the picture and no URL, so nothing of the file chosen before is
    // left in it.
    EXPECT_TRUE(openers.requests[1].fileURL.isEmpty());
    EXPECT_TRUE(tab.importMediaPopover() && tab.importMediaPopover()->isShown());
}

TEST_F(DocumentsTabTest, CameraPicturesAddDocumentsOnlyOnTheTabThatTookThem)
{
    DocumentsTab tab;
    DocumentsTab other;
    show(tab);
    // Both tabs have the same owner, so the item cannot tell them apart. What does is that only
    // the first one has a camera open.
    other.setOwner({item->ID, item->Name.toString()});
    tab.addDOCFromCameraMenuHandler(tab.addCameraButton());
    ASSERT_TRUE(tab.cameraCapturePopover() && tab.cameraCapturePopover()->isShown());
    EXPECT_EQ(tab.cameraCapturePopover()->behavior(), 0u);
    EXPECT_EQ(openers.cameras, QList<bool>{false});
    EXPECT_EQ(openers.camerasForLocation, QList<bool>{false});

    const auto picture = std::make_shared<QImage>(QSize(30, 20), QImage::Format_RGB32);
    NotificationCenter::defaultCenter().post(Notifications::imageCaptureDone, picture);
    ASSERT_EQ(openers.requests.size(), 1);
    // No record is passed, as the picture is to become a new document; the item's name goes along
    // instead.
    EXPECT_EQ(openers.requests[0].documentRecord, nullptr);
    EXPECT_EQ(openers.requests[0].imageSnapshot.size(), QSize(30, 20));
    EXPECT_EQ(openers.requests[0].inventoryItemName, item->Name);
    EXPECT_FALSE(tab.cameraCapturePopover());
    EXPECT_FALSE(other.importMediaPopover());

    // A second camera command closes the camera.
    tab.addDOCFromCameraMenuHandler(tab.addCameraButton());
    tab.addDOCFromCameraMenuHandler(tab.addCameraButton());
    EXPECT_FALSE(tab.cameraCapturePopover());
}

TEST_F(DocumentsTabTest, MediaActionTogglesTheDialogWhichClosesOnItsOwnSaveOnly)
{
    DocumentsTab tab;
    show(tab);
    tab.mediaAction(nullptr);
    ASSERT_TRUE(tab.importMediaPopover() && tab.importMediaPopover()->isShown());
    ASSERT_EQ(openers.requests.size(), 1);
    EXPECT_EQ(openers.requests[0].documentRecord, nullptr);
    tab.mediaAction(nullptr);
    EXPECT_FALSE(tab.importMediaPopover());

    QTest::mouseClick(tab.addButton(), Qt::LeftButton);
    ASSERT_TRUE(tab.importMediaPopover() && tab.importMediaPopover()->isShown());
    // The save notification is told apart by its sender, so the dialog that this tab has open is
    // needed below.
    QWidget *dialog = openers.dialogs.last();
    QSignalSpy changed(&tab, &DocumentsTab::itemDocumentsChanged);
    DocumentsTab other;
    // A save sent by something else must leave the dialog open, or work in it would be lost when a
    // document is saved elsewhere.
    NotificationCenter::defaultCenter().post(Notifications::DocRecordSave, &other);
    EXPECT_TRUE(tab.importMediaPopover() && tab.importMediaPopover()->isShown());
    NotificationCenter::defaultCenter().post(Notifications::DocRecordSave, dialog);
    EXPECT_FALSE(tab.importMediaPopover());
    // The two posts together give two signals although just one of them closed the dialog: news of
    // changed documents is passed on whoever saved.
    EXPECT_EQ(changed.size(), 2);

    // Without an item nothing opens.
    tab.setOwner({});
    tab.mediaAction(nullptr);
    EXPECT_FALSE(tab.importMediaPopover());
}

TEST_F(DocumentsTabTest, DeletingTheMainDocumentClearsTheItemsReferencesOnly)
{
    const auto main = document(QStringLiteral("A main"), sourceText(QStringLiteral("a.txt")));
    const auto other = document(QStringLiteral("B other"), sourceText(QStringLiteral("b.txt")));
    const auto pathless = document(QStringLiteral("C note"));
    pathless->path = QStringLiteral("");
    item->PrimaryDocumentID = main->ID;
    // Main and invoice document are the same record, so its deletion has to clear both references.
    item->InvoiceDocumentID = main->ID;
    DocumentsTab tab;
    show(tab);
    QSignalSpy changed(&tab, &DocumentsTab::itemDocumentsChanged);
    const auto confirm = [&tab] {
        qobject_cast<ConfirmationDialog *>(tab.deletePopover()->contentWidget())->okButtonClick();
    };
    // The documents' files, without the data file and its saves.
    const auto documentFiles = [] {
        // Stored names begin with the document's ID, so 36 hex digits and dashes at the start pick
        // them out. The pattern is open at the end and takes any suffix.
        return QDir(DataFolder::documentsPath())
            .entryList(QDir::Files)
            .filter(QRegularExpression(QStringLiteral("^[0-9A-F-]{36}")));
    };
    const QStringList files = documentFiles();

    // A document without a file goes without touching any file.
    select(tab, pathless);
    tab.deleteHandler(tab.deleteButton());
    confirm();
    EXPECT_EQ(model().documents->size(), 2);
    EXPECT_EQ(item->PrimaryDocumentID, main->ID);
    // No reference of the item pointed to this document, so nothing is announced. Deleting the
    // main document below gives one signal, though it clears two references.
    EXPECT_EQ(changed.size(), 0);
    EXPECT_EQ(documentFiles(), files);

    select(tab, main);
    EXPECT_TRUE(tab.previewPane()->mainDocumentCeckbox()->isChecked());
    const qsizetype saves = store().lastSaveLog.size();
    tab.deleteHandler(tab.deleteButton());
    confirm();
    EXPECT_TRUE(item->PrimaryDocumentID.isEmpty());
    EXPECT_TRUE(item->InvoiceDocumentID.isEmpty());
    EXPECT_FALSE(tab.previewPane()->mainDocumentCeckbox()->isChecked());
    EXPECT_EQ(changed.size(), 1);
    EXPECT_EQ(model().documents->size(), 1);
    // The deletion's save is let finish first, so that it does not overlap with the one the next
    // drop starts.
    waitForSave(saves);

    // No other document takes its place, and a new one does not either: B is still there.
    const std::unique_ptr<QMimeData> data(filesData({sourceText(QStringLiteral("c.txt"))}));
    ASSERT_TRUE(tab.acceptDrop(data.get()));
    EXPECT_TRUE(item->PrimaryDocumentID.isEmpty());
}

TEST_F(DocumentsTabTest, ASaveErrorAfterADropIsShown)
{
    DocumentsTab tab;
    show(tab);
    blockSaving();
    const std::unique_ptr<QMimeData> data(filesData({sourceText(QStringLiteral("a.txt"))}));
    ASSERT_TRUE(tab.acceptDrop(data.get()));
    // acceptDrop() has already returned true, as the file was copied and the record made. The save
    // fails later in the background, so the popover has to be waited for.
    QTRY_VERIFY(tab.alertPopover()->isShown());
    // Lifted before the test ends, so that nothing after it still meets a blocked data file.
    allowSaving();
}

TEST_F(DocumentsTabTest, EditImagePresentsTheEditorForTheSelectedDocument)
{
    const auto photo = document(QStringLiteral("Front"), sourceImage(QStringLiteral("p.jpg")));
    DocumentsTab tab;
    show(tab);
    select(tab, photo);
    // The button is shown once the file is known to be an editable image, which may be after
    // select() has returned. A click sent before that would not reach it.
    QTRY_VERIFY(tab.previewPane()->docImageEditButton()->isVisible());
    QTest::mouseClick(tab.previewPane()->docImageEditButton(), Qt::LeftButton);
    ASSERT_EQ(openers.edited.size(), 1);
    EXPECT_EQ(openers.edited.first(), photo);
}
