/*
 * Drives the picture editor in windows that are really shown and checks both what it displays and
 * what it leaves on disk. In the fixture, document() writes a picture and files its record in the
 * shared store, then present() lays the editor over a screen and waits for the picture to load.
 * The tests call the editor's handlers directly and read the canvas, the written files and the
 * count of save notifications. The store outlives a test, so those that depend on its contents
 * install a fresh root. The canvases and the editor window are also tested without the fixture.
 */
#include "media/ImageEditor.h"
#include "media/CropImageCanvas.h"
#include "media/DocumentFileScheme.h"
#include "media/ImageAdjustPanel.h"
#include "media/ImageCanvas.h"
#include "media/ImageEditorAnimator.h"
#include "media/ImageEditorWindow.h"
#include "media/MediaOpeners.h"
#include "media/StillImageCanvas.h"
#include "model/ItemDocument.h"
#include "model/Store.h"
#include "platform/DataFolder.h"
#include "platform/NotificationCenter.h"
#include "platform/NotificationNames.h"
#include "widgets/ImageEditAskClose.h"
#include "widgets/Popover.h"

#include "MediaTestFiles.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QImageReader>
#include <QLabel>
#include <QMessageBox>
#include <QNativeGestureEvent>
#include <QPointer>
#include <QPointingDevice>
#include <QPushButton>
#include <QSignalSpy>
#include <QSlider>
#include <QTest>
#include <QVBoxLayout>

#include <cmath>

using namespace MediaTestFiles;

namespace {

// A folder of its own inside the documents folder, where the editor may write.
QString documentsFolder()
{
    // QTemporaryDir creates the last folder of its template but not the parents, so the documents
    // folder has to exist before the fixture's `dir` is built.
    QDir().mkpath(DataFolder::documentsPath());
    return DataFolder::documentsPath() + QStringLiteral("/editor-XXXXXX");
}

QByteArray formatOf(const QString &path)
{
    // The reader checks the content as well as the ending, so a PNG stored under a .jpg name is
    // reported as "png".
    return QImageReader(path).format();
}

// A screen with a button, the editor of that screen and a document of it.
class ImageEditorTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The geometry test counts on exactly this size.
        screen.resize(900, 700);
        auto layout = new QVBoxLayout(&screen);
        layout->addWidget(&screenButton);
        screen.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&screen));
        NotificationCenter::defaultCenter().addObserver(&observer, Notifications::DocRecordSave,
                                                        [this](const Notification &) { ++saves; });
    }

    // The bytes are PNG whatever the name says, so a test that finds "jpeg" after a save knows the
    // editor encoded the file anew. The thumbnail is just a path at this point: "jpg/plan.png"
    // gives "plan_t.jpg" directly in the temporary folder, and nothing is written there yet.
    std::shared_ptr<ItemDocument> document(const QString &name, const QString &fileName,
                                           const QSize &size, const QColor &color)
    {
        auto result = std::make_shared<ItemDocument>();
        result->name = name;
        QDir(dir.path()).mkpath(QFileInfo(dir.filePath(fileName)).path());
        result->path = writeImage(dir, fileName, size, color, "PNG");
        result->thumbnail = dir.filePath(QFileInfo(fileName).completeBaseName() + "_t.jpg");
        // The editor writes only the file of a document the data holds.
        Store &store = Store::shared();
        // A root that is already there is kept, so a test can install its own first and then add
        // documents to it.
        if (!store.appData)
            store.appData = std::make_shared<StoreRoot>();
        ensureList(store.appData->documents).append(result);
        return result;
    }

    // An emptied canvas holds a 1 x 1 picture, so a width above 1 means the document's picture has
    // arrived. The same screen gets the same editor again, which lets a test present several
    // documents in turn. If the wait runs out, the failure is recorded and the editor is still
    // returned.
    ImageEditor *present(const std::shared_ptr<ItemDocument> &doc, QWidget *over = nullptr)
    {
        over = over ? over : &screen;
        ImageEditor *editor = ImageEditor::editorFor(over);
        editor->setAnimationDuration(0);
        editor->setDocument(doc);
        editor->presentOver(over);
        EXPECT_TRUE(QTest::qWaitFor([&] { return editor->IKV()->image().size().width() > 1; }));
        return editor;
    }

    double canvasDegrees(ImageEditor *editor) const
    {
        return editor->IKV()->rotationAngle() * 180.0 / M_PI;
    }

    QTemporaryDir dir{documentsFolder()};
    QWidget screen;
    // Declared after `screen` on purpose: the layout makes the button a child of the screen, and
    // being destroyed first it leaves its parent. In the other order the screen would delete a
    // member it does not own.
    QPushButton screenButton{QStringLiteral("Below")};
    QObject observer;
    int saves = 0;
};

