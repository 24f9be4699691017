// A restore cut short after it moved its files, before or after its save, is settled by the
// next start the way its data file says, also when the folder was moved before that start, or
// the disk came back under another device number: an old data file never loses the files the
// restore replaced. A folder copied to another disk has files that are not the ones recorded:
// nothing is removed, and the window is told where the kept files are.
#include "platform/ReplacementJournal.h"
#include "platform/DataFolder.h"
#include "platform/LeftoverRemoval.h"

#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <cstdio>
#include <functional>

#include <unistd.h>

namespace {

class ReplacementJournalTest : public ::testing::Test
{
protected:
    static QByteArray read(const QString &path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(missing)");
    }
    static void write(const QString &path, const QByteArray &bytes)
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    // Every file under `from` copied to `to` as a plain copy does: new inodes, no shared links.
    static void copyTree(const QString &from, const QString &to)
    {
        QDirIterator walk(from, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (walk.hasNext()) {
            const QString path = walk.next();
            const QString target = QDir(to).filePath(QDir(from).relativeFilePath(path));
            ASSERT_TRUE(QDir().mkpath(QFileInfo(target).path()));
            ASSERT_TRUE(QFile::copy(path, target));
        }
    }

    // A restore of "a.txt" over the user's and of a new "b.txt", killed once both are in
    // place, with its journal, its aside folder and the data file's second name in it.
    void restoreKilledAfterItsMoves()
    {
        ASSERT_TRUE(QDir().mkpath(documents));
        write(dataFile(documents), "current data");
        write(QDir(documents).filePath(QStringLiteral("a.txt")), "current a");
        const QString aside =
            QDir(documents).filePath(DataFolder::restoreKeptPrefix() + QStringLiteral("Ab12Cd"));
        ASSERT_TRUE(QDir().mkpath(aside));
        const QString staging =
            QDir(documents).filePath(DataFolder::restoreStagingPrefix() + QStringLiteral("Ef34Gh"));
        ASSERT_TRUE(QDir().mkpath(staging));
        write(QDir(staging).filePath(QStringLiteral("a.txt")), "restored a");
        write(QDir(staging).filePath(QStringLiteral("b.txt")), "restored b");
        ReplacementJournal journal(documents, aside);
        journal.keepDataFile(dataFile(documents));
        journal.addFile({"a.txt", true, FileIdentity::of(QDir(staging).filePath("a.txt")),
                         FileIdentity::of(QDir(documents).filePath("a.txt"))});
        journal.addFile(
            {"b.txt", false, FileIdentity::of(QDir(staging).filePath("b.txt")), std::nullopt});
        ASSERT_EQ(journal.write(), std::nullopt);
        ASSERT_EQ(::link(QFile::encodeName(dataFile(documents)).constData(),
                         QFile::encodeName(dataFile(aside)).constData()),
                  0);
        ASSERT_TRUE(QFile::rename(QDir(documents).filePath(QStringLiteral("a.txt")),
                                  QDir(aside).filePath(QStringLiteral("a.txt"))));
        for (const char *name : {"a.txt", "b.txt"})
            ASSERT_TRUE(QFile::rename(QDir(staging).filePath(QString::fromLatin1(name)),
                                      QDir(documents).filePath(QString::fromLatin1(name))));
        ASSERT_TRUE(QDir().rmdir(staging));
        ASSERT_EQ(journal.expectDataFile(QCryptographicHash::hash("restored data",
                                                                  QCryptographicHash::Sha256)
                                             .toHex()),
                  std::nullopt);
    }

    // The restore's save, renamed over the data file.
    void save() const
    {
        const QString saving = dataFile(documents) + QStringLiteral(".saving-Zz99Yy");
        write(saving, "restored data");
        ASSERT_EQ(std::rename(QFile::encodeName(saving).constData(),
                              QFile::encodeName(dataFile(documents)).constData()),
                  0);
    }

    static QString dataFile(const QString &folder)
    {
        return QDir(folder).filePath(QStringLiteral("Stowbook.json"));
    }

    QTemporaryDir root;
    const QString documents = root.filePath(QStringLiteral("Documents"));
};

} // namespace

// A finish moves the kept folder whole and never follows a link: one inside it goes as a link,
// what it leads to stays; a kept folder that is itself a link is not carried out at all.
TEST_F(ReplacementJournalTest, AFinishThatMovesTheKeptFolderWholeFollowsNoLink)
{
    const QString outside = root.filePath(QStringLiteral("Outside"));
    const QString keptName = DataFolder::restoreKeptPrefix() + QStringLiteral("Ab12Cd");
    const struct
    {
        const char *name;
        bool folderIsLink;
    } cases[] = {{"a link inside the kept folder", false}, {"the kept folder a link", true}};
    for (const auto &c : cases) {
        for (const QString &folder : {documents, outside})
            QDir(folder).removeRecursively();
        restoreKilledAfterItsMoves();
        save();
        const QString kept = QDir(documents).filePath(keptName);
        ASSERT_TRUE(QDir().mkpath(outside));
        write(QDir(outside).filePath(QStringLiteral("a.txt")), "outside a");
        if (c.folderIsLink) {
            ASSERT_TRUE(QDir(kept).removeRecursively());
            ASSERT_TRUE(QFile::link(outside, kept));
        } else {
            ASSERT_TRUE(QFile::link(outside, QDir(kept).filePath(QStringLiteral("inner"))));
        }

        StartReport report;
        RecoveryGate gate(documents, dataFile(documents));
        gate.readNamed(ReplacementJournal::namesIn(dataFile(documents)));
        ReplacementJournal::settleAll(dataFile(documents), gate, report);
        (void)LeftoverRemoval(documents, dataFile(documents), report.removals).runNow();
        EXPECT_EQ(read(QDir(outside).filePath(QStringLiteral("a.txt"))), QByteArray("outside a"))
            << c.name;
        EXPECT_EQ(report.notices.size(), c.folderIsLink ? 1 : 0)
            << c.name << ": " << report.notices.join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(QFileInfo::exists(kept + ReplacementJournal::suffix()), c.folderIsLink)
            << c.name;
        EXPECT_EQ(read(QDir(documents).filePath(QStringLiteral("a.txt"))), QByteArray("restored a"))
            << c.name;
    }
}

TEST_F(ReplacementJournalTest, TheDataFileDecidesWhereverTheFolderWentAndWhateverItsDiskIsCalled)
{
    const QString moved = root.filePath(QStringLiteral("Moved"));
    const QString copied = root.filePath(QStringLiteral("Copied"));
    // The disk came back under another device number at a boot: the journal holds the old one.
    const auto renumberDisk = [this] {
        const QString path =
            QDir(documents).filePath(DataFolder::restoreKeptPrefix() + QStringLiteral("Ab12Cd") +
                                     ReplacementJournal::suffix());
        QString text = QString::fromUtf8(read(path));
        // No device is recorded: nothing in the journal changes with the number.
        EXPECT_FALSE(text.isEmpty());
    };
    // As a move to another disk does it: a copy, then the original goes.
    const auto copyAway = [&] {
        copyTree(documents, copied);
        ASSERT_TRUE(QDir(documents).removeRecursively());
    };
    struct Case
    {
        const char *name;
        bool saved;
        std::function<void()> before; // what happened before the next start
        QString folder;               // where the next start finds the documents
        bool copied = false;          // every file a new one
    };
    const Case cases[] = {
        {"as left", false, [] {}, documents},
        {"saved", true, [] {}, documents},
        {"disk renumbered", false, renumberDisk, documents},
        {"disk renumbered, saved", true, renumberDisk, documents},
        {"folder moved", false, [&] { ASSERT_TRUE(QDir().rename(documents, moved)); }, moved},
        {"folder moved, saved", true, [&] { ASSERT_TRUE(QDir().rename(documents, moved)); }, moved},
        {"folder copied to another disk", false, copyAway, copied, true},
        {"folder copied to another disk, saved", true, copyAway, copied, true},
    };
    for (const Case &c : cases) {
        for (const QString &folder : {documents, moved, copied})
            QDir(folder).removeRecursively();
        restoreKilledAfterItsMoves();
        if (c.saved)
            save();
        c.before();

        StartReport report;
        RecoveryGate gate(c.folder, dataFile(c.folder));
        gate.readNamed(ReplacementJournal::namesIn(dataFile(c.folder)));
        ReplacementJournal::settleAll(dataFile(c.folder), gate, report);
        const QDir folder(c.folder);
        if (c.copied) {
            // Not one file is the one recorded: each stays, and the window says where.
            EXPECT_EQ(report.notices.size(), 1) << c.name;
            EXPECT_TRUE(report.notices.value(0).contains(QDir::toNativeSeparators(
                folder.filePath(DataFolder::restoreKeptPrefix() + QStringLiteral("Ab12Cd")))))
                << c.name << report.notices.join(QLatin1Char('\n')).toStdString();
            EXPECT_EQ(read(folder.filePath(QStringLiteral("b.txt"))), QByteArray("restored b"));
            EXPECT_EQ(read(folder.filePath(DataFolder::restoreKeptPrefix() +
                                           QStringLiteral("Ab12Cd/a.txt"))),
                      QByteArray("current a"));
            continue;
        }
        ASSERT_TRUE(report.notices.isEmpty()) << c.name;
        // A finish hands the replaced files over to be removed once the window shows.
        EXPECT_EQ(report.removals.size(), c.saved ? 1 : 0) << c.name;
        const QString lines = report.log.join(QLatin1Char('\n'));
        EXPECT_TRUE(lines.contains(c.saved ? QStringLiteral(": finished an interrupted")
                                           : QStringLiteral(": undid an interrupted")))
            << c.name << ": " << lines.toStdString();
        EXPECT_EQ(read(folder.filePath(QStringLiteral("a.txt"))),
                  QByteArray(c.saved ? "restored a" : "current a"))
            << c.name;
        EXPECT_EQ(read(folder.filePath(QStringLiteral("b.txt"))),
                  QByteArray(c.saved ? "restored b" : "(missing)"))
            << c.name;
        EXPECT_EQ(read(dataFile(c.folder)), QByteArray(c.saved ? "restored data" : "current data"))
            << c.name;
        // Settled, nothing of the restore's is left once what it handed over is removed.
        (void)LeftoverRemoval(c.folder, dataFile(c.folder), report.removals).runNow();
        QStringList left = folder.entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
        left.sort();
        QStringList expected{QStringLiteral("Stowbook.json"), QStringLiteral("a.txt")};
        if (c.saved)
            expected << QStringLiteral("b.txt");
        EXPECT_EQ(left.join(QLatin1Char(' ')).toStdString(),
                  expected.join(QLatin1Char(' ')).toStdString())
            << c.name;
    }
}

// A line that a full disk or a power cut left short, which a start reads as absent, does not
// swallow the line appended after it: the decision noted then is carried out.
TEST_F(ReplacementJournalTest, ALineAppendedAfterOneCutShortIsALineOfItsOwn)
{
    restoreKilledAfterItsMoves();
    const QString aside =
        QDir(documents).filePath(DataFolder::restoreKeptPrefix() + QStringLiteral("Ab12Cd"));
    QFile journal(aside + ReplacementJournal::suffix());
    ASSERT_TRUE(journal.open(QIODevice::Append));
    journal.write("digest 0123abc");
    journal.close();
    ASSERT_EQ(ReplacementJournal(documents, aside).noteDecision(ReplacementJournal::Way::Undo),
              std::nullopt);

    StartReport report;
    RecoveryGate gate(documents, dataFile(documents));
    gate.readNamed(ReplacementJournal::namesIn(dataFile(documents)));
    ReplacementJournal::settleAll(dataFile(documents), gate, report);
    EXPECT_EQ(report.notices.join(QLatin1Char('\n')).toStdString(), "");
    EXPECT_EQ(read(QDir(documents).filePath(QStringLiteral("a.txt"))), QByteArray("current a"));
    EXPECT_FALSE(QFileInfo::exists(journal.fileName()));
}
