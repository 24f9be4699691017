#pragma once

#include <QString>
#include <QStringList>

#include <optional>

// The print system's printers, to which a PDF file is handed over as it is: the printer's
// filters lay its pages on the paper. The file holds the pages to print and no others: no job
// names pages. Tests install one that records the jobs.
class PrintQueue
{
public:
    struct Job
    {
        QString printer;
        QString file;
        QString title;
        int copies = 1;
        bool collate = true;
        // The print system's sides option ("two-sided-long-edge"); empty for the printer's own.
        QString sides;
        // The other options the print dialog chose, as name/value pairs (PrintSystemOptions);
        // the ones above take the place of any of the same name.
        QStringList options;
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
    // The options handed over with `job`, as name/value pairs in the order they are added.
    static QStringList optionsOf(const Job &job);

    bool hasPrinter(const QString &printer) override;
    std::optional<QString> submit(const Job &job) override;
};