TEST_F(ImageEditorTest, PresentsCentredOverTheScreenAndTakesTheClicksAround)
{
    auto doc = document("Receipt", "a.png", {300, 200}, Qt::red);
    ImageEditor *editor = present(doc);
    // A guarded pointer, since the background may be deleted on closing; the wait further down
    // accepts a deleted background as well as a hidden one.
    QPointer<BackgroundView> background = editor->animator()->backgroundView();
    // The top 40 pixels stay free, which leaves 700 - 40 = 660. The editor is 25 smaller each way:
    // 900 - 25 = 875 and 660 - 25 = 635.
    EXPECT_EQ(background->geometry(), QRect(0, 40, 900, 660));
    EXPECT_EQ(editor->geometry().size(), QSize(875, 635));
    const QPointF offCentre =
        QRectF(editor->geometry()).center() - QRectF(background->rect()).center();
    // Half of the spare 25 pixels is 12.5, so placing on whole pixels misses the centre by half a
    // pixel in each direction, 1.0 in all.
    EXPECT_LE(offCentre.manhattanLength(), 1.0);
    EXPECT_EQ(editor->documentTitle()->text(), "Receipt");
    EXPECT_EQ(editor->IKV()->image().size(), QSize(300, 200));

    QSignalSpy clicks(&screenButton, &QPushButton::clicked);
    const QPoint onButton = screenButton.mapTo(&screen, screenButton.rect().center());
    // The click goes to whichever widget lies on top at the button's place. Sent to the button
    // itself, it would get past the background and prove nothing.
    QTest::mouseClick(screen.childAt(onButton), Qt::LeftButton, {},
                      screen.childAt(onButton)->mapFrom(&screen, onButton));
    EXPECT_EQ(clicks.count(), 0);

    editor->closeButtonHandler();
    QTRY_VERIFY(!background || !background->isVisible());
    EXPECT_FALSE(editor->isPresented());
    QTest::mouseClick(&screenButton, Qt::LeftButton);
    EXPECT_EQ(clicks.count(), 1);

    // The documents tab opens the same editor for the next document.
    auto second = document("Manual", "b.png", {120, 240}, Qt::blue);
    MediaOpeners::current().presentImageEditor(&screen, second);
    EXPECT_TRUE(editor->isPresented());
    EXPECT_EQ(editor->documentTitle()->text(), "Manual");
    QTRY_COMPARE(editor->IKV()->image().size(), QSize(120, 240));
}

TEST_F(ImageEditorTest, SliderTurnsByItsValueAndCancelReturns)
{
    ImageEditor *editor = present(document("Photo", "a.png", {300, 200}, Qt::red));
    editor->rotateBtnAction();
    EXPECT_TRUE(editor->sliderCtl()->isVisibleTo(editor));
    editor->sliderCtl()->setValue(30);
    EXPECT_NEAR(canvasDegrees(editor), 30, 1e-9);
    // The slider sets the angle outright: 20 after 30 gives 20, not 50.
    editor->sliderCtl()->setValue(20);
    EXPECT_NEAR(canvasDegrees(editor), 20, 1e-9);
    EXPECT_TRUE(editor->imageChanged());
    // Cancelling turns the canvas back but leaves the slider at 20, so the slider's value does not
    // tell the canvas's angle.
    editor->cropCancelAction();
    EXPECT_NEAR(canvasDegrees(editor), 0, 1e-9);
    EXPECT_FALSE(editor->isRotating());
    EXPECT_EQ(editor->sliderCtl()->value(), 20);

    // A further 5 degrees at a time, the angle kept below 360.
    for (int i = 0; i < 73; ++i)
        editor->test();
    // 73 steps of 5 degrees make 365, one step past a full turn, which has to come out as 5.
    EXPECT_NEAR(editor->currentRotationAngle(), 5, 1e-9);
}

