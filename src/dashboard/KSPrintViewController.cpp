/*
 * Prints a chart or copies its picture to the clipboard. GenericPrint turns its plain numbers into
 * margins and an orientation for printGraph, which sets up a printer and passes PrintService a
 * callback that draws the chart on the page. Cancelling and failing both return false, but a
 * failed write also opens an alert popover on the chart.
 */
#include "dashboard/KSPrintViewController.h"

#include "dashboard/plot/PlotWidget.h"
#include "platform/gui/PrintService.h"
#include "widgets/SimpleAlertViewController.h"
#include "widgets/ZPWPopover.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QPainter>
#include <QPrinter>

bool KSPrintViewController::GenericPrint(PlotWidget *host, int topMargin, int bottomMargin,
                                         int leftMargin, int rightMargin, bool inLandscape)
{
    // QMarginsF takes left, top, right, bottom, while this method's own parameters run top,
    // bottom, left, right.
    return printGraph(host, QMarginsF(leftMargin, topMargin, rightMargin, bottomMargin),
                      inLandscape ? QPageLayout::Landscape : QPageLayout::Portrait);
}

bool KSPrintViewController::printGraph(PlotWidget *host, const QMarginsF &margins,
                                       std::optional<QPageLayout::Orientation> orientation)
{
    QPrinter printer;
    // Device units of the host's own density: fonts keep their size against the graph's
    // lines when the whole picture is scaled onto the page.
    printer.setResolution(host->logicalDpiY());
    const QPageLayout defaults = printer.pageLayout();
    printer.setPageLayout(QPageLayout(defaults.pageSize(),
                                      orientation.value_or(defaults.orientation()), margins,
                                      QPageLayout::Point));
    const PrintOutcome outcome =
        PrintService::current().print(printer, host->window(), [&](QPainter &painter) {
            const QSizeF area = printer.pageLayout().paintRectPixels(printer.resolution()).size();
            QSizeF graph = host->size();
            // A chart without a size would make the scale divide by zero; using the page area
            // instead gives a scale of 1.
            if (graph.isEmpty())
                graph = area;
            // The smaller ratio makes both sides fit and keeps the proportions: a 1000 by 700
            // graph on a 500 by 700 area is drawn at 0.5.
            const double scale =
                std::min(area.width() / graph.width(), area.height() / graph.height());
            painter.scale(scale, scale);
            // The clip is set after the scaling, so it is in the graph's own coordinates.
            painter.setClipRect(QRectF(QPointF(), graph));
            host->render(&painter, QRectF(QPointF(), graph));
        });
    if (outcome == PrintOutcome::NotWritten)
        showPrintFailure(host);
    return outcome == PrintOutcome::Printed;
}

void KSPrintViewController::showPrintFailure(PlotWidget *host)
{
    auto *alert = new SimpleAlertViewController;
    alert->alertCtl()->setText(tr("The chart could not be printed: the printer or file cannot be "
                                  "written."));
    auto *popover = new ZPWPopover(alert, host);
    popover->setBehavior(ZPWClosesOnOutsideClick);
    // The popover outlives this call and deletes itself once closed; deleteLater lets the closing
    // code finish first.
    popover->setDidCloseBlock([](ZPWPopover *closed) { closed->deleteLater(); });
    popover->showRelativeToRect(host->rect(), host, ZPWTopEdge);
}

bool KSPrintViewController::GenericChartToClipboard(PlotWidget *host)
{
    const QImage image = host->graphImage();
    QClipboard *clipboard = QGuiApplication::clipboard();
    clipboard->setImage(image);
    // setImage reports no failure, so the picture is read back and compared.
    return clipboard->image() == image;
}
