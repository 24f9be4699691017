/*
 * Checks what deleting records does to the store's in-memory model and to the document files on
 * disk. The fixture starts with two items and writes real files before making the document records
 * that name them. A delete changes the model at once, while the files it frees wait for the next
 * save that succeeds, so tests that look at files delete, save and then look. deleteAllRecords
 * does its own save and hands back the error. Expected lists hold shared pointers, so comparing
 * them checks that the very same records are left, in the same order.
 */
#include "support/StoreFixture.h"

#include "model/ImportModel.h"
#include "platform/NotificationCenter.h"
#include "platform/NotificationNames.h"
#include "support/FileSizeLimit.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QUrl>

#include <functional>

namespace {

// The lamp is the item that gets deleted, and the chair stands beside it to show that another
// item's records are left alone. GoogleTest builds a new fixture object for each test, so both
// items and the outside folder are made afresh.
class StoreDeletes : public StoreFixture
{
protected:
    void SetUp() override
    {
        StoreFixture::SetUp();
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no test goes on without
        // a usable outside folder.
        ASSERT_TRUE(m_outside.isValid());
        lamp = store().insertNewItem(QStringLiteral("Lamp"), QString());
        chair = store().insertNewItem(QStringLiteral("Chair"), QString());
    }

    // A document of `itemID` with a file and a thumbnail made in the documents folder.
    std::shared_ptr<ItemDocument> itemDocument(const QString &itemID, const QString &name)
    {
        auto doc = store().insertNewInventoryDocument(name, QString(), docFile(name + ".jpg"),
                                                      docFile(name + "_t.jpg"), QDateTime());
        // The insert call takes no owner, so the owner is set on the returned record. That record
        // is the one the model holds, not a copy, so the change reaches the model.
        doc->itemID = itemID;
        return doc;
    }
    std::shared_ptr<ItemDocument> locationDocument(const QString &locationID, const QString &name)
    {
        // The .pdf and _t.png endings keep these files apart from those of an item document with
        // the same name, so the two helpers cannot end up sharing a file by accident.
        auto doc = store().insertNewLocationDocument(name, QString(), docFile(name + ".pdf"),
                                                     docFile(name + "_t.png"), QDateTime());
        doc->itemID = locationID;
        return doc;
    }
    static QString docFile(const QString &name)
    {
        const QString path = QDir(DataFolder::documentsPath()).filePath(name);
        // The content is the file's own name, which lets the export test tell which file a copy
        // was made from.
        writeFile(path, name.toUtf8());
        return path;
    }
    QString outsideFile(const QString &name)
    {
        const QString path = m_outside.filePath(name);
        // The fixed text lets a test check that a file outside the documents folder is unchanged,
        // not merely present.
        writeFile(path, "keep me");
        return path;
    }
    // Appends a month whose ks agrees with its totals: assets 1000 and liabilities 300 give 700.
    // Both entry lists start present but empty, because addValue appends through the list and
    // needs it to exist.
    static std::shared_ptr<MonthlyValues> month(int m, double assets, double liabilities)
    {
        auto log = std::make_shared<MonthlyValues>();
        log->year = 2021;
        log->month = m;
        log->assets = assets;
        log->liabilities = liabilities;
        log->ks = assets - liabilities;
        log->assetLogs.emplace();
        log->liabilityLogs.emplace();
        ensureList(model().monthlyValues).append(log);
        return log;
    }
    // The categoryID field takes an item's ID here. Passing std::nullopt as the value makes an
    // entry that names the item but has no amount.
    static void addValue(RecordList<ItemMonthValue> &values, const QString &ID, Number value)
    {
        auto entry = std::make_shared<ItemMonthValue>();
        entry->categoryID = ID;
        entry->value = value;
        values->append(entry);
    }

    // QTemporaryDir deletes its folder and contents when the fixture is destroyed, so outside
    // files need no clean-up.
    QTemporaryDir m_outside;
    std::shared_ptr<InventoryItem> lamp, chair;
};

} // namespace

