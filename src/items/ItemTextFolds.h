#pragma once

#include "items/ItemTextCache.h"
#include "model/DV_InventoryItem.h"

#include <QFuture>
#include <QList>

#include <memory>

// The folded texts the item list sorts and searches by, made on a worker thread right after
// loading, so that neither the list's first sort by a text key nor its first search folds
// every item's text while the user waits.
struct ItemTextFolds
{
    using Pending = QFuture<std::shared_ptr<ItemTextFolds>>;

    ItemTextCache searchNames{ItemTextCache::Form::SearchFolded};
    ItemTextCache searchDescs{ItemTextCache::Form::SearchFolded};
    ItemTextCache sortNames{ItemTextCache::Form::CaseFolded};
    ItemTextCache sortMakes{ItemTextCache::Form::CaseFolded};

    // Copies the texts on the calling thread (shared strings: cheap) and folds them on a
    // worker; the records themselves are never read there.
    static Pending foldInBackground(const QList<std::shared_ptr<DV_InventoryItem>> &items);
};
