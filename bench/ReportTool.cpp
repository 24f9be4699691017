// stowbook-report KIND DATA OUT [OPTION=VALUE ...]: lays out report KIND (1 to 9) of the data
// file DATA with the screen's default options, changed by the given option controls (such as
// r1_SerialOrValue=1 or r2_TwoItemsPerPageCheck=1), no filters and the first packing list;
// writes it to OUT and prints the page count and how long the layout and the writing took.

#include "model/PackingList.h"
#include "model/RecordMapper.h"
#include "model/Store.h"
#include "model/StoreRoot.h"
#include "reports/PaperSource.h"
#include "reports/ReportPageView.h"
#include "reports/ReportPdfWriter.h"
#include "reports/ReportRegistry.h"
#include "reports/ReportRequestBuilder.h"

#include <QElapsedTimer>
#include <QGuiApplication>

#include <cstdio>

namespace {

// Sets one option control by name; false for a name it does not know.
bool setOption(ReportOptionState &o, const QString &name, int value)
{
    // Maps option names to integer members through member pointers. A new control needs a row here
    // or in the flags below, or the command line cannot reach it. Names must match exactly,
    // including case, as in R8_typeCtl.
    static const std::pair<const char *, int ReportOptionState::*> numbers[] = {
        {"r1_SortCtl", &ReportOptionState::r1_SortCtl},
        {"r1_AscendingCtl", &ReportOptionState::r1_AscendingCtl},
        {"r1_SerialOrValue", &ReportOptionState::r1_SerialOrValue},
        {"r1_customFieldSegment", &ReportOptionState::r1_customFieldSegment},
        {"r2_SortCtl", &ReportOptionState::r2_SortCtl},
        {"r2_AscendingCtl", &ReportOptionState::r2_AscendingCtl},
        {"r2_NumPhotosCtl", &ReportOptionState::r2_NumPhotosCtl},
        {"r6_documentTypeCtl", &ReportOptionState::r6_documentTypeCtl},
        {"r5_documentTypeCtl", &ReportOptionState::r5_documentTypeCtl},
        {"r5_photoQuality", &ReportOptionState::r5_photoQuality},
        {"r5_groupBy", &ReportOptionState::r5_groupBy},
        {"R8_typeCtl", &ReportOptionState::R8_typeCtl},
        {"packingSegment", &ReportOptionState::packingSegment},
    };
    static const std::pair<const char *, bool ReportOptionState::*> flags[] = {
        {"r1_ValueCheck", &ReportOptionState::r1_ValueCheck},
        {"r1_Quantities", &ReportOptionState::r1_Quantities},
        {"r1_ShowColumnNames", &ReportOptionState::r1_ShowColumnNames},
        {"r1_ReplacementValueCheck", &ReportOptionState::r1_ReplacementValueCheck},
        {"r2_ImageCheck", &ReportOptionState::r2_ImageCheck},
        {"r2_totalCheck", &ReportOptionState::r2_totalCheck},
        {"r2_appendInvoice", &ReportOptionState::r2_appendInvoice},
        {"r2_TwoItemsPerPageCheck", &ReportOptionState::r2_TwoItemsPerPageCheck},
        {"heirReportItemCheck", &ReportOptionState::heirReportItemCheck},
        {"r6_includeItemPhoto", &ReportOptionState::r6_includeItemPhoto},
        {"r1_LocationCheck", &ReportOptionState::r1_LocationCheck},
        {"r1_RoomCheck", &ReportOptionState::r1_RoomCheck},
        {"r3_ExpiredCheck", &ReportOptionState::r3_ExpiredCheck},
        {"r3_LocationCheck", &ReportOptionState::r3_LocationCheck},
        {"r3_RoomCheck", &ReportOptionState::r3_RoomCheck},
        {"r3_SerialNumCheck", &ReportOptionState::r3_SerialNumCheck},
        {"r3_ValueCheck", &ReportOptionState::r3_ValueCheck},
        {"r5_includePhotoNameCheck", &ReportOptionState::r5_includePhotoNameCheck},
        {"r5_Quantity", &ReportOptionState::r5_Quantity},
        {"r5_PageBreaks", &ReportOptionState::r5_PageBreaks},
        {"onlyOverdueItemsBtn", &ReportOptionState::onlyOverdueItemsBtn},
        {"groupByLocationCheck", &ReportOptionState::groupByLocationCheck},
        {"showTwoCheckboxes", &ReportOptionState::showTwoCheckboxes},
    };
    for (const auto &[key, field] : numbers) {
        if (name == QLatin1String(key))
            return (o.*field = value, true);
    }
    for (const auto &[key, field] : flags) {
        if (name == QLatin1String(key))
            return (o.*field = value != 0, true);
    }
    return false;
}

} // namespace