TEST_F(ImageEditorTest, ConfirmedRotationGoesThroughAPrivateTemporaryFile)
{
    auto doc = document("Photo", "ABC.png", {300, 200}, Qt::red);
    const QByteArray before = readBytes(doc->path.toString());
    ImageEditor *editor = present(doc);
    editor->rotateBtnAction();
    editor->sliderCtl()->setValue(90);
    editor->cropConfirmAction();
    // Confirming draws the turn into the pixels, so 300 x 200 becomes 200 x 300. The canvas's own
    // angle has to go back to 0, or the picture would be shown turned twice.
    EXPECT_EQ(editor->IKV()->image().size(), QSize(200, 300));
    EXPECT_NEAR(canvasDegrees(editor), 0, 1e-9);
    const QString temporary = QDir(editor->temporaryFolder()).filePath("_temp_.png");
    EXPECT_EQ(formatOf(temporary), "png");
    // Until a save, the intermediate picture stays out of the document's folder and the document's
    // own bytes stay as they were.
    EXPECT_FALSE(QFileInfo::exists(dir.filePath("_temp_.png")));
    EXPECT_EQ(readBytes(doc->path.toString()), before);

    // Turning further goes on from the turned picture.
    editor->rotateBtnAction();
    // The slider still counts from the picture as it was opened, the canvas from the confirmed
    // turn of 90. Slider 0 therefore needs 0 - 90 = -90 on the canvas.
    editor->sliderCtl()->setValue(0);
    EXPECT_NEAR(editor->currentRotationAngle(), 0, 1e-9);
    EXPECT_NEAR(canvasDegrees(editor), -90, 1e-9);

    editor->closeButtonHandler();
    // The confirmed turn counts as a change, so closing asks first. OK lets the close go on, which
    // must also remove the temporary file.
    editor->askCloseDialog()->okButtonClick();
    QTRY_VERIFY(!editor->isPresented());
    EXPECT_FALSE(QFileInfo::exists(temporary));
}

TEST_F(ImageEditorTest, CroppingARotatedPictureKeepsTheMarkedPixels)
{
    ImageCanvas canvas;
    canvas.resize(400, 400);
    canvas.setImage(filled({200, 100}, Qt::green));
    canvas.setRotationAngle(M_PI / 2);
    canvas.zoomImageToFit();
    // A quarter turn makes 200 x 100 into 100 x 200. Fitted into 400 x 400 it is scaled by 2 to
    // 200 x 400, and the 200 pixels of width left over put its left edge at 100.
    EXPECT_EQ(canvas.currentImageSize(), QSize(100, 200));
    EXPECT_EQ(canvas.imageFrame(), QRectF(100, 0, 200, 400));
    canvas.setCurrentToolMode(ImageCanvas::ToolMode::Crop);
    // The upper half of the picture as shown.
    canvas.selection().setSelectedRect({100, 200, 200, 200});
    // The selection is in canvas coordinates: 200 x 200 at scale 2 cuts out 100 x 100 pixels of
    // the picture. The turn goes into the result, so the angle is 0 afterwards.
    canvas.crop();
    EXPECT_EQ(canvas.image().size(), QSize(100, 100));
    EXPECT_EQ(canvas.rotationAngle(), 0.0);
    // Undo brings back the stored picture, 200 x 100, not the 100 x 200 that was on show.
    canvas.undoManager()->undo();
    EXPECT_EQ(canvas.image().size(), QSize(200, 100));

    // 30 degrees: the bounding box of the turned picture.
    canvas.setRotationAngle(M_PI / 6);
    EXPECT_EQ(canvas.currentImage().size(), canvas.currentImageSize());
    // The corners of the bounding box lie outside the turned picture. They are transparent unless
    // a background colour is passed, and that colour must not touch the middle.
    EXPECT_EQ(canvas.currentImage().pixel(0, 0), qRgba(0, 0, 0, 0));
    const QImage onWhite = canvas.currentImage(Qt::white);
    EXPECT_EQ(onWhite.size(), canvas.currentImageSize());
    EXPECT_EQ(onWhite.pixel(0, 0), qRgb(255, 255, 255));
    EXPECT_EQ(onWhite.pixel(onWhite.width() / 2, onWhite.height() / 2), QColor(Qt::green).rgb());
    // The box is 200 * cos 30 + 100 * sin 30 wide, that is 173.2 + 50 = 223.2, with 2 pixels
    // allowed for rounding.
    EXPECT_NEAR(canvas.currentImageSize().width(), 200 * std::cos(M_PI / 6) + 50, 2);
    (void)canvas.setImageWithURL(std::nullopt); // no file: the emptied canvas is what is checked
    // A step kept from the former picture could bring its pixels back into the emptied canvas.
    EXPECT_EQ(canvas.undoManager()->count(), 0);
}

