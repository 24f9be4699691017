/*
 * Drives the picture wells with hand-made drag, drop, mouse, key and context-menu events and then
 * checks the picture, the highlight and the signals that result. Small helpers build each event
 * and report whether the view accepted it, so no real drag session is needed. A drop that should
 * land is sent after an accepted enter, as in a real drag. The fixture gives its tests a fresh 200
 * x 200 well and four files of different kinds, while most of the round avatar view's tests build
 * their own view and need no files.
 */
#include "media/AvatarImageView.h"
#include "media/DragDropImageView.h"
#include "media/ImageDrops.h"
#include "records/DocumentTestSupport.h"

#include "MediaTestFiles.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>
#include <QTimer>
#include <QDragEnterEvent>
#include <QImageReader>
#include <QMimeData>
#include <QSignalSpy>
#include <QTest>

using namespace MediaTestFiles;

namespace {

// The caller owns the returned data. The events take only a raw pointer to it, so it must live
// until the enter, the drop and anything between them are done.
std::unique_ptr<QMimeData> filesDrag(const QString &path)
{
    auto mime = std::make_unique<QMimeData>();
    mime->setUrls({QUrl::fromLocalFile(path)});
    return mime;
}

// Returns whether the view took the drag. Passing other actions than the default copy lets a test
// offer a drag that cannot be copied.
bool enter(QWidget *view, const QMimeData *mime, Qt::DropActions actions = Qt::CopyAction)
{
    QDragEnterEvent event(QPoint(20, 20), actions, mime, Qt::LeftButton, Qt::NoModifier);
    // Starting from "ignored" means that a true result can only come from a handler that accepted
    // the event. The drop helper does the same.
    event.ignore();
    QApplication::sendEvent(view, &event);
    return event.isAccepted();
}

void leave(QWidget *view)
{
    QDragLeaveEvent event;
    QApplication::sendEvent(view, &event);
}

bool drop(QWidget *view, const QMimeData *mime)
{
    QDropEvent event(QPointF(20, 20), Qt::CopyAction, mime, Qt::LeftButton, Qt::NoModifier);
    event.ignore();
    QApplication::sendEvent(view, &event);
    return event.isAccepted();
}

// Renders the view afresh with grab(), so it need not be on screen and the result follows its
// present state. The match is exact on all three channels, which means the points tested must lie
// clear of blended edges.
bool isFrameGrey(QWidget *view, const QPoint &point)
{
    const QColor color = view->grab().toImage().pixelColor(point);
    return color.red() == 128 && color.green() == 128 && color.blue() == 128;
}

// Each test gets its own fixture object, so no picture or highlight carries over from one test to
// the next. The view is declared after the directory and therefore goes first, while its files
// still exist.
class DropViewsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        well.resize(200, 200);
        photo = writeImage(dir, QStringLiteral("photo.jpg"), QSize(800, 600), Qt::blue, "jpeg");
        notes = writeBytes(dir, QStringLiteral("notes.txt"), "Serial 12345\nBought in 2020\n");
        paper = writePdf(dir, QStringLiteral("paper.pdf"));
        // Forty equal control bytes under an unused suffix: neither name nor content gives a
        // preview to draw, which leads to the icon case.
        unknown = writeBytes(dir, QStringLiteral("data.qqq"), QByteArray(40, '\x03'));
    }

    QTemporaryDir dir;
    DragDropImageView well;
    QString photo, notes, paper, unknown;
};

} // namespace

TEST_F(DropViewsTest, RefusedDropsNeverHighlight)
{
    well.setAllowDrop(false);
    const auto mime = filesDrag(photo);
    EXPECT_FALSE(enter(&well, mime.get()));
    EXPECT_FALSE(well.isHighlighted());
    QSignalSpy dropped(&well, &DragDropImageView::dropComplete);
    // The drop is sent although the enter was refused. The view must turn it down too, with no
    // signal and no picture.
    EXPECT_FALSE(drop(&well, mime.get()));
    EXPECT_EQ(dropped.count(), 0);
    EXPECT_TRUE(well.image().isNull());
}

