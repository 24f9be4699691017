/*
 * Restores backups into a store and compares the records, the documents folder, the data file and
 * the log with what the archive held. Most tests write an archive from pairs of entry name and
 * bytes, where appdata.json carries the records and other entries are files for the documents
 * folder. The restore then runs through ArchiveExchange, and its effect is read from model(),
 * folderContents() and Stowbook.json. Some cases start from a real backup instead, and some fix
 * what must stay untouched when an entry is unwanted or the restore is refused.
 */
#include "ArchiveTestSupport.h"
#include "exchange/ArchiveExchange.h"
#include "exchange/ZipFailure.h"
#include "model/ImportModel.h"
#include "platform/FileNameBytes.h"
#include "platform/InstanceLock.h"
#include "platform/LeftoverSweep.h"
#include "platform/MadeFiles.h"
#include "support/ByteNameCases.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using namespace ArchiveTest;

namespace {

// Each test gets its own store from StoreFixture and its own folder for archives. The archives lie
// outside the documents folder, so comparisons of that folder's contents never see them.
class Restore : public StoreFixture
{
protected:
    void SetUp() override
    {
        StoreFixture::SetUp();
        // Emptied after the base set-up, since WritesTheLogLinesOfEveryStep compares the whole
        // list and not just its end.
        store().restoreLogArray.clear();
    }
    QString archivePath(const QString &name = QStringLiteral("backup.zip")) const
    {
        return m_out.filePath(name);
    }
    // Gives std::nullopt on success and a message on failure. Tests that also need the summary, or
    // a merge, make their own ArchiveExchange.
    std::optional<QString> restore(const QString &path)
    {
        return ArchiveExchange(store()).restoreFromFilePath(path);
    }

    QTemporaryDir m_out;
};

// Gives the JSON of a store that holds one document per pair, in the order of the pairs, so that a
// test can match results by index. Null and empty strings are passed on as they come, because the
// rebasing test tells them apart.
QByteArray dataWithDocuments(const QList<std::pair<QString, QString>> &pathsAndThumbnails)
{
    StoreRoot model;
    for (const auto &[path, thumbnail] : pathsAndThumbnails) {
        auto document = std::make_shared<ItemDocument>();
        document->ID = Store::GetUUID();
        document->path = path;
        document->thumbnail = thumbnail;
        ensureList(model.documents).append(document);
    }
    return jsonOf(model);
}

} // namespace

TEST_F(Restore, BringsBackEqualRecordsAndIdenticalFilesAfterEverythingWasDeleted)
{
    fillHousehold(store());
    ASSERT_FALSE(store().saveData());
    // Records and files are both noted before the backup; the restored state is compared with
    // these two and not with the archive, so a loss while backing up shows as well.
    const QByteArray before = jsonOf(model());
    const QMap<QString, QByteArray> filesBefore = folderContents(documentsPath());
    ArchiveExchange(store()).backupToFilePath(archivePath());

    const QString itemID = listOrEmpty(model().items).value(0)->ID;
    (void)store().deleteAllRecords(); // emptying the store is what counts, not its save
    ASSERT_NE(jsonOf(model()), before);
    EXPECT_FALSE(store().getInventoryFromID(itemID));

    // The first round restores into the emptied store, the second over records that are already
    // there and equal to the archive's. Both must end in the same state, so a restore may neither
    // double records nor leave files over.
    for (int round = 0; round < 2; ++round) {
        // Null in the first round and the live record in the second. Holding on to it keeps its
        // address in use, so the comparison with the newly found record cannot be fooled by a new
        // object at the same place.
        const auto previous = store().getInventoryFromID(itemID);
        EXPECT_EQ(restore(archivePath()), std::nullopt) << round;
        EXPECT_EQ(jsonOf(model()), before) << round;
        // Lookups answer from the restored records, never from the ones they replaced.
        const auto found = store().getInventoryFromID(itemID);
        EXPECT_EQ(found, listOrEmpty(model().items).value(0)) << round;
        EXPECT_NE(found, previous) << round;
        EXPECT_EQ(folderContents(documentsPath()), filesBefore) << round;
        // The data file holds the restored records.
        QString error;
        const auto saved = ImportModel().openFromData(readFile(store().dataFilePath()), error);
        ASSERT_TRUE(saved);
        EXPECT_EQ(jsonOf(*saved), before);
    }
}

