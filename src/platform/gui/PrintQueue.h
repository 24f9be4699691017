#pragma once

#include <QString>

#include <optional>

// The print system's printers, to which a PDF file is handed over as it is: the printer's
// filters lay its pages on the paper. Tests install one that records the jobs.
class PrintQueue
{
public:
    struct Job
    {
        QString printer;
        QString file;
        QString title;
        // The pages as the print system writes them ("1-3,7"); empty for every page.
        QString pageRanges;
        int copies = 1;
        bool collate = true;
        // The print system's sides option ("two-sided-long-edge"); empty for the printer's own.
        QString sides;
    };

    virtual ~PrintQueue() = default;

    // Whether the print system has a printer of that name.
    [[nodiscard]] virtual bool hasPrinter(const QString &printer) = 0;
    // Hands the job over; why the print system refused it, or nothing.
    [[nodiscard]] virtual std::optional<QString> submit(const Job &job) = 0;

    static PrintQueue &current();
    static void setCurrent(PrintQueue *queue);
};

// The system's print service through its client library.
class CupsPrintQueue final : public PrintQueue
{
public:
    bool hasPrinter(const QString &printer) override;
    std::optional<QString> submit(const Job &job) override;
};