TEST_F(DropViewsTest, APictureHighlightsTheWellAndShowsWhenDropped)
{
    const auto mime = filesDrag(photo);
    EXPECT_TRUE(enter(&well, mime.get()));
    EXPECT_TRUE(well.isHighlighted());
    // A grey frame five pixels wide, inside the view.
    EXPECT_TRUE(isFrameGrey(&well, QPoint(0, 100)));
    EXPECT_TRUE(isFrameGrey(&well, QPoint(4, 100)));
    // On a 200 pixel wide view the right-hand frame covers columns 195 to 199, so this point
    // checks its inner column, on the very last row.
    EXPECT_TRUE(isFrameGrey(&well, QPoint(195, 199)));
    // The centre must stay free of grey, or a view filled with grey would pass the frame checks
    // above.
    EXPECT_FALSE(isFrameGrey(&well, QPoint(100, 100)));
    leave(&well);
    EXPECT_FALSE(well.isHighlighted());
    // Column 4 was grey a moment ago. Reading it again shows that the frame itself is gone and not
    // just the flag.
    EXPECT_FALSE(isFrameGrey(&well, QPoint(4, 100)));

    // Without copy among the offered actions the drag is taken but not highlighted.
    EXPECT_TRUE(enter(&well, mime.get(), Qt::MoveAction));
    EXPECT_FALSE(well.isHighlighted());

    QSignalSpy dropped(&well, &DragDropImageView::dropComplete);
    EXPECT_TRUE(enter(&well, mime.get()));
    EXPECT_TRUE(drop(&well, mime.get()));
    EXPECT_FALSE(well.isHighlighted());
    ASSERT_EQ(dropped.count(), 1);
    // The spy keeps a list of emissions, each a list of arguments: this is the first argument of
    // the first signal.
    EXPECT_EQ(dropped.first().first().toString(), photo);
    // Decoded at the size the well shows.
    EXPECT_EQ(well.image().size(), QSize(200, 150));
}

TEST_F(DropViewsTest, OtherFilesShowTheirThumbnailOrIcon)
{
    // Text and PDF files are expected to show a page-like preview, the unknown kind an icon. The
    // two differ in size, so the size alone tells which way was taken.
    const struct
    {
        QString path;
        QSize shown;
    } cases[] = {
        {notes, ImageDrops::FilePreviewSize},
        {paper, ImageDrops::FilePreviewSize},
        {unknown, ImageDrops::FileIconSize},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        // A new view for each case keeps the picture of one file from passing for that of the
        // next.
        DragDropImageView view;
        view.resize(200, 200);
        const auto mime = filesDrag(c.path);
        QSignalSpy dropped(&view, &DragDropImageView::dropComplete);
        EXPECT_TRUE(enter(&view, mime.get()));
        // The drag is accepted without a highlight: the frame is for pictures, while other files
        // are taken quietly.
        EXPECT_FALSE(view.isHighlighted());
        EXPECT_TRUE(drop(&view, mime.get()));
        EXPECT_EQ(view.image().size(), c.shown);
        ASSERT_EQ(dropped.count(), 1);
        EXPECT_EQ(dropped.first().first().toString(), c.path);
    }
}

// Covers a drag that carries pixels but no URL, as when a picture is dragged out of another
// program. The view must still highlight, show it and signal once.
TEST_F(DropViewsTest, PictureDataWithoutAFileTellsNoPath)
{
    QMimeData mime;
    mime.setImageData(filled(QSize(60, 40), Qt::green));
    EXPECT_TRUE(enter(&well, &mime));
    EXPECT_TRUE(well.isHighlighted());
    QSignalSpy dropped(&well, &DragDropImageView::dropComplete);
    EXPECT_TRUE(drop(&well, &mime));
    // 60 x 40 is smaller than the 200 x 200 well and keeps its size, so small pictures are not
    // enlarged.
    EXPECT_EQ(well.image().size(), QSize(60, 40));
    ASSERT_EQ(dropped.count(), 1);
    // A null string, not merely an empty one, is what tells a receiver that there is no file
    // behind the picture.
    EXPECT_TRUE(dropped.first().first().toString().isNull());
}

