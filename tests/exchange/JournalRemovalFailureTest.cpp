#include "ArchiveTestSupport.h"
#include "StowbookTestPaths.h"
#include "exchange/ArchiveExchange.h"
#include "platform/DataFolder.h"
#include "platform/ReplacementJournal.h"
#include "probe/WriteFailureLoop.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <algorithm>
#include <cerrno>

using namespace ArchiveTest;

// A restore or a merge that ended, done or undone, whose last steps fail from the removal of
// its journal (or of what it kept) on, or only for what it kept, in a process of its own:
// after two saves, the next start settles what it left without a notice, every file the data
// file names is there, and the start after changes nothing.

namespace {

class JournalRemovalFailure : public StoreFixture
{
protected:
    void SetUp() override
    {
        StoreFixture::SetUp();
        // The merged archive comes from another household.
        for (int i = 0; i < 4; ++i) {
            auto item = store().insertNewItem(QStringLiteral("Theirs %1").arg(i), QString());
            addDocument(store(), item->ID, false, 100 + i);
        }
        ArchiveExchange(store()).backupToFilePath(theirs());
        StoreFixture::SetUp();
        for (int i = 0; i < 4; ++i) {
            auto item = store().insertNewItem(QStringLiteral("Ours %1").arg(i), QString());
            addDocument(store(), item->ID, false, i);
        }
        ASSERT_FALSE(store().saveData(false));
        ArchiveExchange(store()).backupToFilePath(ours());
        // Since the backup every document changed, so that the restore replaces each.
        for (const QString &name : folderContents(documentsPath()).keys()) {
            if (name != Store::dataFileName())
                writeByName(inDocuments(name), "changed since: " + name.toUtf8());
        }
        ASSERT_FALSE(store().saveData(false));
        ASSERT_TRUE(WriteFailureLoop::copyFolder(documentsPath(), before()));
        writeFile(photo(), photoBytes(9));
    }

    QString ours() const { return m_dir.filePath(QStringLiteral("ours.zip")); }
    QString theirs() const { return m_dir.filePath(QStringLiteral("theirs.zip")); }
    QString before() const { return m_dir.filePath(QStringLiteral("before")); }
    QString photo() const { return m_dir.filePath(QStringLiteral("photo.jpg")); }
    QString elsewhere() const { return m_dir.filePath(QStringLiteral("elsewhere.json")); }

    // The data file a link to a file outside the documents folder, which saves replace.
    void linkDataFile() const
    {
        QFile::remove(elsewhere());
        ASSERT_TRUE(QFile::rename(Store::dataFilePath(), elsewhere()));
        ASSERT_TRUE(QFile::link(elsewhere(), Store::dataFilePath()));
    }

    static bool holdsAJournal(const QStringList &names)
    {
        return std::any_of(names.cbegin(), names.cend(), [](const QString &name) {
            return name.endsWith(ReplacementJournal::suffix());
        });
    }

    // Documents that still hold the bytes the restore replaced.
    static QStringList replacedBytes()
    {
        QStringList names;
        const auto contents = folderContents(documentsPath());
        for (auto it = contents.cbegin(); it != contents.cend(); ++it) {
            if (!it.key().startsWith(QLatin1Char('.')) && it.value().startsWith("changed since: "))
                names << it.key();
        }
        return names;
    }

    // Only the unlinks of what a restore kept fail.
    WriteFailureLoop::Probe keptStays() const
    {
        WriteFailureLoop::Probe failing = m_probe;
        failing.environment.insert(QStringLiteral("FAILING_IO_UNLINK_OF"),
                                   QDir(documentsPath())
                                       .filePath(DataFolder::restoreKeptPrefix() +
                                                 QStringLiteral("*/*")));
        failing.environment.insert(QStringLiteral("FAILING_IO_UNLINK_ONLY"), QStringLiteral("1"));
        return failing;
    }

