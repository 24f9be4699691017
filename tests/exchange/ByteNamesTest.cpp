/*
 * Checks that files whose names are not valid UTF-8 survive backup, restore and merge under the
 * same bytes. A table of such names is written at the top of the documents folder and again inside
 * a folder, with FileNameBytes turning bytes into QStrings and back. Archive names are compared as
 * bytes, and folder contents as maps from relative name to content, so a lost, renamed, altered or
 * extra file makes a comparison fail.
 */
#include "ArchiveTestSupport.h"
#include "exchange/ArchiveExchange.h"
#include "exchange/ZipReader.h"
#include "platform/FileNameBytes.h"
#include "support/ByteNameCases.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

using namespace ArchiveTest;

namespace {

// A folder document whose own name is not UTF-8 either.
const QByteArray byteFolder = "album \xe9t\xe9";

// Encodes the names back to bytes, so the comparison is made on what the file system uses. Being a
// set, it ignores the order of entries and would not show a name stored twice.
QSet<QByteArray> entryNameBytes(const QString &archive)
{
    QSet<QByteArray> names;
    ZipReader reader(archive);
    for (bool more = reader.first(); more; more = reader.next())
        names.insert(FileNameBytes::encode(reader.current().name));
    return names;
}

class ByteNames : public StoreFixture
{
protected:
    QString archivePath() const { return m_out.filePath(QStringLiteral("backup.zip")); }
    // Every name of the table at the top and inside the folder document, by relative name.
    QMap<QString, QByteArray> writeTable()
    {
        QMap<QString, QByteArray> files;
        // The folder has to exist before the loop writes into it.
        EXPECT_TRUE(FileNameBytes::makePath(inDocuments(FileNameBytes::decode(byteFolder))));
        int seed = 1;
        for (const ByteNameCase &c : byteNameCases()) {
            for (const QByteArray &relative : {c.bytes, byteFolder + '/' + c.bytes}) {
                const QString name = FileNameBytes::decode(relative);
                // The seed grows with every file, so no two are made from the same one and
                // contents swapped between names would be noticed.
                files.insert(name, photoBytes(seed++, 200));
                writeByName(inDocuments(name), files.value(name));
            }
        }
        return files;
    }

    QTemporaryDir m_out;
};

} // namespace

TEST_F(ByteNames, BackupAndRestoreKeepEveryFileUnderTheBytesOfItsName)
{
    const QMap<QString, QByteArray> files = writeTable();

    // An empty text means that nothing was left out.
    EXPECT_EQ(ArchiveExchange(store()).backupToFilePath(archivePath()), QString());
    QSet<QByteArray> expected{"appdata.json"};
    for (const QString &name : files.keys())
        expected.insert(FileNameBytes::encode(name));
    EXPECT_EQ(entryNameBytes(archivePath()), expected);

    // Overwrites every file, so the final comparison holds only if the restore wrote each of them
    // again.
    for (const QString &name : files.keys())
        writeByName(inDocuments(name), "changed since the backup");
    QString summary;
    ASSERT_EQ(ArchiveExchange(store()).restoreFromFilePath(archivePath(), &summary), std::nullopt);
    EXPECT_EQ(summary, QString());
    QMap<QString, QByteArray> after = folderContents(documentsPath());
    // The store's own data file is not part of the table, so it is taken out before comparing.
    after.remove(Store::dataFileName());
    EXPECT_EQ(after, files);
}

// What cannot go in is left out and named with its reason; the rest is the backup.
TEST_F(ByteNames, AFileThatCannotGoInIsNamedAndTheBackupCompletes)
{
    const QMap<QString, QByteArray> files = writeTable();
    // At the top of the folder this name collides with the data entry. The set below holds
    // appdata.json either way, so it is the returned text that shows the user's file was left out.
    writeFile(inDocuments(QStringLiteral("appdata.json")), "the user's own");
    QStringList unreadable;
    for (const QByteArray &bytes : {QByteArray("locked.jpg"), QByteArray("locked \xe9.jpg")}) {
        const QString name = FileNameBytes::decode(bytes);
        writeByName(inDocuments(name), "secret");
        ::chmod(FileNameBytes::encode(inDocuments(name)).constData(), 0);
        unreadable << name;
    }
    // Root reads them all the same.
    const int probe =
        ::open(FileNameBytes::encode(inDocuments(unreadable.first())).constData(), O_RDONLY);
    // When the file opens despite its mode, the two locked files are expected in the archive and
    // not in the text.
    const bool permissionsBind = probe < 0;
    if (probe >= 0)
        ::close(probe);

    const QString leftOut = ArchiveExchange(store()).backupToFilePath(archivePath());

    ASSERT_TRUE(leftOut.contains(QStringLiteral("'appdata.json' ("))) << leftOut.toStdString();
    EXPECT_FALSE(leftOut.contains(QStringLiteral("successfully")));
    QSet<QByteArray> expected{"appdata.json"};
    for (const QString &name : files.keys()) {
        expected.insert(FileNameBytes::encode(name));
        // Files that did go in must not be named as left out.
        EXPECT_FALSE(leftOut.contains(FileNameBytes::readable(name))) << name.toStdString();
    }
    for (const QString &name : unreadable) {
        if (permissionsBind)
            EXPECT_TRUE(
                leftOut.contains(QStringLiteral("'%1' (").arg(FileNameBytes::readable(name))))
                << leftOut.toStdString();
        else
            expected.insert(FileNameBytes::encode(name));
    }
    EXPECT_EQ(entryNameBytes(archivePath()), expected);
}

// A merge takes the files its records name; the rest of the archive, whatever the bytes of
// the names, neither stops it nor stays behind in its working folder.
TEST_F(ByteNames, AMergeReadsAnArchiveOfByteNames)
{
    writeTable();
    const auto item = store().insertNewItem(QStringLiteral("lamp"), QString());
    const auto document = addDocument(store(), item->ID, false, 7);
    ASSERT_EQ(ArchiveExchange(store()).backupToFilePath(archivePath()), QString());
    // Taken while the document's file still exists, so it is the state the merge has to bring
    // back.
    const QMap<QString, QByteArray> before = folderContents(documentsPath());
    (void)store().deleteAllRecords(); // its save removes the document's files too
    // If the file were still there, finding it after the merge would prove nothing.
    ASSERT_FALSE(QFile::exists(document->path.toString()));

    QString summary;
    ASSERT_EQ(ArchiveExchange(store()).importFromFilePath(archivePath(), &summary), std::nullopt);
    EXPECT_FALSE(summary.contains(QStringLiteral("could not"))) << summary.toStdString();
    EXPECT_EQ(readFile(document->path.toString()), photoBytes(7));
    QMap<QString, QByteArray> after = folderContents(documentsPath());
    after.remove(Store::dataFileName());
    QMap<QString, QByteArray> expected = before;
    // The data file is dropped from both sides, since the records were deleted and merged in
    // between. What remains must match exactly, so a file left in a working folder would show up
    // too.
    expected.remove(Store::dataFileName());
    EXPECT_EQ(after, expected);
}
