#pragma once

#include <QPageRanges>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

class QPainter;
class QPrinter;
class QWidget;

// How a print job ended.
enum class PrintOutcome { Printed, Cancelled, NotWritten };

// The print dialog's answer for a PDF file: where it goes, which pages, how many copies.
struct PdfPrintChoice
{
    // The PDF file to write, or empty for the printer.
    QString file;
    QString printerName;
    // Empty for every page.
    QPageRanges pages;
    // Pages typed into the dialog that do not read as pages: nothing is printed.
    bool unreadablePages = false;
    int copies = 1;
    bool collate = true;
    // The print system's sides option ("two-sided-long-edge"); empty for the printer's own.
    QString sides;
    // The print system's other options the dialog chose (PrintSystemOptions), for a printer.
    QStringList systemOptions;
    // The chosen printer, set up by the dialog, for pages drawn as pictures.
    std::shared_ptr<QPrinter> printer;
};

// Prints PDF files and painted pages: the one way the application prints. Tests install one
// that records, or one that writes PDF files without asking.
class PrintService
{
public:
    virtual ~PrintService() = default;

    // Why a job failed; nothing when it was printed or the user cancelled it.
    using PdfDone = std::function<void(const std::optional<QString> &failure)>;
    // Asks the user for a printer and prints the chosen pages of the PDF file there, as they
    // are (PdfPrinting.cpp). `done` runs on the main thread once the job is written, handed
    // over or cancelled, later when pages are drawn behind a progress overlay.
    virtual void printPdf(const QString &path, const QString &jobTitle, QWidget *parent,
                          PdfDone done);

    // Asks the user where the PDF file of `pageCount` pages goes (choosePrinter); nothing
    // when cancelled.
    [[nodiscard]] virtual std::optional<PdfPrintChoice>
    choosePdfPrint(const QString &jobTitle, int pageCount, QWidget *parent);

    // The answer of the print dialog that set up `printer`.
    [[nodiscard]] static PdfPrintChoice choiceOf(std::shared_ptr<QPrinter> printer);

    // Lets the user choose where a job set up on `printer` goes; false when cancelled.
    [[nodiscard]] virtual bool choosePrinter(QPrinter &printer, QWidget *parent) = 0;

    // One job on `printer`, set up by the caller: the printer is chosen, then `paint` draws
    // with the painter's origin at the top left of the printable area.
    [[nodiscard]] PrintOutcome print(QPrinter &printer, QWidget *parent,
                                     const std::function<void(QPainter &)> &paint);

    static PrintService &current();
    static void setCurrent(PrintService *service);
};

// The print dialog, with fresh settings every time.
class DialogPrintService final : public PrintService
{
public:
    bool choosePrinter(QPrinter &printer, QWidget *parent) override;
};
