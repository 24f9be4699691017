/*
 * Runs backup, restore and merge through their background forms, with a window as parent and a
 * callback for the end, and checks what arrives: an error text or none, a summary and a list of
 * files. The fixture's run starts one operation, keeps the event loop going until the callback has
 * come, returns the error and leaves the summary and files in members. The tests compare these,
 * the model and the folder with what they expect. The members hold the latest run's values, so a
 * test must read them before it calls run again.
 */
#include "ArchiveTestSupport.h"
#include "exchange/ArchiveExchange.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>

#include <QTemporaryDir>
#include <QTest>
#include <QWidget>

using namespace ArchiveTest;

namespace {

class BackgroundExchange : public StoreFixture
{
protected:
    void SetUp() override
    {
        StoreFixture::SetUp();
        m_window.resize(400, 300);
        m_window.show();
        // The tests read the first and last log lines, so lines from earlier work must not be in
        // the way.
        store().backupLogArray.clear();
        store().restoreLogArray.clear();
    }

    // Runs one operation behind the overlay and waits for its end.
    std::optional<QString> run(void (ArchiveExchange::*operation)(QWidget *, const QString &,
                                                                  const QString &,
                                                                  ArchiveExchange::Done),
                               const QString &path)
    {
        bool finished = false;
        // An empty result also means success, so it is the check on `finished` that tells a
        // timeout from a good end.
        std::optional<QString> result;
        (ArchiveExchange(store()).*operation)(&m_window, QStringLiteral("Working ..."), path,
                                              [&](const std::optional<QString> &error,
                                                  const QString &summary,
                                                  const QStringList &files) {
                                                  result = error;
                                                  m_summary = summary;
                                                  m_files = files;
                                                  finished = true;
                                              });
        // qWaitFor processes events while it waits; a plain blocking wait would keep the callback
        // from being delivered through this thread's event loop.
        EXPECT_TRUE(QTest::qWaitFor([&] { return finished; }, 20000));
        return result;
    }

    QWidget m_window;
    QTemporaryDir m_out;
    QString m_summary;
    QStringList m_files;
};

} // namespace

TEST_F(BackgroundExchange, BackupRestoreAndMergeGiveWhatTheirDirectFormsGive)
{
    fillHousehold(store());
    // Both references are taken before the backup, since the store is emptied twice further down.
    const QByteArray before = jsonOf(model());
    const QMap<QString, QByteArray> files = folderContents(documentsPath());
    const QString backup = m_out.filePath(QStringLiteral("backup.zip"));

    EXPECT_EQ(run(&ArchiveExchange::backupInBackground, backup), std::nullopt);
    EXPECT_EQ(store().backupLogArray.first(),
              QStringLiteral("docsDirectoryStr: %1\n").arg(documentsPath()));
    EXPECT_TRUE(store().backupLogArray.last().startsWith(QStringLiteral("zip file closed")));

    (void)store().deleteAllRecords(); // emptying the store is what counts, not its save
    EXPECT_EQ(run(&ArchiveExchange::restoreInBackground, backup), std::nullopt);
    // Equal JSON covers the whole model at once, the IDs and document paths included.
    EXPECT_EQ(jsonOf(model()), before);
    EXPECT_EQ(store().restoreLogArray.last(), QStringLiteral("Saving restored data\n"));
    QMap<QString, QByteArray> restored = folderContents(documentsPath());
    // take() also removes the data file from the map. It has to go before the next comparison,
    // because `files` was noted before the store was saved there.
    EXPECT_EQ(restored.take(QStringLiteral("Stowbook.json")), jsonOf(model()));
    EXPECT_EQ(restored, files);

    (void)store().deleteAllRecords(); // emptying the store is what counts, not its save
    EXPECT_EQ(run(&ArchiveExchange::importInBackground, backup), std::nullopt);
    EXPECT_EQ(listOrEmpty(model().items).size(), 2);
    // The merge must also have saved: the file on disk has to match the model in memory.
    EXPECT_EQ(readFile(store().dataFilePath()), jsonOf(model()));
    // No working folder of the merge may remain. Its name starts with a dot, so the listing needs
    // QDir::Hidden to see it.
    EXPECT_TRUE(
        QDir(documentsPath())
            .entryList({QStringLiteral(".stowbook-merge-*")}, QDir::AllEntries | QDir::Hidden)
            .isEmpty());
}

