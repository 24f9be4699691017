/*
 * Fills the fixture's shared data with items, rooms and documents, sets the search, sort and group
 * modes on an AlbumModel, and reads the built entries back by section and row, without a window.
 * The modes take effect in a load, so entries are expected only after loadAllDocumentInformation,
 * or after beginLoad followed by loadSome until it returns true. Two helpers flatten an album into
 * lists of names and titles, so that one comparison checks both content and order.
 */
#include "album/AlbumModel.h"
#include "AlbumFixture.h"
#include "platform/UserDefaults.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

namespace {

using Group = AlbumModel::GroupBy;
using Sort = AlbumModel::SortOn;
using Order = AlbumModel::SortOrder;
using Search = AlbumModel::SearchType;

class AlbumModelTest : public AlbumFixture
{
protected:
    // Stays below numberOfItems because entryAt gives null outside that range and the result is
    // dereferenced unchecked. A section without items yields an empty list.
    static QStringList names(const AlbumModel &album, int section)
    {
        QStringList result;
        for (int i = 0; i < album.numberOfItems(section); ++i)
            result.append(album.entryAt(section, i)->documentName);
        return result;
    }
    static QStringList titles(const AlbumModel &album)
    {
        QStringList result;
        for (int s = 0; s < album.numberOfSections(); ++s)
            result.append(album.headerTitle(s));
        return result;
    }
};

TEST_F(AlbumModelTest, AbsentSettingsSearchDocumentNamesUnsortedUngrouped)
{
    QTemporaryDir dir;
    UserDefaults defaults(dir.filePath("settings.ini"));
    AlbumModel album;
    // Both modes are moved off None first, so the None values expected below must come from
    // loadSearchSettings writing over them, not from a fresh album.
    album.setGroupBy(Group::Room);
    album.setSortOn(Sort::ItemName);
    album.loadSearchSettings(defaults);
    EXPECT_EQ(album.searchType(), Search::DocumentNames);
    EXPECT_EQ(album.sortOn(), Sort::None);
    EXPECT_EQ(album.sortOrder(), Order::Ascending);
    EXPECT_EQ(album.groupBy(), Group::None);

    const auto lamp = addItem("Lamp");
    // The names are not in alphabetical order, with or without regard to case, so finding them
    // unchanged shows that Sort::None keeps the order of adding.
    addDocument("zeta", lamp);
    addDocument("Alpha", lamp);
    addDocument("beta", lamp);
    album.loadAllDocumentInformation();
    EXPECT_EQ(album.numberOfSections(), 1);
    EXPECT_EQ(names(album, 0), QStringList({"zeta", "Alpha", "beta"}));
    EXPECT_FALSE(album.sortedKeys());
}

TEST_F(AlbumModelTest, StoredSettingsMapOntoTheModes)
{
    struct Case
    {
        int search, sorting, order, group;
        Search wantSearch;
        Sort wantSort;
        Order wantOrder;
        int wantGroup;
    };
    // Unusual numbers are mapped too. For the search, 0 gives document names, while 1, 7 and -3
    // give item names. For the sorting, 1 gives the document name, while 2, 9 and -1 give the item
    // name. For the order, 0 is ascending, while 1, -1 and 5 are descending. The group number
    // passes through unchanged.
    const Case cases[] = {
        {1, 1, 1, 1, Search::ItemNames, Sort::DocumentName, Order::Descending, 1},
        {7, 2, 0, 3, Search::ItemNames, Sort::ItemName, Order::Ascending, 3},
        {0, 9, -1, 2, Search::DocumentNames, Sort::ItemName, Order::Descending, 2},
        {-3, -1, 5, 6, Search::ItemNames, Sort::ItemName, Order::Descending, 6},
    };
    for (const Case &c : cases) {
        // A directory for each case gives it a settings file of its own, so no value carries over
        // from the case before.
        QTemporaryDir dir;
        UserDefaults defaults(dir.filePath("settings.ini"));
        defaults.setObject("albumIncrementalSearchKey", c.search);
        defaults.setObject("albumSortingKey", c.sorting);
        defaults.setObject("albumSortingOrderKey", c.order);
        defaults.setObject("albumGroupByKey", c.group);
        AlbumModel album;
        album.loadSearchSettings(defaults);
        EXPECT_EQ(album.searchType(), c.wantSearch) << c.search;
        EXPECT_EQ(album.sortOn(), c.wantSort) << c.sorting;
        EXPECT_EQ(album.sortOrder(), c.wantOrder) << c.order;
        EXPECT_EQ(int(album.groupBy()), c.wantGroup) << c.group;
    }
}

TEST_F(AlbumModelTest, SearchesEitherNameInAnyCaseAndDropsDocumentsWithoutItems)
{
    // The two search types must find different documents for the same word: ItemNames reaches
    // Receipt and photo through Desk Lamp, DocumentNames reaches LAMP manual although that belongs
    // to Chair.
    const auto lamp = addItem("Desk Lamp");
    const auto chair = addItem("Chair");
    addDocument("Receipt", lamp, "/docs/r.pdf");
    addDocument("LAMP manual", chair);
    addDocument("photo", lamp);
    // Its name matches a document search for lamp, yet it is missing from that result and from the
    // one without a search text: a document needs an item to become an entry.
    addDocument("lamp orphan", nullptr);
    struct Case
    {
        Search type;
        std::optional<QString> text;
        QStringList want;
    };
    const Case cases[] = {
        {Search::ItemNames, QString("lamp"), {"Receipt", "photo"}},
        {Search::DocumentNames, QString("lamp"), {"LAMP manual"}},
        {Search::DocumentNames, QString("LaMp"), {"LAMP manual"}},
        {Search::ItemNames, QString("CHAIR"), {"LAMP manual"}},
        {Search::DocumentNames, QString(""), {"Receipt", "LAMP manual", "photo"}},
        {Search::ItemNames, std::nullopt, {"Receipt", "LAMP manual", "photo"}},
        {Search::DocumentNames, QString("nothing"), {}},
    };
    for (const Case &c : cases) {
        AlbumModel album;
        album.setSearchType(c.type);
        album.setSearchText(c.text);
        album.loadAllDocumentInformation();
        EXPECT_EQ(names(album, 0), c.want) << c.text.value_or("(none)").toStdString();
    }

    AlbumModel album;
    album.loadAllDocumentInformation();
    const DocumentViewItem *entry = album.entryAt(0, 0);
    ASSERT_TRUE(entry);
    EXPECT_EQ(entry->itemID, lamp->ID);
    EXPECT_EQ(entry->itemName, "Desk Lamp");
    EXPECT_EQ(entry->documentPath, "/docs/r.pdf");
    // The three entries fill rows 0 to 2 of the single section, so each of these positions is just
    // out of range and must give null.
    EXPECT_FALSE(album.entryAt(0, 3));
    EXPECT_FALSE(album.entryAt(1, 0));
    EXPECT_FALSE(album.entryAt(0, -1));
}

TEST_F(AlbumModelTest, SortsByEitherNameCaseInsensitivelyInBothOrders)
{
    const auto b = addItem("banana");
    const auto a = addItem("Apple");
    const auto c = addItem("cherry");
    addDocument("delta", b);
    addDocument("Charlie", a);
    addDocument("echo", c);
    addDocument("bravo", c);
    struct Case
    {
        Sort on;
        Order order;
        QStringList want;
    };
    // By character code Charlie would come before bravo, so the first row shows that case is
    // ignored. echo and bravo share the item cherry: sorted by item name they keep their order of
    // adding in both directions, so a descending sort cannot be an ascending one reversed. With
    // Sort::None the direction has no effect.
    const Case cases[] = {
        {Sort::DocumentName, Order::Ascending, {"bravo", "Charlie", "delta", "echo"}},
        {Sort::DocumentName, Order::Descending, {"echo", "delta", "Charlie", "bravo"}},
        {Sort::ItemName, Order::Ascending, {"Charlie", "delta", "echo", "bravo"}},
        {Sort::ItemName, Order::Descending, {"echo", "bravo", "delta", "Charlie"}},
        {Sort::None, Order::Descending, {"delta", "Charlie", "echo", "bravo"}},
    };
    for (const Case &c : cases) {
        AlbumModel album;
        album.setSortOn(c.on);
        album.setSortOrder(c.order);
        album.loadAllDocumentInformation();
        EXPECT_EQ(names(album, 0), c.want);
    }
}

TEST_F(AlbumModelTest, GroupsByRoomWithUnnamedSectionsFirstAndNamesCaseSensitive)
{
    const QString apple = addRoom("apple");
    const QString bath = addRoom("Bath");
    const auto inApple = addItem("Kettle");
    inApple->roomID = apple;
    const auto inBath = addItem("Towel");
    inBath->roomID = bath;
    const auto noRoom = addItem("Box");
    const auto deletedRoom = addItem("Ghost");
    // No room has this identifier. The item still gets a section under this key, apart from the
    // one for items with no room, though both show the same title.
    deletedRoom->roomID = "R-deleted";
    addDocument("b", inApple);
    addDocument("A", inApple);
    addDocument("z", inBath);
    addDocument("n", noRoom);
    addDocument("g", deletedRoom);

    AlbumModel album;
    album.setGroupBy(Group::Room);
    album.setSortOn(Sort::DocumentName);
    album.setSortOrder(Order::Descending);
    album.loadAllDocumentInformation();
    ASSERT_TRUE(album.isGrouped());
    ASSERT_EQ(album.numberOfSections(), 4);
    // Sections without a name come first, then the named ones by character code, where capital B
    // precedes small a. The descending order leaves the sections alone and applies to the entries
    // inside them, as b before A in section 3 shows.
    EXPECT_EQ(titles(album),
              QStringList({"(Room not specified)", "(Room not specified)", "Bath", "apple"}));
    EXPECT_EQ(album.sortedKeys()->mid(0, 2), QStringList({"undefined", "R-deleted"}));
    EXPECT_EQ(names(album, 0), QStringList({"n"}));
    EXPECT_EQ(names(album, 3), QStringList({"b", "A"}));
    EXPECT_EQ(album.numberOfItems(4), 0);
    EXPECT_EQ(album.headerTitle(4), "(Untagged)");
}

TEST_F(AlbumModelTest, GroupsByLocationAndCollectionWithTheirOwnTitles)
{
    const auto item = addItem("Sofa");
    item->locationID = addLocation("Home");
    item->collectionID = "";
    const auto other = addItem("Vase");
    other->collectionID = addCollection("Art");
    addDocument("s", item);
    addDocument("v", other);

    AlbumModel album;
    album.setGroupBy(Group::Location);
    album.loadAllDocumentInformation();
    EXPECT_EQ(titles(album), QStringList({"(Location not specified)", "Home"}));
    EXPECT_EQ(names(album, 1), QStringList({"s"}));

    // An empty identifier is a key of its own, not "undefined".
    album.setGroupBy(Group::Collection);
    album.loadAllDocumentInformation();
    EXPECT_EQ(titles(album), QStringList({"(Collection not specified)", "Art"}));
    EXPECT_EQ(album.sortedKeys()->first(), "");
}

TEST_F(AlbumModelTest, EmptyAlbumsAndUnknownGroupingsShowNoTiles)
{
    AlbumModel album;
    album.setGroupBy(Group::Room);
    album.loadAllDocumentInformation();
    EXPECT_EQ(album.numberOfSections(), 1);
    EXPECT_EQ(album.numberOfItems(0), 0);
    EXPECT_EQ(album.headerTitle(0), "(Untagged)");

    addDocument("x", addItem("Lamp"));
    album.setGroupBy(Group::None);
    album.loadAllDocumentInformation();
    EXPECT_FALSE(album.isGrouped());
    EXPECT_EQ(album.numberOfItems(0), 1);

    // The document counted just above disappears: with 5 as the grouping no entry is placed, and
    // the album reports itself ungrouped with one empty section.
    album.setGroupBy(Group(5));
    album.loadAllDocumentInformation();
    EXPECT_FALSE(album.isGrouped());
    EXPECT_EQ(album.numberOfSections(), 1);
    EXPECT_EQ(album.numberOfItems(0), 0);

    store().appData.reset();
    // None is the mode that showed one item above, so a count of 0 now comes from the missing data
    // and not from the grouping.
    album.setGroupBy(Group::None);
    album.loadAllDocumentInformation();
    EXPECT_EQ(album.numberOfItems(0), 0);
}

TEST_F(AlbumModelTest, EveryBuildStartsAfresh)
{
    const QString room = addRoom("Den");
    const auto item = addItem("Lamp");
    item->roomID = room;
    addDocument("x", item);
    AlbumModel album;
    album.setGroupBy(Group::Room);
    album.loadAllDocumentInformation();
    EXPECT_EQ(titles(album), QStringList({"Den"}));

    // The item still carries the identifier of Den, but the list that named it is gone. A title or
    // item name kept from the first load would show up here as Den or Lamp.
    model().rooms.reset();
    item->Name = "Renamed";
    album.loadAllDocumentInformation();
    EXPECT_EQ(titles(album), QStringList({"(Room not specified)"}));
    EXPECT_EQ(album.entryAt(0, 0)->itemName, "Renamed");
}

} // namespace