// The list is compared entry by entry, so wording, order and line ends all count. An entry's name,
// "Locate done." and length share one line, which " Read done.\n" ends. Only A.jpg goes on to
// "File path" and "File write done": appdata.json is read as the records, and .DS_Store is read
// but not written.
TEST_F(Restore, WritesTheLogLinesOfEveryStep)
{
    writeArchive(archivePath(), {{QStringLiteral("appdata.json"), jsonOf(StoreRoot())},
                                 {QStringLiteral("A.jpg"), photoBytes(1)},
                                 {QStringLiteral(".DS_Store"), QByteArray("x")}});
    ASSERT_EQ(restore(archivePath()), std::nullopt);
    const QString docs = documentsPath();
    const QStringList expected = {
        QStringLiteral("Restore start\n"),
        QStringLiteral("archivePath: %1\n").arg(archivePath()),
        QStringLiteral("docsDirectoryStr: %1\n").arg(docs),
        QStringLiteral("Unzip start\n"),
        QStringLiteral("File: appdata.json"),
        QStringLiteral(" Locate done."),
        QStringLiteral(" Length: %1").arg(jsonOf(StoreRoot()).size()),
        QStringLiteral(" Read done.\n"),
        QStringLiteral("File: A.jpg"),
        QStringLiteral(" Locate done."),
        QStringLiteral(" Length: 3000"),
        QStringLiteral(" Read done.\n"),
        QStringLiteral("File path: %1/A.jpg\n").arg(docs),
        QStringLiteral("File write done\n"),
        QStringLiteral("File: .DS_Store"),
        QStringLiteral(" Locate done."),
        QStringLiteral(" Length: 1"),
        QStringLiteral(" Read done.\n"),
        QStringLiteral("ZIP handling DONE\n"),
        QStringLiteral("JSON start\n"),
        QStringLiteral("Saving restored data\n"),
    };
    EXPECT_EQ(store().restoreLogArray, expected);
}

// A stored path keeps its file name and gets the present documents folder:
// "/Users/someone/Documents/A.jpg" becomes docs + "/A.jpg". A bare name such as "E_t.jpg" gets the
// folder too. A path that ends in a slash has no file name and stays as it is, while the thumbnail
// of the same document is still rebased.
TEST_F(Restore, RebasesPathAndThumbnailEachOnItsOwn)
{
    const QString docs = documentsPath();
    const QString old = QStringLiteral("/Users/someone/Documents/");
    struct Case
    {
        QString path, thumbnail, expectedPath, expectedThumbnail;
    } cases[] = {
        {old + "A.jpg", old + "A_t.jpg", docs + "/A.jpg", docs + "/A_t.jpg"},
        {old + "B.pdf", QString(), docs + "/B.pdf", QString()},
        {old + "C.pdf", QStringLiteral(""), docs + "/C.pdf", QStringLiteral("")},
        {QString(), old + "D_t.jpg", QString(), docs + "/D_t.jpg"},
        {old, QStringLiteral("E_t.jpg"), old, docs + "/E_t.jpg"},
    };
    QList<std::pair<QString, QString>> documents;
    for (const Case &c : cases)
        documents.append({c.path, c.thumbnail});
    writeArchive(archivePath(), {{QStringLiteral("appdata.json"), dataWithDocuments(documents)}});

    ASSERT_EQ(restore(archivePath()), std::nullopt);
    const auto &restored = listOrEmpty(model().documents);
    ASSERT_EQ(restored.size(), std::size(cases));
    for (size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(restored[i]->path, cases[i].expectedPath) << i;
        EXPECT_EQ(restored[i]->thumbnail, cases[i].expectedThumbnail) << i;
        // QString counts null and empty as equal, so the comparison above would pass if one turned
        // into the other. Row B expects null and row C expects empty.
        EXPECT_EQ(restored[i]->thumbnail.isNull(), cases[i].expectedThumbnail.isNull()) << i;
    }
}

// A file the program once made under a name the archive holds too is the archive's once
// restored: the next start keeps it, though no record names it.
TEST_F(Restore, ARestoredFileIsNoLongerOneTheProgramMade)
{
    const QString made = inDocuments(QStringLiteral("X.jpg"));
    // Notes the file as one the program made, which is what would let a later sweep remove it.
    ASSERT_EQ(MadeFiles::add(documentsPath(), {made}), std::nullopt);
    writeFile(made, "made for a record never saved");
    writeArchive(archivePath(), {{QStringLiteral("appdata.json"), jsonOf(StoreRoot())},
                                 {QStringLiteral("X.jpg"), QByteArray("the archive's")}});
    ASSERT_EQ(restore(archivePath()), std::nullopt);

    // Plays the next start by hand: the folder's lock is taken first because the sweep is handed
    // it. If the restore had left the note in place, the sweep could take X.jpg for a leftover.
    InstanceLock lock(documentsPath());
    ASSERT_EQ(lock.acquire({}, 0), InstanceLock::Outcome::Acquired);
    (void)LeftoverSweep::run(lock, store().dataFilePath());
    EXPECT_EQ(readFile(made), QByteArray("the archive's"));
}

