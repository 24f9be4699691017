// The photo report over 30 and 300 items, each with one 12-megapixel JPEG: how long writing
// takes per page, the peak memory the writing adds and the process's peak, which must not
// grow with the number of pictures, since each page decodes only its own pictures at the size
// they are printed. Each case runs in a fresh process of this program.
//
// stowbook-bench-photoreport [PICTURES...]

#include "BenchReportRequest.h"
#include "ProcessMemory.h"

#include "model/InventoryItem.h"
#include "model/ItemDocument.h"
#include "model/Location.h"
#include "model/Store.h"
#include "model/StoreRoot.h"
#include "reports/ReportPdfWriter.h"
#include "reports/pages/PhotoReport.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <cstdio>

namespace {

// A 4000 x 3000 picture with gradients and noise, so that it compresses like a photograph.
bool writePhoto(const QString &path)
{
    QImage image(4000, 3000, QImage::Format_RGB32);
    QPainter painter(&image);
    QLinearGradient gradient(0, 0, 4000, 3000);
    gradient.setColorAt(0, QColor(40, 90, 160));
    gradient.setColorAt(1, QColor(220, 170, 60));
    painter.fillRect(image.rect(), gradient);
    painter.end();
    QRandomGenerator random(7);
    for (int y = 0; y < image.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const int n = int(random.bounded(24)) - 12;
            const QRgb p = line[x];
            line[x] = qRgb(qBound(0, qRed(p) + n, 255), qBound(0, qGreen(p) + n, 255),
                           qBound(0, qBlue(p) + n, 255));
        }
    }
    return image.save(path, "JPEG", 85);
}

std::shared_ptr<StoreRoot> household(const QString &folder, int pictures)
{
    auto model = std::make_shared<StoreRoot>();
    auto location = std::make_shared<Location>();
    location->ID = QStringLiteral("LOC");
    location->name = QStringLiteral("House");
    ensureList(model->locations).append(location);
    for (int i = 0; i < pictures; ++i) {
        auto item = std::make_shared<InventoryItem>();
        item->ID = QStringLiteral("ITEM-%1").arg(i);
        item->Name = QStringLiteral("Item %1").arg(i);
        item->locationID = location->ID;
        ensureList(model->items).append(item);
        auto document = std::make_shared<ItemDocument>();
        document->ID = QStringLiteral("DOC-%1").arg(i);
        document->itemID = item->ID;
        document->name = QStringLiteral("Photo %1").arg(i);
        document->path = QDir(folder).filePath(QStringLiteral("photo-%1.jpg").arg(i));
        ensureList(model->documents).append(document);
    }
    return model;
}

ReportRequest photoRequest()
{
    // As the report screen makes it, with the options below.
    ReportRequest request = benchReportRequest(ReportKind::PhotoList);
    PhotoOptions options;
    options.includePhotoName = true;
    request.options = options;
    return request;
}

struct Figures
{
    qint64 writeMs = 0, writeBytes = 0, peakBytes = 0;
    int pages = 0;
};

Figures runCase(const QString &folder, int pictures, const QString &out)
{
    const ReportRequest request = photoRequest();
    // Fonts, decoders and the PDF engine start up once per process, before the measurement.
    Store::shared().appData = household(folder, 3);
    // warming up only
    (void)ReportPdfWriter::write(PhotoReport(request, Store::shared()), out,
                                 QStringLiteral("warm"));
    Store::shared().appData = household(folder, pictures);
    Store::shared().noteRecordsChanged();
    const PhotoReport report(request, Store::shared());
    Figures f;
    f.pages = report.pageCount();
    ProcessMemory::resetPeak();
    const qint64 before = ProcessMemory::resident();
    QElapsedTimer timer;
    timer.start();
    if (const auto failed = ReportPdfWriter::write(report, out, QStringLiteral("bench")))
        std::fprintf(stderr, "%s\n", qPrintable(*failed));
    f.writeMs = timer.elapsed();
    f.peakBytes = ProcessMemory::peak();
    f.writeBytes = f.peakBytes - before;
    return f;
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() == 5 && args[1] == QLatin1String("--case")) {
        const Figures f = runCase(args[2], args[3].toInt(), args[4]);
        std::printf("%lld %lld %d %lld\n", f.writeMs, f.writeBytes, f.pages, f.peakBytes);
        return 0;
    }
    QList<int> sizes;
    for (int i = 1; i < args.size(); ++i)
        sizes << args[i].toInt();
    if (sizes.isEmpty())
        sizes = {30, 300};

    // One picture, copied: every copy is decoded on its own, as distinct files would be.
    QTemporaryDir dir;
    const QString first = dir.filePath(QStringLiteral("photo-0.jpg"));
    if (!writePhoto(first)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(first));
        return 1;
    }
    const int most = *std::max_element(sizes.cbegin(), sizes.cend());
    for (int i = 1; i < most; ++i)
        QFile::copy(first, dir.filePath(QStringLiteral("photo-%1.jpg").arg(i)));

    std::printf("%8s %6s | %9s %9s %9s %9s\n", "pictures", "pages", "write ms", "ms/page",
                "write MB", "peak MB");
    for (const int pictures : sizes) {
        QProcess child;
        child.start(args[0], {QStringLiteral("--case"), dir.path(), QString::number(pictures),
                              dir.filePath(QStringLiteral("photos.pdf"))});
        const QStringList v =
            child.waitForFinished(-1) && child.exitCode() == 0
                ? QString::fromUtf8(child.readAllStandardOutput()).trimmed().split(' ')
                : QStringList();
        if (v.size() != 4) {
            std::fprintf(stderr, "case of %d pictures failed\n", pictures);
            return 1;
        }
        const int pages = v[2].toInt();
        std::printf("%8d %6d | %9lld %9.1f %9.1f %9.1f\n", pictures, pages, v[0].toLongLong(),
                    v[0].toDouble() / qMax(1, pages), v[1].toDouble() / 1048576.0,
                    v[3].toDouble() / 1048576.0);
    }
    return 0;
}
