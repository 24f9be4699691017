/*
 * Opens a path through the document check for records, or the source check for other origins.
 */
#include "media/FileOrigin.h"

#include "model/CheckedDocumentFile.h"
#include "platform/CheckedSourceFile.h"

std::optional<CheckedFile> openChecked(const QString &path, FileOrigin origin)
{
    if (origin == FileOrigin::Record)
        return CheckedDocumentFile::open(path);
    return CheckedSourceFile::open(path);
}
