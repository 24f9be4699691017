// PrintService::printPdf: a PDF file goes where the user chose as it is. To a PDF file the
// file is copied, or the pages chosen are taken out of it as they are; to a printer of the
// print system the file itself, or a file of the pages chosen taken out of it, is handed over
// with the dialog's other options. Only a file that cannot be taken apart, or a printer the
// print system does not know, gets its pages drawn: page by page as pictures, behind a
// progress overlay.
#include "platform/gui/PrintService.h"

#include "platform/gui/PdfPageSubset.h"
#include "platform/gui/PrintQueue.h"
#include "platform/gui/PrintSystemOptions.h"
#include "platform/gui/ProgressOverlay.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPageRanges>
#include <QPainter>
#include <QPdfDocument>
#include <QPrinter>
#include <QSaveFile>
#include <QTemporaryFile>

#include <atomic>
#include <cstdio>

namespace {

// Pictures of pages are drawn at no more than this: sharp on paper, a few MB a page.
constexpr double MaxPictureDpi = 300;

QString notWritten(const QString &file)
{
    return QCoreApplication::translate(
               "PrintService",
               "The report could not be printed to \"%1\": the file cannot be written.")
        .arg(QDir::toNativeSeparators(file));
}

QString unreadable()
{
    return QCoreApplication::translate("PrintService",
                                       "The report could not be read for printing.");
}

QString unusablePrinter(const QString &name)
{
    return QCoreApplication::translate("PrintService", "The printer \"%1\" could not be used.")
        .arg(name);
}

// Why a job drawn on `printer` did not get through.
QString notPrinted(const QPrinter &printer)
{
    if (!printer.outputFileName().isEmpty())
        return notWritten(printer.outputFileName());
    return unusablePrinter(printer.printerName());
}

// The pages of a document of `count` pages that `ranges` names, from 0, in order.
QList<int> chosenPages(const QPageRanges &ranges, int count)
{
    QList<int> pages;
    if (ranges.isEmpty()) {
        for (int page = 0; page < count; ++page)
            pages.append(page);
        return pages;
    }
    for (const QPageRanges::Range &range : ranges.toRangeList()) {
        for (int page = qMax(1, range.from); page <= qMin(count, range.to); ++page)
            pages.append(page - 1);
    }
    return pages;
}

// Writes the file at `from` as `to`, whole or not at all.
std::optional<QString> copyWhole(const QString &from, const QString &to)
{
    QFile source(from);
    if (!source.open(QIODevice::ReadOnly))
        return unreadable();
    QSaveFile target(to);
    if (!target.open(QIODevice::WriteOnly))
        return notWritten(to);
    QByteArray block;
    while (!(block = source.read(1 << 20)).isEmpty()) {
        if (target.write(block) != block.size())
            return notWritten(to);
    }
    if (source.error() != QFileDevice::NoError)
        return unreadable();
    return target.commit() ? std::nullopt : std::optional<QString>(notWritten(to));
}

QString sidesOf(QPrinter::DuplexMode duplex)
{
    switch (duplex) {
    case QPrinter::DuplexLongSide:
        return QStringLiteral("two-sided-long-edge");
    case QPrinter::DuplexShortSide:
        return QStringLiteral("two-sided-short-edge");
    case QPrinter::DuplexNone:
        return QStringLiteral("one-sided");
    case QPrinter::DuplexAuto:
        break;
    }
    return QString();
}

// One page of `document` fitted into the printable area, turned when its orientation
// differs from the paper's.
void drawPage(QPainter &painter, QPdfDocument &document, int page, double deviceDpi)
{
    const QRect target = painter.viewport();
    QSizeF size = document.pagePointSize(page);
    const bool rotate = (size.width() > size.height()) != (target.width() > target.height());
    if (rotate)
        size.transpose();
    const QSizeF placed = size.scaled(QSizeF(target.size()), Qt::KeepAspectRatio);
    // The picture has the placed size at the printer's resolution or at MaxPictureDpi,
    // whichever is less.
    const double shrink = qMin(1.0, MaxPictureDpi / deviceDpi);
    const QSize pixels = (placed * shrink).toSize().expandedTo(QSize(1, 1));
    // Opaque, on white: a picture with an alpha channel is written twice, once as its mask.
    QImage rendered(rotate ? pixels.transposed() : pixels, QImage::Format_RGB32);
    rendered.fill(Qt::white);
    {
        QPainter onWhite(&rendered);
        onWhite.drawImage(0, 0, document.render(page, rendered.size()));
    }
    if (rotate)
        rendered = rendered.transformed(QTransform().rotate(90));
    const QRectF box(
        QPointF((target.width() - placed.width()) / 2, (target.height() - placed.height()) / 2),
        placed);
    painter.drawImage(box, rendered);
}

// On a worker: draws `pages` of the PDF file into the printer; why it failed, or nothing.
std::optional<QString> drawPages(QPrinter &printer, const QString &path, const QList<int> &pages,
                                 WorkProgress &progress, const std::atomic_bool &cancelled)
{
    QPdfDocument document;
    if (document.load(path) != QPdfDocument::Error::None)
        return unreadable();
    QPainter painter;
    if (!painter.begin(&printer))
        return notPrinted(printer);
    for (qsizetype i = 0; i < pages.size() && !cancelled; ++i) {
        if (i > 0 && !printer.newPage())
            break;
        drawPage(painter, document, pages[i], printer.resolution());
        progress.set(i + 1, pages.size());
    }
    if (cancelled)
        printer.abort();
    if (!painter.end() && !cancelled)
        return notPrinted(printer);
    return std::nullopt;
}

// Draws the pages behind a progress overlay with a Cancel button. A PDF file is written
// beside its place and takes it only when whole, so that a cancelled or failed job leaves
// what was there, and a file printed onto the report it is read from reads it unharmed.
void drawPagesBehindOverlay(std::shared_ptr<QPrinter> printer, const QString &destination,
                            const QString &path, const QList<int> &pages, QWidget *parent,
                            PrintService::PdfDone done)
{
    std::shared_ptr<QTemporaryFile> partial;
    if (!destination.isEmpty()) {
        partial = std::make_shared<QTemporaryFile>(destination + QStringLiteral(".XXXXXX"));
        if (!partial->open()) {
            if (done)
                done(notWritten(destination));
            return;
        }
        partial->close();
        printer->setOutputFileName(partial->fileName());
    }
    auto cancelled = std::make_shared<std::atomic_bool>(false);
    auto failure = std::make_shared<std::optional<QString>>();
    ProgressOverlay *overlay = ProgressOverlay::runWithProgress(
        parent, QCoreApplication::translate("PrintService", "Printing the report ..."), 0,
        [printer, path, pages, cancelled, failure](WorkProgress &progress) {
            *failure = drawPages(*printer, path, pages, progress, *cancelled);
        },
        [printer, partial, destination, cancelled, failure,
         done = std::move(done)](const std::optional<QString> &workError) {
            std::optional<QString> result = workError ? workError : *failure;
            if (partial && result) {
                result->replace(QDir::toNativeSeparators(partial->fileName()),
                                QDir::toNativeSeparators(destination));
            }
            if (partial && !result && !*cancelled) {
                // rename(2) puts the whole file in place of the old one at once.
                if (std::rename(QFile::encodeName(partial->fileName()).constData(),
                                QFile::encodeName(destination).constData()) == 0)
                    partial->setAutoRemove(false);
                else
                    result = notWritten(destination);
            }
            if (done)
                done(result);
        });
    overlay->setCancelHandler([cancelled] { *cancelled = true; });
}

} // namespace

