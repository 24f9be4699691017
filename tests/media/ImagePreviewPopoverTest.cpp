/*
 * Clicks thumbnails in a list and checks which picture the preview popover shows, where it sits
 * and what closes it. The fixture's SetUp builds a window with a three-row list whose rows carry
 * file URLs, click() passes a row's position to the presenter and waits for its signal, and the
 * tests then read the popover and its image back through the same presenter. The presenter lives
 * as long as one test, so clicks within a test act on the state the earlier ones left.
 */
#include "media/ImagePreviewPopover.h"
#include "media/DragDropImageView.h"
#include "media/ImagePreviewPresenter.h"
#include "platform/DataFolder.h"
#include "widgets/Popover.h"
#include "widgets/PopoverWindow.h"

#include "MediaTestFiles.h"

#include <gtest/gtest.h>

#include <QListView>
#include <QPushButton>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTest>
#include <QVBoxLayout>

using namespace MediaTestFiles;

namespace {

constexpr int kUrlRole = Qt::UserRole + 1;

// A list of found images, as the folder import shows them, in a window.
class ImagePreviewPopoverTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Two readable pictures and one path that is never written, so row 2 stands for a missing
        // file. The red one is 900 x 600: shown 400 wide, its height is 400 * 600 / 900 = 266.7,
        // hence the 267 expected below.
        const QString paths[] = {
            writeImage(dir, QStringLiteral("red.png"), QSize(900, 600), Qt::red),
            writeImage(dir, QStringLiteral("blue.png"), QSize(300, 600), Qt::blue),
            dir.filePath(QStringLiteral("gone.png")),
        };
        for (const QString &path : paths) {
            auto *row = new QStandardItem(QFileInfo(path).fileName());
            row->setData(QUrl::fromLocalFile(path), kUrlRole);
            model.appendRow(row);
        }
        window.resize(900, 600);
        list = new QListView(&window);
        list->setModel(&model);
        list->setGeometry(500, 50, 300, 400);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    }

    // Clicks row `row`'s thumbnail and waits for the picture to settle.
    bool click(int row)
    {
        // The spy must exist before the click. Its wait() counts just the signals that arrive
        // while it runs, so this relies on the presenter reporting from the event loop and not
        // inside thumbnailClicked().
        QSignalSpy settled(&presenter, &ImagePreviewPresenter::previewSettled);
        const QPoint inside = list->visualRect(model.index(row, 0)).center();
        presenter.thumbnailClicked(list, inside, kUrlRole);
        if (!settled.wait(3000))
            return false;
        // False therefore has two meanings for the caller: no signal within three seconds, or a
        // signal whose first argument was false.
        return settled.first().first().toBool();
    }

    QColor shownColor() const
    {
        // Needs a popover with a picture in it, so call it after a click() that returned true.
        const QImage shown = presenter.previewPopover()->previewImageV()->image();
        return shown.pixelColor(shown.width() / 2, shown.height() / 2);
    }

    // The rows' pictures are records' files: in the documents folder.
    QTemporaryDir dir{DataFolder::documentsPath() + QStringLiteral("/XXXXXX")};
    QStandardItemModel model;
    // Members are destroyed from the last to the first: the presenter goes before the window, and
    // the window deletes its child list while the model is still alive.
    QWidget window;
    QListView *list = nullptr;
    ImagePreviewPresenter presenter;
};

} // namespace

TEST_F(ImagePreviewPopoverTest, ASecondClickSwapsThePictureInTheOpenPopover)
{
    ASSERT_TRUE(click(0));
    Popover *popover = presenter.popover();
    ASSERT_NE(popover, nullptr);
    EXPECT_TRUE(popover->isShown());
    EXPECT_EQ(popover->behavior(), ClosesOnOutsideClick);
    EXPECT_TRUE(popover->canBecomeKey());
    EXPECT_EQ(shownColor(), QColor(Qt::red));
    // Beside the row, on its left.
    const QRect cell(
        list->viewport()->mapTo(&window, list->visualRect(model.index(0, 0)).topLeft()),
        list->visualRect(model.index(0, 0)).size());
    EXPECT_LE(popover->popoverWindow()->geometry().right(), cell.left());
    // Decoded at the size shown.
    EXPECT_EQ(presenter.previewPopover()->previewImageV()->image().size(), QSize(400, 267));

    ASSERT_TRUE(click(1));
    // The same pointer shows that the open popover was reused.
    EXPECT_EQ(presenter.popover(), popover);
    EXPECT_EQ(shownColor(), QColor(Qt::blue));
}

TEST_F(ImagePreviewPopoverTest, TheCloseButtonAndAClickOutsideCloseIt)
{
    ASSERT_TRUE(click(0));
    auto *close = presenter.previewPopover()->findChild<QPushButton *>("closeButton");
    ASSERT_NE(close, nullptr);
    QTest::mouseClick(close, Qt::LeftButton);
    QTRY_VERIFY(!presenter.popover()->isShown());

    // A new popover after the old one closed.
    ASSERT_TRUE(click(1));
    ASSERT_TRUE(presenter.popover()->isShown());
    QTest::mouseClick(&window, Qt::LeftButton, {}, QPoint(20, 580));
    QTRY_VERIFY(!presenter.popover()->isShown());
}

TEST_F(ImagePreviewPopoverTest, UnreadableRowsAndClicksBesideTheRowsOpenNothing)
{
    EXPECT_FALSE(click(2));
    EXPECT_EQ(presenter.popover(), nullptr);

    QSignalSpy settled(&presenter, &ImagePreviewPresenter::previewSettled);
    // Near the bottom of the 400 high list, below its three short rows.
    presenter.thumbnailClicked(list, QPoint(150, 390), kUrlRole);
    QCoreApplication::processEvents();
    EXPECT_EQ(settled.count(), 0);
    EXPECT_EQ(presenter.popover(), nullptr);
}
