// The picture editor applies each adjustment once, whatever was done between two moves of a
// slider, and every row that shows the picture shows the saved one.
#include "media/ImageAdjustPanel.h"
#include "media/ImageCanvas.h"
#include "media/ImageEditor.h"
#include "media/RowImageLoader.h"
#include "model/ItemDocument.h"
#include "model/Store.h"
#include "platform/DataFolder.h"

#include "MediaTestFiles.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QSlider>
#include <QTest>
#include <QVBoxLayout>

#include <functional>

using namespace MediaTestFiles;

namespace {

const QColor original(100, 120, 140);
const QSize pictureSize(120, 80);

// The largest difference of a channel between each pixel of `picture` and `colour`.
int furthestFrom(const QImage &picture, const QColor &colour)
{
    int furthest = 0;
    const QImage pixels = picture.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < pixels.height(); ++y) {
        for (int x = 0; x < pixels.width(); ++x) {
            const QRgb p = pixels.pixel(x, y);
            furthest = std::max({furthest, std::abs(qRed(p) - colour.red()),
                                 std::abs(qGreen(p) - colour.green()),
                                 std::abs(qBlue(p) - colour.blue())});
        }
    }
    return furthest;
}

class ImageEditorAdjustTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        screen.resize(900, 700);
        (new QVBoxLayout(&screen))->addWidget(new QWidget);
        screen.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&screen));
    }

    std::shared_ptr<ItemDocument> document()
    {
        auto result = std::make_shared<ItemDocument>();
        result->name = QStringLiteral("Photo");
        result->path = writeImage(dir, QStringLiteral("photo.png"), pictureSize, original, "PNG");
        result->thumbnail = dir.filePath(QStringLiteral("photo_t.jpg"));
        // The editor writes only the file of a document the data holds.
        Store &store = Store::shared();
        if (!store.appData)
            store.appData = std::make_shared<StoreRoot>();
        ensureList(store.appData->documents).append(result);
        return result;
    }

    ImageEditor *present(const std::shared_ptr<ItemDocument> &doc)
    {
        ImageEditor *editor = ImageEditor::editorFor(&screen);
        editor->setAnimationDuration(0);
        editor->setDocument(doc);
        editor->presentOver(&screen);
        EXPECT_TRUE(QTest::qWaitFor([&] { return editor->IKV()->image().size().width() > 1; }));
        return editor;
    }

    static void save(ImageEditor *editor)
    {
        editor->saveButtonHandler();
        EXPECT_TRUE(QTest::qWaitFor([editor] { return !editor->isPresented(); }, 10000));
    }

    QTemporaryDir dir{DataFolder::documentsPath() + QStringLiteral("/adjust-XXXXXX")};
    QWidget screen;
};

} // namespace

TEST_F(ImageEditorAdjustTest, EachAdjustmentIsAppliedOnceWhateverCameBetween)
{
    struct Between
    {
        const char *name;
        std::function<void(ImageEditor *)> step;
        QSize savedSize;
    };
    const auto cropLeftHalf = [](ImageEditor *editor) {
        editor->cropStartAction();
        ImageCanvas *canvas = editor->IKV();
        const QRectF frame = canvas->imageFrame();
        canvas->selection().setSelectedRect(
            QRectF(frame.x(), frame.y(), frame.width() / 2, frame.height()));
        editor->cropConfirmAction();
    };
    const Between cases[] = {
        {"crop", cropLeftHalf, {60, 80}},
        {"confirmed turn",
         [](ImageEditor *editor) {
             editor->rotateBtnAction();
             editor->sliderCtl()->setValue(90);
             editor->cropConfirmAction();
         },
         {80, 120}},
        {"panel hidden and shown",
         [](ImageEditor *editor) {
             editor->editPanelAction();
             ASSERT_FALSE(editor->editPanel()->isVisible());
             editor->editPanelAction();
         },
         pictureSize},
        // Undo after a turn made final has nothing left to take back: the crop stays turned.
        {"crop, turn, undo twice",
         [cropLeftHalf](ImageEditor *editor) {
             cropLeftHalf(editor);
             editor->rotateBtnAction();
             // The slider may stand where the editor's last picture left it.
             editor->sliderCtl()->setValue(editor->sliderCtl()->value() - 90);
             editor->cropConfirmAction();
             editor->IKV()->undoManager()->undo();
             editor->IKV()->undoManager()->undo();
         },
         {80, 60}},
        // A crop made before, undone after the first move.
        {"undo", [](ImageEditor *editor) { editor->IKV()->undoManager()->undo(); }, pictureSize},
    };
    // Brightness +31 added to each channel of the picture, once.
    const QColor once = QColor(100 + 79, 120 + 79, 140 + 79);
    for (const Between &between : cases) {
        SCOPED_TRACE(between.name);
        auto doc = document();
        ImageEditor *editor = present(doc);
        if (std::string(between.name) == "undo")
            cropLeftHalf(editor);
        editor->editPanelAction();
        ImageAdjustPanel *panel = editor->editPanel();
        ASSERT_NE(panel, nullptr);
        panel->brightnessSlider()->setValue(30);
        between.step(editor);
        // One more step on the panel's slider, as the arrow key makes it.
        ASSERT_TRUE(panel->isVisible());
        QTest::keyClick(panel->brightnessSlider(), Qt::Key_Right);
        EXPECT_EQ(panel->brightnessSlider()->value(), 31);
        save(editor);

        const QImage saved(doc->path.toString());
        // A crop's edge may take a pixel more or less.
        EXPECT_NEAR(saved.width(), between.savedSize.width(), 1);
        EXPECT_NEAR(saved.height(), between.savedSize.height(), 1);
        EXPECT_LE(furthestFrom(saved, once), 2);
    }
}

// A row that showed the picture before its save shows the saved one after it.
TEST_F(ImageEditorAdjustTest, TheRowsShowTheSavedPicture)
{
    auto doc = document();
    ASSERT_TRUE(filled(pictureSize, original).save(doc->thumbnail.toString()));
    RowImageLoader rows;
    const QStringList pictures = RowImageLoader::thumbnailFirst(doc->thumbnail, doc->path);
    const QSize box(40, 40);
    const auto shown = [&] {
        QImage image;
        EXPECT_TRUE(QTest::qWaitFor([&] {
            image = rows.firstFileImage(pictures, box, FileOrigin::Record);
            return !image.isNull();
        }));
        return image;
    };
    EXPECT_LE(furthestFrom(shown(), original), 3);

    ImageEditor *editor = present(doc);
    editor->editPanelAction();
    editor->editPanel()->brightnessSlider()->setValue(40);
    save(editor);
    const QColor brighter(100 + 102, 120 + 102, 140 + 102);
    EXPECT_LE(furthestFrom(QImage(doc->thumbnail.toString()), brighter), 3);
    EXPECT_LE(furthestFrom(shown(), brighter), 3);
}