// The deleted item's amount is taken off assets and ks, and its asset entry is dropped. In month 2
// the lamp is worth 120, so assets go from 1000 to 880 and ks from 700 to 580, while liabilities
// stay at 300.
TEST_F(StoreDeletes, DeleteItem_LowersTotalsOnlyInMonthsThatHeldItsValue)
{
    // Three months with the lamp's value, one where its value is missing, one without it.
    const double lampValues[] = {100, 120, 90};
    QList<std::shared_ptr<MonthlyValues>> valued;
    for (int m = 1; m <= 3; ++m) {
        auto log = month(m, 1000, 300);
        // The two asset entries add up to 900 while the month's assets are 1000. This tells
        // subtraction from recomputation: in month 2 the expected result is 1000 - 120 = 880,
        // whereas adding up the remaining entries would give 780.
        addValue(log->assetLogs, chair->ID, 900 - lampValues[m - 1]);
        addValue(log->assetLogs, lamp->ID, lampValues[m - 1]);
        addValue(log->liabilityLogs, lamp->ID, 300); // a liability entry is not the item's
        valued.append(log);
    }
    auto unvalued = month(4, 800, 0);
    addValue(unvalued->assetLogs, lamp->ID, std::nullopt);
    addValue(unvalued->assetLogs, chair->ID, 800);
    auto without = month(5, 700, 0);
    addValue(without->assetLogs, chair->ID, 700);

    store().deleteInventoryItem(lamp);

    for (int i = 0; i < 3; ++i) {
        const auto &log = valued.at(i);
        EXPECT_EQ(log->assets, 1000 - lampValues[i]) << i;
        // Here 700 is the starting ks, 1000 - 300. It falls by the same amount as assets because
        // the liabilities do not change.
        EXPECT_EQ(log->ks, 700 - lampValues[i]) << i;
        EXPECT_EQ(log->liabilities, 300.0) << i;
        // This has to be fatal, since the next line calls first(), which needs a non-empty list.
        ASSERT_EQ(log->assetLogs->size(), 1) << i;
        EXPECT_EQ(log->assetLogs->first()->categoryID, chair->ID);
        EXPECT_EQ(log->liabilityLogs->size(), 1) << i;
    }
    // With no amount to subtract, both totals stay as they were, and the entry naming the deleted
    // lamp stays in the list too.
    EXPECT_EQ(unvalued->assets, 800.0);
    EXPECT_EQ(unvalued->ks, 800.0);
    EXPECT_EQ(unvalued->assetLogs->size(), 2); // the empty entry is passed over
    EXPECT_EQ(without->assets, 700.0);
    EXPECT_EQ(*model().items, QList<std::shared_ptr<InventoryItem>>{chair});
}

// Events, journal entries, loans, policies, claims and documents that carry the item's ID go with
// it. Records that carry the ID of the item's location stay, even though the item was kept there.
TEST_F(StoreDeletes, DeleteItem_RemovesDependantsAndFiles_KeepsLocationPolicy)
{
    const auto home = store().insertNewLocation(QStringLiteral("Home"), QString(), QString());
    lamp->locationID = home->ID;
    store().insertNewEvent(QStringLiteral("Service"), QString(), QDateTime(), lamp->ID);
    store().insertNewJournalEntry(QStringLiteral("Repair"), QString(), QDateTime(), lamp->ID, 5.0);
    store().insertNewLoan(QString(), QString(), QDateTime(), lamp->ID, std::nullopt);
    store().insertNewInsurance(lamp->ID);
    store().insertNewClaim(lamp->ID);
    const auto chairEvent =
        store().insertNewEvent(QStringLiteral("Polish"), QString(), QDateTime(), chair->ID);
    // insertNewInsurance and insertNewClaim accept either an item's or a location's ID. These two
    // belong to the location, so deleting an item inside it must not take them.
    const auto homePolicy = store().insertNewInsurance(home->ID);
    const auto homeClaim = store().insertNewClaim(home->ID);
    const auto photo = itemDocument(lamp->ID, QStringLiteral("lamp-photo"));
    const auto receipt = itemDocument(lamp->ID, QStringLiteral("lamp-receipt"));
    const auto chairPhoto = itemDocument(chair->ID, QStringLiteral("chair-photo"));
    const auto deed = locationDocument(home->ID, QStringLiteral("deed"));
    const auto list = store().insertNewPackingList(QStringLiteral("Trip"), QString());
    // The packing list names the item by ID alone. It is there to show that this reference
    // outlives the item.
    list->itemList = QStringList{lamp->ID};

    store().deleteInventoryItem(lamp);
    // The files wait for the save that drops their records.
    for (const auto &doc : {photo, receipt})
        EXPECT_TRUE(QFile::exists(doc->path.toString())) << doc->name.toString().toStdString();
    ASSERT_EQ(store().saveData(), std::nullopt);

    EXPECT_EQ(*model().events, QList<std::shared_ptr<ItemEvent>>{chairEvent});
    EXPECT_TRUE(model().journal->isEmpty());
    EXPECT_TRUE(model().loans->isEmpty());
    EXPECT_EQ(*model().insurance, QList<std::shared_ptr<InsurancePolicy>>{homePolicy});
    EXPECT_EQ(*model().claims, QList<std::shared_ptr<Claim>>{homeClaim});
    EXPECT_EQ(*model().documents, QList<std::shared_ptr<ItemDocument>>{chairPhoto});
    // The model has dropped these records, but the shared pointers held here keep them alive, so
    // their paths can still be read.
    for (const auto &doc : {photo, receipt}) {
        EXPECT_FALSE(QFile::exists(doc->path.toString())) << doc->name.toString().toStdString();
        EXPECT_FALSE(QFile::exists(doc->thumbnail.toString()))
            << doc->name.toString().toStdString();
    }
    EXPECT_TRUE(QFile::exists(chairPhoto->path.toString()));
    EXPECT_TRUE(QFile::exists(deed->path.toString()));
    EXPECT_EQ(model().locationDocuments->size(), 1);
    // The packing list is not cleaned up: it still holds the deleted ID, and looking that ID up
    // gives null. Code that walks a packing list must therefore cope with an ID that has no item.
    EXPECT_EQ(list->itemList, QStringList{lamp->ID});
    EXPECT_EQ(store().getInventoryFromID(lamp->ID), nullptr);
    // A screen that still holds the item keeps a valid record.
    EXPECT_EQ(lamp->Name, QStringLiteral("Lamp"));
}

