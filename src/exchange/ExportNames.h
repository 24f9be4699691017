#pragma once

#include <QLatin1String>
#include <QString>

#include <memory>

namespace ExportNames {

// The name of a related record the store found, or the empty text when the item's
// identifier named none: the item exports write names, never identifiers.
template <typename T> QString nameOf(const std::shared_ptr<T> &record)
{
    return record ? record->name : QLatin1String("");
}

} // namespace ExportNames
