/*
 * Checks that clearing a store really frees the records taken out of it, and spares those that
 * something else still holds. Records are watched through weak pointers, which expire once the
 * last owner lets go. The results are read right after `StoreClearing::release` with no wait, so
 * the freeing has to be over when it returns.
 */
#include "model/BackgroundRelease.h"
#include "model/StoreClearing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

// Returns a weak pointer so that the list is left as the record's only owner.
template <typename T> std::weak_ptr<T> addTo(RecordList<T> &list)
{
    auto record = std::make_shared<T>();
    ensureList(list).append(record);
    return record;
}

template <typename T> bool allGone(const std::vector<std::weak_ptr<T>> &records)
{
    return std::all_of(records.cbegin(), records.cend(),
                       [](const std::weak_ptr<T> &record) { return record.expired(); });
}

} // namespace

// Freed a portion at a time, the records all go, the month's own logs with them; a record or a
// list another holder still holds stays whole for it.
TEST(BackgroundRelease, TakenRecordsAreAllFreedButWhatAnotherHolderHolds)
{
    auto taken = std::make_shared<StoreClearing::TakenRecords>();
    std::vector<std::weak_ptr<InventoryItem>> items;
    // Two full portions and seven more, so the last portion is only partly filled.
    for (int i = 0; i < 2 * BackgroundRelease::Portions::Records + 7; ++i)
        items.push_back(addTo(taken->records.items));
    const std::weak_ptr<MonthlyValues> month = addTo(taken->records.monthlyValues);
    std::vector<std::weak_ptr<ItemMonthValue>> logs;
    for (int i = 0; i < 1500; ++i)
        logs.push_back(addTo(month.lock()->assetLogs));
    const std::weak_ptr<ItemDocument> document = addTo(taken->records.documents);
    const std::shared_ptr<Tag> heldTag = addTo(taken->records.tags).lock();
    const std::weak_ptr<MonthlyValues> heldMonth = addTo(taken->chartLogs);
    const std::shared_ptr<MonthlyValues> monthHolder = heldMonth.lock();
    const std::weak_ptr<ItemMonthValue> heldMonthLog = addTo(monthHolder->liabilityLogs);
    // The copied QList shares its contents with the original, so this is a second holder of the
    // list as well as of the room.
    const QList<std::shared_ptr<Room>> rooms = [&] {
        addTo(taken->records.rooms);
        return *taken->records.rooms;
    }();

    StoreClearing::release(std::move(taken));
    EXPECT_TRUE(allGone(items));
    EXPECT_TRUE(month.expired());
    EXPECT_TRUE(allGone(logs));
    EXPECT_TRUE(document.expired());
    // A count of one means the release gave up its share and only `heldTag` remains.
    EXPECT_EQ(heldTag.use_count(), 1);
    ASSERT_FALSE(heldMonth.expired());
    EXPECT_FALSE(heldMonthLog.expired());
    ASSERT_EQ(rooms.size(), 1);
    EXPECT_TRUE(rooms.first());
}

// While another holder holds them, nothing of the records is freed under it.
TEST(BackgroundRelease, RecordsStillHeldElsewhereAreLeftWhole)
{
    auto taken = std::make_shared<StoreClearing::TakenRecords>();
    const std::weak_ptr<InventoryItem> item = addTo(taken->records.items);
    // A second owner of the whole set, so handing over `taken` does not hand over the last
    // reference.
    const std::shared_ptr<StoreClearing::TakenRecords> reader = taken;
    StoreClearing::release(std::move(taken));
    ASSERT_TRUE(reader->records.items);
    EXPECT_EQ(reader->records.items->size(), 1);
    EXPECT_FALSE(item.expired());
}
