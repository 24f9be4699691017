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
#include <sys/stat.h>

namespace {

class FileEditTradedTest : public ::testing::Test
{
protected:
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
