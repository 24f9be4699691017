#pragma once

#include "platform/CheckedFile.h"

#include <optional>

// A file from outside the records, opened for reading: one the user picked or dropped, a file
// that a CSV cell names, a picture of the bulk import's folder or the media browser. Only a
// regular file is read; FIFOs, devices and folders are refused without waiting.
class CheckedSourceFile : public CheckedFile
{
public:
    // The regular file at `path` (links resolved), open; nothing otherwise.
    static std::optional<CheckedSourceFile> open(const QString &path);

    // True for a folder the user may hand over whole (picked or dropped), links resolved.
    static bool isFolder(const QString &path);

private:
    using CheckedFile::CheckedFile;
};