// `size` is both the size written at first and the size expected after the save, since saving must
// not scale the picture.
struct SaveCase
{
    const char *fileName;
    QSize size;
    QByteArray format;
    QSize thumbnail;
};

TEST_F(ImageEditorTest, SaveWritesByTheFileNameAndPostsOnce)
{
    // Each source is a PNG, so "jpeg" in the first and third case shows that the ending decides,
    // in capitals too. The last two lie in a folder called jpg, which must not be taken for an
    // ending; a name without one gives PNG.
    const SaveCase cases[] = {
        {"scan.jpeg", {200, 250}, "jpeg", {200, 250}},
        {"scan.png", {200, 300}, "png", {229, 280}},
        {"PHOTO.JPG", {200, 300}, "jpeg", {229, 280}},
        {"jpg/plan.png", {120, 80}, "png", {120, 80}},
        {"jpg/noext", {120, 80}, "png", {120, 80}},
    };
    for (const SaveCase &c : cases) {
        const int savesBefore = saves;
        auto doc = document(c.fileName, c.fileName, c.size, Qt::darkYellow);
        ImageEditor *editor = present(doc);
        editor->saveButtonHandler();
        // The rounds share one editor, so it has to be gone before the next document is presented.
        QTRY_VERIFY(!editor->isPresented());
        EXPECT_EQ(saves, savesBefore + 1) << c.fileName;
        EXPECT_EQ(formatOf(doc->path.toString()), c.format) << c.fileName;
        EXPECT_EQ(QImage(doc->path.toString()).size(), c.size) << c.fileName;
        EXPECT_EQ(formatOf(doc->thumbnail.toString()), "jpeg") << c.fileName;
        EXPECT_EQ(QImage(doc->thumbnail.toString()).size(), c.thumbnail) << c.fileName;
    }
}

TEST_F(ImageEditorTest, APictureWithoutAThumbnailIsSavedAndGetsOne)
{
    Store &store = Store::shared();
    // Documents of earlier tests may still be in the shared store. A fresh root goes in here, and
    // another at the end so that this test's records do not stay behind either.
    store.appData = std::make_shared<StoreRoot>();
    const auto doc =
        store.insertNewInventoryDocument("Scan", QString(), QString(), QString(), QDateTime());
    // Needed for the file it writes. The record under test is `doc`, which the store makes without
    // a thumbnail path.
    const auto made = document("Scan", "scan.png", {200, 300}, Qt::darkGreen);
    doc->path = made->path;
    ASSERT_TRUE(doc->thumbnail.isEmpty());
    const qsizetype savesBefore = store.lastSaveLog.size();

    ImageEditor *editor = present(doc);
    editor->sliderCtl()->setValue(10);
    editor->saveButtonHandler();
    QTRY_VERIFY(!editor->isPresented());
    EXPECT_EQ(saves, 1);
    EXPECT_EQ(editor->findChild<QMessageBox *>(), nullptr);
    EXPECT_EQ(doc->thumbnail, DocumentFileScheme::thumbnailPath(doc->ID));
    EXPECT_EQ(formatOf(doc->thumbnail.toString()), "jpeg");
    // The data file names the new thumbnail.
    EXPECT_GT(store.lastSaveLog.size(), savesBefore);
    // Pending writes have to end before the data file is read, or the old contents could still be
    // found.
    store.finishSaves();
    EXPECT_TRUE(readBytes(store.dataFilePath())
                    .contains(QFileInfo(doc->thumbnail.toString()).fileName().toUtf8()));
    // This thumbnail lies outside the fixture's temporary folder, so it is not removed along with
    // it.
    QFile::remove(doc->thumbnail.toString());
    store.appData = std::make_shared<StoreRoot>();
}

