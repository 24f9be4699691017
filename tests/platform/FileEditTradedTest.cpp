// A document edit given up after its save may have landed trades its new files back into its
// folder: whatever settles that edit later leaves each document's file and thumbnail a pair
// the data file names, and a journal the program cannot prove its own changes nothing.
#include "platform/DataFolder.h"
#include "platform/FileEditJournal.h"
#include "platform/FileNameBytes.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cerrno>
#include <cstdio>
#include <dlfcn.h>
#include <sys/stat.h>

namespace {

// Set: the file system refuses to exchange two names, as some do.
bool exchangeRefused = false;

} // namespace

// The library calls this one: refused while `exchangeRefused` is set, else the real one.
extern "C" int renameat2(int fromFd, const char *from, int toFd, const char *to, unsigned flags)
{
    using Real = int (*)(int, const char *, int, const char *, unsigned);
    static const auto real = reinterpret_cast<Real>(dlsym(RTLD_NEXT, "renameat2"));
    if (exchangeRefused && (flags & RENAME_EXCHANGE)) {
        errno = EINVAL;
        return -1;
    }
    return real(fromFd, from, toFd, to, flags);
}

namespace {

class FileEditTradedTest : public ::testing::Test
{
protected:
    void TearDown() override { exchangeRefused = false; }
    QString documents() const { return m_root.path(); }
    QString in(const QString &name) const { return QDir(documents()).filePath(name); }
    QString dataFile() const { return in(QStringLiteral("Stowbook.json")); }
    static void write(const QString &path, const QByteArray &bytes)
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
        file.write(bytes);
    }
    static QByteArray read(const QString &path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(missing)");
    }
    QString fresh(const QString &name, const QByteArray &bytes) const
    {
        const QString path = in(QStringLiteral(".%1.part").arg(name));
        write(path, bytes);
        return path;
    }
    void names(const QString &file) const
    {
        write(dataFile(), "{\"path\":\"" + QFile::encodeName(file) + "\",\"thumbnail\":\"" +
                              QFile::encodeName(in(QStringLiteral("doc_t.jpg"))) + "\"}");
    }
    static QByteArray identity(const QString &path)
    {
        struct stat status
        {
        };
        if (::lstat(QFile::encodeName(path).constData(), &status) != 0)
            return "0 0 0";
        return QByteArray::number(qulonglong(status.st_ino)) + ' ' +
               QByteArray::number(qlonglong(status.st_size)) + ' ' +
               QByteArray::number(qint64(status.st_mtim.tv_sec) * 1000000000 +
                                  status.st_mtim.tv_nsec);
    }

    QTemporaryDir m_root;
};

} // namespace

// Given up after a save that landed, on a file system that cannot exchange two names, and the
// save naming the old file again failed: the next start finds the data file naming the new
// file, and the thumbnail must be the new one too.
TEST_F(FileEditTradedTest, AGiveUpWithoutAnExchangeStillLetsTheStartFinishTheSavedEdit)
{
    const QString thumbnail = in(QStringLiteral("doc_t.jpg"));
    write(in(QStringLiteral("doc.jpg")), "old picture");
    write(thumbnail, "old thumbnail");
    names(in(QStringLiteral("doc.jpg")));
    {
        FileEditJournal edit(documents());
        write(in(QStringLiteral("doc.pdf")), "new kind");
        ASSERT_FALSE(edit.keep(in(QStringLiteral("doc.jpg"))));
        ASSERT_FALSE(edit.replace(fresh(QStringLiteral("doc_t.jpg"), "new thumbnail"), thumbnail));
        names(in(QStringLiteral("doc.pdf"))); // landed, reported failed
        exchangeRefused = true;
        ASSERT_FALSE(edit.giveUp(nullptr, FileEditJournal::Ending::AfterSave));
        exchangeRefused = false;
        EXPECT_EQ(read(thumbnail), "old thumbnail");
    } // the save naming the old file failed, and the program was killed
    (void)FileEditJournal::settleAll(documents(), dataFile());
    EXPECT_EQ(read(in(QStringLiteral("doc.pdf"))), "new kind");
    EXPECT_EQ(read(thumbnail), "new thumbnail");
}

