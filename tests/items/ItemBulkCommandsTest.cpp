/*
 * Exercises bulk edits on inventory items: deletion, duplication, tagging, dating and assignment
 * to other records. Each test creates its items through the fixture's store, runs commands on them
 * and reads the results back from the model or from the items themselves. Small helpers flatten
 * the model into names, sort orders or document counts, and because names and orders are compared
 * as whole lists, the order of the items counts as much as their content. The assignment tests go
 * through an object built from a type and a list of items, which first lists its choices and then
 * applies one chosen ID.
 */
#include "items/ItemBulkCommands.h"
#include "items/ItemAssignment.h"
#include "model/Store.h"
#include "records/RecordRows.h"
#include "support/StoreFixture.h"
#include "support/TimeZoneGuard.h"

#include <QDir>
#include <QFile>

namespace {

using ItemPtr = std::shared_ptr<InventoryItem>;

class ItemBulkCommandsTest : public StoreFixture
{
protected:
    static ItemPtr addItem(const QString &name) { return store().insertNewItem(name, QString()); }

    // Writes real files, since the tests check that a file disappears or that its content is
    // copied. The paths derive from the name alone, so two documents in one test need different
    // names.
    static std::shared_ptr<ItemDocument> addDocument(const ItemPtr &item, const QString &name)
    {
        const QString path = QDir(DataFolder::documentsPath()).filePath(name + ".txt");
        const QString thumbnail = QDir(DataFolder::documentsPath()).filePath(name + "_t.jpg");
        writeFile(path, "content of " + name.toUtf8());
        writeFile(thumbnail, "thumbnail");
        auto document = store().insertNewInventoryDocument(name, QString(), path, thumbnail,
                                                           QDateTime::currentDateTimeUtc());
        // The insertion is given no item, so the document belongs to none until this link is set.
        document->itemID = item->ID;
        return document;
    }

    static QStringList itemNames()
    {
        QStringList names;
        for (const auto &item : listOrEmpty(model().items))
            names.append(item->Name);
        return names;
    }

    // Orders come in list order and are not sorted here, so an expected 0, 1 shows that the
    // numbering follows the list.
    static QList<int> sortOrders()
    {
        QList<int> orders;
        for (const auto &item : listOrEmpty(model().items))
            orders.append(item->sortOrder);
        return orders;
    }

