/*
 * Builds small archives of another household's records, merges them into a test store and checks
 * the resulting model, the documents folder and the summary text. In the fixture-based cases,
 * hand-made records go through the helpers into a store root, which is written as JSON beside the
 * files into a zip and imported. The repeat-merge case instead uses a real backup of a filled
 * household. The records and files already in the store beforehand decide what counts as known or
 * blocked, so they have to be set up before the import.
 */
#include "ArchiveTestSupport.h"
#include "exchange/ArchiveExchange.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

using namespace ArchiveTest;

namespace {

// A list that was never created reads as empty here, so a test that must tell a null list from an
// empty one checks the pointer itself. The IDs keep the list's order, which makes the comparisons
// below checks of order as well.
template <typename T> QStringList idsOf(const RecordList<T> &list)
{
    QStringList ids;
    for (const auto &record : listOrEmpty(list))
        ids << record->ID;
    return ids;
}

// Everything but the ID stays at its default, since a merge is expected to recognise a known
// record by its ID.
template <typename T> std::shared_ptr<T> withID(const QString &id)
{
    auto record = std::make_shared<T>();
    record->ID = id;
    return record;
}

// The owner goes into itemID whether it is an item or a location; location documents use the same
// type and field. An empty thumbnail stands for a document that names only one file.
std::shared_ptr<ItemDocument> documentOf(const QString &id, const QString &ownerID,
                                         const QString &path, const QString &thumbnail)
{
    auto document = withID<ItemDocument>(id);
    document->itemID = ownerID;
    document->path = path;
    document->thumbnail = thumbnail;
    return document;
}

class Merge : public StoreFixture
{
protected:
    // Packs the records as appdata.json, followed by the given files under their names within the
    // archive, and imports the result. std::nullopt means success; documents left out on the way
    // are told only in m_summary. The archive path is the same on each call, so a test that merges
    // in a loop writes it anew every round.
    std::optional<QString> merge(const StoreRoot &imported, const Entries &files)
    {
        Entries entries = {{QStringLiteral("appdata.json"), jsonOf(imported)}};
        entries.insert(entries.end(), files.begin(), files.end());
        const QString path = m_out.filePath(QStringLiteral("backup.zip"));
        writeArchive(path, entries);
        return ArchiveExchange(store()).importFromFilePath(path, &m_summary);
    }

    // Separate from the documents folder, so the archive never shows up when a test looks at that
    // folder's contents.
    QTemporaryDir m_out;
    QString m_summary;
};

// Stands for the other household's documents folder, which is not this store's. Merged paths have
// to be rewritten from it: the first test expects P1.jpg to end up under the documents folder.
const QString elsewhere = QStringLiteral("/Users/someone/Documents/");

} // namespace

