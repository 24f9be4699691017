#pragma once

#include "platform/CheckedFile.h"

#include <optional>

// The one way to read a file that a record names. The data file names the path, and one
// restored from another person's archive, merged or edited by hand may name any file, a FIFO
// or a device among them. Admitted is only a regular file inside the documents folder, links
// resolved, and never the program's own files there (the data file, its saves and kept
// copies, the lock, working folders). Refused paths read as a missing file. Any thread.
class CheckedDocumentFile : public CheckedFile
{
public:
    // The file the record's `path` names, open for reading; nothing when refused or missing.
    static std::optional<CheckedDocumentFile> open(const QString &path);

    // True when `resolvedPath` (links resolved) is one of the program's own files or inside
    // one of its working folders, which no record may name.
    static bool isProgramFile(const QString &resolvedPath, const QString &documentsRoot);
    // The same with the data file's resolved path given, for a check of many files.
    static bool isProgramFile(const QString &resolvedPath, const QString &documentsRoot,
                              const QString &resolvedDataFile);

private:
    using CheckedFile::CheckedFile;
};