    static int documentsOf(const ItemPtr &item)
    {
        int count = 0;
        for (const auto &document : listOrEmpty(model().documents))
            count += document->itemID == item->ID ? 1 : 0;
        return count;
    }
};

TEST_F(ItemBulkCommandsTest, DeletingThreeItemsCascadesAndRenumbersTheRest)
{
    QList<ItemPtr> items;
    for (const char *name : {"A", "B", "C", "D", "E"})
        items.append(addItem(name));
    // With every order at 40, the 0 and 1 expected below can come only from renumbering during the
    // deletion, not from values left by insertion.
    for (ItemPtr &item : items)
        item->sortOrder = 40;
    // One event hangs on a deleted item (B) and one on a kept item (A), so a cascade that removes
    // too much fails just like one that removes too little.
    store().insertNewEvent("Service", QString(), QDateTime::currentDateTimeUtc(), items[1]->ID);
    store().insertNewEvent("Keep", QString(), QDateTime::currentDateTimeUtc(), items[0]->ID);
    const auto document = addDocument(items[3], "receipt");

    ItemBulkCommands::deleteItems(store(), {items[1], items[2], items[3]});

    EXPECT_EQ(itemNames(), (QStringList{"A", "E"}));
    EXPECT_EQ(sortOrders(), (QList<int>{0, 1}));
    ASSERT_EQ(listOrEmpty(model().events).size(), 1);
    EXPECT_EQ(listOrEmpty(model().events).first()->name, "Keep");
    EXPECT_TRUE(listOrEmpty(model().documents).isEmpty());
    EXPECT_TRUE(QFile::exists(document->path)); // until the save that drops its record
    ASSERT_EQ(store().saveData(), std::nullopt);
    // The local shared pointer keeps the path readable after the model has dropped the record.
    EXPECT_FALSE(QFile::exists(document->path));
}

TEST_F(ItemBulkCommandsTest, DuplicateCopiesDocumentsOnlyWhenAsked)
{
    const ItemPtr lamp = addItem("Lamp");
    // A second item after the lamp shows where copies go: at the end of the list, not next to
    // their source.
    addItem("Desk");
    addDocument(lamp, "manual");

    const ItemPtr plain = ItemBulkCommands::duplicateItem(store(), lamp, false);
    ASSERT_TRUE(plain);
    EXPECT_EQ(plain->Name, "Lamp (copy)");
    EXPECT_NE(plain->ID, lamp->ID);
    EXPECT_EQ(documentsOf(plain), 0);

    const ItemPtr full = ItemBulkCommands::duplicateItem(store(), lamp, true);
    // Exactly one document must belong to the copy, otherwise the loop below could pass without
    // comparing any content.
    ASSERT_EQ(documentsOf(full), 1);
    for (const auto &document : listOrEmpty(model().documents)) {
        if (document->itemID == full->ID) {
            EXPECT_EQ(readFile(document->path), "content of manual");
        }
    }
    // The source keeps its document, so the files were copied and not moved.
    EXPECT_EQ(documentsOf(lamp), 1);
    // A second copy gets the same name as the first; no number is added to tell them apart.
    EXPECT_EQ(itemNames(), (QStringList{"Lamp", "Desk", "Lamp (copy)", "Lamp (copy)"}));
    EXPECT_EQ(sortOrders(), (QList<int>{0, 1, 2, 3}));
    EXPECT_EQ(ItemBulkCommands::duplicateItem(store(), nullptr, true), nullptr);
}

TEST_F(ItemBulkCommandsTest, TagsAreAddedOnceAndClearedToAnEmptyList)
{
    const ItemPtr first = addItem("First");
    const ItemPtr second = addItem("Second");
    // The two items start differently, one with a tag already present and one with no list at all,
    // yet both must end with the same tags.
    first->tags = QStringList{"A"};
    second->tags.reset();

    // The A already on the first item and the repeated B in the argument are both dropped, which
    // leaves A, B.
    ItemBulkCommands::addTags({first, second}, {"A", "B", "B"});
    EXPECT_EQ(first->tags, (QStringList{"A", "B"}));
    EXPECT_EQ(second->tags, (QStringList{"A", "B"}));

    ItemBulkCommands::clearTags({first, second});
    // Clearing leaves a list that is present but empty, which differs from the absent state that
    // reset() gives.
    ASSERT_TRUE(first->tags.has_value());
    EXPECT_TRUE(first->tags->isEmpty());
    EXPECT_TRUE(second->tags->isEmpty());
}

// --- assignment ---

class ItemAssignmentTest : public ItemBulkCommandsTest
{
};

TEST_F(ItemAssignmentTest, EachTypeListsItsRecordsAndSetsEveryItem)
{
    const auto location = store().insertNewLocation("Home", QString(), QString());
    const auto room = store().insertNewRoom("Attic", QString());
    const auto collection = store().insertNewCollection("Stamps", QString());
    const auto heir = store().insertNewContact("Ann", QString());
    const QList<ItemPtr> items = {addItem("A"), addItem("B"), addItem("C")};
    struct Case
    {
        ItemAssignment::Type type;
        QString ID;
        QString name;
        QString title;
        QString first;
        // A pointer to member lets the one loop below read a different field of the item for each
        // type.
        QString InventoryItem::*field;
    };
    const Case cases[] = {
        {ItemAssignment::Location, location->ID, "Home", "Assign a location to selected item(s)",
         " - location undefined -", &InventoryItem::locationID},
        {ItemAssignment::Room, room->ID, "Attic", "Assign a room to selected item(s)",
         " - room undefined -", &InventoryItem::roomID},
        {ItemAssignment::Collection, collection->ID, "Stamps",
         "Assign a collection to selected item(s)", " - collection undefined -",
         &InventoryItem::collectionID},
        {ItemAssignment::Heir, heir->ID, "Ann", "Assign a heir to selected item(s)",
         " - heir undefined -", &InventoryItem::heirID},
    };
    for (const Case &c : cases) {
        const ItemAssignment assignment(c.type, items);
        EXPECT_EQ(assignment.title(), c.title);
        EXPECT_EQ(assignment.firstTitle(), c.first);
        const auto choices = assignment.choices(model());
        // The store holds a single record of each type, so the first choice has to be the one
        // created above.
        ASSERT_EQ(choices.size(), 1);
        EXPECT_EQ(choices.first().name, c.name);
        // An empty ID, as when nothing has been picked, is refused with a message, and the item's
        // field stays empty.
        EXPECT_EQ(assignment.apply(model(), QString()),
                  "Please select an item from the drop down list first!");
        EXPECT_TRUE(((*items[0]).*c.field).isEmpty());
        EXPECT_EQ(assignment.apply(model(), c.ID), std::nullopt);
        for (const ItemPtr &item : items)
            EXPECT_EQ((*item).*c.field, c.ID) << c.title.toStdString();
    }
}

TEST_F(ItemAssignmentTest, PackingListGainsOnlyTheItemsNotAlreadyOnIt)
{
    const ItemPtr a = addItem("A");
    const ItemPtr b = addItem("B");
    const auto list = store().insertNewPackingList("Trip", QString());
    // The list holds item IDs. OTHER matches neither item and must survive in first place, while A
    // is already there, so only B is appended.
    list->itemList = QStringList{"OTHER", a->ID};
    const ItemAssignment assignment(ItemAssignment::PackingList, {a, b});
    EXPECT_EQ(assignment.title(), "Select a packing list");
    EXPECT_EQ(assignment.apply(model(), list->ID), std::nullopt);
    EXPECT_EQ(list->itemList, (QStringList{"OTHER", a->ID, b->ID}));

    const auto empty = store().insertNewPackingList("Empty", QString());
    // An absent list is treated like an empty one. The same assignment serves both lists, since
    // the target is named only when it is applied.
    empty->itemList.reset();
    EXPECT_EQ(assignment.apply(model(), empty->ID), std::nullopt);
    EXPECT_EQ(empty->itemList, (QStringList{a->ID, b->ID}));
}

TEST_F(ItemAssignmentTest, MovingDocumentsNeverOffersTheSourceAndClearsItsMainAndInvoice)
{
    const ItemPtr source = addItem("Source");
    const ItemPtr other = addItem("Other");
    const ItemPtr target = addItem("Target");
    const auto photo = addDocument(source, "photo");
    const auto invoice = addDocument(source, "invoice");
    const auto foreign = addDocument(other, "foreign");
    source->PrimaryDocumentID = photo->ID;
    source->InvoiceDocumentID = invoice->ID;
    // A documents table lists the moved documents where they went, though the list kept its
    // length and order.
    RecordRows<ItemDocument> targetRows;
    RecordQuery toTarget;
    toTarget.owner = {target->ID, QStringLiteral("Target")};
    // Reloads on each call, so every check sees the rows as they stand after the latest move.
    const auto listed = [&] {
        targetRows.reload(&model(), toTarget);
        return targetRows.rows();
    };
    // This first reload gives the rows an earlier, empty result. A later reload that took an
    // unchanged list length for unchanged data would still return it and fail below.
    EXPECT_TRUE(listed().isEmpty());

    // The third argument narrows the move to a single document.
    const ItemAssignment one(ItemAssignment::DestinationItem, {source}, invoice->ID);
    EXPECT_EQ(one.title(), "Select destination inventory item");
    EXPECT_EQ(one.firstTitle(), " - item undefined -");
    QStringList offered;
    for (const auto &choice : one.choices(model()))
        offered.append(choice.name);
    EXPECT_EQ(offered, (QStringList{"Other", "Target"}));

    // Only the named document moves; the main photo stays where it is.
    EXPECT_EQ(one.apply(model(), target->ID), std::nullopt);
    // Comparing shared pointers shows that the very same record moved, not a copy of it.
    EXPECT_EQ(listed(), QList<std::shared_ptr<ItemDocument>>{invoice});
    EXPECT_EQ(invoice->itemID, target->ID);
    EXPECT_EQ(photo->itemID, source->ID);
    // The source may not go on naming a document it no longer owns, so its invoice reference is
    // cleared, while the reference to the photo that stayed is kept.
    EXPECT_TRUE(source->InvoiceDocumentID.isEmpty());
    EXPECT_EQ(source->PrimaryDocumentID, photo->ID);

    // Without a document every document of the first item moves, no other.
    const ItemAssignment all(ItemAssignment::DestinationItem, {source, other});
    EXPECT_EQ(all.apply(model(), target->ID), std::nullopt);
    // The photo joins the invoice that was moved before, which makes two; the document of the
    // second item stays behind.
    EXPECT_EQ(listed().size(), 2);
    EXPECT_EQ(photo->itemID, target->ID);
    EXPECT_EQ(foreign->itemID, other->ID);
    EXPECT_TRUE(source->PrimaryDocumentID.isEmpty());

    // No item given: nothing is left out and nothing moves.
    const ItemAssignment none(ItemAssignment::DestinationItem, {});
    EXPECT_EQ(none.choices(model()).size(), 3);
    // Applying to an empty selection counts as success, not as an error.
    EXPECT_EQ(none.apply(model(), source->ID), std::nullopt);
    EXPECT_EQ(foreign->itemID, other->ID);
}

} // namespace

