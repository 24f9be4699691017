#pragma once

#include "platform/CheckedFile.h"

#include <QString>

#include <optional>

// Where a path to read came from, which decides the check it passes before a byte is read.
enum class FileOrigin {
    Record,  // named by a record: CheckedDocumentFile
    Outside, // picked, dropped, a CSV cell, a folder being browsed: CheckedSourceFile
};

// The file at `path` opened through the check for its origin; nothing when refused.
std::optional<CheckedFile> openChecked(const QString &path, FileOrigin origin);
