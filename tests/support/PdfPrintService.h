#pragma once

#include "platform/gui/PrintService.h"

#include <QDir>
#include <QList>
#include <QPageLayout>
#include <QPrinter>
#include <QString>
#include <QTemporaryDir>

// Prints every painted job to a PDF file of its own in a temporary folder without a dialog,
// keeping the page layout each job was given; while it lives it is the print service.
class PdfPrintService final : public PrintService
{
public:
    PdfPrintService() : m_previous(&PrintService::current()) { PrintService::setCurrent(this); }
    ~PdfPrintService() override { PrintService::setCurrent(m_previous); }
    PdfPrintService(const PdfPrintService &) = delete;
    PdfPrintService &operator=(const PdfPrintService &) = delete;

    bool choosePrinter(QPrinter &printer, QWidget *) override
    {
        layouts.append(printer.pageLayout());
        if (cancels)
            return false;
        const QString folder = unwritable ? m_folder.filePath("missing") : m_folder.path();
        const QString path =
            QDir(folder).filePath(QStringLiteral("job%1.pdf").arg(files.size() + 1));
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(path);
        files.append(path);
        return true;
    }

    // The page layout of every job, as the job set it up, and the file each one went to.
    QList<QPageLayout> layouts;
    QStringList files;
    // True plays a user who cancels the dialog; `unwritable` a file that cannot be written.
    bool cancels = false;
    bool unwritable = false;

private:
    PrintService *m_previous;
    QTemporaryDir m_folder;
};
