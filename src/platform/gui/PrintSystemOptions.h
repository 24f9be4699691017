#pragma once

#include <QStringList>

class QPrinter;

// The print system's options for a job set up on a printer by the print dialog, as name/value
// pairs: what Qt's own print engine would hand over for the printer (page set, pages per
// sheet, banners, the printer's own options), and the page order and colour mode, which the
// engine leaves to whoever lays out the pages. A PDF file handed to the print system as it is
// takes them from here.
namespace PrintSystemOptions {

QStringList of(const QPrinter &printer);

// The engine's own list: the printer's options the dialog set, kept under this key.
QStringList engineOptions(const QPrinter &printer);

} // namespace PrintSystemOptions
