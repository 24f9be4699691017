#pragma once

#include "items/ItemTextCache.h"
#include "model/InventoryItem.h"

#include <QFuture>
#include <QList>

#include <array>
#include <memory>
#include <optional>
#include <vector>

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

    // By `Text`; a fold not asked for, or taken, is a default one.
    std::array<Fold, TextCount> folds;
    // Whether `fold` was asked for and not taken: a default future counts as canceled, while
    // QFuture counts a promised one that has not started as not valid.
    static bool isAwaited(const Fold &fold) { return !fold.isCanceled(); }

    // The list's order by a sort text, found beside the folds, so that the list's first sort
    // waits on nothing but moving the records. `order` holds, for each place in that order,
    // the record's place in the list as the texts were copied (`records`); it is empty when
    // the list was in that order already. While there is one, every fold lays its texts out
    // in that order.
    struct Presort
    {
        Text text = SortNames;
        bool ascending = true;
        std::shared_ptr<const std::vector<const void *>> records;
        QFuture<std::vector<int>> order;
    };
    std::optional<Presort> presort;

    // Copies the texts on the calling thread (shared strings: cheap) and folds them on workers;
    // the records themselves are never read there. The folds keep the list's present order,
    // or the presort's.
    // `sortedBy`, the sort fold the list's first pass waits for, if any, is started first:
    // with fewer workers than folds the others would otherwise go ahead of it. With
    // `presortAscending` as well, the order by that text is found too (see Presort).
    static ItemTextFolds foldInBackground(const QList<std::shared_ptr<InventoryItem>> &items,
                                          std::optional<Text> sortedBy = SortNames,
                                          std::optional<bool> presortAscending = std::nullopt);
    void waitForFinished() const;
};
