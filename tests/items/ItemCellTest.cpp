/*
 * Checks how an item's cell is filled, loads its picture, answers tooltips and paints itself. The
 * cell tests set a file URL and then ask for a preview, either directly or through a shared queue
 * that reports back by signal. The delegate tests store values under roles in a one-row model,
 * call fillCell and inspect the delegate's cell; after a change to the row or the arrival of a
 * picture, fillCell has to run again before the cell shows it. Results from the background reach
 * the cell only while the event loop runs, so those tests wait or process events before they
 * check.
 */
#include "items/ItemCell.h"
#include "items/ItemCellDelegate.h"
#include "platform/DataFolder.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QTest>
#include <QThreadPool>

namespace {

// Pictures a cell shows are a record's files, which are read only inside the documents folder.
class DocumentsDir : public QTemporaryDir
{
public:
    // The X characters are replaced to give a unique name, and the folder is removed with the
    // object.
    DocumentsDir() : QTemporaryDir(prepared() + QStringLiteral("/cell-XXXXXX")) {}

private:
    // Runs while the base class's argument is being evaluated, before the object exists, hence
    // static. The parent folder must be created first, because QTemporaryDir does not create
    // missing parents.
    static QString prepared()
    {
        QDir().mkpath(DataFolder::documentsPath());
        return DataFolder::documentsPath();
    }
};

// The suffix of the name selects the file format. A failed save is reported with EXPECT, as ASSERT
// cannot be used in a function that returns a value.
QString writeImage(const QTemporaryDir &dir, const QString &name, const QSize &size)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    const QString path = dir.filePath(name);
    EXPECT_TRUE(image.save(path));
    return path;
}

} // namespace

TEST(ItemCellTest, ANewCellShowsNoPictureAndNoLoanMark)
{
    ItemCell cell;
    EXPECT_TRUE(cell.thumbnailView.image.isNull());
    EXPECT_TRUE(cell.loanTagView.hidden);
    EXPECT_EQ(ItemCell::previewLoadingOperationQueue()->objectName(),
              "IItemImageFile Preview Loading Queue");
    // Two calls must give the same queue, since cells share it and the tests below wait on it.
    EXPECT_EQ(ItemCell::previewLoadingOperationQueue(), ItemCell::previewLoadingOperationQueue());
}

TEST(ItemCellTest, OnlyReadableImagesMakeAnImageSource)
{
    DocumentsDir dir;
    const QString text = dir.filePath("notes.txt");
    QFile file(text);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("not an image at all");
    // Closing flushes the text to disk, so the cell is turned down for the content and not for an
    // empty file.
    file.close();

    // One cell goes through three failures: no URL, a relative URL that names no local file, and a
    // file that is no image.
    ItemCell cell;
    EXPECT_FALSE(cell.createImageSource());
    cell.setUrl(QUrl(QStringLiteral("relative/path.png")));
    EXPECT_FALSE(cell.createImageSource());
    cell.setUrl(QUrl::fromLocalFile(text));
    EXPECT_FALSE(cell.createImageSource());
    EXPECT_FALSE(cell.loadMetadata());
    // A failed load leaves the picture null and reports nothing.
    cell.getPreviewImage();
    EXPECT_TRUE(cell.thumbnailView.image.isNull());

    ItemCell photo;
    photo.setUrl(QUrl::fromLocalFile(writeImage(dir, "photo.png", QSize(300, 200))));
    photo.setFileType(QStringLiteral("public.png"));
    EXPECT_TRUE(photo.createImageSource());
    EXPECT_TRUE(photo.loadMetadata());
    EXPECT_EQ(photo.imageProperties().value("PixelWidth").toInt(), 300);
    EXPECT_EQ(photo.fileType(), "public.png");
}

TEST(ItemCellTest, PreviewsAreAtMost160PixelsOnTheLongerSide)
{
    DocumentsDir dir;
    ItemCell cell;
    cell.setUrl(QUrl::fromLocalFile(writeImage(dir, "large.jpg", QSize(4000, 3000))));
    cell.getPreviewImage();
    // The longer side sets the scale: 160 / 4000 is 0.04, and 3000 times 0.04 gives 120.
    EXPECT_EQ(cell.thumbnailView.image.size(), QSize(160, 120));

    ItemCell small;
    small.setUrl(QUrl::fromLocalFile(writeImage(dir, "small.png", QSize(40, 90))));
    small.getPreviewImage();
    // Both sides are already below 160, and a small picture is not enlarged.
    EXPECT_EQ(small.thumbnailView.image.size(), QSize(40, 90));
}

TEST(ItemCellTest, QueuedPreviewArrivesOnTheMainThreadUnlessAPictureIsShown)
{
    DocumentsDir dir;
    ItemCell cell;
    cell.setUrl(QUrl::fromLocalFile(writeImage(dir, "tall.png", QSize(600, 1200))));
    QSignalSpy arrived(&cell, &ItemCell::previewImageChanged);
    cell.requestPreviewImage();
    // The retrying check keeps the event loop running, which the delivery needs. The height is the
    // longer side here, so 600 x 1200 shrinks to 80 x 160.
    QTRY_COMPARE(arrived.count(), 1);
    EXPECT_EQ(cell.thumbnailView.image.size(), QSize(80, 160));

    // A cell that shows a picture asks for nothing.
    cell.requestPreviewImage();
    // Draining the queue and then the pending events gives an unwanted second preview time to show
    // up; without both, the count could be read too early.
    ItemCell::previewLoadingOperationQueue()->waitForDone();
    QCoreApplication::processEvents();
    EXPECT_EQ(arrived.count(), 1);

    // A cell gone before its preview arrived is left alone.
    auto gone = std::make_unique<ItemCell>();
    gone->setUrl(cell.url());
    gone->requestPreviewImage();
    // The cell is destroyed while its request may still be running. Draining the queue afterwards
    // lets a late result arrive, and the test passes if that does no harm.
    gone.reset();
    ItemCell::previewLoadingOperationQueue()->waitForDone();
    QCoreApplication::processEvents();
}

