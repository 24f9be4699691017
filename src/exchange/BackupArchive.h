#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// Writes a backup archive: the data entry first, then every file of the documents folder
// under its path relative to that folder. Touches no record, so it runs on a worker thread.
namespace BackupArchive {

// The largest entry a restore reads. The zip reader takes an entry's size from the 32-bit
// header field only (0xFFFFFFFF marks a 64-bit size it cannot see), so nothing of 4 GiB or
// more can be restored, and a backup leaves it out. The data entry is read whole into
// memory within the same limit, far above any household's (100,000 items take 370 MB).
constexpr quint64 MaxEntrySize = 0xFFFFFFFEu;

// Raises ZipFailure; the file at `path` is replaced only by a complete archive. A file that
// cannot go in is left out and the backup goes on: the text returned names each such file and
// why, and is empty when every file went in; `leftOut`, when given, receives their readable
// names.
[[nodiscard]] QString write(const QString &path, const QByteArray &json,
                            const QString &documentsFolder, QStringList &log,
                            QStringList *leftOut = nullptr);

// The length of UTF-8 `bytes` as text, in UTF-16 code units; 0 for bytes that are not UTF-8.
qint64 utf16Length(const QByteArray &bytes);

} // namespace BackupArchive
