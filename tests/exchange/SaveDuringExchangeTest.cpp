#include "ArchiveTestSupport.h"
#include "StowbookTestPaths.h"
#include "exchange/ArchiveExchange.h"
#include "probe/WriteFailureLoop.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

using namespace ArchiveTest;

// A save of an edit still under way when a restore or a merge begins, its rename late (held
// until the operation's journal lies in the folder, or a while), in a process of its own killed
// at each file step: the save lands before the journal notes the data file, so the next start
// finds the documents folder all old (the data file as the save left it) or all new. Once
// more with a store large enough that a child process writes its saves.

namespace {

class SaveDuringExchange : public StoreFixture
{
protected:
    void SetUp() override
    {
        StoreFixture::SetUp();
        for (int i = 0; i < 4; ++i) {
            auto item = store().insertNewItem(QStringLiteral("Item %1").arg(i), QString());
            addDocument(store(), item->ID, false, i);
        }
        ASSERT_FALSE(store().saveData(false));
        ArchiveExchange(store()).backupToFilePath(archive());
        // Since the backup the household's documents are others and its items new to the
        // archive, as the archive's are to a merge.
        for (const auto &document : listOrEmpty(model().documents)) {
            QFile::remove(document->path.toString());
            QFile::remove(document->thumbnail.toString());
        }
        model().documents->clear();
        store().noteRecordsChanged();
        int seed = 100;
        for (const auto &item : listOrEmpty(model().items)) {
            item->ID = Store::GetUUID();
            addDocument(store(), item->ID, false, seed++);
        }
    }

    // The data file as it is now and as the probe's edit leaves it, then the folder to start
    // each run from.
    void keepBefore()
    {
        ASSERT_FALSE(store().saveData(false));
        m_before = WriteFailureLoop::digestOf(readFile(Store::dataFilePath()));
        ASSERT_TRUE(WriteFailureLoop::copyFolder(documentsPath(), before()));
        const WriteFailureLoop::Run edit =
            WriteFailureLoop::run(m_probe, QStringLiteral("edit-saving"), archive());
        ASSERT_TRUE(edit.output.startsWith(QStringLiteral("done"))) << edit.output.toStdString();
        m_savedByTheEdit = WriteFailureLoop::digestOf(readFile(Store::dataFilePath()));
        ASSERT_NE(m_savedByTheEdit, m_before);
        reset();
    }

    // After the next start: the folder, the data file the edit's save wrote counted as the
    // one it replaced.
    WriteFailureLoop::Digests look() const
    {
        WriteFailureLoop::Digests after = WriteFailureLoop::afterStart(m_probe);
        if (after.value(Store::dataFileName()) == m_savedByTheEdit)
            after.insert(Store::dataFileName(), m_before);
        return after;
    }

    QString archive() const { return m_dir.filePath(QStringLiteral("backup.zip")); }
    QString before() const { return m_dir.filePath(QStringLiteral("before")); }
    void reset() const { ASSERT_TRUE(WriteFailureLoop::copyFolder(before(), documentsPath())); }

    const WriteFailureLoop::Probe m_probe{
        QStringLiteral(STOWBOOK_ARCHIVE_PROBE),
        QStringLiteral(STOWBOOK_FAILING_IO),
        documentsPath(),
        QString(),
        {{QStringLiteral("FAILING_IO_HOLD_RENAME"), Store::dataFileName()},
         {QStringLiteral("FAILING_IO_HOLD_MS"), QStringLiteral("150")}}};
    QTemporaryDir m_dir;
    QByteArray m_savedByTheEdit;
    QByteArray m_before;
};

} // namespace

TEST_F(SaveDuringExchange, AKilledRestoreOrMergeIsAllOldOrAllNewAfterTheNextStart)
{
    keepBefore();
    for (const char *operation : {"restore-saving", "import-saving"}) {
        const WriteFailureLoop::KillTally tally = WriteFailureLoop::killLoop(
            m_probe, QLatin1String(operation), archive(),
            {{"rename", 14}, {"sync", 12}, {"write", 12}}, [this] { reset(); },
            [this] { return look(); });
        EXPECT_TRUE(tally.wrong.isEmpty())
            << operation << ": " << tally.wrong.join(QLatin1Char('\n')).toStdString();
        EXPECT_GT(tally.sawOld, 0) << operation;
        EXPECT_GT(tally.sawComplete, 0) << operation;
    }
}

// The store's saves are written by a child process: a kill after the restore's journal, and a
// run that ends, each leave the folder whole.
TEST_F(SaveDuringExchange, AChildProcessesSaveUnderWayIsWrittenBeforeTheJournalToo)
{
    const QString description(64 * 1024, QLatin1Char('d'));
    for (qint64 added = 0; added <= Store::InPlaceSaveBytes; added += description.size())
        store().insertNewItem(QStringLiteral("Large"), description);
    keepBefore();
    reset();
    const WriteFailureLoop::Digests old = look();
    reset();
    const WriteFailureLoop::Run counted =
        WriteFailureLoop::run(m_probe, QStringLiteral("restore-saving"), archive());
    ASSERT_TRUE(counted.output.startsWith(QStringLiteral("done"))) << counted.output.toStdString();
    const WriteFailureLoop::Digests complete = look();
    ASSERT_NE(complete, old);
    // Early, midway and late among the renames of the edit, the staging, the journal, the moves
    // and the restore's save.
    const long renames = counted.counts.value(QStringLiteral("rename"));
    for (const long at : {2L, renames / 2 + 1, renames - 1}) {
        reset();
        const WriteFailureLoop::Run killed =
            WriteFailureLoop::run(m_probe, QStringLiteral("restore-saving"), archive(), "rename",
                                  QString::number(at), 0, true);
        EXPECT_TRUE(killed.output.isEmpty()) << at << ": " << killed.output.toStdString();
        const WriteFailureLoop::Digests after = look();
        EXPECT_TRUE(after == old || after == complete) << "killed at rename " << at;
    }
}
