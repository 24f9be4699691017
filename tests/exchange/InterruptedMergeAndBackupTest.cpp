#include "ArchiveTestSupport.h"
#include "StowbookTestPaths.h"
#include "exchange/ArchiveExchange.h"
#include "platform/DataFolder.h"
#include "probe/WriteFailureLoop.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

using namespace ArchiveTest;

// A merge and a backup killed after any of a spread of their file steps, in a process of
// their own, then the program's start (the program itself after the first, a middle and the
// last kill): the documents are all the old bytes or all the new, no file of the user's is
// missing, the log says what the start settled, and a backup leaves the earlier archive whole
// or the new one, with nothing unfinished beside it.

namespace {

constexpr int TheirItems = 60;

class InterruptedExchange : public StoreFixture
{
protected:
    void SetUp() override
    {
        StoreFixture::SetUp();
        // The archive comes from another household.
        QString theirFile;
        for (int i = 0; i < TheirItems; ++i) {
            auto item = store().insertNewItem(QStringLiteral("Theirs %1").arg(i), QString());
            const auto document = addDocument(store(), item->ID, false, 100 + i);
            if (theirFile.isEmpty())
                theirFile = QFileInfo(document->path.toString()).fileName();
        }
        ArchiveExchange(store()).backupToFilePath(archive());

        StoreFixture::SetUp();
        for (int i = 0; i < 5; ++i) {
            auto item = store().insertNewItem(QStringLiteral("Ours %1").arg(i), QString());
            addDocument(store(), item->ID, false, i);
        }
        // A file of the user's in no archive, and one under the name of an archive entry,
        // which a merge leaves as it is.
        writeFile(inDocuments(addedName()), "in no archive");
        writeFile(inDocuments(theirFile), "the user's own");
        ASSERT_FALSE(store().saveData(false));
        ASSERT_TRUE(WriteFailureLoop::copyFolder(documentsPath(), before()));
    }

    QString archive() const { return m_dir.filePath(QStringLiteral("theirs.zip")); }
    QString before() const { return m_dir.filePath(QStringLiteral("before")); }
    static QString addedName() { return QStringLiteral("added since.txt"); }
    void reset() const { ASSERT_TRUE(WriteFailureLoop::copyFolder(before(), documentsPath())); }

    const WriteFailureLoop::Probe m_probe{QStringLiteral(STOWBOOK_ARCHIVE_PROBE),
                                          QStringLiteral(STOWBOOK_FAILING_IO), documentsPath(),
                                          QStringLiteral(STOWBOOK_BINARY)};
    QTemporaryDir m_dir;
};

} // namespace

TEST_F(InterruptedExchange, AMergeKilledAtAnyFileStepIsSettledAllOldOrAllNewByTheNextStart)
{
    const WriteFailureLoop::KillTally tally = WriteFailureLoop::killLoop(
        m_probe, QStringLiteral("import"), archive(), {{"rename", 40}, {"sync", 3}},
        [this] { reset(); }, [this] { return WriteFailureLoop::afterStart(m_probe); });
    EXPECT_TRUE(tally.wrong.isEmpty()) << tally.wrong.join(QLatin1Char('\n')).toStdString();
    EXPECT_GT(tally.sawOld, 0);
    EXPECT_GT(tally.sawComplete, 0);
    EXPECT_EQ(tally.programStarts, 3);
    // Every file the user had is there after the merge as it was, the data file aside.
    ASSERT_GT(tally.completed.size(), tally.old.size());
    for (auto it = tally.old.cbegin(); it != tally.old.cend(); ++it) {
        if (it.key() != Store::dataFileName()) {
            EXPECT_EQ(tally.completed.value(it.key()), it.value()) << it.key().toStdString();
        }
    }
}

// A document added with its file and thumbnail and saved, killed after any of its file
// steps: after the next start the household has the document and both files, or none of
// them, and no file the add made stays behind.
TEST_F(InterruptedExchange, AnAddKilledAtAnyFileStepLeavesTheDocumentWholeOrNoTraceOfIt)
{
    const QString photo = m_dir.filePath(QStringLiteral("photo.jpg"));
    writeFile(photo, photoBytes(7));
    const WriteFailureLoop::KillTally tally = WriteFailureLoop::killLoop(
        m_probe, QStringLiteral("add"), photo,
        {{"write", 12}, {"sync", 12}, {"rename", 6}, {"close", 12}}, [this] { reset(); },
        [this] { return WriteFailureLoop::afterStart(m_probe); });
    EXPECT_TRUE(tally.wrong.isEmpty()) << tally.wrong.join(QLatin1Char('\n')).toStdString();
    EXPECT_GT(tally.sawOld, 0);
    EXPECT_GT(tally.sawComplete, 0);
    EXPECT_EQ(tally.completed.value(QStringLiteral("ADDED-DOCUMENT.jpg")),
              WriteFailureLoop::digestOf(photoBytes(7)));
    EXPECT_TRUE(tally.completed.contains(QStringLiteral("ADDED-DOCUMENT_t.jpg")));

    // A save that fails leaves the files while the program runs; the next start removes them.
    reset();
    ASSERT_TRUE(QFile::setPermissions(store().dataFilePath(), QFileDevice::ReadOwner));
    const WriteFailureLoop::Run failed =
        WriteFailureLoop::run(m_probe, QStringLiteral("add"), photo);
    EXPECT_TRUE(failed.output.startsWith(QStringLiteral("failed "))) << failed.output.toStdString();
    EXPECT_TRUE(QFileInfo::exists(inDocuments(QStringLiteral("ADDED-DOCUMENT.jpg"))));
    EXPECT_EQ(WriteFailureLoop::afterStart(m_probe), tally.old);
}