TEST_F(DropViewsTest, DraggingOutOffersTestPngAndOwnDragsChangeNothing)
{
    // With no picture set there is nothing to drag, and the result is a null pointer that callers
    // must check for.
    EXPECT_EQ(well.dragOutMimeData(), nullptr);
    const QImage picture = filled(QSize(120, 80), Qt::red);
    well.setImage(picture);
    const std::unique_ptr<QMimeData> out = well.dragOutMimeData();
    ASSERT_NE(out, nullptr);
    ASSERT_EQ(out->urls().size(), 1);
    const QString file = out->urls().first().toLocalFile();
    EXPECT_EQ(QFileInfo(file).fileName(), "test.png");
    // The file offered for the drag must not be left in the working directory.
    EXPECT_NE(QFileInfo(file).absolutePath(), QDir::currentPath());
    QImageReader reader(file);
    EXPECT_EQ(reader.format(), "png");
    // The file holds the picture at its own 120 x 80, not scaled to the view's 200 x 200.
    EXPECT_EQ(reader.read().size(), QSize(120, 80));
    EXPECT_TRUE(out->hasImage());

    const QPixmap pixmap = well.dragOutPixmap();
    // The drag pixmap has the size of the view, not of the picture. The comparison uses
    // device-independent units, so it also holds on high-density screens.
    EXPECT_EQ(pixmap.deviceIndependentSize(), QSizeF(200, 200));
    const QColor half = pixmap.toImage().pixelColor(100, 100);
    // Half of 255 is 127.5, hence 128 with a little room for rounding. Red stays at 255 because
    // pixelColor() gives the colour without the alpha multiplied in.
    EXPECT_NEAR(half.alpha(), 128, 2);
    EXPECT_EQ(half.red(), 255);

    // Our own picture dropped back on us.
    QSignalSpy dropped(&well, &DragDropImageView::dropComplete);
    // The drag is accepted, yet the drop leaves the picture as it was and sends no signal, so a
    // user who lets go over the source changes nothing.
    EXPECT_TRUE(enter(&well, out.get()));
    EXPECT_TRUE(drop(&well, out.get()));
    EXPECT_EQ(dropped.count(), 0);
    EXPECT_EQ(well.image(), picture);
    // Another well takes it.
    DragDropImageView other;
    // The very same data is offered to a second view. It must be taken there, which shows that a
    // view turns down its own drags and not every drag that comes from a well.
    other.resize(200, 200);
    EXPECT_TRUE(enter(&other, out.get()));
    EXPECT_TRUE(drop(&other, out.get()));
    EXPECT_EQ(other.image().size(), QSize(120, 80));
}

TEST_F(DropViewsTest, WithoutDragOutAPressDoesNothing)
{
    well.setAllowDrag(false);
    well.setImage(filled(QSize(50, 50), Qt::red));
    QTest::mousePress(&well, Qt::LeftButton, {}, QPoint(50, 50));
    // The pointer travels 100 pixels each way, far more than the usual distance for starting a
    // drag, so only the switch above can hold a drag back.
    QTest::mouseMove(&well, QPoint(150, 150));
    QTest::mouseRelease(&well, Qt::LeftButton, {}, QPoint(150, 150));
    EXPECT_EQ(well.image().size(), QSize(50, 50));
}

