#pragma once

#include "model/StoreRoot.h"

#include <type_traits>

// Runs `visit` on every record list of `root`, each as its own type; const or not as `root`.
template <typename Root, typename Visit>
requires std::is_same_v<std::remove_const_t<Root>, StoreRoot>
void forEachRootList(Root &root, Visit &&visit)
{
    visit(root.items);
    visit(root.liabilityCategories);
    visit(root.monthlyValues);
    visit(root.tags);
    visit(root.rooms);
    visit(root.collections);
    visit(root.locations);
    visit(root.listedDocuments);
    visit(root.journal);
    visit(root.insurance);
    visit(root.claims);
    visit(root.events);
    visit(root.documents);
    visit(root.locationDocuments);
    visit(root.contacts);
    visit(root.loans);
    visit(root.packing);
    visit(root.trips);
}
