#include "platform/gui/PrintService.h"

#include <QPainter>
#include <QPdfDocument>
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

bool DialogPrintService::printPdf(const QString &path, const QString &jobTitle, QWidget *parent)
{
    QPdfDocument document;
    if (document.load(path) != QPdfDocument::Error::None || document.pageCount() == 0)
        return false;
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(jobTitle);
    printer.setFromTo(1, document.pageCount());
    const auto outcome = print(printer, parent, [&](QPainter &painter) {
        int first = printer.fromPage() > 0 ? printer.fromPage() - 1 : 0;
        int last = printer.toPage() > 0 ? printer.toPage() - 1 : document.pageCount() - 1;
        last = qMin(last, document.pageCount() - 1);
        for (int page = first; page <= last; ++page) {
            if (page > first)
                printer.newPage();
            const QRect target = painter.viewport();
            QSizeF size = document.pagePointSize(page);
            // Turn a page when its orientation differs from the paper's.
            const bool rotate =
                (size.width() > size.height()) != (target.width() > target.height());
            if (rotate)
                size.transpose();
            const QSize image = size.scaled(target.size(), Qt::KeepAspectRatio).toSize();
            QImage rendered = document.render(page, rotate ? image.transposed() : image);
            if (rotate)
                rendered = rendered.transformed(QTransform().rotate(90));
            painter.drawImage(QPoint((target.width() - image.width()) / 2,
                                     (target.height() - image.height()) / 2),
                              rendered);
        }
    });
    return outcome == PrintOutcome::Printed;
}