// Removing a file before its record has left the data file would leave saved data that names a
// missing file. The test therefore makes the save after the deletes fail, checks that nothing was
// removed, and then lets a second save through.
TEST_F(StoreDeletes, FilesStayUntilTheSaveWithoutTheirRecordsSucceeds)
{
    const auto home = store().insertNewLocation(QStringLiteral("Home"), QString(), QString());
    const auto photo = itemDocument(lamp->ID, QStringLiteral("photo"));
    const auto deed = locationDocument(home->ID, QStringLiteral("deed"));
    const auto loose = itemDocument(chair->ID, QStringLiteral("loose"));
    // This save puts all three documents into the data file. Without it, the later search for
    // their IDs on disk would have nothing to find.
    ASSERT_EQ(store().saveData(), std::nullopt);

    // The three deletes free files in different ways: through the item's documents, through the
    // location's documents, and by deleting one document directly.
    store().deleteInventoryItem(lamp);
    store().deleteLocationRecord(home);
    store().deleteInventoryDocument(loose);
    std::optional<QString> error;
    {
        // The limit makes the save fail. It lives in its own block so that it has ended before the
        // later save, which has to succeed.
        const FileSizeLimit limit(16);
        ASSERT_TRUE(limit.isActive());
        error = store().saveData();
    }
    ASSERT_TRUE(error.has_value());
    // Only the beginning of the message is fixed, so the text after it may vary.
    EXPECT_TRUE(error->startsWith(QStringLiteral("The data could not be saved")))
        << error->toStdString();
    EXPECT_FALSE(error->contains(QStringLiteral("canceled"))) << error->toStdString();
    // The data file on disk still names them all, so every file is still there.
    const QByteArray onDisk = readFile(store().dataFilePath());
    for (const auto &doc : {photo, deed, loose}) {
        EXPECT_TRUE(onDisk.contains(doc->ID.toUtf8()));
        EXPECT_TRUE(QFile::exists(doc->path.toString())) << doc->name.toString().toStdString();
        EXPECT_TRUE(QFile::exists(doc->thumbnail.toString())) << doc->name.toString().toStdString();
    }

    // The next save that gets through takes them away.
    ASSERT_EQ(store().saveData(), std::nullopt);
    // No further delete was made since the failed save, so the store must have remembered the
    // waiting files across that failure.
    for (const auto &doc : {photo, deed, loose})
        EXPECT_FALSE(QFile::exists(doc->path.toString()) ||
                     QFile::exists(doc->thumbnail.toString()))
            << doc->name.toString().toStdString();
    // The list is empty because each waiting file could be removed.
    EXPECT_TRUE(store().takeFilesNotRemoved().isEmpty());
}

