#pragma once

#include <QString>

class QWidget;

// Prints PDF files: the one way the application prints. Tests install one that records.
class PrintService
{
public:
    virtual ~PrintService() = default;

    // Asks the user for a printer and prints the file, pages turned to fit the paper.
    // Returns whether anything was printed.
    virtual bool printPdf(const QString &path, const QString &jobTitle, QWidget *parent) = 0;

    static PrintService &current();
    static void setCurrent(PrintService *service);
};

// The print dialog, with fresh settings every time, and the chosen printer.
class DialogPrintService final : public PrintService
{
public:
    bool printPdf(const QString &path, const QString &jobTitle, QWidget *parent) override;
};