std::optional<PdfPrintChoice> PrintService::choosePdfPrint(const QString &jobTitle, int pageCount,
                                                           QWidget *parent)
{
    auto printer = std::make_shared<QPrinter>(QPrinter::HighResolution);
    printer->setDocName(jobTitle);
    printer->setFromTo(1, pageCount);
    if (!choosePrinter(*printer, parent))
        return std::nullopt;
    return choiceOf(std::move(printer));
}

PdfPrintChoice PrintService::choiceOf(std::shared_ptr<QPrinter> printer)
{
    PdfPrintChoice choice;
    if (printer->printRange() == QPrinter::PageRange)
        choice.pages = printer->pageRanges();
    if (printer->outputFormat() == QPrinter::PdfFormat && !printer->outputFileName().isEmpty())
        choice.file = printer->outputFileName();
    else {
        choice.printerName = printer->printerName();
        choice.systemOptions = PrintSystemOptions::of(*printer);
        // Pages typed into the dialog are the pages chosen; the job, drawn or handed over,
        // holds them alone and names no pages to the print system.
        if (const std::optional<QPageRanges> typed = PrintSystemOptions::typedPages(*printer)) {
            choice.pages = *typed;
            choice.unreadablePages = typed->isEmpty();
        }
        PrintSystemOptions::dropTypedPages(*printer);
    }
    choice.copies = qMax(1, printer->copyCount());
    choice.collate = printer->collateCopies();
    choice.sides = sidesOf(printer->duplex());
    choice.printer = std::move(printer);
    return choice;
}

