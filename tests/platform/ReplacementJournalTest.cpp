// A restore cut short after it moved its files, before or after its save, is settled by the
// next start the way its data file says, also when the folder was moved or copied before that
// start, or the disk came back under another device number: an old data file never loses
// the files the restore replaced.
#include "platform/ReplacementJournal.h"
#include "platform/DataFolder.h"

#include <gtest/gtest.h>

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
        ReplacementJournal journal(documents, aside);
        journal.keepDataFile(dataFile(documents));
        journal.addFile({"a.txt", true});
        journal.addFile({"b.txt", false});
        ASSERT_EQ(journal.write(), std::nullopt);
        ASSERT_EQ(::link(QFile::encodeName(dataFile(documents)).constData(),
                         QFile::encodeName(dataFile(aside)).constData()),
                  0);
        ASSERT_TRUE(QFile::rename(QDir(documents).filePath(QStringLiteral("a.txt")),
                                  QDir(aside).filePath(QStringLiteral("a.txt"))));
        write(QDir(documents).filePath(QStringLiteral("a.txt")), "restored a");
        write(QDir(documents).filePath(QStringLiteral("b.txt")), "restored b");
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
        static const QRegularExpression device(QStringLiteral("^(data \\S+ )(\\d+)"),
                                               QRegularExpression::MultilineOption);
        const QRegularExpressionMatch match = device.match(text);
        ASSERT_TRUE(match.hasMatch());
        text.replace(match.capturedStart(2), match.capturedLength(2),
                     QString::number(match.captured(2).toULongLong() + 1));
        write(path, text.toUtf8());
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
    };
    const Case cases[] = {
        {"as left", false, [] {}, documents},
        {"saved", true, [] {}, documents},
        {"disk renumbered", false, renumberDisk, documents},
        {"disk renumbered, saved", true, renumberDisk, documents},
        {"folder moved", false, [&] { ASSERT_TRUE(QDir().rename(documents, moved)); }, moved},
        {"folder moved, saved", true, [&] { ASSERT_TRUE(QDir().rename(documents, moved)); }, moved},
        {"folder copied to another disk", false, copyAway, copied},
        {"folder copied to another disk, saved", true, copyAway, copied},
    };
    for (const Case &c : cases) {
        for (const QString &folder : {documents, moved, copied})
            QDir(folder).removeRecursively();
        restoreKilledAfterItsMoves();
        if (c.saved)
            save();
        c.before();

        const QStringList lines = ReplacementJournal::settleAll(c.folder);
        ASSERT_EQ(lines.size(), 1) << c.name;
        EXPECT_TRUE(lines.first().contains(c.saved ? QStringLiteral(": finished an interrupted")
                                                   : QStringLiteral(": undid an interrupted")))
            << c.name << ": " << lines.first().toStdString();
        const QDir folder(c.folder);
        EXPECT_EQ(read(folder.filePath(QStringLiteral("a.txt"))),
                  QByteArray(c.saved ? "restored a" : "current a"))
            << c.name;
        EXPECT_EQ(read(folder.filePath(QStringLiteral("b.txt"))),
                  QByteArray(c.saved ? "restored b" : "(missing)"))
            << c.name;
        EXPECT_EQ(read(dataFile(c.folder)), QByteArray(c.saved ? "restored data" : "current data"))
            << c.name;
        // Settled, nothing of the restore's is left.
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
