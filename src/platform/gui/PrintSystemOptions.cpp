#include "platform/gui/PrintSystemOptions.h"

#include <QPrintEngine>
#include <QPrinter>

namespace PrintSystemOptions {

namespace {

// Where Qt's print dialog and print engine keep the print system's job options; a stable
// value, not in Qt's public headers.
constexpr auto EngineOptionsKey = QPrintEngine::PrintEnginePropertyKey(0xfe00);
constexpr QLatin1StringView PageRanges("page-ranges");

QString valueOf(const QStringList &pairs, QLatin1StringView name)
{
    for (qsizetype i = 0; i + 1 < pairs.size(); i += 2) {
        if (pairs[i] == name)
            return pairs[i + 1];
    }
    return QString();
}

bool names(const QStringList &pairs, QLatin1StringView name)
{
    for (qsizetype i = 0; i + 1 < pairs.size(); i += 2) {
        if (pairs[i] == name)
            return true;
    }
    return false;
}

QStringList without(QStringList pairs, QLatin1StringView name)
{
    for (qsizetype i = 0; i + 1 < pairs.size();) {
        if (pairs[i] == name)
            pairs.remove(i, 2);
        else
            i += 2;
    }
    return pairs;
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
    // The dialog counts odd and even from the range's first page, as the file handed over
    // does: the page set stays as it chose it.
    QStringList pairs = without(engineOptions(printer), PageRanges);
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

std::optional<QPageRanges> typedPages(const QPrinter &printer)
{
    const QStringList pairs = engineOptions(printer);
    if (!names(pairs, PageRanges))
        return std::nullopt;
    const QString text = valueOf(pairs, PageRanges).simplified().remove(QLatin1Char(' '));
    if (text.isEmpty())
        return std::nullopt;
    return QPageRanges::fromString(text);
}

void dropTypedPages(QPrinter &printer)
{
    QPrintEngine *engine = printer.printEngine();
    const QStringList pairs = engineOptions(printer);
    if (engine && names(pairs, PageRanges))
        engine->setProperty(EngineOptionsKey, without(pairs, PageRanges));
}

bool leavesASide(const QStringList &options, qsizetype pageCount)
{
    // The print system lays the pages N to a side first and picks odd or even sides after.
    const qsizetype perSide = qMax(1, valueOf(options, QLatin1StringView("number-up")).toInt());
    const qsizetype sides = (pageCount + perSide - 1) / perSide;
    const QString set = valueOf(options, QLatin1StringView("page-set"));
    if (set == QLatin1StringView("even"))
        return sides >= 2;
    return sides >= 1;
}

} // namespace PrintSystemOptions