void PrintService::printPdf(const QString &path, const QString &jobTitle, QWidget *parent,
                            PdfDone done)
{
    const auto tell = [&done](const std::optional<QString> &failure) {
        if (done)
            done(failure);
    };
    int pageCount = 0;
    {
        QPdfDocument document;
        if (document.load(path) == QPdfDocument::Error::None)
            pageCount = document.pageCount();
    }
    if (pageCount == 0) {
        tell(unreadable());
        return;
    }
    const std::optional<PdfPrintChoice> choice = choosePdfPrint(jobTitle, pageCount, parent);
    if (!choice) {
        tell(std::nullopt);
        return;
    }
    const QList<int> pages =
        choice->unreadablePages ? QList<int>() : chosenPages(choice->pages, pageCount);
    // Laid N to a side, the pages may leave no side for odd or even alone: nothing is sent.
    if (pages.isEmpty() ||
        (choice->file.isEmpty() && !PrintSystemOptions::leavesASide(choice->systemOptions,
                                                                    pages.size()))) {
        tell(QCoreApplication::translate(
                 "PrintService", "None of the pages chosen is in the report: it has %1 pages.")
                 .arg(pageCount));
        return;
    }
    const bool everyPage = pages.size() == pageCount;
    if (!choice->file.isEmpty()) {
        if (everyPage) {
            tell(copyWhole(path, choice->file));
            return;
        }
        switch (PdfPageSubset::write(path, pages, choice->file)) {
        case PdfPageSubset::Result::Written:
            tell(std::nullopt);
            return;
        case PdfPageSubset::Result::NotWritten:
            tell(notWritten(choice->file));
            return;
        case PdfPageSubset::Result::NotTaken:
            break;
        }
    } else if (PrintQueue::current().hasPrinter(choice->printerName)) {
        PrintQueue::Job job;
        job.printer = choice->printerName;
        job.file = path;
        job.title = jobTitle;
        job.copies = choice->copies;
        job.collate = choice->collate;
        job.sides = choice->sides;
        job.options = choice->systemOptions;
        if (everyPage) {
            tell(PrintQueue::current().submit(job));
            return;
        }
        // The pages chosen, cut out as they are, in a file that lasts until the print system
        // has taken it.
        QTemporaryFile cut(QDir::tempPath() + QStringLiteral("/stowbook-print-XXXXXX.pdf"));
        if (cut.open()) {
            cut.close();
            if (PdfPageSubset::write(path, pages, cut.fileName()) ==
                PdfPageSubset::Result::Written) {
                job.file = cut.fileName();
                tell(PrintQueue::current().submit(job));
                return;
            }
        }
    }
    if (!choice->printer) {
        tell(unusablePrinter(choice->printerName));
        return;
    }
    drawPagesBehindOverlay(choice->printer, choice->file, path, pages, parent, std::move(done));
}
