#pragma once

#include <QMarginsF>
#include <QPageLayout>
#include <QWidget>

#include <optional>

class PlotWidget;

// Prints a chart's graph and copies its picture. Every print job has a printer and a page
// layout of its own, so a chart's margins never reach a later report's job.
class KSPrintViewController : public QWidget
{
    Q_OBJECT
public:
    // Prints the graph of `host` scaled to fit one page inside the margins (in points), after
    // the print dialog. False when cancelled or when the job could not be written; the latter
    // is shown to the user.
    static bool GenericPrint(PlotWidget *host, int topMargin, int bottomMargin, int leftMargin,
                             int rightMargin, bool inLandscape);
    // Replaces the clipboard's contents with a picture of the whole graph at its size; true
    // when the clipboard then holds it.
    static bool GenericChartToClipboard(PlotWidget *host);

private:
    // No orientation keeps the printer's default one.
    static bool printGraph(PlotWidget *host, const QMarginsF &margins,
                           std::optional<QPageLayout::Orientation> orientation);
    static void showPrintFailure(PlotWidget *host);
};
