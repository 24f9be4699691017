#pragma once

#include "platform/DataFolder.h"

#include <QString>

// The folders that restore and merge make inside the documents folder while they run. They
// hold copies of archive entries, never the user's own files: a backup leaves them out, and
// whatever an interrupted run left behind is removed by the start-up sweep (LeftoverSweep),
// which reads the same names from DataFolder.
namespace WorkingFolders {

// The merge import extracts the archive into this folder and removes it when done.
inline QString mergeFolderName()
{
    return DataFolder::mergeWorkFolderName();
}

// The restore stages its entries in a folder named by this prefix and six random letters.
inline QString restorePrefix()
{
    return DataFolder::restoreStagingPrefix();
}

inline QString restoreTemplate()
{
    return restorePrefix() + QStringLiteral("XXXXXX");
}

// Whether a folder directly inside the documents folder is one of these.
inline bool isWorkingFolder(const QString &name)
{
    return name == mergeFolderName() || name.startsWith(restorePrefix());
}

} // namespace WorkingFolders
