#pragma once

#include <QString>

// Which archive entries a restore or a merge writes, and which names it refuses.
namespace ArchiveEntryNames {

// The data entry, kept in memory rather than written.
bool isDataEntry(const QString &name);
// Entries never written: system litter, the data file (the final save writes it), the lock
// file of the running copy and its list of the files it made.
bool isSkipped(const QString &name);
// Entries named like the program's own working files in the documents folder (a restore's
// journal and folders, a merge's, the reports', an unfinished save): a restore never writes
// them, since the next start would take them for its own and remove them.
bool isWorkingFileName(const QString &name);
// A plain file name: not empty, no folder part, no way out of the folder it is written to.
bool isPlainFileName(const QString &name);
// A path relative to the folder it is written to whose every part is a plain file name.
bool isRelativePath(const QString &name);

} // namespace ArchiveEntryNames
