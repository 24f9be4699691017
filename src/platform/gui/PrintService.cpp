/*
 * Runs a painted job in a fixed order: the printer is chosen, the painter begins, the caller's
 * paint draws, the painter ends. The service in use is the installed one or else the print dialog.
 */
#include "platform/gui/PrintService.h"

#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>

namespace {

PrintService *installedPrintService = nullptr;

} // namespace

PrintService &PrintService::current()
{
    static DialogPrintService dialogService;
    return installedPrintService ? *installedPrintService : dialogService;
}

void PrintService::setCurrent(PrintService *service)
{
    installedPrintService = service;
}

PrintOutcome PrintService::print(QPrinter &printer, QWidget *parent,
                                 const std::function<void(QPainter &)> &paint)
{
    if (!choosePrinter(printer, parent))
        return PrintOutcome::Cancelled;
    QPainter painter;
    // Opening the output can fail even after the dialog was accepted; paint is not called then.
    if (!painter.begin(&printer))
        return PrintOutcome::NotWritten;
    paint(painter);
    return painter.end() ? PrintOutcome::Printed : PrintOutcome::NotWritten;
}

bool DialogPrintService::choosePrinter(QPrinter &printer, QWidget *parent)
{
    QPrintDialog dialog(&printer, parent);
    return dialog.exec() == QDialog::Accepted;
}
