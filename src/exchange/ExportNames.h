#pragma once

#include "model/StoredText.h"

#include <QLatin1String>

#include <memory>

namespace ExportNames {

// The name of a related record the store found, or the empty text when the item's
// identifier named none: the item exports write names, never identifiers.
template <typename T> StoredText nameOf(const std::shared_ptr<T> &record)
{
    return record ? record->name : StoredText(QLatin1String(""));
}

} // namespace ExportNames
