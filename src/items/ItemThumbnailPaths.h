#pragma once

#include "model/StoredText.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <optional>

class InventoryItem;

// Which picture an item row shows: its main document's, or without a main document the first
// of its documents that has a thumbnail file (else the first that has a file). The row reads
// the thumbnail file first and the document's own file when that does not decode. The documents
// are walked once on first need after `invalidate()`, never per row.
class ItemThumbnailPaths
{
public:
    // The thumbnail file and the document's file, in the order a row tries them; empty
    // without a picture.
    QStringList pathsFor(const InventoryItem &item) const;
    void invalidate() { m_firstByItem.reset(); }

private:
    struct Picture
    {
        StoredText thumbnail;
        StoredText file;
    };
    mutable std::optional<QHash<QString, Picture>> m_firstByItem;
};
