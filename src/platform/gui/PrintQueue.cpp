/*
 * Hands a finished file to CUPS as a job with name/value options. submit builds the option list
 * through optionsOf, passes it to cupsPrintFile and turns a refusal into a translated message.
 * Callers reach a queue through current(), which gives the installed one or else a built-in CUPS
 * queue.
 */
#include "platform/gui/PrintQueue.h"

#include <QCoreApplication>

#include <cups/cups.h>

namespace {

// Not owned: whoever installs a queue keeps it alive until setCurrent gets another one or null,
// which brings the built-in queue back.
PrintQueue *installedPrintQueue = nullptr;

} // namespace

PrintQueue &PrintQueue::current()
{
    static CupsPrintQueue system;
    return installedPrintQueue ? *installedPrintQueue : system;
}

void PrintQueue::setCurrent(PrintQueue *queue)
{
    installedPrintQueue = queue;
}

bool CupsPrintQueue::hasPrinter(const QString &printer)
{
    if (printer.isEmpty())
        return false;
    cups_dest_t *dest = cupsGetNamedDest(CUPS_HTTP_DEFAULT, printer.toUtf8().constData(), nullptr);
    cupsFreeDests(dest ? 1 : 0, dest);
    return dest != nullptr;
}

QStringList CupsPrintQueue::optionsOf(const Job &job)
{
    QStringList pairs = job.options;
    // Overwrites the first pair of that name or appends a new one, so "sides" already among the
    // options keeps its place and takes the job's value.
    const auto set = [&pairs](const QString &name, const QString &value) {
        for (qsizetype i = 0; i + 1 < pairs.size(); i += 2) {
            if (pairs[i] == name) {
                pairs[i + 1] = value;
                return;
            }
        }
        pairs << name << value;
    };
    // One copy adds nothing, so a "copies" pair already in the options stays as it is.
    if (job.copies > 1) {
        set(QStringLiteral("copies"), QString::number(job.copies));
        set(QStringLiteral("multiple-document-handling"),
            job.collate ? QStringLiteral("separate-documents-collated-copies")
                        : QStringLiteral("separate-documents-uncollated-copies"));
    }
    if (!job.sides.isEmpty())
        set(QStringLiteral("sides"), job.sides);
    return pairs;
}

std::optional<QString> CupsPrintQueue::submit(const Job &job)
{
    int count = 0;
    cups_option_t *options = nullptr;
    const QStringList pairs = optionsOf(job);
    for (qsizetype i = 0; i + 1 < pairs.size(); i += 2) {
        count = cupsAddOption(pairs[i].toUtf8().constData(), pairs[i + 1].toUtf8().constData(),
                              count, &options);
    }
    // CUPS returns the new job's id, and 0 when it failed.
    const int id = cupsPrintFile(job.printer.toUtf8().constData(), job.file.toUtf8().constData(),
                                 job.title.toUtf8().constData(), count, options);
    cupsFreeOptions(count, options);
    if (id > 0)
        return std::nullopt;
    return QCoreApplication::translate("PrintQueue", "The printer \"%1\" did not take the job: %2")
        .arg(job.printer, QString::fromUtf8(cupsLastErrorString()));
}
