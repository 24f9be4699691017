// What a save wrote before it reached the disk goes back as it was: fields, list members,
// records the save inserted and other writes, the latest first; nothing goes back after a
// successful save, nor into records that were replaced meanwhile; and nothing another route
// wrote since goes back with it.
#include "support/FailingSaves.h"
#include "support/StoreFixture.h"

#include "model/RecordMapper.h"
#include "model/RootLists.h"
#include "model/UnsavedWrites.h"

#include <functional>
#include <type_traits>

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
        kept.noteWritten();
    }

    // Saves and answers the error, or none.
    static std::optional<QString> save()
    {
        std::optional<QString> failure;
        bool ended = false;
        store().saveInBackground([&](const std::optional<QString> &error) {
            failure = error;
            ended = true;
        });
        EXPECT_TRUE(QTest::qWaitFor([&] { return ended; }, 30000));
        return failure;
    }
    static QByteArray disk() { return readFile(store().dataFilePath()); }
    static void failSaves(bool fail) { FailingSaves::fail(fail); }
    FailingSaves m_saves{false};

    std::shared_ptr<InventoryItem> lamp;
    std::shared_ptr<Room> room;
};

TEST_F(UnsavedWritesTest, PutBackLeavesTheRecordsAsBeforeTheFirstWrite)
{
    const QByteArray before = RecordMapper::toJson(model());
    UnsavedWrites kept;
    write(kept);
    ASSERT_NE(RecordMapper::toJson(model()), before);

    const UnsavedWrites::PutBack back = kept.putBack();
    EXPECT_TRUE(back.any);
    EXPECT_EQ(back.keptInserted, 0);
    EXPECT_EQ(RecordMapper::toJson(model()), before);
    EXPECT_EQ(store().getInventoryFromID(lamp->ID), lamp);
    kept.putBackSaved(true);
    EXPECT_TRUE(kept.isEmpty());
    EXPECT_FALSE(kept.putBack().any);
}

TEST_F(UnsavedWritesTest, NothingGoesBackAfterASaveOrIntoReplacedRecords)
{
    UnsavedWrites saved;
    write(saved);
    const QByteArray written = RecordMapper::toJson(model());
    saved.drop();
    EXPECT_FALSE(saved.putBack().any);
    EXPECT_EQ(RecordMapper::toJson(model()), written);

    UnsavedWrites replaced;
    write(replaced);
    // A restore put other records in place.
    store().appData = std::static_pointer_cast<StoreRoot>(model().clone());
    const QByteArray restored = RecordMapper::toJson(model());
    EXPECT_FALSE(replaced.putBack().any);
    EXPECT_EQ(RecordMapper::toJson(model()), restored);
}

// One edit and one other route, each writing into the lamp (or a record the edit inserted),
// the edit's save failing in between and the other route's succeeding; then the edit is given
// up. On disk: what the other route wrote, and nothing of what was given up.
struct RouteCase
{
    const char *label;
    std::function<void(UnsavedWritesTest &, UnsavedWrites &, InventoryItem &)> edit;
    std::function<void(InventoryItem &)> otherRoute;
    // Texts in the data file after the give-up, and texts not.
    QStringList onDisk;
    QStringList notOnDisk;
    int keptInserted = 0;
};

class UnsavedWritesRoutes : public UnsavedWritesTest,
                            public ::testing::WithParamInterface<RouteCase>
{
};