// A committed journal never holds a traded file: one that claims the file the edit put under a
// name is the one in its folder asks the start to trade a person's file out and remove it.
TEST_F(FileEditTradedTest, ACommittedJournalClaimingATradedFileLeavesTheNamedFile)
{
    write(in(QStringLiteral("doc.jpg")), "the user's document");
    names(in(QStringLiteral("doc.jpg")));
    const QString folder = in(DataFolder::fileEditPrefix() + QStringLiteral("Hh12Jj"));
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString kept = QDir(folder).filePath(QStringLiteral("kept-1"));
    write(kept, "someone else's bytes");
    write(QDir(folder).filePath(QStringLiteral("journal")),
          "stowbook file edit 1\nkeep doc.jpg kept-1 " + identity(in(QStringLiteral("doc.jpg"))) +
              " end\nput doc.jpg " + identity(kept) + " end\ncommitted\n");
    (void)FileEditJournal::settleAll(documents(), dataFile());
    EXPECT_EQ(read(in(QStringLiteral("doc.jpg"))), "the user's document");
}

// Two edits giving the document a file of the same kind, each given up after its save landed
// and each put-back save failed: the data file names the new name and the thumbnail; the
// start leaves a file and thumbnail of one edit, whichever journal it reads first.
TEST_F(FileEditTradedTest, TwoGivenUpEditsOfOneDocumentLeaveOneEditsPair)
{
    const QString thumbnail = in(QStringLiteral("doc_t.jpg"));
    const QString file = in(QStringLiteral("doc.pdf"));
    for (const bool firstSortsFirst : {true, false}) {
        SCOPED_TRACE(firstSortsFirst);
        write(in(QStringLiteral("doc.jpg")), "old picture");
        write(thumbnail, "old thumbnail");
        names(in(QStringLiteral("doc.jpg")));
        auto first = std::make_unique<FileEditJournal>(documents());
        write(file, "first file"); // a name that had none: made outside the journal
        ASSERT_FALSE(first->keep(in(QStringLiteral("doc.jpg"))));
        ASSERT_FALSE(first->replace(fresh(QStringLiteral("doc_t.jpg"), "first thumbnail"),
                                    thumbnail));
        names(file);
        ASSERT_FALSE(first->giveUp(nullptr, FileEditJournal::Ending::AfterSave));
        // The memory names the old picture again; the first edit's file stays until a save.
        auto second = std::make_unique<FileEditJournal>(documents());
        ASSERT_FALSE(second->replace(fresh(QStringLiteral("doc.pdf"), "second file"), file));
        ASSERT_FALSE(second->keep(in(QStringLiteral("doc.jpg"))));
        ASSERT_FALSE(second->replace(fresh(QStringLiteral("doc_t.jpg"), "second thumbnail"),
                                     thumbnail));
        names(file);
        ASSERT_FALSE(second->giveUp(nullptr, FileEditJournal::Ending::AfterSave));
        const QString prefix = DataFolder::fileEditPrefix();
        ASSERT_TRUE(
            QDir().rename(first->folder(), in(prefix + (firstSortsFirst ? "aaaaaa" : "zzzzzz"))));
        ASSERT_TRUE(
            QDir().rename(second->folder(), in(prefix + (firstSortsFirst ? "zzzzzz" : "aaaaaa"))));
        first.reset();
        second.reset();
        (void)FileEditJournal::settleAll(documents(), dataFile());
        const QByteArray pair = read(file) + " + " + read(thumbnail);
        EXPECT_TRUE(pair == "first file + first thumbnail" ||
                    pair == "second file + second thumbnail")
            << pair.constData();
        for (const QString &name : QDir(documents()).entryList(QDir::AllEntries | QDir::Hidden |
                                                               QDir::NoDotAndDotDot))
            ASSERT_TRUE(FileNameBytes::removeTree(in(name)));
    }
}