TEST_F(Restore, NeverWritesOverTheDataFileOrTheLockFileAndSkipsLitter)
{
    // Differs from the "1" in the archive, so an overwritten lock file would show.
    writeFile(inDocuments(DataFolder::lockFileName()), "4242");
    StoreRoot archived;
    archived.customB = QStringLiteral("from the archive");
    writeArchive(archivePath(),
                 {{QStringLiteral("appdata.json"), jsonOf(archived)},
                  {QStringLiteral("Stowbook.json"), QByteArray("{\"junk\": 1}")},
                  {DataFolder::lockFileName(), QByteArray("1")},
                  // It would have the next start remove a file of the user's.
                  {MadeFiles::listName(), QByteArray("stowbook made files 1\nmade A.jpg end\n")},
                  {QStringLiteral(".DS_Store"), QByteArray("x")},
                  {QStringLiteral("__MACOSX/._A.jpg"), QByteArray("x")}});
    ASSERT_EQ(restore(archivePath()), std::nullopt);
    EXPECT_EQ(readFile(inDocuments(DataFolder::lockFileName())), QByteArray("4242"));
    // The data file must hold the records from appdata.json, not the junk entry that bears its
    // name.
    EXPECT_EQ(readFile(store().dataFilePath()), jsonOf(model()));
    EXPECT_EQ(model().customB, QStringLiteral("from the archive"));
    // The folder holds these two files and nothing else, so the list of made files, .DS_Store and
    // the __MACOSX entry were all left out. The keys of a QMap come sorted, and the expected list
    // has to follow that order.
    EXPECT_EQ(folderContents(documentsPath()).keys(),
              (QStringList{DataFolder::lockFileName(), QStringLiteral("Stowbook.json")}));
}

// Entries named like the program's working files would be taken for its own at the next start
// and removed: they are left out and named, and the rest is restored.
TEST_F(Restore, EntriesNamedLikeWorkingFilesAreLeftOutAndNamed)
{
    // Six characters, as QTemporaryDir puts in place of XXXXXX, make the names look like real
    // working files.
    const QString tail = QStringLiteral("Ab12Cd");
    QStringList working{DataFolder::restoreKeptPrefix() + tail + QStringLiteral(".journal"),
                        Store::dataFileName() + QLatin1String(DataFolder::savingMark) + tail};
    for (const QString &prefix : DataFolder::workingFolderPrefixes())
        working << prefix + tail + QStringLiteral("/a.jpg");
    QStringList kept{QStringLiteral("kept.jpg")};
    // Names whose bytes are not UTF-8, working or kept, are told apart by the same rules.
    for (const ByteNameCase &c : byteNameCases()) {
        const QString name = FileNameBytes::decode(c.bytes);
        // The same odd name goes in twice: below a working folder, where it must be left out, and
        // at the top, where it must be restored. So the folder's prefix decides, not the bytes of
        // the name.
        working << DataFolder::mergeWorkPrefix() + tail + QLatin1Char('/') + name;
        kept << name;
    }
    Entries entries{{QStringLiteral("appdata.json"), jsonOf(StoreRoot())}};
    // Each kept file contains its own name in bytes, so contents that land under the wrong name
    // show in the comparison.
    for (const QString &name : kept)
        entries.push_back({name, FileNameBytes::encode(name)});
    for (const QString &name : working)
        entries.push_back({name, QByteArray("working")});
    writeArchive(archivePath(), entries);

    QString summary;
    ASSERT_EQ(ArchiveExchange(store()).restoreFromFilePath(archivePath(), &summary), std::nullopt);
    QMap<QString, QByteArray> restored = folderContents(documentsPath());
    // The restore writes the data file itself; what remains must be exactly the kept entries.
    restored.remove(QStringLiteral("Stowbook.json"));
    QMap<QString, QByteArray> expected;
    for (const QString &name : kept)
        expected.insert(name, FileNameBytes::encode(name));
    EXPECT_EQ(restored, expected);
    // The summary is for people, so names are looked up in their readable form, which also exists
    // for bytes that are not UTF-8.
    for (const QString &name : working)
        EXPECT_TRUE(summary.contains(FileNameBytes::readable(name))) << name.toStdString();
    EXPECT_FALSE(summary.contains(QStringLiteral("kept.jpg")));
}