TEST(AvatarViewTest, ClipsToACircleWithABorder)
{
    AvatarImageView avatar;
    avatar.resize(60, 60);
    // Half the side of the 60 x 60 view, which turns the rounded square into a circle.
    EXPECT_EQ(avatar.cornerRadius(), 30.0);
    avatar.setBorderColor(Qt::black);
    avatar.setBorderWidth(2.0f);
    avatar.setAVImage(filled(QSize(100, 100), Qt::red), false);
    const QImage shown = avatar.grab().toImage();
    const QColor corner = shown.pixelColor(1, 1);
    // Pixel (1, 1) is about 41 pixels from the centre at (30, 30), outside the radius of 30, so
    // the red picture must not reach it.
    EXPECT_FALSE(corner.red() > 200 && corner.green() < 50);
    EXPECT_EQ(shown.pixelColor(30, 30), QColor(Qt::red));
    // The top middle pixel lies within the two pixel border. A lightness below 40 instead of pure
    // black leaves room for smoothed edges.
    EXPECT_LT(shown.pixelColor(30, 0).lightness(), 40);
}

// Passing true as the second argument shows the picture but leaves avImage() null, while false
// makes avImage() return it. composedImage() shows what has been set in both cases.
TEST(AvatarViewTest, PicturesLayerAndOnlyUnclearedOnesAreKept)
{
    AvatarImageView avatar;
    avatar.resize(60, 60);
    avatar.setAVImage(QImage(), true);
    EXPECT_TRUE(avatar.avImage().isNull());
    const QImage empty = avatar.composedImage();
    ASSERT_FALSE(empty.isNull());
    // The drawn placeholder is not blank.
    EXPECT_GT(qAlpha(empty.pixel(30, 30)), 0);

    const QImage red = filled(QSize(40, 40), Qt::red);
    avatar.setAVImage(red, true);
    EXPECT_TRUE(avatar.avImage().isNull());
    EXPECT_EQ(avatar.composedImage().pixelColor(30, 30), QColor(Qt::red));
    avatar.setAVImage(red, false);
    EXPECT_EQ(avatar.avImage(), red);

    // A picture with a transparent left half shows the earlier one through it.
    QImage half = filled(QSize(40, 40), Qt::transparent, QImage::Format_ARGB32_Premultiplied);
    // The painter is a temporary that ends with this statement, so it has let go of the image
    // before the image is handed on.
    QPainter(&half).fillRect(20, 0, 20, 40, Qt::blue);
    avatar.setAVImage(half, false);
    EXPECT_EQ(avatar.composedImage().pixelColor(10, 30), QColor(Qt::red));
    // The 40 pixel picture is stretched to the 60 pixel view, a factor of 1.5, so its edge at 20
    // moves to 30. Column 10 falls in the clear half and column 50 in the blue one.
    EXPECT_EQ(avatar.composedImage().pixelColor(50, 30), QColor(Qt::blue));
    EXPECT_EQ(avatar.composedImage().size(), QSize(60, 60));
}

TEST(AvatarViewTest, ManyLayersStillShowWhatLiesBeneath)
{
    AvatarImageView avatar;
    avatar.resize(80, 80);
    avatar.setAVImage(filled(QSize(80, 80), Qt::red), false);
    // Each picture covers one quarter of the top half and leaves the rest transparent.
    const QColor colors[] = {Qt::blue, Qt::green, Qt::yellow, Qt::magenta, Qt::cyan};
    for (int i = 0; i < 5; ++i) {
        QImage layer = filled(QSize(80, 80), Qt::transparent, QImage::Format_ARGB32_Premultiplied);
        // The columns start at 0, 20, 40 and 60. The fifth picture wraps round to 0, since 4 % 4
        // is 0, and covers the blue one with cyan.
        QPainter(&layer).fillRect(QRect((i % 4) * 20, 0, 20, 40), colors[i]);
        avatar.setAVImage(layer, false);
    }
    const QImage shown = avatar.composedImage();
    EXPECT_EQ(shown.pixelColor(10, 20), QColor(Qt::cyan));
    EXPECT_EQ(shown.pixelColor(30, 20), QColor(Qt::green));
    EXPECT_EQ(shown.pixelColor(50, 20), QColor(Qt::yellow));
    EXPECT_EQ(shown.pixelColor(70, 20), QColor(Qt::magenta));
    // Row 60 lies below all five painted areas, so the opaque red set first must still show
    // through every layer.
    EXPECT_EQ(shown.pixelColor(40, 60), QColor(Qt::red));
}

