#include "platform/gui/PrintSystemOptions.h"

#include <QPrintEngine>
#include <QPrinter>

namespace PrintSystemOptions {

namespace {

// Where Qt's print dialog and print engine keep the print system's job options; a stable
// value, not in Qt's public headers.
constexpr auto EngineOptionsKey = QPrintEngine::PrintEnginePropertyKey(0xfe00);

bool names(const QStringList &pairs, QLatin1StringView name)
{
    for (qsizetype i = 0; i + 1 < pairs.size(); i += 2) {
        if (pairs[i] == name)
            return true;
    }
    return false;
}

} // namespace

QStringList engineOptions(const QPrinter &printer)
{
    const QPrintEngine *engine = printer.printEngine();
    if (!engine)
        return {};
    QStringList pairs = engine->property(EngineOptionsKey).toStringList();
    // Pairs only: a stray name without its value would shift every pair after it.
    if (pairs.size() % 2 != 0)
        pairs.removeLast();
    return pairs;
}

QStringList of(const QPrinter &printer)
{
    QStringList pairs = engineOptions(printer);
    // The dialog counts odd and even from the first page of a range, as a job Qt draws
    // numbers its pages; the print system counts them in the whole file.
    if (printer.printRange() == QPrinter::PageRange && printer.fromPage() % 2 == 0) {
        for (qsizetype i = 0; i + 1 < pairs.size(); i += 2) {
            if (pairs[i] != QLatin1StringView("page-set"))
                continue;
            if (pairs[i + 1] == QLatin1StringView("odd"))
                pairs[i + 1] = QStringLiteral("even");
            else if (pairs[i + 1] == QLatin1StringView("even"))
                pairs[i + 1] = QStringLiteral("odd");
        }
    }
    // A job Qt draws itself lays out its pages in this order; a file handed over as it is
    // asks the print system to.
    if (printer.pageOrder() == QPrinter::LastPageFirst && !names(pairs, QLatin1StringView("outputorder")))
        pairs << QStringLiteral("outputorder") << QStringLiteral("reverse");
    // Qt's engine draws grey for grey scale; the printer's own colour option, when the dialog
    // set one, says it in the printer's words already.
    if (printer.colorMode() == QPrinter::GrayScale &&
        !names(pairs, QLatin1StringView("print-color-mode")) &&
        !names(pairs, QLatin1StringView("ColorModel")))
        pairs << QStringLiteral("print-color-mode") << QStringLiteral("monochrome");
    return pairs;
}

} // namespace PrintSystemOptions
