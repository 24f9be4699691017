/*
 * Checks what a backup archive holds and how its contents come back. The tests put files into the
 * store's documents folder, write a zip through ArchiveExchange, then reopen the zip with
 * ZipReader and compare entry names and bytes. The data entry appdata.json is expected first, with
 * the folder's files after it under their relative paths. Files that cannot go in are expected by
 * name in the text the backup returns, and its steps in the store's log. A fake clock is in force
 * for the life of a test.
 */
#include "exchange/BackupArchive.h"
#include "ArchiveTestSupport.h"
#include "exchange/ArchiveExchange.h"
#include "exchange/ZipFailure.h"
#include "exchange/ZipReader.h"
#include "platform/Clock.h"
#include "platform/DataFolder.h"
#include "platform/MadeFiles.h"
#include "platform/ReplacementJournal.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

using namespace ArchiveTest;

namespace {

// Keeps the archive's own order, which lets callers check that the data entry comes first. An
// archive for which first() is false gives an empty list.
QStringList entryNames(const QString &archive)
{
    QStringList names;
    ZipReader reader(archive);
    for (bool more = reader.first(); more; more = reader.next())
        names << reader.current().name;
    return names;
}

// Steps forward from the first entry, since the reader is walked in sequence. An index past the
// last entry gives an empty array; an index of 0 or below takes no step and reads the first entry.
QByteArray entryBytes(const QString &archive, int index)
{
    ZipReader reader(archive);
    bool more = reader.first();
    for (int i = 0; more && i < index; ++i)
        more = reader.next();
    return more ? reader.readAll(quint64(1) << 30) : QByteArray();
}

class Backup : public StoreFixture
{
protected:
    void SetUp() override
    {
        StoreFixture::SetUp();
        // The log test compares the whole list, so lines logged during set-up must go first.
        store().backupLogArray.clear();
        // Text outside ASCII: ö and ß take two bytes each in UTF-8 but one UTF-16 unit, so a
        // length counted in bytes can be told from one counted in units.
        model().customA = QStringLiteral("Größe");
    }
    QString archivePath() const { return m_out.filePath(QStringLiteral("backup.zip")); }
    // Drops the returned text about files left out; tests that check that text call
    // ArchiveExchange themselves.
    void backUp(const QString &path) { ArchiveExchange(store()).backupToFilePath(path); }

    QTemporaryDir m_out;
    // Must stay above m_scopedClock, which is built from it: members are built in this order and
    // destroyed in reverse, so the clock outlives its user.
    FakeClock m_clock{entryTime()};
    ScopedClock m_scopedClock{m_clock};
};

} // namespace

TEST_F(Backup, AnEmptyDocumentsFolderGivesOnlyTheDataEntry)
{
    backUp(archivePath());
    EXPECT_EQ(entryNames(archivePath()), QStringList{QStringLiteral("appdata.json")});
    EXPECT_EQ(entryBytes(archivePath(), 0), jsonOf(model()));
}

TEST_F(Backup, StoresEveryFileUnderItsPathInTheFolderAndSkipsWhatMustNotComeBack)
{
    QDir docs(documentsPath());
    docs.mkpath(QStringLiteral("photos/deeper"));
    writeFile(inDocuments(QStringLiteral("Stowbook.json")), "{}");
    writeFile(inDocuments(QStringLiteral(".DS_Store")), "litter");
    writeFile(inDocuments(QStringLiteral("photos/ABC.jpg")), photoBytes(1));
    writeFile(inDocuments(QStringLiteral("photos/deeper/ABC.jpg")), photoBytes(2));
    // Shares the data entry's name but lies in a subfolder, so its path differs and it has to be
    // kept.
    writeFile(inDocuments(QStringLiteral("photos/appdata.json")), "stray");
    writeFile(inDocuments(DataFolder::lockFileName()), "4242");
    writeFile(inDocuments(MadeFiles::listName()), "stowbook made files 1\n");
    // Prefix, six characters and suffix together form the name of a journal; none of the three
    // parts alone would.
    writeFile(inDocuments(DataFolder::restoreKeptPrefix() + QStringLiteral("Ab12Cd") +
                          ReplacementJournal::suffix()),
              "a restore's journal whose removal failed");
    writeFile(QDir(DataFolder::reportsPath()).filePath(QStringLiteral("ItemListReport.pdf")),
              "a generated report");
    // The archive replaces a file inside the very folder being backed up, so neither the older
    // backup nor the new archive may turn up among the entries.
    const QString inside = inDocuments(QStringLiteral("backup.zip"));
    writeFile(inside, "an older backup in the folder itself");

    backUp(inside);

    QStringList names = entryNames(inside);
    ASSERT_FALSE(names.isEmpty());
    // The data entry is taken off before sorting, because its first place is a rule while the
    // order of the others is left open.
    EXPECT_EQ(names.takeFirst(), QStringLiteral("appdata.json"));
    names.sort();
    // Names of the program's own files are skipped only at the top.
    EXPECT_EQ(names,
              (QStringList{QStringLiteral(".DS_Store"), QStringLiteral("Stowbook.json"),
                           QStringLiteral("photos/ABC.jpg"), QStringLiteral("photos/appdata.json"),
                           QStringLiteral("photos/deeper/ABC.jpg")}));
    // Read afresh, since names has lost its first element and been sorted, so its positions no
    // longer match the archive. The two ABC.jpg files differ in content, which shows that a path
    // is not mixed up with another of the same file name.
    const QStringList all = entryNames(inside);
    EXPECT_EQ(entryBytes(inside, int(all.indexOf(QStringLiteral("photos/ABC.jpg")))),
              photoBytes(1));
    EXPECT_EQ(entryBytes(inside, int(all.indexOf(QStringLiteral("photos/deeper/ABC.jpg")))),
              photoBytes(2));
}