// A file is removed when the last document naming it is gone, counting item and location documents
// together. The photo starts with three records naming it and its thumbnail with two. Deleting the
// lamp leaves two and one, deleting the twin leaves one and none, and deleting the location frees
// the photo as well.
TEST_F(StoreDeletes, FileNamedByAnotherDocumentIsNeverRemoved)
{
    // One photo attached to two items, and a location document made from the same scan.
    const auto photo = itemDocument(lamp->ID, QStringLiteral("shared"));
    auto twin = store().insertNewInventoryDocument(QStringLiteral("twin"), QString(),
                                                   photo->path.toString(),
                                                   photo->thumbnail.toString(), QDateTime());
    twin->itemID = chair->ID;
    const auto home = store().insertNewLocation(QStringLiteral("Home"), QString(), QString());
    // The scan has no thumbnail, which is why the thumbnail is freed one step earlier than the
    // photo.
    auto scan = store().insertNewLocationDocument(QStringLiteral("scan"), QString(),
                                                  photo->path.toString(), QString(), QDateTime());
    scan->itemID = home->ID;

    store().deleteInventoryItem(lamp);
    // Saving after each delete matters, because files are removed during a save. One save at the
    // end would not show which record kept the file in place.
    ASSERT_EQ(store().saveData(), std::nullopt);
    EXPECT_TRUE(QFile::exists(photo->path.toString()));
    EXPECT_TRUE(QFile::exists(photo->thumbnail.toString()));

    store().deleteInventoryDocument(twin);
    ASSERT_EQ(store().saveData(), std::nullopt);
    EXPECT_TRUE(QFile::exists(photo->path.toString())); // the location's scan still names it
    EXPECT_FALSE(QFile::exists(photo->thumbnail.toString()));

    store().deleteLocationRecord(home);
    ASSERT_EQ(store().saveData(), std::nullopt);
    EXPECT_FALSE(QFile::exists(photo->path.toString()));
}

TEST_F(StoreDeletes, AFileStaysWhileAnotherRecordNamesItInAnySpelling)
{
    // Another document names the deleted one's file spelt otherwise; names beyond Latin-1 and
    // names that normalise to another name are read as the file system reads them.
    const QString folder = DataFolder::documentsPath();
    // Each entry pairs a file name with a function that turns the file's real path into the
    // spelling stored in the second document. The first keeps the path as it is, to test the
    // non-Latin-1 name; the others add a "." step, a ".." step or a doubled slash.
    const std::pair<const char *, std::function<QString(const QString &)>> spellings[] = {
        {"K\u00fcche \u5199\u771f.jpg", [](const QString &path) { return path; }},
        {"dotted.jpg",
         [&folder](const QString &) { return folder + QStringLiteral("/./dotted.jpg"); }},
        {"parent.jpg",
         [&folder](const QString &) { return folder + QStringLiteral("/sub/../parent.jpg"); }},
        {"trailing.",
         [&folder](const QString &) { return folder + QStringLiteral("//trailing."); }},
    };
    // Both documents made in a round are deleted before it ends, so no record from one spelling
    // can protect a file in the next.
    for (const auto &[name, spell] : spellings) {
        const QString path = docFile(QString::fromUtf8(name));
        auto gone = store().insertNewInventoryDocument(QStringLiteral("gone"), QString(), path,
                                                       QString(), QDateTime());
        gone->itemID = lamp->ID;
        auto kept = store().insertNewInventoryDocument(QStringLiteral("kept"), QString(),
                                                       spell(path), QString(), QDateTime());
        kept->itemID = chair->ID;
        store().deleteInventoryDocument(gone);
        ASSERT_EQ(store().saveData(), std::nullopt);
        // At this point only the differently spelt record still names the file. Comparing the
        // stored paths as plain text would miss it in the last three cases and remove a file still
        // in use.
        EXPECT_TRUE(QFile::exists(path)) << name;
        store().deleteInventoryDocument(kept);
        ASSERT_EQ(store().saveData(), std::nullopt);
        // Removal is required only where the stored path equals the real one. For the other
        // spellings the test leaves open whether the file goes once the last record is deleted.
        if (kept->path == path) {
            EXPECT_FALSE(QFile::exists(path)) << name;
        }
    }
}

// deleteAllRecords saves by itself, so a failure has to come back as its return value. Files then
// follow the same rule as after a single delete: they stay until a save succeeds.
TEST_F(StoreDeletes, DeleteAllRecordsReturnsTheSaveError)
{
    const auto photo = itemDocument(lamp->ID, QStringLiteral("photo"));
    // Writes the lamp to disk first, so that the check after the failed save can find its ID in
    // the old data file.
    ASSERT_EQ(store().saveData(), std::nullopt);
    std::optional<QString> error;
    {
        const FileSizeLimit limit(16);
        error = store().deleteAllRecords();
    }
    ASSERT_TRUE(error.has_value());
    EXPECT_TRUE(QFile::exists(photo->path.toString()));
    EXPECT_TRUE(readFile(store().dataFilePath()).contains(lamp->ID.toUtf8()));
}

