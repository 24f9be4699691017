#pragma once

#include <QString>

#include <functional>

class QPainter;
class QPrinter;
class QWidget;

// How a print job ended.
enum class PrintOutcome { Printed, Cancelled, NotWritten };

// Prints PDF files and painted pages: the one way the application prints. Tests install one
// that records, or one that writes PDF files without asking.
class PrintService
{
public:
    virtual ~PrintService() = default;

    // Asks the user for a printer and prints the file, pages turned to fit the paper.
    // Returns whether anything was printed.
    [[nodiscard]] virtual bool printPdf(const QString &path, const QString &jobTitle,
                                        QWidget *parent) = 0;

    // Lets the user choose where a job set up on `printer` goes; false when cancelled.
    [[nodiscard]] virtual bool choosePrinter(QPrinter &printer, QWidget *parent) = 0;

    // One job on `printer`, set up by the caller: the printer is chosen, then `paint` draws
    // with the painter's origin at the top left of the printable area.
    [[nodiscard]] PrintOutcome print(QPrinter &printer, QWidget *parent,
                                     const std::function<void(QPainter &)> &paint);

    static PrintService &current();
    static void setCurrent(PrintService *service);
};

// The print dialog, with fresh settings every time, and the chosen printer.
class DialogPrintService final : public PrintService
{
public:
    bool printPdf(const QString &path, const QString &jobTitle, QWidget *parent) override;
    bool choosePrinter(QPrinter &printer, QWidget *parent) override;
};
