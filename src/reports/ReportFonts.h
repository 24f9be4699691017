#pragma once

#include <QString>
#include <QStringList>

// The faces reports are set in, and the text they can show.
namespace ReportFonts {

// Every family a report line falls back through, first choice first. The first call loads
// the program's own print faces.
QStringList families();
// `text` as it can be printed: a character that no report face holds, with the marks that go
// with it (a skin tone, a joined emoji, a variation), becomes one replacement character, which
// shows and stays in the PDF's text rather than printing as an empty box.
QString printable(const QString &text);

} // namespace ReportFonts