// Document paths come from the data file: a restored, imported or edited file may name any
// file on the disk, or the data file itself.
TEST_F(StoreDeletes, DocumentDeletesNeverTouchFilesOutsideTheDocumentsFolder)
{
    const QDir docs(DataFolder::documentsPath());
    // relativeFilePath gives a path that climbs out with "..", and putting the documents folder in
    // front makes the text start like a path inside it. Comparing only the beginning of the path
    // would therefore accept it.
    const QString escape = docs.path() + QLatin1Char('/') +
                           docs.relativeFilePath(outsideFile(QStringLiteral("up.txt")));
    // Guards the set-up: a path without "/../", or one that names no file, would let the later
    // checks pass without testing anything.
    ASSERT_TRUE(escape.contains(QStringLiteral("/../")) && QFile::exists(escape));
    // A link to a file elsewhere, and a file reached through a linked folder.
    const QString fileLink = docs.filePath(QStringLiteral("link.jpg"));
    ASSERT_TRUE(QFile::link(outsideFile(QStringLiteral("linked.jpg")), fileLink));
    outsideFile(QStringLiteral("away.jpg"));
    ASSERT_TRUE(QFile::link(m_outside.path(), docs.filePath(QStringLiteral("away"))));
    // This path has no ".." and starts with the documents folder, yet the file lies elsewhere.
    // Cleaning the text alone cannot show that; the link has to be resolved.
    const QString throughFolder = docs.filePath(QStringLiteral("away/away.jpg"));
    ASSERT_TRUE(QFile::exists(throughFolder));
    const struct
    {
        const char *what;
        QString path;
        QString thumbnail;
    } cases[] = {
        {"absolute path elsewhere", outsideFile(QStringLiteral("victim.jpg")),
         outsideFile(QStringLiteral("victim_t.jpg"))},
        {"climbing out with ..", escape, QString()},
        {"the data file", store().dataFilePath(), QString()},
        {"a link to a file elsewhere", fileLink, QString()},
        {"through a linked folder", throughFolder, QString()},
    };
    // The data file must exist before the loop, as one of the cases names it as a document.
    writeFile(store().dataFilePath(), "{}");
    const auto home = store().insertNewLocation(QStringLiteral("Home"), QString(), QString());

    // Three documents name the same path in each round, one for each way of deleting. No save
    // happens until deleteAllRecords, and by then no record names the file any more, so only its
    // place outside the folder can keep it. That call also empties both document lists for the
    // next round.
    for (const auto &c : cases) {
        auto byItem = store().insertNewInventoryDocument(QString(), QString(), c.path, c.thumbnail,
                                                         QDateTime());
        byItem->itemID = lamp->ID;
        auto single = store().insertNewInventoryDocument(QString(), QString(), c.path, c.thumbnail,
                                                         QDateTime());
        auto byLocation = store().insertNewLocationDocument(QString(), QString(), c.path,
                                                            c.thumbnail, QDateTime());
        byLocation->itemID = home->ID;

        store().deleteInventoryDocument(single);
        store().deleteInventoryItem(lamp);
        store().deleteLocationRecord(home);
        (void)store().deleteAllRecords(); // the files are checked below

        EXPECT_TRUE(QFile::exists(c.path)) << c.what;
        // An empty thumbnail means the case has none, so there is no file to look for.
        if (!c.thumbnail.isEmpty()) {
            EXPECT_TRUE(QFile::exists(c.thumbnail)) << c.what;
        }
        // The records go all the same.
        EXPECT_TRUE(model().documents->isEmpty()) << c.what;
        EXPECT_TRUE(model().locationDocuments->isEmpty()) << c.what;
    }
    // Looks at the targets by their own paths, without going through ".." or a link, and compares
    // the content where a write could have gone astray.
    EXPECT_EQ(readFile(m_outside.filePath(QStringLiteral("up.txt"))), QByteArray("keep me"));
    EXPECT_TRUE(QFile::exists(m_outside.filePath(QStringLiteral("linked.jpg"))));
    EXPECT_TRUE(QFile::exists(m_outside.filePath(QStringLiteral("away.jpg"))));
}

