#pragma once

#include "items/ItemTextCache.h"
#include "model/DV_InventoryItem.h"

#include <QFuture>
#include <QList>

#include <array>
#include <memory>
#include <optional>

// The folded texts the item list sorts and searches by, made on worker threads right after
// loading, so that neither the list's first sort by a text key nor its first search folds
// every item's text while the user waits. Each text is folded on its own: the list sorted by
// name waits for the names alone, not for the long descriptions the search needs.
struct ItemTextFolds
{
    enum Text { SortNames, SearchNames, SearchDescs, SortMakes, TextCount };
    using Fold = QFuture<std::shared_ptr<ItemTextCache>>;

    // Out of line: clang leaves QFuture's constructor uninstantiated where a default
    // argument makes one for the meta-type system.
    ItemTextFolds();

    // By `Text`; a fold not asked for is not valid.
    std::array<Fold, TextCount> folds;

    // Copies the texts on the calling thread (shared strings: cheap) and folds them on workers;
    // the records themselves are never read there. The folds keep the list's present order.
    // `sortedBy`, the sort fold the list's first pass waits for, if any, is started first:
    // with fewer workers than folds the others would otherwise go ahead of it.
    static ItemTextFolds foldInBackground(const QList<std::shared_ptr<DV_InventoryItem>> &items,
                                          std::optional<Text> sortedBy = SortNames);
    void waitForFinished() const;
};