TEST_F(Backup, LeavesOutTheLeftoversOfAnInterruptedRestoreOrMerge)
{
    writeFile(inDocuments(QStringLiteral("F0001.jpg")), photoBytes(1));
    QDir docs(documentsPath());
    // mkpath creates missing parents, so this one call makes both the restore folder and the
    // .replaced folder in it.
    docs.mkpath(QStringLiteral(".stowbook-restore-Ab12Cd/.replaced"));
    docs.mkpath(QStringLiteral(".stowbook-merge-Ef34Gh"));
    docs.mkpath(QStringLiteral("photos/temp"));
    docs.mkpath(QStringLiteral("temp"));
    docs.mkpath(QStringLiteral("reports"));
    // The copies of F0001.jpg are made from seeds 1 to 4, so the bytes in the archive tell which
    // copy was taken.
    writeFile(inDocuments(QStringLiteral(".stowbook-restore-Ab12Cd/F0001.jpg")), photoBytes(2));
    writeFile(inDocuments(QStringLiteral(".stowbook-restore-Ab12Cd/.replaced/F0001.jpg")),
              photoBytes(3));
    writeFile(inDocuments(QStringLiteral(".stowbook-restore-Ab12Cd/appdata.json")), "{}");
    writeFile(inDocuments(QStringLiteral(".stowbook-merge-Ef34Gh/F0001.jpg")), photoBytes(4));
    writeFile(inDocuments(QStringLiteral(".stowbook-merge-Ef34Gh/G0002.jpg")), photoBytes(5));
    // Covers the prefixes DataFolder lists, whatever they are, and puts the file one level deeper
    // to show that the whole tree is left out.
    for (const QString &prefix : DataFolder::workingFolderPrefixes()) {
        docs.mkpath(prefix + QStringLiteral("Zz98Yx/deeper"));
        writeFile(inDocuments(prefix + QStringLiteral("Zz98Yx/deeper/left.jpg")), photoBytes(9));
    }
    // Only the program's own folders at the top are its own; the user's are kept, those of
    // names the program once used too.
    writeFile(inDocuments(QStringLiteral("photos/temp/H0003.jpg")), photoBytes(6));
    writeFile(inDocuments(QStringLiteral("temp/T0004.jpg")), photoBytes(7));
    writeFile(inDocuments(QStringLiteral("reports/R0005.jpg")), photoBytes(8));

    backUp(archivePath());

    // Sorting is by code unit, so capital F comes before the small a of appdata.json.
    QStringList sorted = entryNames(archivePath());
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted,
              (QStringList{QStringLiteral("F0001.jpg"), QStringLiteral("appdata.json"),
                           QStringLiteral("photos/temp/H0003.jpg"),
                           QStringLiteral("reports/R0005.jpg"), QStringLiteral("temp/T0004.jpg")}));
    const QStringList names = entryNames(archivePath());
    EXPECT_EQ(entryBytes(archivePath(), int(names.indexOf(QStringLiteral("F0001.jpg")))),
              photoBytes(1));

    // Restoring that backup puts the document's own file back, not a leftover's.
    writeFile(inDocuments(QStringLiteral("F0001.jpg")), "changed since");
    // An empty optional is the result of a restore that went through.
    EXPECT_EQ(ArchiveExchange(store()).restoreFromFilePath(archivePath()), std::nullopt);
    EXPECT_EQ(readFile(inDocuments(QStringLiteral("F0001.jpg"))), photoBytes(1));
}

TEST_F(Backup, WritesTheLogLinesOfEveryStep)
{
    writeFile(inDocuments(QStringLiteral("A.jpg")), photoBytes(1));
    backUp(archivePath());
    const QStringList &log = store().backupLogArray;
    // The size can only be read once the archive is closed, and the last log line has to state the
    // same number.
    const qint64 size = QFileInfo(archivePath()).size();
    // Turned into a QString so that size() counts UTF-16 units, the measure the log uses, and not
    // bytes.
    const QString json = QString::fromUtf8(jsonOf(model()));
    // The file name and its outcome are two separate list elements, and only the second ends the
    // line. The size appears twice, first in bytes and then in units of 1024 with two decimals,
    // formatted in the C locale whatever the user's is.
    const QStringList expected = {
        QStringLiteral("docsDirectoryStr: %1\n").arg(documentsPath()),
        QStringLiteral("zipFilePath: %1\n").arg(archivePath()),
        QStringLiteral("finished writing JSON data. Length: %1\n\n").arg(json.size()),
        QStringLiteral("0001 File: A.jpg"),
        QStringLiteral(" Stored\n"),
        QStringLiteral("zip file closed - DONE. Size: %1  [%2]\n\n")
            .arg(size)
            .arg(QLocale::c().formattedDataSize(size, 2, QLocale::DataSizeTraditionalFormat)),
    };
    EXPECT_EQ(log, expected);
}

