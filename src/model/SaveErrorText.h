#pragma once

#include <QString>

// The words a person reads when the data file could not be written.
namespace SaveErrorText {

// `reason` is the system's text for the failed write (may be empty); `bytesAvailable` is the
// free space on the disk of `path`'s folder, or a negative number when unknown.
[[nodiscard]] QString describe(const QString &path, const QString &reason, qint64 bytesAvailable,
                               qint64 bytesNeeded);

} // namespace SaveErrorText