// Deleting a tag or a packing list also takes its ID out of the records that refer to it, leaving
// the other IDs in those lists.
TEST_F(StoreDeletes, TagAndPackingListCascades)
{
    const auto tag = store().insertNewTag(QStringLiteral("Fragile"), QString(), QString());
    const auto other = store().insertNewTag(QStringLiteral("Heavy"), QString(), QString());
    const auto debt = store().insertNewLiabilityCategory(QStringLiteral("Loan"), QString());
    // The tag is listed twice on purpose: removing just the first match would leave [other, tag]
    // instead of [other].
    lamp->tags = QStringList{tag->ID, other->ID, tag->ID};
    debt->tags = QStringList{tag->ID};

    store().deleteTagRecord(tag);
    EXPECT_EQ(lamp->tags, QStringList{other->ID});
    // Losing its last tag leaves the list present but empty, which is different from the missing
    // list checked next.
    EXPECT_EQ(debt->tags, QStringList());
    EXPECT_FALSE(chair->tags); // a missing list stays missing
    EXPECT_EQ(store().getTagNames(*lamp->tags), QStringLiteral("(Heavy)"));
    EXPECT_EQ(*model().tags, QList<std::shared_ptr<Tag>>{other});

    const auto list = store().insertNewPackingList(QStringLiteral("Beach"), QString());
    const auto kept = store().insertNewPackingList(QStringLiteral("Ski"), QString());
    // This is a reference into the model, so the loop after the delete reads the stored trips and
    // not an earlier copy.
    auto &trips = ensureList(model().trips);
    for (int i = 0; i < 2; ++i) {
        auto trip = std::make_shared<Trip>();
        trip->ID = Store::GetUUID();
        trip->packingList = QStringList{list->ID, kept->ID};
        trips.append(trip);
    }
    store().deletePackingRecord(list);
    for (const auto &trip : trips)
        EXPECT_EQ(trip->packingList, QStringList{kept->ID});
    EXPECT_EQ(*model().packing, QList<std::shared_ptr<PackingList>>{kept});
}

// Items and liability categories in the deleted location are kept and lose just their locationID,
// while the location's documents and their files go. Policies and claims made for the location
// stay, unlike those of a deleted item.
TEST_F(StoreDeletes, DeleteLocation_ClearsItemsRemovesDocumentsKeepsPolicies)
{
    const auto home = store().insertNewLocation(QStringLiteral("Home"), QString(), QString());
    const auto cabin = store().insertNewLocation(QStringLiteral("Cabin"), QString(), QString());
    const auto debt = store().insertNewLiabilityCategory(QStringLiteral("Mortgage"), QString());
    lamp->locationID = home->ID;
    debt->locationID = home->ID;
    chair->locationID = cabin->ID;
    const auto deed = locationDocument(home->ID, QStringLiteral("deed"));
    const auto plan = locationDocument(home->ID, QStringLiteral("plan"));
    const auto cabinDeed = locationDocument(cabin->ID, QStringLiteral("cabin-deed"));
    const auto policy = store().insertNewInsurance(home->ID);
    const auto claim = store().insertNewClaim(home->ID);

    store().deleteLocationRecord(home);
    ASSERT_EQ(store().saveData(), std::nullopt);

    // The reference becomes a null text, so code can tell that no location is set.
    EXPECT_TRUE(lamp->locationID.isNull());
    EXPECT_TRUE(debt->locationID.isNull());
    EXPECT_EQ(chair->locationID, cabin->ID);
    EXPECT_EQ(*model().locationDocuments, QList<std::shared_ptr<ItemDocument>>{cabinDeed});
    for (const auto &doc : {deed, plan}) {
        EXPECT_FALSE(QFile::exists(doc->path.toString()));
        EXPECT_FALSE(QFile::exists(doc->thumbnail.toString()));
    }
    EXPECT_TRUE(QFile::exists(cabinDeed->path.toString()));
    EXPECT_EQ(*model().insurance, QList<std::shared_ptr<InsurancePolicy>>{policy});
    EXPECT_EQ(*model().claims, QList<std::shared_ptr<Claim>>{claim});
    EXPECT_EQ(*model().locations, QList<std::shared_ptr<Location>>{cabin});
}