TEST(ItemCellTest, DelegateFillsTheCellFromTheRowAndAnswersTooltipsByPart)
{
    QStandardItemModel model(1, 1);
    auto *row = new QStandardItem;
    // The model takes ownership of the row; the raw pointer is kept only to change its data later.
    model.setItem(0, 0, row);
    using Cell = ItemCell;
    row->setData(QStringLiteral("Lamp"), Cell::NameRole);
    row->setData(true, Cell::ArchivedRole);
    row->setData(QStringLiteral("Brass desk lamp"), Cell::DescRole);
    row->setData(QStringLiteral("$20"), Cell::ValueRole);
    row->setData(QStringLiteral("Item's purchase price"), Cell::ValueToolTipRole);
    row->setData(QStringList{"Kitchen"}, Cell::TagNamesRole);
    row->setData(true, Cell::LoanedRole);
    row->setData(QStringLiteral("Item loaned to Ann"), Cell::LoanToolTipRole);

    ItemCellDelegate delegate;
    delegate.fillCell(model.index(0, 0));
    // This pointer is used again after later fillCell calls, so the delegate must refill the same
    // cell and not replace it.
    const ItemCell *cell = delegate.cell();
    EXPECT_EQ(cell->nameField.text, "Lamp");
    // Archived items are named in red.
    EXPECT_GT(cell->nameField.textColor.redF(), 0.9);
    EXPECT_LT(cell->nameField.textColor.greenF(), 0.3);
    EXPECT_EQ(cell->descField.toolTip, "Brass desk lamp");
    EXPECT_FALSE(cell->loanTagView.hidden);
    EXPECT_FALSE(cell->loanTagView.image.isNull());

    // The rectangles of the parts are computed from the bounds passed in, so tooltips and painting
    // have to use the same bounds to agree.
    const QRect bounds(0, 0, 400, ItemCell::RowHeight);
    EXPECT_EQ(cell->toolTipAt(bounds, cell->valueRect(bounds).center()), "Item's purchase price");
    EXPECT_EQ(cell->toolTipAt(bounds, cell->descRect(bounds).center()), "Brass desk lamp");
    EXPECT_EQ(cell->toolTipAt(bounds, cell->loanTagRect(bounds).center()), "Item loaned to Ann");
    EXPECT_TRUE(cell->toolTipAt(bounds, cell->thumbnailRect(bounds).center()).isEmpty());

    // A row without a loan hides the mark again.
    row->setData(false, Cell::LoanedRole);
    row->setData(false, Cell::ArchivedRole);
    delegate.fillCell(model.index(0, 0));
    EXPECT_TRUE(cell->loanTagView.hidden);
    EXPECT_FALSE(cell->nameField.textColor.isValid());

    QImage canvas(bounds.size(), QImage::Format_ARGB32_Premultiplied);
    canvas.fill(Qt::white);
    QPainter painter(&canvas);
    cell->paint(&painter, bounds, QPalette());
    painter.end();
    // The name and the value are drawn where their parts lie.
    const auto inked = [&canvas](const QRect &part) {
        int count = 0;
        for (int y = part.top(); y <= part.bottom(); ++y) {
            for (int x = part.left(); x <= part.right(); ++x)
                count += canvas.pixelColor(x, y) != QColor(Qt::white);
        }
        return count;
    };
    EXPECT_GT(inked(cell->nameRect(bounds)), 20);
    EXPECT_GT(inked(cell->valueRect(bounds)), 20);
    EXPECT_LT(cell->nameRect(bounds).right(), cell->valueRect(bounds).left());

    // A list without values, in a narrow pane, keeps the value's place for the name.
    row->setData(QString(), Cell::ValueRole);
    delegate.fillCell(model.index(0, 0));
    const QRect narrow(0, 0, 240, ItemCell::RowHeight);
    // With no value to show, the name stretches to the right edge that the value would have had.
    EXPECT_EQ(cell->nameRect(narrow).right(), cell->valueRect(narrow).right());
    EXPECT_GT(cell->nameRect(narrow).width(), cell->valueRect(narrow).width());
}

TEST(ItemCellTest, DelegateDecodesTheThumbnailOffThePaintAndRedrawsOnArrival)
{
    DocumentsDir dir;
    QStandardItemModel model(1, 1);
    auto *row = new QStandardItem;
    model.setItem(0, 0, row);
    row->setData(QStringList{writeImage(dir, "photo.jpg", QSize(2000, 1000))},
                 ItemCell::PicturePathsRole);

    ItemCellDelegate delegate;
    // The spy is attached before the first fill, so the signal cannot be missed.
    QSignalSpy redraw(&delegate, &ItemCellDelegate::repaintNeeded);
    delegate.fillCell(model.index(0, 0));
    // Nothing is read while the row is drawn: the picture comes later.
    EXPECT_TRUE(delegate.cell()->thumbnailView.image.isNull());
    // Waiting runs the event loop for up to five seconds, until the decoded picture is announced.
    ASSERT_TRUE(redraw.wait(5000));
    // The signal only asks for a redraw; this second fill puts the picture into the cell. The 2:1
    // shape is kept, so 2000 x 1000 becomes 102 x 51.
    delegate.fillCell(model.index(0, 0));
    // At twice the drawn size, for high-density screens.
    EXPECT_EQ(delegate.cell()->thumbnailView.image.size(), QSize(102, 51));
}