// The disk full from any write of an add on, its save among them: the add fails, and the next
// start finds the household as it was, with no file of the add left.
TEST_F(InterruptedExchange, AnAddOnADiskFullFromAnyWriteOnLeavesNoTraceAfterTheNextStart)
{
    const QString photo = m_dir.filePath(QStringLiteral("photo.jpg"));
    writeFile(photo, photoBytes(7));
    reset();
    const WriteFailureLoop::Digests old = WriteFailureLoop::afterStart(m_probe);
    reset();
    const long writes =
        WriteFailureLoop::run(m_probe, QStringLiteral("add"), photo).counts.value("write");
    ASSERT_GT(writes, 2);
    for (long at = 1; at <= writes; ++at) {
        reset();
        const WriteFailureLoop::Run result = WriteFailureLoop::run(
            m_probe, QStringLiteral("add"), photo, "write", QString::number(at) + u'+', ENOSPC);
        EXPECT_TRUE(result.output.startsWith(QStringLiteral("failed ")))
            << at << ": " << result.output.toStdString();
        const WriteFailureLoop::Digests after = WriteFailureLoop::afterStart(m_probe);
        EXPECT_TRUE(after == old) << "from write " << at << ": "
                                  << QStringList(after.keys()).join(u' ').toStdString();
    }
}

TEST_F(InterruptedExchange, ABackupKilledAtAnyFileStepLeavesTheEarlierArchiveOrTheNewOneWhole)
{
    const QString folder = m_dir.filePath(QStringLiteral("backups"));
    const QString target = QDir(folder).filePath(QStringLiteral("household.zip"));
    const auto reset = [&] {
        this->reset();
        QDir(folder).removeRecursively();
        QDir().mkpath(folder);
        ASSERT_TRUE(QFile::copy(archive(), target));
    };
    // The archive's entries, the documents after the next start, and anything else left
    // beside the archive, which must be nothing.
    const auto look = [&] {
        WriteFailureLoop::Digests digests;
        for (const QString &name : QDir(folder).entryList(QDir::AllEntries | QDir::Hidden |
                                                          QDir::System | QDir::NoDotAndDotDot))
            digests.insert(QStringLiteral("beside/") + name, QByteArray());
        digests.remove(QStringLiteral("beside/household.zip"));
        const WriteFailureLoop::Digests entries = WriteFailureLoop::archiveDigests(target);
        for (auto it = entries.cbegin(); it != entries.cend(); ++it)
            digests.insert(QStringLiteral("archive/") + it.key(), it.value());
        const WriteFailureLoop::Digests documents = WriteFailureLoop::afterStart(m_probe);
        for (auto it = documents.cbegin(); it != documents.cend(); ++it)
            digests.insert(QStringLiteral("documents/") + it.key(), it.value());
        return entries.isEmpty() ? WriteFailureLoop::Digests() : digests;
    };
    const WriteFailureLoop::KillTally tally = WriteFailureLoop::killLoop(
        m_probe, QStringLiteral("backup"), target,
        {{"write", 20}, {"sync", 3}, {"rename", 3}, {"close", 3}}, reset, look);
    EXPECT_TRUE(tally.wrong.isEmpty()) << tally.wrong.join(QLatin1Char('\n')).toStdString();
    EXPECT_GT(tally.sawOld, 0);
    EXPECT_GT(tally.sawComplete, 0);
    EXPECT_EQ(tally.programStarts, 3);
}

TEST_F(InterruptedExchange, AMergeWhoseSaveFailsKeepsItsFilesUntilTheNextStartFindsTheOldData)
{
    reset();
    const WriteFailureLoop::Digests old = WriteFailureLoop::afterStart(m_probe);
    reset();
    const WriteFailureLoop::Run counted =
        WriteFailureLoop::run(m_probe, QStringLiteral("import"), archive());
    ASSERT_TRUE(counted.output.startsWith(QStringLiteral("done"))) << counted.output.toStdString();
    const WriteFailureLoop::Digests merged = WriteFailureLoop::folderDigests(documentsPath());

    // The data file's rename is the merge's last.
    reset();
    const QString last = QString::number(counted.counts.value(QStringLiteral("rename")));
    const WriteFailureLoop::Run failed =
        WriteFailureLoop::run(m_probe, QStringLiteral("import"), archive(), "rename", last, EIO);
    ASSERT_TRUE(failed.output.startsWith(QStringLiteral("failed "))) << failed.output.toStdString();
    // The records in memory name the merged files, so they stay while the program runs.
    const WriteFailureLoop::Digests afterFailure = WriteFailureLoop::folderDigests(documentsPath());
    for (auto it = merged.cbegin(); it != merged.cend(); ++it) {
        if (it.key() != Store::dataFileName()) {
            EXPECT_EQ(afterFailure.value(it.key()), it.value()) << it.key().toStdString();
        }
    }
    // The data file on the disk names none of them: the next start removes them.
    EXPECT_EQ(WriteFailureLoop::afterStart(m_probe), old);
}