// Deleting these records does not touch the items that refer to them. That differs from tags and
// locations, whose IDs are cleared from items on deletion.
TEST_F(StoreDeletes, SimpleDeletesRemoveTheRecordOrAnEqualCopyAndNothingElse)
{
    const auto room = store().insertNewRoom(QStringLiteral("Kitchen"), QString());
    const auto collection = store().insertNewCollection(QStringLiteral("Art"), QString());
    const auto heir = store().insertNewContact(QStringLiteral("Ann"), QString());
    lamp->roomID = room->ID;
    lamp->collectionID = collection->ID;
    lamp->heirID = heir->ID;
    const auto event = store().insertNewEvent(QStringLiteral("E"), QString(), {}, lamp->ID);
    const auto entry =
        store().insertNewJournalEntry(QStringLiteral("J"), QString(), {}, lamp->ID, {});
    const auto loan = store().insertNewLoan(QString(), QString(), {}, lamp->ID, {});
    loan->loanedToID = heir->ID;
    const auto policy = store().insertNewInsurance(lamp->ID);
    // Set before the copy is made further down, so the copy has the same number and still equals
    // the stored policy although it is a different object.
    policy->policyNo = QStringLiteral("P-1");
    const auto claim = store().insertNewClaim(lamp->ID);
    claim->policyNo = QStringLiteral("P-1");

    store().deleteRoom(room);
    store().deleteCollection(collection);
    store().deleteContact(heir);
    store().deleteEvent(event);
    store().deleteJournalEntry(entry);
    store().deleteLoan(loan);
    // An editor's copy of the policy finds the stored one by content.
    store().deleteInsurance(policy->deepCopy());
    store().deleteClaim(claim);
    // A null record is accepted, and the checks that follow show that nothing else changed.
    store().deleteRoom(nullptr);

    for (const qsizetype size :
         {model().rooms->size(), model().collections->size(), model().contacts->size(),
          model().events->size(), model().journal->size(), model().loans->size(),
          model().insurance->size(), model().claims->size()})
        EXPECT_EQ(size, 0);
    // The lamp keeps the IDs of its deleted room, collection and heir. Looking the room up gives
    // null, so readers must allow for an ID without a record.
    EXPECT_EQ(lamp->roomID, room->ID);
    EXPECT_EQ(store().getRoomFromID(lamp->roomID), nullptr);
    EXPECT_EQ(lamp->collectionID, collection->ID);
    EXPECT_EQ(lamp->heirID, heir->ID);
    EXPECT_EQ(model().items->size(), 2);
}

// Passing the store's own list means that the argument shrinks while it is being worked through.
// With two documents, removing the first moves the second into its place, and a plain index loop
// would then skip it.
TEST_F(StoreDeletes, DocumentListDeletesAcceptTheStoresOwnList)
{
    const auto photo = itemDocument(lamp->ID, QStringLiteral("photo"));
    const auto receipt = itemDocument(chair->ID, QStringLiteral("receipt"));
    const auto bare = store().insertNewInventoryDocument(QStringLiteral("bare"), QString(),
                                                         docFile(QStringLiteral("bare.txt")),
                                                         QString(), QDateTime());
    // This document has no thumbnail, so the delete also has to cope with an empty thumbnail path.
    store().deleteInventoryDocument(bare);
    (void)store().saveData(); // the files are checked below
    EXPECT_FALSE(QFile::exists(bare->path.toString()));
    EXPECT_EQ(model().documents->size(), 2);

    store().deleteInventoryDocuments(*model().documents);
    (void)store().saveData(); // the files are checked below
    EXPECT_TRUE(model().documents->isEmpty());
    for (const auto &doc : {photo, receipt})
        EXPECT_FALSE(QFile::exists(doc->path.toString()) ||
                     QFile::exists(doc->thumbnail.toString()));

    // No location with the ID "L" exists here. The delete goes by the documents in the list, so
    // their owner does not matter.
    const auto deed = locationDocument(QStringLiteral("L"), QStringLiteral("deed"));
    locationDocument(QStringLiteral("L"), QStringLiteral("plan"));
    store().deleteLocationDocuments(*model().locationDocuments);
    (void)store().saveData(); // the files are checked below
    EXPECT_TRUE(model().locationDocuments->isEmpty());
    EXPECT_FALSE(QFile::exists(deed->path.toString()));
}