TEST_F(Merge, AddsUnknownRecordsWithTheirChildrenAndSkipsKnownOnesWithAllOfTheirs)
{
    // The store knows item K, location L, tag T and document D1.
    auto known = store().insertNewItem(QStringLiteral("Known"), QString());
    // The returned record is the one in the store's list, so overwriting its generated ID is
    // enough to make the archive's K collide with it.
    known->ID = QStringLiteral("K");
    auto location = store().insertNewLocation(QStringLiteral("Home"), QString(), QString());
    location->ID = QStringLiteral("L");
    store().insertNewTag(QStringLiteral("Mine"), QString(), QStringLiteral("RED"))->ID =
        QStringLiteral("T");
    // Has no owner, and shares its ID with an archived document of the new item N.
    store()
        .insertNewInventoryDocument(QString(), QString(), QString(), QString(), entryTime())
        ->ID = QStringLiteral("D1");
    // Takes the name that the archive's D3 brings along, with other bytes, so the check further
    // down can tell which of the two survived.
    writeFile(inDocuments(QStringLiteral("P2.jpg")), "already here");

    StoreRoot imported;
    // T is known already and T2 comes twice. The second T2 has to count as known once the first is
    // in, which gives the summary's one tag merged and two left out.
    imported.tags = {withID<Tag>(QStringLiteral("T")), withID<Tag>(QStringLiteral("T2")),
                     withID<Tag>(QStringLiteral("T2"))};
    imported.rooms = {withID<Room>(QStringLiteral("R"))};
    imported.collections = {withID<Collection>(QStringLiteral("C"))};
    imported.contacts = {withID<Contact>(QStringLiteral("P"))};
    imported.packing = {withID<PackingList>(QStringLiteral("PL"))};
    imported.items = {withID<InventoryItem>(QStringLiteral("K")),
                      withID<InventoryItem>(QStringLiteral("N"))};
    imported.locations = {withID<Location>(QStringLiteral("L")),
                          withID<Location>(QStringLiteral("L2"))};
    // Five fates: DK goes out with its known owner K; D1 goes out for its own ID although N is
    // new; D2 brings both its files; D3 meets a file already there; D4 names a file the archive
    // lacks and still comes in. With LD left out and LD2 merged below, that makes the summary's
    // four documents merged and three left out.
    imported.documents = {
        documentOf(QStringLiteral("DK"), QStringLiteral("K"), elsewhere + "K.jpg", QString()),
        documentOf(QStringLiteral("D1"), QStringLiteral("N"), elsewhere + "D1.jpg", QString()),
        documentOf(QStringLiteral("D2"), QStringLiteral("N"), elsewhere + "P1.jpg",
                   elsewhere + "P1_t.jpg"),
        documentOf(QStringLiteral("D3"), QStringLiteral("N"), elsewhere + "P2.jpg", QString()),
        documentOf(QStringLiteral("D4"), QStringLiteral("N"), elsewhere + "P4.pdf", QString())};
    // A location is treated as an item is: LD stays out because L is known, while LD2 arrives with
    // L2.
    imported.locationDocuments = {
        documentOf(QStringLiteral("LD"), QStringLiteral("L"), elsewhere + "LD.jpg", QString()),
        documentOf(QStringLiteral("LD2"), QStringLiteral("L2"), elsewhere + "LD2.jpg", QString())};
    // Policies can belong to an item or a location, both through itemID.
    auto policyOf = [](const char *id, const char *owner) {
        auto policy = withID<InsurancePolicy>(QString::fromLatin1(id));
        policy->itemID = QString::fromLatin1(owner);
        return policy;
    };
    // IK goes out with K, the other two come in: two merged, one left out.
    imported.insurance = {policyOf("IK", "K"), policyOf("IN", "N"), policyOf("IL2", "L2")};
    auto claim = withID<Claim>(QStringLiteral("CN"));
    claim->itemID = QStringLiteral("N");
    imported.claims = {claim};
    // Events, journal entries and customA do not travel with a merge, even though the store has
    // none of its own that could clash.
    imported.events = {withID<ItemEvent>(QStringLiteral("E"))};
    imported.journal = {withID<JournalEntry>(QStringLiteral("J"))};
    imported.customA = QStringLiteral("theirs");

    ASSERT_EQ(merge(imported, {{QStringLiteral("P1.jpg"), QByteArray("photo")},
                               {QStringLiteral("P1_t.jpg"), QByteArray("thumb")},
                               {QStringLiteral("P2.jpg"), QByteArray("theirs")},
                               {QStringLiteral("K.jpg"), QByteArray("known")},
                               {QStringLiteral("LD2.jpg"), QByteArray("plan")}}),
              std::nullopt);

    EXPECT_EQ(idsOf(model().tags), (QStringList{"T", "T2"}));
    EXPECT_EQ(idsOf(model().rooms), QStringList{"R"});
    EXPECT_EQ(idsOf(model().collections), QStringList{"C"});
    EXPECT_EQ(idsOf(model().contacts), QStringList{"P"});
    EXPECT_EQ(idsOf(model().packing), QStringList{"PL"});
    EXPECT_EQ(idsOf(model().items), (QStringList{"K", "N"}));
    // Looking the item up by ID must lead to the very record in the list, not to a copy that later
    // edits would miss.
    EXPECT_EQ(store().getInventoryFromID(QStringLiteral("N")), model().items->value(1));
    EXPECT_EQ(idsOf(model().locations), (QStringList{"L", "L2"}));
    EXPECT_EQ(idsOf(model().documents), (QStringList{"D1", "D2", "D3", "D4"}));
    EXPECT_EQ(idsOf(model().locationDocuments), QStringList{"LD2"});
    // The location's policy comes before the item's, although the archive lists IN first.
    EXPECT_EQ(idsOf(model().insurance), (QStringList{"IL2", "IN"}));
    EXPECT_EQ(idsOf(model().claims), QStringList{"CN"});
    // The lists must not even be created, which idsOf could not tell from empty ones.
    EXPECT_FALSE(model().events);
    EXPECT_FALSE(model().journal);
    EXPECT_TRUE(model().customA.isEmpty());

    // Merged documents point into the documents folder and their files came along; a file
    // already there is kept, and nothing of the skipped records arrives.
    const auto merged = store().getDocumentfromID(QStringLiteral("D2"));
    EXPECT_EQ(merged->path, inDocuments(QStringLiteral("P1.jpg")));
    EXPECT_EQ(merged->thumbnail, inDocuments(QStringLiteral("P1_t.jpg")));
    EXPECT_EQ(readFile(inDocuments(QStringLiteral("P1.jpg"))), QByteArray("photo"));
    EXPECT_EQ(readFile(inDocuments(QStringLiteral("P1_t.jpg"))), QByteArray("thumb"));
    EXPECT_EQ(readFile(inDocuments(QStringLiteral("P2.jpg"))), QByteArray("already here"));
    EXPECT_EQ(readFile(inDocuments(QStringLiteral("LD2.jpg"))), QByteArray("plan"));
    EXPECT_FALSE(QFile::exists(inDocuments(QStringLiteral("K.jpg"))));
    EXPECT_TRUE(
        QDir(documentsPath())
            .entryList({QStringLiteral(".stowbook-merge-*")}, QDir::AllEntries | QDir::Hidden)
            .isEmpty());
    // The merge has to save by itself: no test code calls saveData after it, yet the data file
    // matches the model in memory.
    EXPECT_EQ(readFile(store().dataFilePath()), jsonOf(model()));

    // What came in and what stayed out, by kind and count.
    EXPECT_EQ(
        m_summary,
        QStringLiteral("Merged: tags: 1, collections: 1, rooms: 1, contacts: 1, packing lists: 1, "
                       "locations: 1, items: 1, documents: 4, policies: 2, claims: 1.\n"
                       "Already in this household, so left out with their documents, policies and "
                       "claims: tags: 2, locations: 1, items: 1, documents: 3, policies: 1.\n"
                       "Never merged, left out: journal entries: 1, events: 1."));
}

