#pragma once

#include <QPageRanges>
#include <QStringList>

#include <optional>

class QPrinter;

// The print system's options for a job set up on a printer by the print dialog, as name/value
// pairs: what Qt's own print engine would hand over for the printer (page set, pages per
// sheet, banners, the printer's own options), and the page order and colour mode, which the
// engine leaves to whoever lays out the pages. A PDF file handed to the print system takes
// them from here. The pages themselves are never among them: the file handed over holds the
// pages chosen and no others, since the print system counts a page range in sheets once it
// lays several pages on one.
namespace PrintSystemOptions {

QStringList of(const QPrinter &printer);

// The engine's own list: the printer's options the dialog set, kept under this key.
QStringList engineOptions(const QPrinter &printer);

// The pages typed into the dialog, which it keeps among the print system's options rather
// than in the printer's page ranges; nothing when none were typed, empty ranges when the text
// does not read as pages.
std::optional<QPageRanges> typedPages(const QPrinter &printer);
// Takes the typed pages out of the printer's options, for a job that lays out only the pages
// chosen.
void dropTypedPages(QPrinter &printer);

// Whether `pageCount` pages, laid out as `options` say (pages per sheet, odd or even sides),
// leave a side to print.
bool leavesASide(const QStringList &options, qsizetype pageCount);

} // namespace PrintSystemOptions
