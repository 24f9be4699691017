/*
 * Classifies archive entries by name alone, before anything is written. Each test stands on its
 * own, so a caller has to combine those it needs.
 */
#include "exchange/ArchiveEntryNames.h"

#include "model/Store.h"
#include "platform/DataFolder.h"
#include "platform/MadeFiles.h"
#include "platform/ReplacementJournal.h"

namespace ArchiveEntryNames {

bool isDataEntry(const QString &name)
{
    return name == Store::BACKUP_JSON_FILE_NAME();
}

bool isSkipped(const QString &name)
{
    return name == QLatin1String(".DS_Store") || name.contains(QLatin1String("__MACOSX/")) ||
           name == Store::dataFileName() || name == DataFolder::lockFileName() ||
           MadeFiles::isListName(name);
}

bool isWorkingFileName(const QString &name)
{
    // Only the first folder decides: "x/y/z" is judged by "x".
    const QString first = name.section(QLatin1Char('/'), 0, 0);
    if (name.contains(QLatin1Char('/')))
        return DataFolder::isWorkingFolderName(first);
    return ReplacementJournal::isJournalName(name) ||
           name.startsWith(Store::dataFileName() + QLatin1String(DataFolder::savingMark));
}

bool isPlainFileName(const QString &name)
{
    // The backslash is refused because it separates folders on Windows, and the null character
    // because it ends a path in system calls.
    return !name.isEmpty() && name != QLatin1String(".") && name != QLatin1String("..") &&
           !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\')) &&
           !name.contains(QChar(0));
}

bool isRelativePath(const QString &name)
{
    if (name.isEmpty())
        return false;
    // Splitting keeps empty parts, so "/a", "a//b" and "a/" are all refused.
    for (const QStringView part : QStringView(name).split(QLatin1Char('/'))) {
        if (!isPlainFileName(part.toString()))
            return false;
    }
    return true;
}

} // namespace ArchiveEntryNames