    // The names of the operation's journals and kept folders left in the documents folder.
    static QStringList kept()
    {
        return QDir(documentsPath())
            .entryList({DataFolder::restoreKeptPrefix() + QLatin1Char('*')},
                       QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    }

    QTemporaryDir m_dir;
    const WriteFailureLoop::Probe m_probe{QStringLiteral(STOWBOOK_ARCHIVE_PROBE),
                                          QStringLiteral(STOWBOOK_FAILING_IO), documentsPath()};
};

} // namespace

TEST_F(JournalRemovalFailure, AnEndedOperationsJournalLeftBehindIsSettledQuietly)
{
    // Every name in what the restore kept but the data file's second one.
    const QByteArray notTheDataFile =
        QStringLiteral("*/[!%1]*").arg(Store::dataFileName().at(0)).toUtf8();
    const struct
    {
        const char *name;
        const char *operation;
        QString archive;
        // Within the documents folder, after the prefix of kept folders: the first unlink
        // that fails, with every later one.
        const char *failingFrom;
        bool saveFails;
        const char *outcome;
        // Then the same operation again, which works, in place of two saves.
        bool retried = false;
        // Only the unlinks `failingFrom` matches fail, not every later one.
        bool onlyThose = false;
        // The data file a link to a file elsewhere.
        bool linked = false;
        // The data file's second name a copy, as where no hard link can be made to it.
        bool copied = false;
        // What the restore kept stays, without its journal: a start could not remove the
        // copy, not being the data file the journal recorded.
        bool keptStays = false;
    } cases[] = {
        {"a restore, its journal", "restore", ours(), "*.journal", false, "done"},
        {"a restore, what it kept", "restore", ours(), "*/*", false, "done"},
        {"a restore, what it kept alone", "restore", ours(), "*/*", false, "done", false, true},
        {"a restore rolled back after its save failed", "restore", ours(), "*.journal", true,
         "failed"},
        {"a restore rolled back, then done", "restore", ours(), "*.journal", true, "failed",
         true},
        {"a merge, its journal", "import", theirs(), "*.journal", false, "done"},
        {"a restore, what it kept alone, the data file a link", "restore", ours(), "*/*", false,
         "done", false, true, true},
        {"a restore, what it kept but its data file's copy", "restore", ours(),
         notTheDataFile.constData(), false, "done", false, true, false, true},
        {"a restore, what it kept and its data file's copy", "restore", ours(), "*/*", false,
         "done", false, true, false, true, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(WriteFailureLoop::copyFolder(before(), documentsPath()));
        WriteFailureLoop::Probe failing = m_probe;
        failing.environment.insert(QStringLiteral("FAILING_IO_UNLINK_OF"),
                                   QDir(documentsPath())
                                       .filePath(DataFolder::restoreKeptPrefix() +
                                                 QLatin1String(c.failingFrom)));
        if (c.onlyThose)
            failing.environment.insert(QStringLiteral("FAILING_IO_UNLINK_ONLY"),
                                       QStringLiteral("1"));
        if (c.saveFails)
            failing.environment.insert(QStringLiteral("FAILING_IO_ONTO"), Store::dataFilePath());
        if (c.linked)
            linkDataFile();
        // The restore's first link is the data file's second name.
        const WriteFailureLoop::Run ended =
            c.copied ? WriteFailureLoop::run(failing, QLatin1String(c.operation), c.archive,
                                             "link", QStringLiteral("1"), EXDEV)
                     : WriteFailureLoop::run(failing, QLatin1String(c.operation), c.archive,
                                             c.saveFails ? "rename" : "", QString(), EIO);
        ASSERT_TRUE(ended.output.startsWith(QLatin1String(c.outcome)))
            << ended.output.toStdString();
        const QStringList leftKept = kept();
        ASSERT_EQ(holdsAJournal(leftKept), !c.keptStays)
            << leftKept.join(QLatin1Char(' ')).toStdString();

        // Each save gives the data file another identity and other bytes.
        const QList<std::pair<QString, QString>> saves =
            c.retried ? QList<std::pair<QString, QString>>{{QLatin1String(c.operation), c.archive}}
                      : QList<std::pair<QString, QString>>{{QStringLiteral("add"), photo()},
                                                           {QStringLiteral("edit-saving"), photo()}};
        for (const auto &[save, file] : saves) {
            const WriteFailureLoop::Run saved = WriteFailureLoop::run(m_probe, save, file);
            ASSERT_TRUE(saved.output.startsWith(QLatin1String("done"))) << save.toStdString();
        }
        WriteFailureLoop::Digests settled;
        for (const int start : {1, 2}) {
            const WriteFailureLoop::Run started =
                WriteFailureLoop::run(m_probe, QStringLiteral("start"), QString());
            ASSERT_EQ(started.output, QStringLiteral("done")) << start;
            EXPECT_FALSE(started.log.contains(QLatin1String("notice: ")))
                << start << ": " << started.log.toStdString();
            EXPECT_EQ(kept(), c.keptStays ? leftKept : QStringList()) << start;
            const WriteFailureLoop::Digests left = WriteFailureLoop::entriesOf(documentsPath());
            if (start == 1)
                settled = left;
            else
                EXPECT_EQ(left, settled) << "the second start changed the folder";
        }
        store().getApplicationData();
        ASSERT_TRUE(store().appData);
        EXPECT_EQ(missingNamedFiles(model()), QStringList());
    }
}

// A restore killed at any step of removing what it kept once it was saved, its data file a
// file or a link to one elsewhere: the next start finishes it without a notice, the folder as
// a restore that was not killed leaves it, and the start after changes nothing.
TEST_F(JournalRemovalFailure, ARestoreKilledWhileItRemovesWhatItKeptIsFinishedQuietly)
{
    for (const bool linked : {false, true}) {
        SCOPED_TRACE(linked ? "the data file a link" : "the data file a file");
        const auto restoreThenStart = [&](const char *kind, long killAt) {
            EXPECT_TRUE(WriteFailureLoop::copyFolder(before(), documentsPath()));
            if (linked)
                linkDataFile();
            const WriteFailureLoop::Run restored = WriteFailureLoop::run(
                m_probe, QStringLiteral("restore"), ours(), kind,
                killAt > 0 ? QString::number(killAt) : QString(), 0, killAt > 0);
            const WriteFailureLoop::Run started =
                WriteFailureLoop::run(m_probe, QStringLiteral("start"), QString());
            EXPECT_EQ(started.output, QStringLiteral("done"));
            EXPECT_FALSE(started.log.contains(QLatin1String("notice: ")))
                << started.log.toStdString();
            EXPECT_EQ(kept(), QStringList());
            return restored;
        };
        const WriteFailureLoop::Run counted = restoreThenStart("", 0);
        ASSERT_EQ(counted.output, QStringLiteral("done"));
        const WriteFailureLoop::Digests complete = WriteFailureLoop::entriesOf(documentsPath());
        const long unlinks = counted.counts.value(QStringLiteral("unlink"));
        ASSERT_GT(unlinks, 2);
        for (const long at : WriteFailureLoop::spread(unlinks, 4)) {
            SCOPED_TRACE(at);
            EXPECT_EQ(restoreThenStart("unlink", at).output, QString()) << "not killed";
            EXPECT_EQ(WriteFailureLoop::entriesOf(documentsPath()), complete);
            (void)WriteFailureLoop::run(m_probe, QStringLiteral("start"), QString());
            EXPECT_EQ(WriteFailureLoop::entriesOf(documentsPath()), complete)
                << "the second start changed the folder";
        }
    }
}

// A write failing late in a restore that still ends done, the note of its decision among them
// (a disk gone bad), while what it kept will not go: no start tells anything, after two saves
// or, with the data file a link, without one, and every document keeps the restored bytes.
TEST_F(JournalRemovalFailure, ARestoreWhoseLateWriteFailsLeavesNothingThatTells)
{
    const struct
    {
        const char *name;
        bool linked;
        bool saves;
    } cases[] = {
        {"then two saves", false, true},
        {"the data file a link, no save", true, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const auto fresh = [&] {
            ASSERT_TRUE(WriteFailureLoop::copyFolder(before(), documentsPath()));
            if (c.linked)
                linkDataFile();
        };
        fresh();
        const long writes = WriteFailureLoop::run(keptStays(), QStringLiteral("restore"), ours())
                                .counts.value(QStringLiteral("write"));
        ASSERT_GT(writes, 0);
        // The decision is the restore's last write to its journal; the save's come before it.
        for (long at = writes; at > std::max(0L, writes - 12); --at) {
            SCOPED_TRACE(at);
            fresh();
            const WriteFailureLoop::Run restored = WriteFailureLoop::run(
                keptStays(), QStringLiteral("restore"), ours(), "write", QString::number(at), EIO);
            if (!restored.output.startsWith(QLatin1String("done")))
                continue;
            if (c.saves) {
                for (const char *save : {"add", "edit-saving"})
                    ASSERT_TRUE(WriteFailureLoop::run(m_probe, QLatin1String(save), photo())
                                    .output.startsWith(QLatin1String("done")));
            }
            for (const int start : {1, 2}) {
                const WriteFailureLoop::Run started =
                    WriteFailureLoop::run(m_probe, QStringLiteral("start"), QString());
                ASSERT_EQ(started.output, QStringLiteral("done"));
                EXPECT_FALSE(started.log.contains(QLatin1String("notice: ")))
                    << start << ": " << started.log.toStdString();
                EXPECT_EQ(replacedBytes(), QStringList()) << start;
            }
        }
    }
}

// The data file a link to a file elsewhere, which saves replace: a restore killed at any rename
// is finished or undone by the next start without a notice, never its documents without its
// data file or the other way round; a merge whose save fails is undone quietly; and a restore
// whose save fails onto a link that names no file yet leaves the link.
TEST_F(JournalRemovalFailure, ALinkedDataFileIsKnownByTheFileItLinksTo)
{
    const QByteArray oldData = readFile(QDir(before()).filePath(Store::dataFileName()));
    const auto fresh = [&] {
        ASSERT_TRUE(WriteFailureLoop::copyFolder(before(), documentsPath()));
        linkDataFile();
    };
    fresh();
    const long renames = WriteFailureLoop::run(m_probe, QStringLiteral("restore"), ours())
                             .counts.value(QStringLiteral("rename"));
    ASSERT_GT(renames, 2);
    for (long at = 1; at <= renames; ++at) {
        SCOPED_TRACE(at);
        fresh();
        (void)WriteFailureLoop::run(m_probe, QStringLiteral("restore"), ours(), "rename",
                                    QString::number(at), 0, true);
        const WriteFailureLoop::Run started =
            WriteFailureLoop::run(m_probe, QStringLiteral("start"), QString());
        EXPECT_FALSE(started.log.contains(QLatin1String("notice: "))) << started.log.toStdString();
        EXPECT_TRUE(QFileInfo(Store::dataFilePath()).isSymLink());
        EXPECT_EQ(replacedBytes().isEmpty(), readFile(Store::dataFilePath()) != oldData)
            << replacedBytes().join(QLatin1Char(' ')).toStdString();
    }

    fresh();
    const WriteFailureLoop::Digests was = WriteFailureLoop::entriesOf(documentsPath());
    WriteFailureLoop::Probe failing = m_probe;
    failing.environment.insert(QStringLiteral("FAILING_IO_ONTO"), elsewhere());
    ASSERT_TRUE(WriteFailureLoop::run(failing, QStringLiteral("import"), theirs(), "rename",
                                      QString(), EIO)
                    .output.startsWith(QLatin1String("failed")));
    const WriteFailureLoop::Run started =
        WriteFailureLoop::run(m_probe, QStringLiteral("start"), QString());
    EXPECT_FALSE(started.log.contains(QLatin1String("notice: "))) << started.log.toStdString();
    EXPECT_EQ(kept(), QStringList());
    EXPECT_EQ(WriteFailureLoop::entriesOf(documentsPath()).keys(), was.keys());

    ASSERT_TRUE(WriteFailureLoop::copyFolder(before(), documentsPath()));
    ASSERT_TRUE(QFile::remove(Store::dataFilePath()));
    QFile::remove(elsewhere());
    ASSERT_TRUE(QFile::link(elsewhere(), Store::dataFilePath()));
    ASSERT_TRUE(WriteFailureLoop::run(failing, QStringLiteral("restore"), ours(), "rename",
                                      QString(), EIO)
                    .output.startsWith(QLatin1String("failed")));
    EXPECT_TRUE(QFileInfo(Store::dataFilePath()).isSymLink());
}