// Records and files are compared separately, because a repeated merge could leave the model alone
// and still add stray copies to the folder.
TEST_F(Merge, ASecondMergeOfTheSameArchiveChangesNothing)
{
    fillHousehold(store());
    const QString backup = m_out.filePath(QStringLiteral("household.zip"));
    ArchiveExchange(store()).backupToFilePath(backup);
    (void)store().deleteAllRecords(); // emptying the store is what counts, not its save
    // Two items of the store's own, so the first merge has something to add to; with the backup's
    // two they make the four expected below.
    for (const char *ID : {"A", "B"})
        store().insertNewItem(QString::fromLatin1(ID), QString());

    ASSERT_EQ(ArchiveExchange(store()).importFromFilePath(backup), std::nullopt);
    // Taken after the first merge, not before it: this is the state the second one must reproduce,
    // order of records included.
    const QByteArray once = jsonOf(model());
    const QMap<QString, QByteArray> files = folderContents(documentsPath());
    EXPECT_EQ(listOrEmpty(model().items).size(), 4);
    EXPECT_EQ(listOrEmpty(model().documents).size(), 2);
    for (const auto &document : listOrEmpty(model().documents)) {
        EXPECT_TRUE(QFile::exists(document->path.toString()));
        EXPECT_TRUE(QFile::exists(document->thumbnail.toString()));
    }

    ASSERT_EQ(ArchiveExchange(store()).importFromFilePath(backup), std::nullopt);
    EXPECT_EQ(jsonOf(model()), once);
    EXPECT_EQ(folderContents(documentsPath()), files);
    EXPECT_TRUE(
        QDir(documentsPath())
            .entryList({QStringLiteral(".stowbook-merge-*")}, QDir::AllEntries | QDir::Hidden)
            .isEmpty());
}

