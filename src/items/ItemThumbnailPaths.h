#pragma once

#include "model/StoredText.h"

#include <QHash>
#include <QString>

#include <optional>

class DV_InventoryItem;

// Which thumbnail file an item row shows: its main document's, or without a main document the
// first of its documents that has one. The documents are walked once on first need after
// `invalidate()`, never per row.
class ItemThumbnailPaths
{
public:
    QString pathFor(const DV_InventoryItem &item) const;
    void invalidate() { m_firstByItem.reset(); }

private:
    mutable std::optional<QHash<QString, StoredText>> m_firstByItem;
};
