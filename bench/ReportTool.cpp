// stowbook-report KIND DATA OUT: lays out report KIND (1 to 9) of the data file DATA with the
// screen's default options and no filters, writes it to OUT and prints the page count and how
// long the layout and the writing took.

#include "model/KSData.h"
#include "model/KSP_Model.h"
#include "model/RecordMapper.h"
#include "reports/PaperSource.h"
#include "reports/ReportPageView.h"
#include "reports/ReportPdfWriter.h"
#include "reports/ReportRegistry.h"
#include "reports/ReportRequestBuilder.h"

#include <QElapsedTimer>
#include <QGuiApplication>

#include <cstdio>

int main(int argc, char **argv)
{
    // Fonts need a GUI application; a command-line tool needs no display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    const std::optional<ReportKind> kind =
        args.size() == 4 ? ReportKinds::fromTag(args[1].toInt()) : std::nullopt;
    if (!kind) {
        std::fprintf(stderr, "usage: stowbook-report KIND(1-9) DATA OUT\n");
        return 2;
    }
    QString error;
    QStringList log;
    auto model = RecordMapper::fromFile<KSP_Model>(args[2], &error, &log);
    if (!model) {
        std::fprintf(stderr, "%s: %s\n", qPrintable(args[2]), qPrintable(error));
        return 1;
    }
    KSData::shared().appData = model;

    QElapsedTimer timer;
    timer.start();
    const PrintSettings settings = PrintSettings::getPrinterInfo(SystemPaperSource());
    const auto built = ReportRequestBuilder::build(*kind, ReportOptionState{}, {}, {}, settings,
                                                   QDate::currentDate());
    const auto document = ReportRegistry::withBuiltInKinds().make(built.request);
    const qint64 layoutMs = timer.restart();
    if (const auto failed = ReportPdfWriter::write(
            *document, args[3], QLatin1String(ReportKinds::info(*kind).jobTitle))) {
        std::fprintf(stderr, "%s\n", qPrintable(*failed));
        return 1;
    }
    std::printf("%d pages on %s; layout %lld ms, writing %lld ms\n", document->pageCount(),
                qPrintable(settings.paperName), layoutMs, timer.elapsed());
    return 0;
}
