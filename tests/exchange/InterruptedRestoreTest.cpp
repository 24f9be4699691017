#include "ArchiveTestSupport.h"
#include "StowbookTestPaths.h"
#include "exchange/ArchiveExchange.h"
#include "platform/DataFolder.h"
#include "probe/WriteFailureLoop.h"
#include "support/ByteNameCases.h"

#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QTemporaryDir>

#include <set>

using namespace ArchiveTest;

// A restore killed at any of its file steps, or failing twice (once while it replaces files,
// once while it puts them back), in a process of its own: after the next start (the program
// itself after the first, a middle and the last kill) the data file and every document are
// all the old bytes or all the new, a file of the user's is never lost, the log says what the
// start settled, and a message that names a folder is true. Names count as their bytes:
// documents named by bytes that are not UTF-8, in a folder so named, are among them.

namespace {

constexpr int ItemCount = 300;

class InterruptedRestore : public StoreFixture
{
protected:
    void SetUp() override
    {
        StoreFixture::SetUp();
        auto location =
            store().insertNewLocation(QStringLiteral("Home"), QString(), QStringLiteral("1 Road"));
        for (int i = 0; i < ItemCount; ++i) {
            auto item = store().insertNewItem(QStringLiteral("Item %1").arg(i), QString());
            item->locationID = location->ID;
            addDocument(store(), item->ID, false, i);
        }
        QDir(documentsPath()).mkpath(QStringLiteral("scans/sub"));
        writeFile(inDocuments(QStringLiteral("scans/sub/page.txt")), QByteArray(20000, 'p'));
        const QByteArray album = "album \xe9t\xe9";
        ASSERT_TRUE(FileNameBytes::makePath(inDocuments(FileNameBytes::decode(album))));
        int seed = 5000;
        for (const ByteNameCase &c : byteNameCases()) {
            for (const QByteArray &name : {c.bytes, album + '/' + c.bytes})
                writeByName(inDocuments(FileNameBytes::decode(name)), photoBytes(seed++, 200));
        }
        model().customA = QStringLiteral("before");
        ASSERT_FALSE(store().saveData(false));
        ArchiveExchange(store()).backupToFilePath(archive());
        // Since the backup: every document edited, a folder of them gone, a file added.
        for (const QString &name : folderContents(documentsPath()).keys()) {
            if (name != Store::dataFileName())
                writeByName(inDocuments(name), "changed since: " + FileNameBytes::encode(name));
        }
        QDir(inDocuments(QStringLiteral("scans"))).removeRecursively();
        writeFile(inDocuments(QStringLiteral("added since.txt")), "in no archive");
        model().customA = QStringLiteral("after");
        ASSERT_FALSE(store().saveData(false));
        ASSERT_TRUE(WriteFailureLoop::copyFolder(documentsPath(), before()));
    }

    QString archive() const { return m_dir.filePath(QStringLiteral("backup.zip")); }
    QString before() const { return m_dir.filePath(QStringLiteral("before")); }
    void reset() const { ASSERT_TRUE(WriteFailureLoop::copyFolder(before(), documentsPath())); }

    WriteFailureLoop::Run run(const QString &operation, const char *kind = "",
                              const QString &at = QString(), int error = 0, bool kill = false) const
    {
        return WriteFailureLoop::run(m_probe, operation, archive(), kind, at, error, kill);
    }

    const WriteFailureLoop::Probe m_probe{QStringLiteral(STOWBOOK_ARCHIVE_PROBE),
                                          QStringLiteral(STOWBOOK_FAILING_IO), documentsPath(),
                                          QStringLiteral(STOWBOOK_BINARY)};
    QTemporaryDir m_dir;
};

} // namespace

TEST_F(InterruptedRestore, AKillAtAnyFileStepIsSettledAllOldOrAllNewByTheNextStart)
{
    const WriteFailureLoop::KillTally tally = WriteFailureLoop::killLoop(
        m_probe, QStringLiteral("restore"), archive(), {{"rename", 40}, {"sync", 10}},
        [this] { reset(); }, [this] { return WriteFailureLoop::afterStart(m_probe); });
    EXPECT_TRUE(tally.wrong.isEmpty()) << tally.wrong.join(QLatin1Char('\n')).toStdString();
    EXPECT_GT(tally.sawOld, 0);
    EXPECT_GT(tally.sawComplete, 0);
    EXPECT_EQ(tally.programStarts, 3);
    const QString added = QStringLiteral("added since.txt");
    ASSERT_TRUE(tally.old.contains(added));
    const QStringList names = tally.old.keys();
    EXPECT_TRUE(std::any_of(names.cbegin(), names.cend(),
                            [](const QString &name) { return !FileNameBytes::isUtf8(name); }));
    EXPECT_EQ(tally.completed.value(added), tally.old.value(added));
}

