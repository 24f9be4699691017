// The comprehensive report with two items a page and their pictures over a generated store
// (1,000 items unless given): how many items print their purchase price and current value on
// their page, read back from the written PDF, and the time laying the report out and writing
// it take.
//
// stowbook-bench-comprehensive [ITEMS] [KEEP.pdf]

#include "BenchReportRequest.h"
#include "DataGenerator.h"

#include "model/ItemDocument.h"
#include "model/Store.h"
#include "reports/ReportPdfWriter.h"
#include "reports/pages/ComprehensiveReportPrintView.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPdfDocument>
#include <QTemporaryDir>

#include <cstdio>

namespace {

ReportRequest comprehensiveRequest()
{
    // As the report screen makes it, with the options below.
    ReportRequest request = benchReportRequest(ReportKind::Comprehensive);
    ComprehensiveOptions options;
    options.includeTwoPerPage = true;
    options.includeImage = true;
    options.numOfPhotos = 1;
    request.options = options;
    return request;
}

// Removes every kind of white space, so that a prompt and its value compare equal however the PDF
// text is spaced: "Purchase price: 1 250.00" becomes "Purchaseprice:1250.00" whether a gap is a
// plain, doubled or no-break space or a line break.
QString squeezed(QString text)
{
    text.remove(QChar::Nbsp);
    return text.simplified().remove(QLatin1Char(' '));
}

// A photo every item shows, and notes long enough to overflow a half page.
void dressItems(StoreRoot &model, const QString &photo)
{
    // Documents whose path ends in .pdf keep it; the rest now share one picture that exists on
    // disk, since the generator makes up its paths without writing files.
    for (const auto &document : listOrEmpty(model.documents)) {
        if (!document->path.toString().endsWith(QLatin1String(".pdf")))
            document->path = photo;
    }
    for (const auto &item : listOrEmpty(model.items))
        item->notes = item->notes.toString().repeated(4);
}

struct Count
{
    int items = 0, priceAndValue = 0;
};

Count countPrinted(const ComprehensiveReportPrintView &report, const QString &path)
{
    QPdfDocument pdf;
    Count count;
    if (pdf.load(path) != QPdfDocument::Error::None)
        return count;
    const auto &plan = report.pagePlan();
    for (std::size_t p = 0; p < plan.size(); ++p) {
        // Entry 0 of the plan is looked up on the PDF's second page: getAllText counts pages from
        // 0, and one page comes before the planned ones.
        const QString page = squeezed(pdf.getAllText(int(p) + 1).text());
        // A page holds up to two records; a negative index marks a place without one, which is not
        // counted.
        for (const int index : {plan[p].first, plan[p].second}) {
            if (index < 0)
                continue;
            ++count.items;
            bool pricePrinted = false, valuePrinted = false;
            for (const auto &line : report.records()[std::size_t(index)].lines) {
                // One line carries both figures, the price in its first column and the value in
                // its second; its type and exact prompt, trailing space included, pick it out.
                if (line.type == PDFReportLineType::Double &&
                    line.column1Prompt == QLatin1String("Purchase price: ")) {
                    pricePrinted = page.contains(squeezed(line.column1Prompt + line.column1Value));
                    valuePrinted = page.contains(squeezed(line.column2Prompt + line.column2Value));
                }
            }
            count.priceAndValue += pricePrinted && valuePrinted ? 1 : 0;
        }
    }
    return count;
}

} // namespace

int main(int argc, char **argv)
{
    // Must be set before QGuiApplication is constructed, as the platform plugin is chosen then; a
    // value already in the environment wins.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    const int items = args.size() > 1 ? args[1].toInt() : 1000;

    // The folder goes when main returns, so the report outlives the run only if a second argument
    // names another place.
    QTemporaryDir dir;
    const QString photo = dir.filePath(QStringLiteral("photo.png"));
    QImage image(800, 600, QImage::Format_RGB32);
    image.fill(QColor(120, 160, 200));
    // The painter is a temporary that ends with this statement, so it has let go of the image
    // before save reads it.
    QPainter(&image).fillRect(200, 150, 400, 300, Qt::darkRed);
    image.save(photo);
    const QString out = args.size() > 2 ? args[2] : dir.filePath(QStringLiteral("report.pdf"));

    const auto model = DataGenerator().generate(items);
    dressItems(*model, photo);
    Store::shared().appData = model;

    QElapsedTimer timer;
    timer.start();
    const ComprehensiveReportPrintView report(comprehensiveRequest(), Store::shared());
    const qint64 buildMs = timer.elapsed();
    timer.restart();
    if (const auto failed = ReportPdfWriter::write(report, out, QStringLiteral("bench"))) {
        std::fprintf(stderr, "%s\n", qPrintable(*failed));
        return 1;
    }
    const qint64 writeMs = timer.elapsed();

    int scaled = 0;
    // Starting at 1 gives 1.00 when no record was scaled down.
    double smallest = 1;
    for (const auto &record : report.records()) {
        scaled += record.scale < 1 ? 1 : 0;
        smallest = std::min(smallest, record.scale);
    }
    const Count count = countPrinted(report, out);
    std::printf("items in report %d, pages %d, build %lld ms, write %lld ms\n", count.items,
                report.pageCount(), buildMs, writeMs);
    std::printf("purchase price and current value printed: %d of %d\n", count.priceAndValue,
                count.items);
    std::printf("sheets drawn smaller: %d (smallest scale %.2f)\n", scaled, smallest);
    // Exit status 2 tells that some counted item lacks a figure, 1 above that the PDF could not be
    // written.
    return count.priceAndValue == count.items ? 0 : 2;
}
