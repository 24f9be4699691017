// A document whose own file holds no picture prints its thumbnail file in every report that
// prints pictures: the comprehensive sheet (one picture, a strip, the invoice page), the estate
// report and the photo report.
#include "PagesHousehold.h"
#include "ReportHelpers.h"

#include "platform/DataFolder.h"
#include "reports/pages/ComprehensiveReportPrintView.h"
#include "reports/pages/EstateReport.h"
#include "reports/pages/PhotoReport.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>

#include <functional>

namespace {

// Pixels of pure red on any page of `report`: only the thumbnail is red.
int redPixels(const ReportPageView &report)
{
    // Draws every page into an image in memory and counts the samples that are clearly red.
    int red = 0;
    // drawPage() counts pages from 1, unlike drawReport(), which counts from 0.
    for (int page = 1; page <= report.pageCount(); ++page) {
        // Large enough for an A4 page of 595 by 842 at a pixel a point; anything beyond the edge
        // would not be counted.
        QImage image(612, 860, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        report.drawPage(painter, page);
        // The painter has to let go of the image before its pixels are read.
        painter.end();
        // Every second pixel in both directions is about one in four, so 100 samples stand for
        // some 400 red pixels.
        for (int y = 0; y < image.height(); y += 2) {
            const auto *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
            for (int x = 0; x < image.width(); x += 2)
                red += qRed(line[x]) > 200 && qGreen(line[x]) < 60 && qBlue(line[x]) < 60;
        }
    }
    return red;
}

} // namespace

TEST(ReportPictureFallback, AFileWithoutAPicturePrintsItsThumbnail)
{
    PagesHousehold home;
    // Both files are written straight into the documents folder, so document() uses the path as it
    // is and makes no copy; the three documents share them.
    const QDir documents(DataFolder::documentsPath());
    const QString thumbnail = documents.filePath("thumb.png");
    QImage redThumb(64, 48, QImage::Format_RGB32);
    redThumb.fill(Qt::red);
    ASSERT_TRUE(redThumb.save(thumbnail));
    // Named like a photo, so that the sheet's strip picks it, but not one.
    const QString notAPicture = documents.filePath("scan.jpg");
    QFile file(notAPicture);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("not a picture");
    file.close();

    const auto heir = home.contact("Ann");
    const auto item = home.item("Clock");
    // The estate report below lists items under their heirs, so the clock needs one to be printed.
    item->heirID = heir->ID;
    // Three documents fill the strip of three. The first is also the main picture and the invoice,
    // which gives the other two comprehensive cases a document to print.
    for (int i = 0; i < 3; ++i) {
        const auto document = home.document(*item, notAPicture);
        document->thumbnail = thumbnail;
        if (i == 0)
            item->PrimaryDocumentID = item->InvoiceDocumentID = document->ID;
    }

    // Returns a factory that holds its arguments by value, so each report is built only when the
    // loop below asks for it.
    const auto comprehensive = [](int photos, bool invoice) {
        return [photos, invoice]() -> std::unique_ptr<ReportPageView> {
            ComprehensiveOptions options;
            // With 0 photos the item pictures are off, so red in that case can only come from the
            // invoice page.
            options.includeImage = photos > 0;
            options.numOfPhotos = photos;
            options.appendInvoice = invoice;
            ReportRequest request = sampleRequest();
            request.kind = ReportKind::Comprehensive;
            request.options = options;
            return std::make_unique<ComprehensiveReportPrintView>(request, Store::shared());
        };
    };
    const std::pair<const char *, std::function<std::unique_ptr<ReportPageView>()>> reports[] = {
        {"comprehensive, one picture", comprehensive(1, false)},
        {"comprehensive, a strip", comprehensive(3, false)},
        {"comprehensive, invoice page", comprehensive(0, true)},
        {"estate",
         [heir] {
             ReportRequest request = sampleRequest();
             request.kind = ReportKind::Estate;
             EstateOptions options;
             options.variant = EstateVariant::HeirsWithItems;
             // The photo is printed as part of the item list, so both settings are turned on.
             options.addInventoryItemList = true;
             options.showItemPhoto = true;
             request.options = options;
             return std::make_unique<EstateReport>(request, Store::shared());
         }},
        {"photo",
         [] {
             ReportRequest request = sampleRequest();
             request.kind = ReportKind::PhotoList;
             request.options = PhotoOptions{};
             return std::make_unique<PhotoReport>(request, Store::shared());
         }},
    };
    for (const auto &[name, make] : reports) {
        // Adds the report's name to a failure message, since all the cases share one expectation.
        SCOPED_TRACE(name);
        const auto report = make();
        // A threshold well above zero, so that a few stray reddish pixels do not pass for the
        // thumbnail.
        EXPECT_GT(redPixels(*report), 100);
    }
}