TEST_F(InterruptedRestore, ASecondFailureWhileRollingBackKeepsEveryFileAndTellsWhere)
{
    reset();
    const WriteFailureLoop::Digests old = WriteFailureLoop::folderDigests(documentsPath());
    const WriteFailureLoop::Run counted = run(QStringLiteral("restore"));
    ASSERT_EQ(counted.output, QStringLiteral("done"));
    const long renames = counted.counts.value(QStringLiteral("rename"));
    static const QRegularExpression keptIn(QStringLiteral("kept in (.+)\\.$"));

    int kept = 0;
    for (const long first : WriteFailureLoop::spread(renames - 2, 8)) {
        for (const long second : {first + 1, first + 2, first + 7}) {
            reset();
            const QString at = QStringLiteral("%1,%2").arg(first).arg(second);
            const WriteFailureLoop::Run failed = run(QStringLiteral("restore"), "rename", at, EIO);
            ASSERT_TRUE(failed.output.startsWith(QStringLiteral("failed "))) << at.toStdString();
            const WriteFailureLoop::Digests after =
                WriteFailureLoop::folderDigests(documentsPath());
            const QRegularExpressionMatch match = keptIn.match(failed.output);
            if (!match.hasMatch()) {
                EXPECT_TRUE(failed.output.endsWith(QStringLiteral("Nothing was changed.")))
                    << at.toStdString() << failed.output.toStdString();
                EXPECT_EQ(after, old) << at.toStdString();
                continue;
            }
            ++kept;
            // Every version the restore found is in its place or in the folder named.
            const QString folder = QDir(documentsPath()).relativeFilePath(match.captured(1));
            for (auto it = old.cbegin(); it != old.cend(); ++it) {
                EXPECT_TRUE(after.value(it.key()) == it.value() ||
                            after.value(folder + QLatin1Char('/') + it.key()) == it.value())
                    << at.toStdString() << " lost " << it.key().toStdString();
            }
            (void)WriteFailureLoop::afterStart(m_probe);
            EXPECT_TRUE(QFileInfo(match.captured(1)).isDir()) << at.toStdString();
        }
    }
    EXPECT_GT(kept, 0);
}

// A restore killed midway, then a start whose settling fails at one of its steps, then a save
// (a document added), then another start: the first start's decision is the one carried out,
// the save between them notwithstanding; every version the restore found is back in its place
// or in the folder the first start named, and after the last start every one is in its place.
TEST_F(InterruptedRestore, ASettlingThatFailsKeepsItsDecisionThroughASaveAndTheNextStart)
{
    const QString photo = m_dir.filePath(QStringLiteral("photo.jpg"));
    writeFile(photo, photoBytes(9));
    reset();
    const WriteFailureLoop::Digests old = WriteFailureLoop::folderDigests(documentsPath());
    const WriteFailureLoop::Run counted = run(QStringLiteral("restore"));
    ASSERT_EQ(counted.output, QStringLiteral("done"));
    const QString killAt = QString::number(counted.counts.value(QStringLiteral("rename")) / 2);
    const auto killRestore = [&] {
        reset();
        ASSERT_TRUE(run(QStringLiteral("restore"), "rename", killAt, 0, true).output.isEmpty());
    };
    killRestore();
    const WriteFailureLoop::Run settling = run(QStringLiteral("start-failing"));
    ASSERT_EQ(settling.output, QStringLiteral("done"));
    static const QRegularExpression keptIn(QStringLiteral("kept in (\\S*\\.stowbook-kept-\\w{6})"));

    int failedSettlings = 0;
    int carriedOut = 0;
    for (const char *kind : {"rename", "sync", "write"}) {
        const long total = settling.counts.value(QString::fromLatin1(kind));
        for (const long at : total > 0 ? WriteFailureLoop::spread(total, 3) : std::set<long>{}) {
            killRestore();
            const std::string where = std::string(kind) + " " + std::to_string(at);
            const WriteFailureLoop::Run first =
                run(QStringLiteral("start-failing"), kind, QString::number(at), EIO);
            ASSERT_EQ(first.output, QStringLiteral("done")) << where;
            QString keptFolder;
            if (const QRegularExpressionMatch told = keptIn.match(first.log); told.hasMatch()) {
                ++failedSettlings;
                keptFolder = QDir(documentsPath()).relativeFilePath(told.captured(1));
                EXPECT_TRUE(QFileInfo(told.captured(1)).isDir()) << where;
            }
            const WriteFailureLoop::Digests between =
                WriteFailureLoop::folderDigests(documentsPath());
            for (auto it = old.cbegin(); it != old.cend(); ++it) {
                if (it.key() == Store::dataFileName())
                    continue;
                EXPECT_TRUE(between.value(it.key()) == it.value() ||
                            (!keptFolder.isEmpty() &&
                             between.value(keptFolder + QLatin1Char('/') + it.key()) == it.value()))
                    << where << ": " << it.key().toStdString() << " is nowhere; "
                    << first.log.toStdString();
            }
            // A save between the two starts gives the data file another identity.
            const WriteFailureLoop::Run added =
                WriteFailureLoop::run(m_probe, QStringLiteral("add"), photo);
            EXPECT_TRUE(added.output.startsWith(QStringLiteral("done"))) << where;
            const WriteFailureLoop::Run second = run(QStringLiteral("start"));
            ASSERT_EQ(second.output, QStringLiteral("done")) << where;
            const WriteFailureLoop::Digests after =
                WriteFailureLoop::folderDigests(documentsPath());
            // Only a first start that could not even write its decision leaves the second one
            // without: that one finds neither data file, keeps everything and says where.
            const QRegularExpressionMatch undecided = keptIn.match(second.log);
            if (undecided.hasMatch())
                keptFolder = QDir(documentsPath()).relativeFilePath(undecided.captured(1));
            else
                ++carriedOut;
            for (auto it = old.cbegin(); it != old.cend(); ++it) {
                if (it.key() == Store::dataFileName())
                    continue;
                EXPECT_TRUE(after.value(it.key()) == it.value() ||
                            (undecided.hasMatch() &&
                             after.value(keptFolder + QLatin1Char('/') + it.key()) == it.value()))
                    << where << ": " << it.key().toStdString() << "; " << second.log.toStdString();
            }
        }
    }
    EXPECT_GT(failedSettlings, 0);
    EXPECT_GT(carriedOut, 0);
}