TEST_F(Backup, CountsTextLengthInUtf16Units)
{
    // The third text is 7 bytes, 1+1+2+2+1, but 5 units. Three bytes of the euro sign make 1 unit,
    // and a four-byte character makes a surrogate pair, 2. Invalid or cut-off UTF-8 gives 0 for
    // the whole text, so "ab" with a broken tail is 0 and not 2. The literal is split before its
    // last e because e is a hex digit and would be read as part of \x9f.
    const std::pair<QByteArray, qint64> cases[] = {
        {"", 0},
        {"abc", 3},
        {"Gr\xc3\xb6\xc3\x9f"
         "e",
         5},
        {"\xe2\x82\xac", 1},
        {"\xf0\x9f\x93\xa6", 2},
        {"\xff", 0},
        {"ab\xe2\x82", 0},
    };
    for (const auto &[bytes, units] : cases)
        EXPECT_EQ(BackupArchive::utf16Length(bytes), units) << bytes.toHex().constData();
}

// The rest of the household is worth a backup: the file is named with its cause instead.
TEST_F(Backup, AnUnreadableFileIsLeftOutAndNamedAndTheBackupCompletes)
{
    // An earlier file at the target shows that the backup still replaces it when something is left
    // out.
    writeFile(archivePath(), "the earlier backup");
    const QString locked = inDocuments(QStringLiteral("locked.jpg"));
    writeFile(locked, photoBytes(1));
    writeFile(inDocuments(QStringLiteral("open.jpg")), photoBytes(2));
    QFile::setPermissions(locked, QFileDevice::Permissions());
    // Root can read a file without any permission bits, and then there is nothing to test.
    if (QFile(locked).open(QIODevice::ReadOnly))
        GTEST_SKIP() << "permissions do not bind for this user";

    const QString leftOut = ArchiveExchange(store()).backupToFilePath(archivePath());

    EXPECT_TRUE(leftOut.contains(QStringLiteral("'locked.jpg' (Permission denied)")))
        << leftOut.toStdString();
    EXPECT_EQ(entryNames(archivePath()),
              (QStringList{QStringLiteral("appdata.json"), QStringLiteral("open.jpg")}));
    // One file, hidden ones counted, means that no temporary file stays beside the archive.
    EXPECT_EQ(QDir(m_out.path()).entryList(QDir::Files | QDir::Hidden).size(), 1);
}

// A file a restore could not take back is named instead of stopping the backup, and the rest
// restores.
TEST_F(Backup, WhatARestoreCouldNotTakeIsLeftOutAndNamed)
{
    // The name holds a single backslash, which is an ordinary character in a Linux file name.
    writeFile(inDocuments(QStringLiteral("odd\\name.jpg")), "x");
    writeFile(inDocuments(QStringLiteral("kept.jpg")), photoBytes(1));
    // Sparse: no disk space is used, and the size alone leaves it out unread.
    QFile huge(inDocuments(QStringLiteral("film.mov")));
    ASSERT_TRUE(huge.open(QIODevice::WriteOnly));
    // 4 << 30 is 4294967296, one more than the largest 32-bit value and so the smallest size that
    // is refused. The cast comes first because the shift would overflow an int.
    ASSERT_TRUE(huge.resize(qint64(4) << 30));
    huge.close();

    const QString leftOut = ArchiveExchange(store()).backupToFilePath(archivePath());

    for (const char *named : {"'odd\\name.jpg' (its name is one a restore could not use)",
                              "'film.mov' (4 GiB or larger, more than a restore can read)"})
        EXPECT_TRUE(leftOut.contains(QString::fromUtf8(named))) << leftOut.toStdString();
    EXPECT_EQ(entryNames(archivePath()),
              (QStringList{QStringLiteral("appdata.json"), QStringLiteral("kept.jpg")}));
    // Changed after the backup, so the old bytes can only come from the restore.
    writeFile(inDocuments(QStringLiteral("kept.jpg")), "changed since");
    ASSERT_EQ(ArchiveExchange(store()).restoreFromFilePath(archivePath()), std::nullopt);
    EXPECT_EQ(readFile(inDocuments(QStringLiteral("kept.jpg"))), photoBytes(1));

    QStringList log;
    const QString empty = m_out.filePath(QStringLiteral("empty.zip"));
    // Calls the writer directly with an empty data entry. It has to throw before anything is left
    // at the target path, which the last check confirms.
    try {
        (void)BackupArchive::write(empty, QByteArray(), documentsPath(), log);
        FAIL() << "an empty data entry was written";
    } catch (const ZipFailure &failure) {
        EXPECT_EQ(failure.reason(), ZipFailure::Reason::NoData);
    }
    EXPECT_FALSE(QFile::exists(empty));
}