// A fresh root may hold no lists at all, so the merge has to create those it adds to instead of
// relying on existing ones.
TEST_F(Merge, IntoAStoreWithoutListsOrRecordsKeepsEverything)
{
    store().appData = std::make_shared<StoreRoot>();
    StoreRoot imported;
    imported.packing = {withID<PackingList>(QStringLiteral("PL"))};
    imported.items = {withID<InventoryItem>(QStringLiteral("N"))};
    imported.documents = {
        documentOf(QStringLiteral("D"), QStringLiteral("N"), elsewhere + "P.jpg", QString())};
    ASSERT_EQ(merge(imported, {{QStringLiteral("P.jpg"), QByteArray("photo")}}), std::nullopt);
    EXPECT_EQ(idsOf(model().packing), QStringList{"PL"});
    EXPECT_EQ(idsOf(model().items), QStringList{"N"});
    EXPECT_EQ(idsOf(model().documents), QStringList{"D"});
    EXPECT_EQ(readFile(inDocuments(QStringLiteral("P.jpg"))), QByteArray("photo"));
}

// The merge's own working folders are named .stowbook-merge-*, so a plain "temp" belongs to the
// user and must be neither reused nor cleared. The archive is empty, which also shows that a merge
// with nothing to add succeeds.
TEST_F(Merge, AFolderOfTheUsersNamedTempIsLeftAlone)
{
    QDir(documentsPath()).mkpath(QStringLiteral("temp/old"));
    writeFile(inDocuments(QStringLiteral("temp/old/x")), "the user's own");
    ASSERT_EQ(merge(StoreRoot(), {}), std::nullopt);
    EXPECT_EQ(readFile(inDocuments(QStringLiteral("temp/old/x"))), QByteArray("the user's own"));
}