TEST(AvatarViewTest, AReleaseInsideClicksOnce)
{
    AvatarImageView avatar;
    avatar.resize(60, 60);
    avatar.setAllowDrag(false);
    QSignalSpy clicked(&avatar, &AvatarImageView::clicked);
    QTest::mouseClick(&avatar, Qt::LeftButton, {}, QPoint(30, 30));
    EXPECT_EQ(clicked.count(), 1);
    QTest::mousePress(&avatar, Qt::LeftButton, {}, QPoint(30, 30));
    // Column 90 is outside the 60 pixel wide view: a press inside that is released outside counts
    // as no click.
    QTest::mouseRelease(&avatar, Qt::LeftButton, {}, QPoint(90, 30));
    EXPECT_EQ(clicked.count(), 1);
    QTest::mouseClick(&avatar, Qt::RightButton, {}, QPoint(30, 30));
    EXPECT_EQ(clicked.count(), 1);
    EXPECT_NE(avatar.privateDragType(), DragDropImageView().privateDragType());
}

TEST_F(DropViewsTest, EnterSpaceAndTheContextMenuChooseAFileTakenAsItsDrop)
{
    // Stands in for the file dialog: it records the title of each request and hands back the
    // answer set on it. With no answer set, as at first, the request counts as cancelled.
    FakeFileDialogs chooser;
    well.setChooseFileTitle(QStringLiteral("Add a document"));
    well.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&well));
    EXPECT_EQ(well.focusPolicy(), Qt::StrongFocus);
    EXPECT_FALSE(well.accessibleName().isEmpty());
    QSignalSpy dropped(&well, &DragDropImageView::dropComplete);

    // Cancelled: nothing taken.
    QTest::keyClick(&well, Qt::Key_Return);
    EXPECT_EQ(chooser.titles, QStringList{QStringLiteral("Add a document")});
    EXPECT_EQ(dropped.count(), 0);

    chooser.answer = photo;
    QTest::keyClick(&well, Qt::Key_Space);
    ASSERT_EQ(dropped.count(), 1);
    EXPECT_EQ(dropped.first().first().toString(), photo);
    EXPECT_EQ(well.image().size(), QSize(200, 150));
    // A file of another kind shows as a drop of it does.
    chooser.answer = notes;
    // The menu is expected to hold sendEvent() below until it closes, so the code that works it
    // has to be queued beforehand and run from inside the menu's own event loop. A failed ASSERT
    // here leaves only the lambda, not the test.
    QTimer::singleShot(0, [] {
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        ASSERT_NE(menu, nullptr);
        ASSERT_EQ(menu->actions().size(), 1);
        menu->actions().first()->trigger();
        menu->close();
    });
    QContextMenuEvent menuKey(QContextMenuEvent::Keyboard, QPoint(10, 10),
                              well.mapToGlobal(QPoint(10, 10)));
    QApplication::sendEvent(&well, &menuKey);
    // The count is a running total: the photo was the first drop and the notes file is the second.
    // It is checked straight after the event, so the choice must be finished by then.
    ASSERT_EQ(dropped.count(), 2);
    EXPECT_EQ(well.image().size(), ImageDrops::FilePreviewSize);

    // A well that takes no drops takes no focus and no key either.
    well.setAllowDrop(false);
    EXPECT_EQ(well.focusPolicy(), Qt::NoFocus);
    QTest::keyClick(&well, Qt::Key_Return);
    // Return, Space and the menu asked once each. The last Return must not add a fourth request.
    EXPECT_EQ(chooser.titles.size(), 3);
}

TEST_F(DropViewsTest, APhotoWellLeavesTheChoiceToItsOwnerAsAClickDoes)
{
    AvatarImageView avatar;
    QSignalSpy clicked(&avatar, &AvatarImageView::clicked);
    // The key has the same effect as a click: one signal, with the choice of a file left to
    // whoever listens.
    QTest::keyClick(&avatar, Qt::Key_Enter);
    EXPECT_EQ(clicked.count(), 1);
}