TEST_F(AlbumModelTest, MadeInStepsTheEntriesAreThoseMadeAtOnce)
{
    const auto lamp = addItem("Lamp");
    const auto desk = addItem("Desk");
    for (const char *name : {"one", "two", "three", "four", "five"})
        addDocument(QLatin1String(name), lamp);
    addDocument("six", desk);
    AlbumModel album;
    album.setSortOn(Sort::DocumentName);
    album.beginLoad();
    EXPECT_FALSE(album.loadSome(2));
    EXPECT_FALSE(album.loadSome(2));
    // A document added between two steps: the list is read again from its start.
    addDocument("seven", desk);
    // With the list now seven long and read from the start, this step takes two, the next four,
    // and the last one the seventh, returning true. Had reading gone on from the four already
    // done, the first step of four would have finished the list.
    EXPECT_FALSE(album.loadSome(2));
    EXPECT_FALSE(album.loadSome(4));
    EXPECT_TRUE(album.loadSome(4));
    // The first four documents were read twice but appear once, and the sort covers the entries of
    // all steps together.
    EXPECT_EQ(names(album, 0),
              QStringList({"five", "four", "one", "seven", "six", "three", "two"}));

    AlbumModel settings = album.withSettingsOnly();
    EXPECT_EQ(settings.sortOn(), Sort::DocumentName);
    EXPECT_EQ(settings.numberOfItems(0), 0);
}