// The picture is replaced; only the data file that would name its new thumbnail is not
// saved: the message says so, and does not say the changes were lost.
TEST_F(ImageEditorTest, APictureSavedWhoseDataFileIsNotSaysItWasSaved)
{
    Store &store = Store::shared();
    store.appData = std::make_shared<StoreRoot>();
    const auto doc =
        store.insertNewInventoryDocument("Scan", QString(), QString(), QString(), QDateTime());
    doc->path = document("Scan", "scan.png", {200, 300}, Qt::darkGreen)->path;
    // The data file must be on disk before it can be made read-only, because setPermissions fails
    // on a missing file.
    ASSERT_FALSE(store.saveData(false));
    const QByteArray before = readBytes(doc->path.toString());
    ASSERT_TRUE(QFile::setPermissions(store.dataFilePath(), QFileDevice::ReadOwner));

    ImageEditor *editor = present(doc);
    // The turn alters the pixels, so a comparison of the bytes can tell that the picture was
    // replaced.
    editor->sliderCtl()->setValue(10);
    editor->saveButtonHandler();
    QMessageBox *alert = nullptr;
    QTRY_VERIFY((alert = editor->findChild<QMessageBox *>()) != nullptr);
    EXPECT_TRUE(alert->informativeText().startsWith("Your picture was saved, but the data file"))
        << alert->informativeText().toStdString();
    EXPECT_NE(readBytes(doc->path.toString()), before);
    EXPECT_TRUE(doc->thumbnail.isEmpty());
    alert->accept();
    // Later tests use the same data file, so it has to be writable again.
    EXPECT_TRUE(QFile::setPermissions(store.dataFilePath(),
                                      QFileDevice::ReadOwner | QFileDevice::WriteOwner));
    store.appData = std::make_shared<StoreRoot>();
}

TEST_F(ImageEditorTest, TheEditorOpensNoFileOutsideTheDocumentsFolder)
{
    QTemporaryDir outside;
    auto stray = document("Stray", "c.png", {30, 20}, Qt::red);
    // The store already holds this record when its path is moved outside, so the refusal has to
    // come from the path.
    stray->path = writeImage(outside, "c.png", QSize(30, 20));
    MediaOpeners::current().presentImageEditor(&screen, stray);
    EXPECT_FALSE(ImageEditor::editorFor(&screen)->isPresented());
}

TEST_F(ImageEditorTest, FailedSaveAlertsAndKeepsEverything)
{
    auto doc = document("Receipt", "a.png", {300, 200}, Qt::red);
    // A folder under the thumbnail's name makes that write fail, and the picture itself must then
    // keep its old bytes too.
    QDir(dir.path()).mkdir("a_t.jpg");
    const QByteArray before = readBytes(doc->path.toString());
    ImageEditor *editor = present(doc);
    editor->sliderCtl()->setValue(10);
    editor->saveButtonHandler();
    QMessageBox *alert = nullptr;
    QTRY_VERIFY((alert = editor->findChild<QMessageBox *>()) != nullptr);
    EXPECT_EQ(alert->text(), "Error saving the file.");
    EXPECT_EQ(alert->informativeText(), "An error happened while trying to save your image! "
                                        "Your image changes have not been saved.");
    EXPECT_EQ(alert->icon(), QMessageBox::Critical);
    EXPECT_EQ(saves, 0);
    EXPECT_EQ(readBytes(doc->path.toString()), before);
    // The editor stays open with its change still pending, so nothing is lost and the save can be
    // tried again.
    EXPECT_TRUE(editor->isPresented());
    EXPECT_TRUE(editor->imageChanged());
    alert->accept();

    // A record pointing outside the documents folder is never written there.
    QTemporaryDir outside;
    auto stray = document("Stray", "c.png", {30, 20}, Qt::red);
    stray->path = writeImage(outside, "c.png", QSize(30, 20));
    stray->thumbnail = outside.filePath("c_t.jpg");
    const QByteArray strayBytes = readBytes(stray->path.toString());
    // The record goes straight into the open editor, past the opener that refuses such a path, so
    // the save has to refuse it by itself.
    editor->setDocument(stray);
    editor->saveButtonHandler();
    QTRY_VERIFY(editor->findChild<QMessageBox *>() != nullptr);
    EXPECT_EQ(readBytes(stray->path.toString()), strayBytes);
    EXPECT_FALSE(QFileInfo::exists(stray->thumbnail.toString()));
    EXPECT_EQ(saves, 0);
}

