#include "ArchiveTestSupport.h"
#include "StowbookTestPaths.h"
#include "exchange/ArchiveExchange.h"
#include "probe/WriteFailureLoop.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

using namespace ArchiveTest;

// A merge whose moves of files into place fail, once or twice in a row, in a process of its
// own: every merged document's file is whole or absent, never cut short, and one that is
// absent after a merge reported as done is named in its message.

namespace {

class MergeFailure : public StoreFixture
{
protected:
    void SetUp() override
    {
        StoreFixture::SetUp();
        // The archive comes from another household.
        for (int i = 0; i < 20; ++i) {
            auto item = store().insertNewItem(QStringLiteral("Theirs %1").arg(i), QString());
            addDocument(store(), item->ID, false, 100 + i);
        }
        ArchiveExchange(store()).backupToFilePath(archive());
        StoreFixture::SetUp();
        store().insertNewItem(QStringLiteral("Ours"), QString());
        ASSERT_FALSE(store().saveData(false));
        ASSERT_TRUE(WriteFailureLoop::copyFolder(documentsPath(), before()));
    }

    QString archive() const { return m_dir.filePath(QStringLiteral("theirs.zip")); }
    QString before() const { return m_dir.filePath(QStringLiteral("before")); }

    const WriteFailureLoop::Probe m_probe{QStringLiteral(STOWBOOK_ARCHIVE_PROBE),
                                          QStringLiteral(STOWBOOK_FAILING_IO), documentsPath()};
    QTemporaryDir m_dir;
};

} // namespace

TEST_F(MergeFailure, EveryMergedFileIsWholeOrAbsentAndNamed)
{
    const WriteFailureLoop::Digests archived = WriteFailureLoop::archiveDigests(archive());
    const WriteFailureLoop::Run counted =
        WriteFailureLoop::run(m_probe, QStringLiteral("import"), archive());
    ASSERT_TRUE(counted.output.startsWith(QStringLiteral("done"))) << counted.output.toStdString();
    const long renames = counted.counts.value(QStringLiteral("rename"));
    ASSERT_GT(renames, 40);

    int named = 0;
    for (long first = 1; first <= renames; first += 3) {
        for (const long second : {0L, first + 1}) {
            ASSERT_TRUE(WriteFailureLoop::copyFolder(before(), documentsPath()));
            const QString at =
                second ? QStringLiteral("%1,%2").arg(first).arg(second) : QString::number(first);
            const WriteFailureLoop::Run result = WriteFailureLoop::run(
                m_probe, QStringLiteral("import"), archive(), "rename", at, EIO);
            const WriteFailureLoop::Digests after =
                WriteFailureLoop::folderDigests(documentsPath());
            for (auto it = archived.cbegin(); it != archived.cend(); ++it) {
                if (it.key() == Store::BACKUP_JSON_FILE_NAME())
                    continue;
                if (after.contains(it.key())) {
                    EXPECT_EQ(after.value(it.key()), it.value())
                        << "cut short: " << it.key().toStdString() << " at " << at.toStdString();
                } else if (result.output.startsWith(QStringLiteral("done"))) {
                    EXPECT_TRUE(result.output.contains(it.key()))
                        << "not named: " << it.key().toStdString() << " at " << at.toStdString();
                    ++named;
                }
            }
        }
    }
    EXPECT_GT(named, 0);
}

// Every file call of a merge failing in turn, its journal's among them: a merge that could not
// write its journal says that nothing was merged and changed nothing; one reported as done
// left no record naming a file that is not there.
TEST_F(MergeFailure, EveryFailureIsToldTrulyAndADoneMergeNamesNoMissingFile)
{
    const WriteFailureLoop::Digests old = WriteFailureLoop::folderDigests(documentsPath());
    const WriteFailureLoop::Run counted =
        WriteFailureLoop::run(m_probe, QStringLiteral("import"), archive());
    ASSERT_TRUE(counted.output.startsWith(QStringLiteral("done"))) << counted.output.toStdString();
    int nothingMerged = 0;
    int done = 0;
    for (const char *kind : WriteFailureLoop::kinds) {
        const long total = counted.counts.value(QLatin1String(kind));
        for (long at = 1; at <= total; at += total > 60 ? 3 : 1) {
            ASSERT_TRUE(WriteFailureLoop::copyFolder(before(), documentsPath()));
            const QString where = QStringLiteral("%1 %2").arg(QLatin1String(kind)).arg(at);
            const WriteFailureLoop::Run result = WriteFailureLoop::run(
                m_probe, QStringLiteral("import"), archive(), kind, QString::number(at), EIO);
            if (result.output.contains(QStringLiteral("so nothing was merged"))) {
                ++nothingMerged;
                EXPECT_EQ(WriteFailureLoop::folderDigests(documentsPath()), old)
                    << where.toStdString();
                continue;
            }
            if (!result.output.startsWith(QStringLiteral("done")))
                continue;
            ++done;
            store().getApplicationData();
            EXPECT_EQ(missingNamedFiles(model()), QStringList()) << where.toStdString();
        }
    }
    EXPECT_GT(nothingMerged, 0);
    EXPECT_GT(done, 0);
}