TEST_F(Restore, OfRepeatedNamesTheLaterEntryWins)
{
    StoreRoot first, second;
    first.customA = QStringLiteral("first");
    second.customA = QStringLiteral("second");
    writeArchive(archivePath(), {{QStringLiteral("appdata.json"), jsonOf(first)},
                                 {QStringLiteral("A.jpg"), QByteArray("one")},
                                 {QStringLiteral("A.jpg"), QByteArray("two")},
                                 {QStringLiteral("appdata.json"), jsonOf(second)}});
    ASSERT_EQ(restore(archivePath()), std::nullopt);
    EXPECT_EQ(model().customA, QStringLiteral("second"));
    EXPECT_EQ(readFile(inDocuments(QStringLiteral("A.jpg"))), QByteArray("two"));
}

// A.jpg comes before B.jpg in the archive, so a restore that replaced files one by one would
// already have changed A.jpg on meeting the folder. Both the old file and the old records must
// still be there.
TEST_F(Restore, AFolderInTheWayStopsItBeforeAnyFileIsReplaced)
{
    writeFile(inDocuments(QStringLiteral("A.jpg")), "mine");
    QDir(documentsPath()).mkdir(QStringLiteral("B.jpg"));
    writeArchive(archivePath(), {{QStringLiteral("appdata.json"), jsonOf(StoreRoot())},
                                 {QStringLiteral("A.jpg"), QByteArray("theirs")},
                                 {QStringLiteral("B.jpg"), QByteArray("theirs")}});
    const QByteArray before = jsonOf(model());
    EXPECT_TRUE(restore(archivePath()).has_value());
    EXPECT_EQ(readFile(inDocuments(QStringLiteral("A.jpg"))), QByteArray("mine"));
    EXPECT_EQ(jsonOf(model()), before);
}

// A backup from a later version may hold entries this one does not know: the restored or
// merged data leaves them out, so the backup's data is kept whole beside the data file.
TEST_F(Restore, DataReadOnlyInPartIsKeptBesideTheDataFileAndTold)
{
    StoreRoot archived;
    archived.customB = QStringLiteral("from the archive");
    QByteArray data = jsonOf(archived);
    // Put right after the first brace, so the data stays valid JSON with one unknown field at the
    // top level.
    data.insert(data.indexOf('{') + 1, "\"laterField\": {\"x\": 1}, ");
    writeArchive(archivePath(), {{QStringLiteral("appdata.json"), data}});
    // Restore and merge run one after the other on the same store. The kept copy and the notice of
    // the first pass are cleared, so that the one copy and the notice found later belong to this
    // pass.
    for (const bool merge : {false, true}) {
        for (const QString &name : QDir(documentsPath()).entryList({"*.backup-partly-read-*"}))
            QFile::remove(inDocuments(name));
        store().dismissDataFileNotice();
        ArchiveExchange exchange(store());
        ASSERT_EQ(merge ? exchange.importFromFilePath(archivePath())
                        : exchange.restoreFromFilePath(archivePath()),
                  std::nullopt)
            << merge;
        const QStringList kept =
            QDir(documentsPath()).entryList({QStringLiteral("Stowbook.json.backup-partly-read-*")});
        ASSERT_EQ(kept.size(), 1) << merge;
        const QString keptPath = inDocuments(kept.first());
        // The copy holds the archive's bytes as they were, unknown field included, and not the
        // records written out again.
        EXPECT_EQ(readFile(keptPath), data) << merge;
        // Only the owner may read and write the copy. Qt reports the owner's rights a second time
        // as those of the current user, hence four flags for two rights.
        EXPECT_EQ(QFile::permissions(keptPath), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                    QFileDevice::ReadUser | QFileDevice::WriteUser)
            << merge;
        const std::optional<DataFileNotice> notice = store().dataFileNotice();
        ASSERT_TRUE(notice) << merge;
        EXPECT_EQ(notice->keptPath, keptPath) << merge;
        EXPECT_TRUE(notice->message.contains(QStringLiteral("laterField"))) << merge;
    }
    EXPECT_EQ(model().customB, QStringLiteral("from the archive"));
}

// The counterpart of the test above: when every field is known there is no copy and no notice. An
// older notice is dismissed before the restore, so one found afterwards could only come from it.
TEST_F(Restore, DataReadWholeKeepsNothingAside)
{
    fillHousehold(store());
    ArchiveExchange(store()).backupToFilePath(archivePath());
    store().dismissDataFileNotice();
    ASSERT_EQ(restore(archivePath()), std::nullopt);
    EXPECT_TRUE(QDir(documentsPath()).entryList({QStringLiteral("*partly-read*")}).isEmpty());
    EXPECT_FALSE(store().dataFileNotice());
}
