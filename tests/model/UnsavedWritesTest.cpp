// What a save wrote before it reached the disk goes back as it was: whole records, single
// fields, records the save inserted and other writes, the latest first; nothing goes back
// after a successful save, nor into records that were replaced meanwhile.
#include "support/StoreFixture.h"

#include "model/RecordMapper.h"
#include "model/UnsavedWrites.h"

namespace {

class UnsavedWritesTest : public StoreFixture
{
protected:
    void SetUp() override
    {
        StoreFixture::SetUp();
        lamp = store().insertNewItem(QStringLiteral("Lamp"), QString());
        lamp->tags = QStringList{QStringLiteral("T1")};
        room = store().insertNewRoom(QStringLiteral("Study"), QString());
        // A lookup made now must find the records as they are after a put back.
        ASSERT_EQ(store().getInventoryFromID(lamp->ID), lamp);
    }

    // An edit as the editors write one: an item changed whole, a single field of a room, a new
    // item heading the order.
    void write(UnsavedWrites &kept)
    {
        kept.keep(lamp);
        lamp->Name = QStringLiteral("Desk lamp");
        lamp->tags.reset();
        kept.keep(room, &Room::name);
        room->name = QStringLiteral("Office");
        // Kept once: a second write keeps nothing more.
        kept.keep(room, &Room::name);
        room->name = QStringLiteral("Den");
        const auto added = store().insertNewItem(QStringLiteral("Vase"), QString());
        kept.keepInserted(added, &StoreRoot::items);
        kept.keep(added);
        lamp->sortOrder += 1;
        kept.keepUndo([this] { lamp->sortOrder -= 1; });
    }

    std::shared_ptr<InventoryItem> lamp;
    std::shared_ptr<Room> room;
};

TEST_F(UnsavedWritesTest, PutBackLeavesTheRecordsAsBeforeTheFirstWrite)
{
    const QByteArray before = RecordMapper::toJson(model());
    UnsavedWrites kept;
    write(kept);
    ASSERT_NE(RecordMapper::toJson(model()), before);

    EXPECT_TRUE(kept.putBack());
    EXPECT_EQ(RecordMapper::toJson(model()), before);
    EXPECT_EQ(store().getInventoryFromID(lamp->ID), lamp);
    EXPECT_TRUE(kept.isEmpty());
    EXPECT_FALSE(kept.putBack());
}

TEST_F(UnsavedWritesTest, NothingGoesBackAfterASaveOrIntoReplacedRecords)
{
    UnsavedWrites saved;
    write(saved);
    const QByteArray written = RecordMapper::toJson(model());
    saved.drop();
    EXPECT_FALSE(saved.putBack());
    EXPECT_EQ(RecordMapper::toJson(model()), written);

    UnsavedWrites replaced;
    write(replaced);
    // A restore put other records in place.
    store().appData = std::static_pointer_cast<StoreRoot>(model().clone());
    const QByteArray restored = RecordMapper::toJson(model());
    EXPECT_FALSE(replaced.putBack());
    EXPECT_EQ(RecordMapper::toJson(model()), restored);
}

} // namespace