TEST_F(ItemBulkCommandsTest, DateCommandsOnADayWithoutMidnightKeepEachItemsTime)
{
    // São Paulo's clocks went from 00:00 to 01:00 on 4 November 2018.
    const TimeZoneGuard zone("America/Sao_Paulo");
    const ItemPtr undated = addItem(QStringLiteral("Undated"));
    const ItemPtr afternoon = addItem(QStringLiteral("Afternoon"));
    // 1 October lies before the clock change, 34 days ahead of the new date. Adding 34 times 24
    // hours would give 15:20 instead of 14:20, so the time of day has to be carried over as such.
    afternoon->purchaseTS = QDateTime(QDate(2018, 10, 1), QTime(14, 20));
    afternoon->createTS = QDateTime(QDate(2018, 10, 1), QTime(9, 5));
    const QDate day(2018, 11, 4);
    ItemBulkCommands::setPurchaseDate({undated, afternoon}, day);
    ItemBulkCommands::setCreateDate({undated, afternoon}, day);
    // Midnight does not exist on this day, so the item given no time above lands on the first
    // valid moment, 01:00.
    EXPECT_EQ(undated->purchaseTS, QDateTime(day, QTime(1, 0)));
    EXPECT_EQ(undated->createTS, QDateTime(day, QTime(1, 0)));
    EXPECT_EQ(afternoon->purchaseTS, QDateTime(day, QTime(14, 20)));
    EXPECT_EQ(afternoon->createTS, QDateTime(day, QTime(9, 5)));
}