TEST_F(ImageEditorTest, ClosingAsksOnlyAfterAChangeAndOnlyItsOwnEditor)
{
    ImageEditor *editor = present(document("Photo", "a.png", {300, 200}, Qt::red));
    // Opening the adjust panel is enough to count as a change, with no slider moved; this is why
    // the close further down asks.
    editor->editPanelAction();
    ASSERT_TRUE(editor->editPanel()->isVisible());
    EXPECT_TRUE(editor->editPanelButton()->isChecked());
    // Hidden directly and not through the button, so the button has to follow the panel's own
    // visibility.
    editor->editPanel()->hide();
    EXPECT_FALSE(editor->editPanelButton()->isChecked());
    EXPECT_FALSE(editor->editPanelDisplayed());

    editor->closeButtonHandler();
    EXPECT_TRUE(editor->askClosePopover()->isShown());
    // A second press takes the question back and leaves the editor open.
    editor->closeButtonHandler();
    QTRY_VERIFY(!editor->askClosePopover()->isShown());
    EXPECT_TRUE(editor->isPresented());

    // Another screen's editor, asking as well.
    QWidget other;
    other.resize(600, 500);
    other.show();
    ImageEditor *otherEditor = present(document("Other", "b.png", {50, 50}, Qt::blue), &other);
    ASSERT_NE(otherEditor, editor);
    otherEditor->cropStartAction();
    // Confirming counts as a change even though the selection was left as it stood.
    otherEditor->cropConfirmAction();
    otherEditor->closeButtonHandler();
    ASSERT_TRUE(otherEditor->askClosePopover()->isShown());
    otherEditor->askCloseDialog()->okButtonClick();
    QTRY_VERIFY(!otherEditor->isPresented());
    EXPECT_TRUE(editor->isPresented());
    EXPECT_TRUE(editor->imageChanged());
}

TEST_F(ImageEditorTest, CloseWithoutChangeDismissesAtOnce)
{
    ImageEditor *editor = present(document("Photo", "a.png", {300, 200}, Qt::red));
    // A crop that is started and cancelled must leave no change behind, or the close would ask.
    editor->cropStartAction();
    EXPECT_TRUE(editor->cropConfirmButton()->isVisibleTo(editor));
    editor->cropCancelAction();
    editor->closeButtonHandler();
    EXPECT_FALSE(editor->askClosePopover()->isShown());
    QTRY_VERIFY(!editor->isPresented());
    // Dismissing empties the canvas to 1 x 1, which present() relies on to notice the next
    // picture.
    EXPECT_EQ(editor->IKV()->image().size(), QSize(1, 1));
}

TEST(ImageCanvasViewsTest, MarkerAndGestures)
{
    CropImageCanvas view;
    EXPECT_EQ(view.cropMarker().selectedRect(), QRectF(10, 10, 200, 200));
    view.takeColorFrom(Qt::green);
    EXPECT_EQ(view.cropMarker().borderColor(), QColor(Qt::green));

    StillImageCanvas still;
    ImageCanvas turning;
    for (ImageCanvas *canvas : {static_cast<ImageCanvas *>(&still), &turning}) {
        // Qt gives the value of this gesture in degrees: 15 is pi / 12 on a canvas that turns,
        // while the still one ignores it.
        QNativeGestureEvent rotate(Qt::RotateNativeGesture,
                                   QPointingDevice::primaryPointingDevice(), 1, QPointF(),
                                   QPointF(), QPointF(), 15, QPointF());
        QApplication::sendEvent(canvas, &rotate);
    }
    EXPECT_EQ(still.rotationAngle(), 0.0);
    EXPECT_NEAR(turning.rotationAngle(), M_PI / 12, 1e-9);
}

TEST(ImageEditorWindowTest, ShowsTheRecordsFileAndKeepsOnePanel)
{
    // A record's file is read from the documents folder only.
    QTemporaryDir dir(DataFolder::documentsPath() + QStringLiteral("/XXXXXX"));
    ImageEditorWindow host;
    host.documentRecord = std::make_shared<ItemDocument>();
    host.documentRecord->path = writeImage(dir, "a.png", QSize(40, 30));
    host.setValues();
    // Read without waiting, so setValues must have loaded the picture by the time it returns.
    EXPECT_EQ(host.IKV()->image().size(), QSize(40, 30));
    host.documentRecord = std::make_shared<ItemDocument>();
    host.documentRecord->path = writeImage(dir, "b.png", QSize(10, 60));
    host.setValues();
    EXPECT_EQ(host.IKV()->image().size(), QSize(10, 60));

    host.show();
    host.editPanel();
    ImageAdjustPanel *panel = host.panel();
    host.editPanel();
    EXPECT_EQ(host.panel(), panel);
    EXPECT_EQ(panel->pos(), QPoint(10, 10));
    EXPECT_EQ(panel->dataSource(), host.IKV());
    // With no saturation the channels of a pixel come out equal, which shows that the slider
    // reaches the picture through the panel's data source.
    panel->saturationSlider()->setValue(0);
    const QRgb grey = host.IKV()->currentImage().pixel(0, 0);
    EXPECT_EQ(qRed(grey), qGreen(grey));
    host.closeAction();
    EXPECT_FALSE(panel->isVisible());
    EXPECT_FALSE(host.isVisible());
}

} // namespace
