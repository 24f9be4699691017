#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace ReportFileCopy {

// Copies a report file to `destination`, replacing what is there only once the copy is
// complete; the error text, or nothing.
[[nodiscard]] std::optional<QString> save(const QString &source, const QString &destination);

// A blank page, shown while a kind has no report yet.
QByteArray emptyDocument();

} // namespace ReportFileCopy
