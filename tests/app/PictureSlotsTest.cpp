// Every kind of picture file through every place that shows a record's picture: the item list's
// cell, a grouping screen's item cell, the documents tab's preview pane, the album's tile and
// the photo report. Each shows what an independent reader sees in the file, upright; a PDF
// shows its thumbnail file in the cells and tiles and its first page where it is read whole.
#include "album/AlbumGridModel.h"
#include "album/AlbumGridView.h"
#include "groups/GroupItemsModel.h"
#include "items/InventoryListModel.h"
#include "items/ItemCell.h"
#include "items/ItemCellDelegate.h"
#include "records/DocumentPreviewPane.h"
#include "reports/ReportHelpers.h"
#include "reports/pages/PhotoReport.h"
#include "support/PictureKinds.h"
#include "support/StoreFixture.h"

#include <QPdfWriter>
#include <QProcess>
#include <QStandardPaths>
#include <QVariantAnimation>

using namespace PictureKinds;

namespace {

constexpr double Tolerance = 10.0;

struct Picture
{
    QString name;
    QString path;
    QString thumbnail; // empty for pictures: they show themselves
    QImage upright;    // the independent reader's picture
    bool alpha = false;
};

// A one-page PDF whose page is `image` edge to edge, and a thumbnail of it made by poppler.
bool makePdf(const QString &path, const QString &thumbnail, const QImage &image)
{
    {
        QPdfWriter writer(path);
        writer.setResolution(72);
        writer.setPageSize(QPageSize(QSizeF(image.size()), QPageSize::Point));
        writer.setPageMargins(QMarginsF());
        QPainter painter(&writer);
        painter.drawImage(QRect(QPoint(), image.size()), image);
    }
    QProcess poppler;
    const QString stem = thumbnail.chopped(4);
    poppler.start(QStringLiteral("pdftoppm"),
                  {"-png", "-singlefile", "-scale-to", "160", path, stem});
    return poppler.waitForFinished(60000) && poppler.exitCode() == 0 &&
           QFileInfo::exists(thumbnail);
}

// The part of `shown` where a picture of `upright`'s proportions is drawn fitted and centred
// in `box`.
QImage fittedPart(const QImage &shown, const QRectF &box, const QSize &upright)
{
    const QSizeF size = QSizeF(upright).scaled(box.size(), Qt::KeepAspectRatio);
    QRectF target(QPointF(), size);
    target.moveCenter(box.center());
    // A pixel in from each edge: the edges blend with what is around them.
    return shown.copy(target.toAlignedRect().adjusted(1, 1, -1, -1));
}

double differenceTo(const QImage &shown, const QImage &upright)
{
    if (shown.isNull())
        return 255;
    return meanDifference(shown, scaledReference(upright, shown.size()));
}

} // namespace

class PictureSlotsTest : public StoreFixture
{
protected:
    void SetUp() override
    {
        StoreFixture::SetUp();
        if (!convertAvailable() || QStandardPaths::findExecutable("pdftoppm").isEmpty())
            GTEST_SKIP() << "ImageMagick or poppler is not installed";
        const QDir documents(DataFolder::documentsPath());
        for (const Kind &kind : kinds()) {
            ASSERT_TRUE(make(documents, kind)) << kind.file.toStdString();
            const QString path = documents.filePath(kind.file);
            m_pictures.append({kind.name, path, QString(), reference(path), kind.alpha});
            ASSERT_FALSE(m_pictures.last().upright.isNull()) << kind.file.toStdString();
        }
        const QImage page = source(false);
        const QString pdf = documents.filePath(QStringLiteral("receipt.pdf"));
        const QString thumbnail = documents.filePath(QStringLiteral("receipt-thumb.png"));
        ASSERT_TRUE(makePdf(pdf, thumbnail, page));
        m_pictures.append({QStringLiteral("PDF with its thumbnail"), pdf, thumbnail, page});

        for (const Picture &picture : m_pictures) {
            auto item = std::make_shared<InventoryItem>();
            item->ID = QStringLiteral("I-") + picture.name;
            item->Name = picture.name;
            auto document = std::make_shared<ItemDocument>();
            document->ID = QStringLiteral("D-") + picture.name;
            document->itemID = item->ID;
            document->name = picture.name;
            document->path = picture.path;
            document->thumbnail = picture.thumbnail;
            item->PrimaryDocumentID = document->ID;
            ensureList(model().items).append(item);
            ensureList(model().documents).append(document);
            m_items.append(item);
        }
        store().noteRecordsChanged();
    }

    // The picture a cell of `rows` shows for each item, by the item's name.
    QHash<QString, QImage> cellPictures(const QAbstractItemModel &rows)
    {
        ItemCellDelegate delegate;
        QHash<QString, QImage> shown;
        for (int row = 0; row < rows.rowCount(); ++row) {
            const QModelIndex index = rows.index(row, 0);
            QImage image;
            // Asked again as the view would on each redraw, until the picture arrives.
            (void)QTest::qWaitFor(
                [&] {
                    delegate.fillCell(index);
                    image = delegate.cell()->thumbnailView.image;
                    return !image.isNull();
                },
                10000);
            shown.insert(index.data(ItemCell::NameRole).toString(), image);
        }
        return shown;
    }

