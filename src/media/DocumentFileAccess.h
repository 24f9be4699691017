#pragma once

#include <QString>

#include <optional>

// The commands that hand a document's file to the desktop (open it, show it in the file
// manager) or to the image editor. The data file names the path, and one restored from
// another person's archive, merged or edited by hand may name any file of the user's, a
// launcher among them: only a file inside the documents folder is handed on, by the same
// check that guards every write there. Main thread.
namespace DocumentFileAccess {

// Nothing when the file may be opened; otherwise why not, in the user's words.
[[nodiscard]] std::optional<QString> refusal(const QString &path);

// Opens the file in the desktop's program for it; the refusal or the failure, or nothing.
[[nodiscard]] std::optional<QString> open(const QString &path);
// Shows the file in the desktop's file manager; the refusal or the failure, or nothing.
[[nodiscard]] std::optional<QString> reveal(const QString &path);

} // namespace DocumentFileAccess
