#pragma once

#include <QString>
#include <QUrl>

#include <optional>

// The user guide installed with the program: an HTML page under share/doc/stowbook beside
// the program's folder, or in the system's shared data folders.
namespace UserManual {

// The page's path in the interface's language, else the English one; empty when there is
// none.
QString path();
// The page as a local file address, empty when there is none.
QUrl url();
// Shows the page in the desktop's browser; says why not when it cannot.
[[nodiscard]] std::optional<QString> open();

} // namespace UserManual