    QList<Picture> m_pictures;
    QList<std::shared_ptr<InventoryItem>> m_items;
};

TEST_F(PictureSlotsTest, ListAndGroupingCellsShowEveryKindUpright)
{
    InventoryListModel list;
    list.reloadData();
    GroupItemsModel group;
    group.setItems(m_items);
    for (const auto &[slot, rows] :
         {std::pair<const char *, const QAbstractItemModel *>{"item list", &list},
          {"grouping screen", &group}}) {
        ASSERT_EQ(rows->rowCount(), m_pictures.size()) << slot;
        const QHash<QString, QImage> shown = cellPictures(*rows);
        for (const Picture &picture : m_pictures) {
            EXPECT_LT(differenceTo(shown.value(picture.name), picture.upright), Tolerance)
                << slot << ": " << picture.name.toStdString();
        }
    }
}

TEST_F(PictureSlotsTest, ThePreviewPaneShowsEveryKindUpright)
{
    DocumentPreviewPane pane;
    pane.resize(400, 500);
    for (const Picture &picture : m_pictures) {
        QSignalSpy loaded(&pane, &DocumentPreviewPane::previewLoaded);
        pane.loadPreview(picture.path, picture.thumbnail);
        ASSERT_TRUE(loaded.wait(10000)) << picture.name.toStdString();
        const QImage shown = pane.previewImage();
        // Upright, never enlarged, in its own proportions.
        if (picture.thumbnail.isEmpty()) {
            const QSize upright = picture.upright.size();
            EXPECT_LE(shown.width(), upright.width()) << picture.name.toStdString();
            EXPECT_LE(shown.height(), upright.height()) << picture.name.toStdString();
            EXPECT_NEAR(double(shown.width()) / qMax(1, shown.height()),
                        double(upright.width()) / upright.height(), 0.02)
                << picture.name.toStdString();
        }
        EXPECT_LT(differenceTo(shown, picture.upright), Tolerance) << picture.name.toStdString();
    }
}

TEST_F(PictureSlotsTest, AlbumTilesShowEveryKindUpright)
{
    AlbumGridModel tiles;
    tiles.reload();
    AlbumGridView grid;
    grid.setGridModel(&tiles);
    grid.resize(1200, 2400);
    grid.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid));
    grid.glideAnimation()->stop();
    ASSERT_EQ(tiles.rowCount(), m_pictures.size());
    for (int row = 0; row < tiles.rowCount(); ++row) {
        const QModelIndex index = tiles.index(row);
        const QString path = index.data(AlbumGridModel::PathRole).toString();
        const auto picture = std::find_if(m_pictures.cbegin(), m_pictures.cend(),
                                          [&](const Picture &p) { return p.path == path; });
        ASSERT_NE(picture, m_pictures.cend());
        // A tile is drawn on its carrier: a see-through picture shows the carrier's colour.
        if (picture->alpha)
            continue;
        const QRect box = AlbumGridView::previewRect(grid.visualRect(index));
        ASSERT_TRUE(grid.viewport()->rect().contains(box)) << picture->name.toStdString();
        double difference = 255;
        // The tile shows an icon until its picture arrives.
        (void)QTest::qWaitFor(
            [&] {
                const QImage shown = grid.viewport()->grab().toImage();
                difference =
                    differenceTo(fittedPart(shown, box, picture->upright.size()), picture->upright);
                return difference < Tolerance;
            },
            10000);
        EXPECT_LT(difference, Tolerance) << picture->name.toStdString();
    }
}

TEST_F(PictureSlotsTest, ThePhotoReportPrintsEveryKindUpright)
{
    ReportRequest request = sampleRequest();
    request.kind = ReportKind::PhotoList;
    request.options = PhotoOptions{};
    const PhotoReport report(request, Store::shared());
    constexpr double Scale = 3;
    int checked = 0;
    QHash<int, QImage> pages;
    for (const PhotoReport::PlacedLine &line : report.placedLines()) {
        if (line.kind != PhotoReport::LineKind::Picture)
            continue;
        if (!pages.contains(line.page)) {
            QImage page(QSizeF(report.pageWidth() * Scale, report.pageHeight() * Scale).toSize(),
                        QImage::Format_RGB32);
            page.fill(Qt::white);
            QPainter painter(&page);
            painter.setRenderHint(QPainter::SmoothPixmapTransform);
            painter.scale(Scale, Scale);
            report.drawPage(painter, line.page);
            pages.insert(line.page, page);
        }
        const QString path = report.rows()[std::size_t(line.index)].path;
        const auto picture = std::find_if(m_pictures.cbegin(), m_pictures.cend(),
                                          [&](const Picture &p) { return p.path == path; });
        ASSERT_NE(picture, m_pictures.cend());
        const QRectF box(line.x * Scale, line.y * Scale, report.maxImageW() * Scale,
                         PhotoReport::maxImageH * Scale);
        const QImage shown = fittedPart(pages.value(line.page), box, picture->upright.size());
        EXPECT_LT(differenceTo(shown, picture->upright), Tolerance) << picture->name.toStdString();
        ++checked;
    }
    EXPECT_EQ(checked, m_pictures.size());
}
