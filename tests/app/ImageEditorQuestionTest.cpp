// A picture turned in the image editor is not lost by quitting, Escape or a command that
// replaces the records: the question names the editor and its document, and its answers do what
// they say.
#include "ShellFixture.h"
#include "support/CancelledFileDialogs.h"
#include "support/UnsavedChangesAnswerer.h"

#include "media/DocumentFileScheme.h"
#include "media/ImageCanvas.h"
#include "media/ImageEditor.h"
#include "media/MediaOpeners.h"

#include <QImage>
#include <QSlider>

namespace {

// How the editor is made to settle its changes: Quit closes the main window, Escape presses the
// key on the slider inside the editor, Restore posts the notification that starts the command.
enum class Occasion { Quit, Escape, Restore };

// One way out paired with one answer. The two results are separate, since Discard goes ahead
// without writing, while going back does neither.
struct ImageCase
{
    const char *label;
    Occasion occasion;
    const char *answer;
    // The window closed, or the command ran.
    bool went;
    // The turned picture is in the document's file.
    bool written;
};

class ImageEditorQuestion : public ShellFixture, public ::testing::WithParamInterface<ImageCase>
{
};

} // namespace

TEST_P(ImageEditorQuestion, AsksNamingThePictureAndDoesWhatWasAnswered)
{
    const ImageCase &c = GetParam();
    // The restore's file panel is cancelled: only the settling is seen.
    const CancelledFileDialogs panel;
    Application &delegate = launch();
    const auto document =
        store().insertNewInventoryDocument("Garden", QString(), QString(), QString(), {});
    document->path = DocumentFileScheme::copyPath(document->ID, "garden.png");
    // The sides differ, so a quarter turn makes 160 x 90 into 90 x 160 and the file's size alone
    // tells later whether the turn was written.
    QImage picture(160, 90, QImage::Format_RGB32);
    picture.fill(Qt::darkGreen);
    ASSERT_TRUE(QDir().mkpath(QFileInfo(document->path.toString()).path()));
    ASSERT_TRUE(picture.save(document->path.toString()));
    MediaOpeners::current().presentImageEditor(delegate.window(), document);
    ImageEditor *editor = ImageEditor::editorFor(delegate.window());
    // The picture may arrive only once events have run, so nothing is turned before the canvas
    // holds it.
    ASSERT_TRUE(QTest::qWaitFor([&] { return editor->IKV()->image().width() > 1; }, 5000));
    EXPECT_FALSE(editor->hasUnsavedChanges());
    editor->rotateBtnAction();
    // The slider counts in degrees: 90 is the M_PI / 2 that the go-back cases find on the canvas.
    editor->sliderCtl()->setValue(90);
    ASSERT_TRUE(editor->hasUnsavedChanges());

    // Has to exist before the way out is taken, because the question comes up and is answered
    // inside those calls.
    UnsavedChangesAnswerer answerer(c.answer);
    bool went = false;
    if (c.occasion == Occasion::Quit) {
        went = delegate.window()->close();
    } else if (c.occasion == Occasion::Escape) {
        QTest::keyClick(editor->sliderCtl(), Qt::Key_Escape);
        went = !editor->isPresented();
    } else {
        NotificationCenter::defaultCenter().post(Notifications::RestoreAllROVEDData);
        QApplication::processEvents();
        // No restore follows the cancelled panel, so the editor having closed is the sign that the
        // command was let through.
        went = !editor->isPresented();
    }
    EXPECT_EQ(answerer.asked, 1);
    // Stops the test here if no question came, as first() needs a text to read.
    ASSERT_EQ(answerer.texts.size(), 1);
    EXPECT_TRUE(answerer.texts.first().contains(editor->editorKind()));
    EXPECT_TRUE(answerer.texts.first().contains(QStringLiteral("Garden")));
    EXPECT_EQ(went, c.went);
    EXPECT_EQ(QImage(document->path.toString()).size(),
              c.written ? QSize(90, 160) : QSize(160, 90));
    EXPECT_EQ(editor->isPresented(), !c.went);
    // Going back must leave the edit whole, both the unsaved mark and the angle.
    if (!c.went) {
        EXPECT_TRUE(editor->hasUnsavedChanges());
        EXPECT_NEAR(editor->IKV()->rotationAngle(), M_PI / 2, 1e-9);
    }
    store().finishSaves();
}

// The label becomes the end of the test's name, so it has to be unique and made of letters, digits
// or underscores.
INSTANTIATE_TEST_SUITE_P(
    Answers, ImageEditorQuestion,
    ::testing::Values(ImageCase{"QuitSave", Occasion::Quit, "saveChangesButton", true, true},
                      ImageCase{"QuitDiscard", Occasion::Quit, "discardChangesButton", true, false},
                      ImageCase{"QuitGoBack", Occasion::Quit, "goBackButton", false, false},
                      ImageCase{"EscapeDiscard", Occasion::Escape, "discardChangesButton", true,
                                false},
                      ImageCase{"RestoreSave", Occasion::Restore, "saveChangesButton", true, true},
                      ImageCase{"RestoreGoBack", Occasion::Restore, "goBackButton", false, false}),
    [](const auto &info) { return std::string(info.param.label); });
