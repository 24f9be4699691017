/*
 * Takes a filled documents folder through a backup archive and back, and checks that the files and
 * the paths in the records agree afterwards. SetUp fills the store, adds a folder document and a
 * library document, notes the folder's contents in m_files and writes b.zip. Each test then
 * switches to an empty folder with an empty store, brings the archive in by restore or by merge,
 * and compares the new contents with m_files. The switch works through an environment variable, so
 * it holds for the whole process until TearDown puts the old value back.
 */
#include "ArchiveTestSupport.h"
#include "exchange/ArchiveExchange.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

using namespace ArchiveTest;

namespace {

// A household with item, location and library documents, and folder documents that hold
// nested folders and a file named like another document's file.
class ArchiveRoundTrip : public StoreFixture
{
protected:
    void SetUp() override
    {
        StoreFixture::SetUp();
        m_home = qEnvironmentVariable("STOWBOOK_DOCUMENTS");
        fillHousehold(store());
        const auto item = listOrEmpty(model().items).value(0);
        // Seed 20 differs from the 1, 10 and 11 of fillHousehold, so this file's bytes match none
        // of theirs and a mix-up shows in the comparison.
        const auto plain = addDocument(store(), item->ID, false, 20);
        // The folder of a dropped folder document, with a file named like `plain`'s file.
        const QString folderID = Store::GetUUID();
        QDir docs(documentsPath());
        docs.mkpath(folderID + QStringLiteral("/sub/deeper"));
        writeFile(inDocuments(folderID + QStringLiteral("/sub/page1.txt")), "page one");
        writeFile(inDocuments(folderID + QStringLiteral("/sub/deeper/page2.txt")), "page two");
        writeFile(inDocuments(folderID + QLatin1Char('/') + QFileInfo(plain->path).fileName()),
                  "not the other document's file");
        writeFile(inDocuments(folderID + QStringLiteral("_t.jpg")), photoBytes(30, 400));
        auto folder = store().insertNewInventoryDocument(
            QStringLiteral("scans"), QString(), inDocuments(folderID),
            inDocuments(folderID + QStringLiteral("_t.jpg")), entryTime());
        // The record takes over the UUID that already names the folder and its thumbnail, in place
        // of the ID it was inserted with.
        folder->ID = folderID;
        folder->itemID = item->ID;
        // A library document (a policy's deed), kept in a subfolder of its own.
        docs.mkpath(QStringLiteral("library"));
        auto deed = std::make_shared<ListedDocument>();
        deed->ID = Store::GetUUID();
        deed->path = inDocuments(QStringLiteral("library/deed.pdf"));
        deed->thumbnail = inDocuments(QStringLiteral("library/deed_t.jpg"));
        writeFile(deed->path.toString(), photoBytes(40));
        writeFile(deed->thumbnail.toString(), photoBytes(41, 300));
        ensureList(model().listedDocuments).append(deed);
        ASSERT_FALSE(store().saveData(false));
        m_files = folderContents(documentsPath());
        // The data file is left out because its records name paths in the old folder, which differ
        // after a move.
        m_files.remove(Store::dataFileName());
        ArchiveExchange(store()).backupToFilePath(m_out.filePath(QStringLiteral("b.zip")));
    }
    void TearDown() override { qputenv("STOWBOOK_DOCUMENTS", m_home.toLocal8Bit()); }

    // Another computer: an empty documents folder and no data.
    void moveToAnotherFolder()
    {
        // The variable must change before documentsPath() is asked again, or mkpath would work on
        // the old folder.
        qputenv("STOWBOOK_DOCUMENTS", m_elsewhere.filePath(QStringLiteral("docs")).toLocal8Bit());
        QDir().mkpath(documentsPath());
        store().appData = std::make_shared<StoreRoot>();
    }

    // Every path of `list`'s documents names a file or folder inside the documents folder.
    template <typename T> void expectAllInside(const RecordList<T> &list, const char *kind)
    {
        // An empty list fails here; otherwise the loop would pass without having checked a
        // document.
        ASSERT_FALSE(listOrEmpty(list).isEmpty()) << kind;
        for (const auto &document : listOrEmpty(list)) {
            for (const QString &path :
                 {document->path.toString(), document->thumbnail.toString()}) {
                // Existence alone would prove too little: the old folder is still there, so a
                // record that kept its old path would name a real file.
                EXPECT_TRUE(path.startsWith(documentsPath() + QLatin1Char('/')))
                    << kind << path.toStdString();
                EXPECT_TRUE(QFileInfo::exists(path)) << kind << path.toStdString();
            }
        }
    }

    QString m_home;
    QTemporaryDir m_out;
    QTemporaryDir m_elsewhere;
    QMap<QString, QByteArray> m_files;
};

} // namespace

TEST_F(ArchiveRoundTrip, ARestoreElsewhereGivesBackEveryFileWhereItsRecordPoints)
{
    moveToAnotherFolder();
    ASSERT_EQ(ArchiveExchange(store()).restoreFromFilePath(m_out.filePath(QStringLiteral("b.zip"))),
              std::nullopt);
    QMap<QString, QByteArray> restored = folderContents(documentsPath());
    restored.remove(Store::dataFileName());
    // Comparing the maps finds missing files, extra files and changed bytes alike, nested pages
    // included.
    EXPECT_EQ(restored, m_files);
    expectAllInside(model().documents, "item");
    expectAllInside(model().locationDocuments, "location");
    expectAllInside(model().listedDocuments, "library");
}

TEST_F(ArchiveRoundTrip, AMergeElsewhereBringsFolderDocumentsWhole)
{
    moveToAnotherFolder();
    ASSERT_EQ(ArchiveExchange(store()).importFromFilePath(m_out.filePath(QStringLiteral("b.zip"))),
              std::nullopt);
    expectAllInside(model().documents, "item");
    expectAllInside(model().locationDocuments, "location");
    QMap<QString, QByteArray> merged = folderContents(documentsPath());
    merged.remove(Store::dataFileName());
    // Everything but the library's files, which a merge leaves out.
    QMap<QString, QByteArray> expected = m_files;
    // Keys are paths relative to the documents folder, so the prefix drops deed.pdf and deed_t.jpg
    // and nothing else.
    expected.removeIf(
        [](auto entry) { return entry.key().startsWith(QStringLiteral("library/")); });
    EXPECT_EQ(merged, expected);
}