TEST_P(UnsavedWritesRoutes, GivingUpTakesBackOnlyWhatTheEditWrote)
{
    const RouteCase &c = GetParam();
    for (const bool putBackSaveFails : {false, true}) {
        SCOPED_TRACE(putBackSaveFails ? "put back's save fails first" : "put back written");
        SetUp();
        ASSERT_EQ(save(), std::nullopt);
        UnsavedWrites kept;
        failSaves(true);
        // The whole item kept, as the item editor keeps it.
        kept.keep(lamp);
        c.edit(*this, kept, *lamp);
        kept.noteWritten();
        ASSERT_NE(save(), std::nullopt);
        failSaves(false);
        // Another route writes and saves, with the edit's values still in memory.
        c.otherRoute(*lamp);
        ASSERT_EQ(save(), std::nullopt);

        if (putBackSaveFails) {
            failSaves(true);
            const UnsavedWrites::PutBack back = kept.putBack();
            ASSERT_TRUE(back.any);
            EXPECT_EQ(back.keptInserted, c.keptInserted);
            ASSERT_NE(save(), std::nullopt);
            kept.putBackSaved(false);
            // Still to be given up: the next give-up only writes again.
            EXPECT_FALSE(kept.isEmpty());
            failSaves(false);
            const QByteArray memory = RecordMapper::toJson(model());
            EXPECT_TRUE(kept.putBack().any);
            EXPECT_EQ(RecordMapper::toJson(model()), memory);
        } else {
            EXPECT_EQ(kept.putBack().keptInserted, c.keptInserted);
        }
        ASSERT_EQ(save(), std::nullopt);
        kept.putBackSaved(true);
        EXPECT_TRUE(kept.isEmpty());

        const QByteArray file = disk();
        for (const QString &text : c.onDisk)
            EXPECT_TRUE(file.contains(text.toUtf8())) << qPrintable(text);
        for (const QString &text : c.notOnDisk)
            EXPECT_FALSE(file.contains(text.toUtf8())) << qPrintable(text);
        store().finishSaves();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, UnsavedWritesRoutes,
    ::testing::Values(
        RouteCase{"FieldWrittenByTheEditThenByAnotherRoute",
                  [](auto &, UnsavedWrites &, InventoryItem &item) {
                      item.Name = QStringLiteral("Edited lamp");
                  },
                  [](InventoryItem &item) { item.Name = QStringLiteral("Reading lamp"); },
                  {"Reading lamp"},
                  {"Edited lamp"}},
        RouteCase{"FieldOnlyTheEditWrote",
                  [](auto &, UnsavedWrites &, InventoryItem &item) {
                      item.desc = QStringLiteral("Given up");
                  },
                  [](InventoryItem &) {},
                  {"Lamp"},
                  {"Given up"}},
        RouteCase{"FieldOnlyTheOtherRouteWrote",
                  [](auto &, UnsavedWrites &, InventoryItem &item) {
                      item.desc = QStringLiteral("Given up");
                  },
                  [](InventoryItem &item) { item.roomID = QStringLiteral("GARAGE-ROOM"); },
                  {"GARAGE-ROOM"},
                  {"Given up"}},
        RouteCase{"ListMemberAddedByBoth",
                  [](auto &, UnsavedWrites &, InventoryItem &item) {
                      item.tags->append(QStringLiteral("TAG-OF-THE-EDIT"));
                  },
                  [](InventoryItem &item) { item.tags->append(QStringLiteral("TAG-OF-ROUTE")); },
                  {"TAG-OF-ROUTE", "T1"},
                  {"TAG-OF-THE-EDIT"}},
        RouteCase{"RecordTheEditInsertedThenAnotherRouteUsed",
                  [](auto &, UnsavedWrites &kept, InventoryItem &) {
                      const auto garage =
                          Store::shared().insertNewRoom(QStringLiteral("Garage"), QString());
                      garage->ID = QStringLiteral("GARAGE-ROOM");
                      kept.keepInserted(garage, &StoreRoot::rooms);
                  },
                  [](InventoryItem &item) { item.roomID = QStringLiteral("GARAGE-ROOM"); },
                  {"Garage", "GARAGE-ROOM"},
                  {},
                  1},
        RouteCase{"RecordTheEditInsertedThatNothingUses",
                  [](auto &, UnsavedWrites &kept, InventoryItem &) {
                      const auto garage =
                          Store::shared().insertNewRoom(QStringLiteral("Garage"), QString());
                      kept.keepInserted(garage, &StoreRoot::rooms);
                  },
                  [](InventoryItem &item) { item.Name = QStringLiteral("Reading lamp"); },
                  {"Reading lamp"},
                  {"Garage"}}),
    [](const auto &info) { return std::string(info.param.label); });

// Saved again after a give-up whose save failed, the edit's new writes are what a later give-up
// takes back, to what the disk held before the edit.
TEST_F(UnsavedWritesTest, ASaveAfterAFailedGiveUpIsTakenBackToTheFirstValues)
{
    UnsavedWrites kept;
    kept.keep(lamp);
    lamp->Name = QStringLiteral("First");
    kept.noteWritten();
    ASSERT_TRUE(kept.putBack().any);
    kept.putBackSaved(false);
    ASSERT_EQ(lamp->Name.toString(), QStringLiteral("Lamp"));

    kept.keep(lamp);
    lamp->Name = QStringLiteral("Second");
    kept.noteWritten();
    ASSERT_TRUE(kept.putBack().any);
    EXPECT_EQ(lamp->Name.toString(), QStringLiteral("Lamp"));
}

// A field another route took over (wrote the same value, naming its own file) stays as it
// stands when the edit is given up, noted or not; the edit's other fields go back. A record the
// edit inserted whose field was taken over stays, and the person is told.
TEST_F(UnsavedWritesTest, AFieldTakenOverStaysWhateverItsValue)
{
    for (const bool noted : {true, false}) {
        SCOPED_TRACE(noted);
        UnsavedWrites kept;
        kept.keep(lamp, &InventoryItem::Name);
        kept.keep(lamp, &InventoryItem::notes);
        lamp->Name = QStringLiteral("Desk lamp");
        lamp->notes = QStringLiteral("Written by the edit");
        if (noted)
            kept.noteWritten();
        kept.leaveTakenOver(lamp, &InventoryItem::notes);
        ASSERT_TRUE(kept.putBack().any);
        EXPECT_EQ(lamp->Name.toString(), QStringLiteral("Lamp"));
        EXPECT_EQ(lamp->notes.toString(), QStringLiteral("Written by the edit"));
    }

    UnsavedWrites kept;
    const auto added = store().insertNewItem(QStringLiteral("Vase"), QString());
    kept.keepInserted(added, &StoreRoot::items);
    added->notes = QStringLiteral("Written by the edit");
    kept.noteWritten();
    kept.leaveTakenOver(added, &InventoryItem::notes);
    const UnsavedWrites::PutBack back = kept.putBack();
    EXPECT_EQ(back.keptInserted, 1);
    EXPECT_EQ(store().getInventoryFromID(added->ID), added);
}

// The edit saved again, failing again, after another route saved the same field in between:
// the other route's save is what the field held before this write, so giving up leaves it;
// and a list keeps the other route's member while the edit's members of both saves go.
TEST_F(UnsavedWritesTest, AnotherRoutesSaveBetweenTheEditsFailedSavesStays)
{
    ASSERT_EQ(save(), std::nullopt);
    UnsavedWrites kept;
    failSaves(true);
    kept.keep(lamp);
    lamp->Name = QStringLiteral("First try");
    lamp->tags->append(QStringLiteral("TAG-FIRST-TRY"));
    kept.noteWritten();
    ASSERT_NE(save(), std::nullopt);

    failSaves(false);
    lamp->Name = QStringLiteral("Reading lamp");
    lamp->tags->append(QStringLiteral("TAG-OF-ROUTE"));
    ASSERT_EQ(save(), std::nullopt);

    // The editor writes its whole form again: its name, its members and one more.
    failSaves(true);
    kept.keep(lamp);
    lamp->Name = QStringLiteral("Second try");
    lamp->tags->append(QStringLiteral("TAG-SECOND-TRY"));
    kept.noteWritten();
    ASSERT_NE(save(), std::nullopt);

    failSaves(false);
    ASSERT_TRUE(kept.putBack().any);
    ASSERT_EQ(save(), std::nullopt);
    kept.putBackSaved(true);
    EXPECT_EQ(lamp->Name.toString(), QStringLiteral("Reading lamp"));
    EXPECT_EQ(lamp->tags,
              IdentifierList(QStringList{QStringLiteral("T1"), QStringLiteral("TAG-OF-ROUTE")}));
    const QByteArray file = disk();
    EXPECT_TRUE(file.contains("Reading lamp"));
    EXPECT_FALSE(file.contains("try"));
}

// A record of every kind the store keeps in a list of its own, inserted by an edit whose save
// failed; then another route changes it and saves, or another record comes to refer to it, or
// neither; then the edit is given up, or first saved again and failing again. Changed or used,
// it stays and the person is told; else it is taken out. The disk holds what memory holds.
TEST_F(UnsavedWritesTest, ARecordTheEditInsertedGoesOnlyWhileItIsAsTheEditSavedIt)
{
    enum class Since { ChangedAndSaved, ChangedSavedAndSavedAgain, ReferredTo, Nothing };
    QSet<QString> tried;
    for (const Since since : {Since::ChangedAndSaved, Since::ChangedSavedAndSavedAgain,
                              Since::ReferredTo, Since::Nothing}) {
        int at = -1;
        forEachRootList(model(), [&](auto &list) {
            using T = typename std::decay_t<decltype(list)>::value_type::value_type::element_type;
            const int position = ++at;
            const RecordClass &recordClass = T::staticClass();
            const int idAt = recordClass.indexOf("ID");
            const auto found = std::find_if(recordClass.fields.begin(), recordClass.fields.end(),
                                            [](const FieldInfo &f) { return f.kind == FieldKind::Text; });
            if (idAt < 0 || found == recordClass.fields.end())
                return;
            const FieldInfo &text = *found;
            tried.insert(QString::fromLatin1(recordClass.name));
            SCOPED_TRACE(recordClass.name);
            SCOPED_TRACE(int(since));
            const QString ID = QStringLiteral("NEW-%1-RECORD").arg(position);
            ASSERT_EQ(save(), std::nullopt);

            // The editor's save: inserted, written, noted, failed.
            failSaves(true);
            UnsavedWrites kept;
            const auto record = std::static_pointer_cast<T>(recordClass.create());
            const FieldInfo &idField = recordClass.fields[std::size_t(idAt)];
            idField.valueIn<QString>(static_cast<Record &>(*record)) = ID;
            kept.keepInserted(record, [position, record] {
                int i = -1;
                forEachRootList(*Store::shared().appData, [&](auto &held) {
                    if constexpr (std::is_same_v<std::decay_t<decltype(held)>, RecordList<T>>) {
                        if (++i == position && held)
                            held->removeAll(record);
                    } else {
                        ++i;
                    }
                });
            });
            text.valueIn<StoredText>(static_cast<Record &>(*record)) = QStringLiteral("Written by the edit");
            ensureList(list).prepend(record);
            store().noteRecordsChanged();
            kept.noteWritten();
            ASSERT_NE(save(), std::nullopt);
            failSaves(false);

            if (since == Since::ChangedAndSaved || since == Since::ChangedSavedAndSavedAgain) {
                text.valueIn<StoredText>(static_cast<Record &>(*record)) = QStringLiteral("Changed elsewhere");
            } else if (since == Since::ReferredTo) {
                lamp->tags->append(ID);
            } else {
                lamp->Name = QStringLiteral("Reading lamp");
            }
            ASSERT_EQ(save(), std::nullopt);
            if (since == Since::ChangedSavedAndSavedAgain) {
                // The editor's form saved again, over what the other route wrote.
                failSaves(true);
                kept.keep(record);
                text.valueIn<StoredText>(static_cast<Record &>(*record)) =
                    QStringLiteral("Written again");
                kept.noteWritten();
                ASSERT_NE(save(), std::nullopt);
                failSaves(false);
            }

            const UnsavedWrites::PutBack back = kept.putBack();
            ASSERT_TRUE(back.any);
            ASSERT_EQ(save(), std::nullopt);
            kept.putBackSaved(true);
            const bool stays = since != Since::Nothing;
            EXPECT_EQ(back.keptInserted, stays ? 1 : 0);
            EXPECT_EQ(listOrEmpty(list).contains(record), stays);
            EXPECT_EQ(disk().contains(ID.toUtf8()), stays);
            if (since == Since::ChangedAndSaved || since == Since::ChangedSavedAndSavedAgain) {
                EXPECT_TRUE(disk().contains("Changed elsewhere"));
                EXPECT_FALSE(disk().contains("Written again"));
            }
            lamp->tags = QStringList{QStringLiteral("T1")};
            if (listOrEmpty(list).contains(record))
                list->removeAll(record);
            store().noteRecordsChanged();
        });
    }
    // Every kind an editor inserts is among them.
    for (const RecordClass *inserted :
         {&InventoryItem::staticClass(), &ItemEvent::staticClass(),
          &InsurancePolicy::staticClass(), &Loan::staticClass(), &JournalEntry::staticClass(),
          &Room::staticClass(), &Tag::staticClass(), &ItemDocument::staticClass()})
        EXPECT_TRUE(tried.contains(QString::fromLatin1(inserted->name))) << inserted->name;
}

} // namespace