// Exits with 2 for a bad command line, 1 when the data cannot be read or the report cannot be
// written, and 0 on success.
int main(int argc, char **argv)
{
    // Fonts need a GUI application; a command-line tool needs no display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    // Kind 0 stands for no valid kind. Too few arguments and a tag that fromTag rejects both end
    // there, and a word instead of a number becomes tag 0 through toInt.
    const ReportKind kind = args.size() >= 4
                                ? ReportKinds::fromTag(args[1].toInt()).value_or(ReportKind(0))
                                : ReportKind(0);
    ReportOptionState options;
    bool known = true;
    // Options start after the program name, KIND, DATA and OUT; with fewer arguments the loop does
    // not run.
    for (int i = 4; i < args.size(); ++i) {
        const QStringList pair = args[i].split(QLatin1Char('='));
        // The first bad option clears known, and the short circuit then leaves later ones
        // unapplied. A=1=2 splits into three parts and is refused, while a value that is not a
        // number passes as 0.
        known = known && pair.size() == 2 && setOption(options, pair[0], pair[1].toInt());
    }
    // Checked before the data file is opened, so a mistyped option costs no loading time.
    if (kind == ReportKind(0) || !known) {
        std::fprintf(stderr, "usage: stowbook-report KIND(1-9) DATA OUT [OPTION=VALUE ...]\n");
        return 2;
    }
    QString error;
    QStringList log;
    auto model = RecordMapper::fromFile<StoreRoot>(args[2], &error, &log);
    if (!model) {
        std::fprintf(stderr, "%s: %s\n", qPrintable(args[2]), qPrintable(error));
        return 1;
    }
    // Neither the request builder nor the registry below is handed the model, so it goes into the
    // shared store before they run.
    Store::shared().appData = model;

    QElapsedTimer timer;
    // Started ahead of the paper lookup, so the layout time printed at the end also covers the
    // printer settings and building the request.
    timer.start();
    const PrintSettings settings = PrintSettings::getPrinterInfo(SystemPaperSource());
    // The insurance report lists every policy or claim of the file.
    if (!options.R8_dateFrom.isValid())
        options.R8_dateFrom = QDateTime(QDate(1900, 1, 1), QTime(0, 0));
    if (!options.R8_dateTo.isValid())
        options.R8_dateTo = QDateTime(QDate(2200, 1, 1), QTime(0, 0));
    // The packing list report prints the file's first packing list.
    ReportFilterRows rows;
    // A file without packing lists leaves rows.packing as it was constructed. The list name
    // declared in the condition lives through the branch that uses it.
    if (const auto &lists = listOrEmpty(model->packing); !lists.isEmpty())
        rows.packing = ReportRecordRef{lists.first()->ID, lists.first()->name};
    // The empty braces are the filters: none are applied.
    const auto built =
        ReportRequestBuilder::build(kind, options, rows, {}, settings, QDate::currentDate());
    const auto document = ReportRegistry::withBuiltInKinds().make(built.request);
    // restart returns the time so far and begins again from zero, so the elapsed time printed
    // below covers the writing alone.
    const qint64 layoutMs = timer.restart();
    // The result holds a message when writing failed and is empty on success, so entering this
    // branch means failure.
    if (const auto failed = ReportPdfWriter::write(
            *document, args[3], QLatin1String(ReportKinds::info(kind).jobTitle))) {
        std::fprintf(stderr, "%s\n", qPrintable(*failed));
        return 1;
    }
    std::printf("%d pages on %s; layout %lld ms, writing %lld ms\n", document->pageCount(),
                qPrintable(settings.paperName), layoutMs, timer.elapsed());
    return 0;
}
