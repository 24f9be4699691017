#include "ArchiveTestSupport.h"
#include "StowbookTestPaths.h"
#include "exchange/ArchiveExchange.h"
#include "platform/UserDefaults.h"
#include "probe/WriteFailureLoop.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

using namespace ArchiveTest;

// Each kind of file call of a backup and of a restore is failed in turn, in a process of its
// own: after each run the old archive, or the old data file and documents, are whole, or the
// new ones are; success is never reported over a damaged result; a failure names its cause,
// and a failed restore changed nothing.

namespace {

class WriteFailure : public StoreFixture
{
protected:
    void SetUp() override
    {
        StoreFixture::SetUp();
        fillHousehold(store());
        QDir(documentsPath()).mkpath(QStringLiteral("scans/sub"));
        writeFile(inDocuments(QStringLiteral("scans/sub/page.txt")), QByteArray(20000, 'p'));
        model().customA = QStringLiteral("before");
        ASSERT_FALSE(store().saveData(false));
    }
    QString folder(const QString &name) const { return m_dir.filePath(name); }

    static void expectEveryOutcomeRight(const WriteFailureLoop::Tally &tally)
    {
        EXPECT_TRUE(tally.wrong.isEmpty()) << tally.wrong.join(QLatin1Char('\n')).toStdString();
        // Every kind of call was made, and failing it was noticed at least once.
        for (const char *kind : WriteFailureLoop::kinds)
            EXPECT_GT(tally.steps.value(QString::fromLatin1(kind)), 0) << kind;
        EXPECT_GT(tally.outcomes[int(WriteFailureLoop::Outcome::FailedOld)], 0);
    }

    const WriteFailureLoop::Probe m_probe{QStringLiteral(STOWBOOK_ARCHIVE_PROBE),
                                          QStringLiteral(STOWBOOK_FAILING_IO), documentsPath()};
    QTemporaryDir m_dir;
};

} // namespace

TEST_F(WriteFailure, ABackupLeavesTheOldArchiveOrACompleteNewOne)
{
    const QString archive = folder(QStringLiteral("out/backup.zip"));
    QDir().mkpath(QFileInfo(archive).path());
    ArchiveExchange(store()).backupToFilePath(folder(QStringLiteral("old.zip")));
    writeFile(inDocuments(QStringLiteral("new.jpg")), photoBytes(99));

    expectEveryOutcomeRight(
        WriteFailureLoop::backupLoop(m_probe, archive, folder(QStringLiteral("old.zip"))));
}

TEST_F(WriteFailure, ARestoreChangesEverythingOrNothing)
{
    const QString archive = folder(QStringLiteral("backup.zip"));
    ArchiveExchange(store()).backupToFilePath(archive);
    // What the folder holds when the restore starts: every file changed since the backup.
    for (const QString &name : folderContents(documentsPath()).keys()) {
        if (name != Store::dataFileName())
            writeFile(inDocuments(name), "changed since: " + name.toUtf8());
    }
    model().customA = QStringLiteral("after");
    ASSERT_FALSE(store().saveData(false));
    ASSERT_TRUE(WriteFailureLoop::copyFolder(documentsPath(), folder(QStringLiteral("before"))));

    expectEveryOutcomeRight(
        WriteFailureLoop::restoreLoop(m_probe, archive, folder(QStringLiteral("before"))));
}

// Every write, sync, rename and close of a settings write failed in turn: the old file stays
// byte for byte, or the new one is whole; a failure is logged once with its cause.
TEST_F(WriteFailure, ASettingsWriteLeavesTheOldFileOrTheNewOneWhole)
{
    const QString file = folder(QStringLiteral("config/Stowbook.conf"));
    QDir().mkpath(QFileInfo(file).path());
    {
        UserDefaults defaults(file);
        defaults.setObject(QStringLiteral("LockPasswordSet"), true);
        defaults.setObject(QStringLiteral("names"),
                           QStringList{QStringLiteral("Hall"), QStringLiteral("Küche")});
        ASSERT_EQ(defaults.synchronize(), std::nullopt);
    }
    const QByteArray old = readFile(file);
    const WriteFailureLoop::Run counted =
        WriteFailureLoop::run(m_probe, QStringLiteral("settings"), file);
    ASSERT_EQ(counted.output, QStringLiteral("done"));
    const QByteArray complete = readFile(file);
    ASSERT_NE(complete, old);

    int failed = 0;
    for (const char *kind : WriteFailureLoop::kinds) {
        const long total = counted.counts.value(QString::fromLatin1(kind));
        EXPECT_GT(total, 0) << kind;
        for (long at = 1; at <= total; ++at) {
            for (const int error : WriteFailureLoop::errors) {
                writeFile(file, old);
                const WriteFailureLoop::Run result = WriteFailureLoop::run(
                    m_probe, QStringLiteral("settings"), file, kind, QString::number(at), error);
                const QString where = QStringLiteral("%1 %2 errno %3").arg(kind).arg(at).arg(error);
                // Nothing but the settings file stays in its folder.
                EXPECT_EQ(QDir(QFileInfo(file).path()).entryList(QDir::Files | QDir::Hidden),
                          QStringList{QFileInfo(file).fileName()})
                    << where.toStdString();
                if (result.output == QLatin1String("done")) {
                    EXPECT_EQ(readFile(file), complete) << where.toStdString();
                    continue;
                }
                ++failed;
                EXPECT_TRUE(result.output.startsWith(
                    QStringLiteral("failed The settings could not be saved to %1: ").arg(file)))
                    << where.toStdString() << result.output.toStdString();
                // Only a failed sync of the folder comes after the new file is in place.
                const QByteArray after = readFile(file);
                EXPECT_TRUE(after == old || (after == complete && QByteArrayView(kind) != "write"))
                    << where.toStdString();
                EXPECT_EQ(result.log.count(QStringLiteral("The settings could not be saved")), 1)
                    << where.toStdString();
            }
        }
    }
    EXPECT_GT(failed, 0);
}