TEST_F(BackgroundExchange, FailuresArriveAsTextsWithNothingChanged)
{
    fillHousehold(store());
    const QByteArray before = jsonOf(model());
    const QString notZip = m_out.filePath(QStringLiteral("notes.txt"));
    writeFile(notZip, "plain text");
    // Restore and merge report the same text for a file that is no archive.
    const QString expected =
        QStringLiteral("'%1' is not a backup archive, or it is damaged.").arg(notZip);

    EXPECT_EQ(run(&ArchiveExchange::restoreInBackground, notZip), expected);
    EXPECT_EQ(run(&ArchiveExchange::importInBackground, notZip), expected);
    EXPECT_EQ(jsonOf(model()), before);
    EXPECT_TRUE(
        QDir(documentsPath())
            .entryList({QStringLiteral(".stowbook-merge-*")}, QDir::AllEntries | QDir::Hidden)
            .isEmpty());
    // The cause in words, not only the failed step.
    EXPECT_EQ(run(&ArchiveExchange::backupInBackground, m_out.filePath(QStringLiteral("no/b.zip"))),
              QStringLiteral("Can't open '%1': %2")
                  .arg(m_out.filePath(QStringLiteral("no/b.zip")),
                       QString::fromLocal8Bit(std::strerror(ENOENT))));
}

// What a message names comes along for the list the user can copy: the entries a backup left
// out, and the files of the documents a merge left out.
TEST_F(BackgroundExchange, TheFilesAMessageNamesComeAlongForTheList)
{
    // The link leads to a folder outside the documents, and the backup names it instead of packing
    // what it points to. Leaving it out is no error, so the result is still empty.
    ASSERT_TRUE(QFile::link(m_out.path(), inDocuments(QStringLiteral("linked folder"))));
    EXPECT_EQ(run(&ArchiveExchange::backupInBackground, m_out.filePath(QStringLiteral("b.zip"))),
              std::nullopt);
    EXPECT_TRUE(m_summary.contains(QStringLiteral("'linked folder' (a link to a folder)")))
        << m_summary.toStdString();
    EXPECT_EQ(m_files, QStringList{"linked folder"});
    // This removes the link itself, not the folder behind it, which still holds the archives.
    QFile::remove(inDocuments(QStringLiteral("linked folder")));

    StoreRoot imported;
    auto item = std::make_shared<InventoryItem>();
    item->ID = QStringLiteral("THEIRS");
    imported.items = QList{item};
    auto document = std::make_shared<ItemDocument>();
    document->ID = QStringLiteral("BLOCKED");
    document->itemID = item->ID;
    // The paths belong to another computer; their last parts, sub/Q.jpg and sub/Q_t.jpg, match the
    // entries written to the archive below.
    document->path = QStringLiteral("/elsewhere/sub/Q.jpg");
    document->thumbnail = QStringLiteral("/elsewhere/sub/Q_t.jpg");
    imported.documents = QList{document};
    const QString archive = m_out.filePath(QStringLiteral("theirs.zip"));
    writeArchive(archive, {{QStringLiteral("appdata.json"), jsonOf(imported)},
                           {QStringLiteral("sub/Q.jpg"), QByteArray("photo")},
                           {QStringLiteral("sub/Q_t.jpg"), QByteArray("thumbnail")}});
    // A file of the user's where the documents' folder would go.
    writeFile(inDocuments(QStringLiteral("sub")), "the user's");
    // With a plain file named `sub` in the way, no folder of that name can be made. The merge
    // still ends without an error and reports the document it skipped.
    EXPECT_EQ(run(&ArchiveExchange::importInBackground, archive), std::nullopt);
    // The list is compared in order, with the thumbnail before the document's file.
    EXPECT_EQ(m_files, (QStringList{"sub/Q_t.jpg", "sub/Q.jpg"}));
    EXPECT_TRUE(m_summary.contains(QStringLiteral("1 document(s) were left out")))
        << m_summary.toStdString();
    EXPECT_TRUE(listOrEmpty(model().documents).isEmpty());
    // Leaving out the document does not cost the item it belongs to.
    EXPECT_EQ(listOrEmpty(model().items).size(), 1);
}