// A merged document's file that cannot go into place is named and its document left out, so
// that no record names a file that is not there; the merge still succeeds and leaves the
// archive's copy nowhere half-written; those that moved are their owner's only.
TEST_F(Merge, AFileThatCannotBeMovedIsNamedWithItsDocumentLeftOutAndTheOthersArePrivate)
{
    // A plain file where the folder "sub" would have to be makes sub/Q.jpg impossible to place.
    // Unlike withdrawn permissions, this also holds when the tests run as root.
    writeFile(inDocuments(QStringLiteral("sub")), "a file of the user's in the folder's way");
    StoreRoot imported;
    imported.items = {withID<InventoryItem>(QStringLiteral("N"))};
    imported.documents = {
        documentOf(QStringLiteral("D"), QStringLiteral("N"), elsewhere + "P.jpg", QString()),
        documentOf(QStringLiteral("E"), QStringLiteral("N"), elsewhere + "sub/Q.jpg", QString())};
    ASSERT_EQ(merge(imported, {{QStringLiteral("P.jpg"), QByteArray("photo")},
                               {QStringLiteral("sub/Q.jpg"), QByteArray("blocked")}}),
              std::nullopt);
    // Only the document goes; its owner N is merged all the same, and so is D, whose file could be
    // moved.
    EXPECT_EQ(idsOf(model().documents), (QStringList{"D"}));
    EXPECT_TRUE(m_summary.contains(QStringLiteral("1 document(s) were left out")))
        << m_summary.toStdString();
    EXPECT_TRUE(m_summary.contains(QStringLiteral("could not be moved")))
        << m_summary.toStdString();
    EXPECT_TRUE(m_summary.contains(QStringLiteral("sub/Q.jpg"))) << m_summary.toStdString();
    EXPECT_FALSE(m_summary.contains(QStringLiteral("P.jpg,"))) << m_summary.toStdString();
    EXPECT_EQ(readFile(inDocuments(QStringLiteral("sub"))),
              QByteArray("a file of the user's in the folder's way"));
    EXPECT_EQ(readFile(inDocuments(QStringLiteral("P.jpg"))), QByteArray("photo"));
    // Compared exactly, so any right for group or others fails the test. Qt reports the owner's
    // rights a second time as those of the current user, hence both pairs of flags.
    EXPECT_EQ(QFile(inDocuments(QStringLiteral("P.jpg"))).permissions(),
              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser |
                  QFileDevice::WriteUser);
}

// Two merged documents may name the same file, which moves in once: whether one of them is
// left out or not, no merged document names a file that is not there, and a file a merged
// document names stays in.
TEST_F(Merge, DocumentsSharingAFileNameNoFileThatIsNotThere)
{
    struct Case
    {
        const char *name;
        QString dPath, dThumbnail, ePath, eThumbnail;
        // IDs of the documents expected to remain, in the model's order.
        QStringList merged;
    };
    // The first cannot be placed because of the file "sub" written below; the second always can.
    const QString blocked = elsewhere + "sub/Q.jpg";
    const QString photo = elsewhere + "P.jpg";
    // In the second case D drops out for its thumbnail while E still names P.jpg, so dropping D
    // must not take that file away. The third turns the order round: P.jpg is already D's when E
    // is dropped. In the first, a single failed move has to cost both documents.
    const QList<Case> cases = {
        {"both name the file that cannot move", blocked, QString(), blocked, QString(), {}},
        {"the first is left out for its other file", photo, blocked, photo, QString(), {"E"}},
        {"the second is left out for its other file", photo, QString(), blocked, photo, {"D"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Each round needs an empty store and folder. Otherwise N would be known from the round
        // before and its documents left out with it, and a P.jpg still lying there would hide one
        // that did not arrive.
        store().appData = std::make_shared<StoreRoot>();
        QDir(documentsPath()).removeRecursively();
        QDir().mkpath(documentsPath());
        writeFile(inDocuments(QStringLiteral("sub")), "a file of the user's in the folder's way");
        StoreRoot imported;
        imported.items = {withID<InventoryItem>(QStringLiteral("N"))};
        imported.documents = {
            documentOf(QStringLiteral("D"), QStringLiteral("N"), c.dPath, c.dThumbnail),
            documentOf(QStringLiteral("E"), QStringLiteral("N"), c.ePath, c.eThumbnail)};
        ASSERT_EQ(merge(imported, {{QStringLiteral("P.jpg"), QByteArray("photo")},
                                   {QStringLiteral("sub/Q.jpg"), QByteArray("blocked")}}),
                  std::nullopt);
        EXPECT_EQ(idsOf(model().documents), c.merged) << m_summary.toStdString();
        for (const auto &document : listOrEmpty(model().documents)) {
            // An empty name is fine, as it refers to no file. In the first case no document is
            // left, so the comparison of IDs above does all the checking.
            for (const StoredText *file : {&document->path, &document->thumbnail})
                EXPECT_TRUE(file->isEmpty() || QFileInfo::exists(file->toString()))
                    << document->ID.toStdString() << " names " << file->toString().toStdString();
        }
    }
}