// Records and custom labels are cleared, while the version, weight unit and unit price setting
// survive. The call also saves, frees the files in the documents folder and posts one
// notification.
TEST_F(StoreDeletes, DeleteAllRecordsEmptiesSavesAndNotifies)
{
    model().version = QStringLiteral("2.0");
    model().weightUnit = QStringLiteral("kg");
    model().unitPrice = true;
    // Two labels are filled and the other two left alone, so the check below covers both starting
    // states.
    model().customA = QStringLiteral("Height");
    model().customD = QStringLiteral("Colour");
    month(1, 10, 0);
    store().sortMonthlyValues(model().monthlyValues);
    store().insertNewTag(QStringLiteral("T"), QString(), QString());
    const auto photo = itemDocument(lamp->ID, QStringLiteral("photo"));
    const auto deed = locationDocument(QStringLiteral("L"), QStringLiteral("deed"));
    const QString outside = outsideFile(QStringLiteral("linked.jpg"));
    store().insertNewInventoryDocument(QString(), QString(), outside, QString(), QDateTime());
    // Makes sure that the packing list is missing beforehand; otherwise the later check that it
    // stays missing would mean nothing.
    ASSERT_FALSE(model().packing);

    QObject observer;
    int posted = 0;
    // A counter is used instead of a flag so that a second post would fail the test. No event loop
    // runs before the count is read, so delivery has to happen within the call.
    NotificationCenter::defaultCenter().addObserver(&observer, Notifications::dataReFetched,
                                                    [&](const Notification &) { ++posted; });
    EXPECT_EQ(store().deleteAllRecords(), std::nullopt);

    EXPECT_EQ(posted, 1);
    for (const qsizetype size :
         {model().items->size(), model().monthlyValues->size(), store().chartKsLogArray->size(),
          model().tags->size(), model().documents->size(), model().locationDocuments->size()})
        EXPECT_EQ(size, 0);
    EXPECT_FALSE(model().packing); // a missing list stays missing
    for (const StoredText *label :
         {&model().customA, &model().customB, &model().customC, &model().customD}) {
        // A cleared label is empty but not null, and the two states are checked separately because
        // isEmpty() is also true for a null text.
        EXPECT_FALSE(label->isNull());
        EXPECT_TRUE(label->isEmpty());
    }
    EXPECT_EQ(model().version, QStringLiteral("2.0"));
    EXPECT_EQ(model().weightUnit, QStringLiteral("kg"));
    EXPECT_TRUE(model().unitPrice);
    EXPECT_FALSE(QFile::exists(photo->path.toString()) ||
                 QFile::exists(photo->thumbnail.toString()));
    EXPECT_FALSE(QFile::exists(deed->path.toString()));
    EXPECT_TRUE(QFile::exists(outside));

    QString error;
    // The test never calls saveData(), so an empty item list read back from disk shows that
    // deleteAllRecords wrote the file itself.
    const auto saved = ImportModel().openFromData(readFile(store().dataFilePath()), error);
    ASSERT_TRUE(saved) << error.toStdString();
    EXPECT_TRUE(saved->items->isEmpty());
    EXPECT_EQ(saved->customB, QStringLiteral(""));
    EXPECT_TRUE(saved->unitPrice);
}

// Copies the file of each given document into the target folder and returns the paths it could not
// copy. One document can be copied, and the others each fail for a different reason.
TEST_F(StoreDeletes, ExportCopiesDocumentFilesOut)
{
    QTemporaryDir target;
    const auto photo = itemDocument(lamp->ID, QStringLiteral("photo"));
    const auto gone = itemDocument(lamp->ID, QStringLiteral("gone"));
    // The record stays, so the export meets a document whose file is missing.
    QFile::remove(gone->path.toString());
    const auto taken = itemDocument(lamp->ID, QStringLiteral("taken"));
    // A file of the same name is already in the target. It must keep its content, and the document
    // counts as not copied.
    writeFile(target.filePath(QStringLiteral("taken.jpg")), "already there");
    auto stranger = store().insertNewInventoryDocument(
        QString(), QString(), outsideFile(QStringLiteral("secret.txt")), QString(), QDateTime());

    const QStringList notCopied = store().exportDocumentsToFolder(
        {gone, photo, taken, stranger, nullptr}, QUrl::fromLocalFile(target.path()));

    // The result follows the order of the input: gone, taken, stranger. The null entry is skipped
    // and adds nothing to it.
    EXPECT_EQ(notCopied, (QStringList{gone->path.toString(), taken->path.toString(),
                                      stranger->path.toString()}));
    EXPECT_EQ(readFile(target.filePath(QStringLiteral("photo.jpg"))), QByteArray("photo.jpg"));
    EXPECT_EQ(readFile(target.filePath(QStringLiteral("taken.jpg"))), QByteArray("already there"));
    EXPECT_FALSE(QFile::exists(target.filePath(QStringLiteral("gone.jpg"))));
    EXPECT_FALSE(QFile::exists(target.filePath(QStringLiteral("secret.txt"))));
    // Thumbnails are not exported, even for a document whose main file was copied.
    EXPECT_FALSE(QFile::exists(target.filePath(QStringLiteral("photo_t.jpg"))));
}
