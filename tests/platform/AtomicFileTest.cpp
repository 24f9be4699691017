/*
 * Puts both atomic writers through the same checks, each in its own temporary folder; a returned
 * string is an error and an empty optional is success, so EXPECT_FALSE expects the write to work.
 */
#include "platform/AtomicFile.h"

#include "support/FileSizeLimit.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

// Gives empty bytes for an empty file and also for one that cannot be opened, so a test expecting
// no bytes must check existence separately.
QByteArray contents(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

using Writer = std::optional<QString> (*)(const QString &, const QByteArray &);

} // namespace

TEST(AtomicFile, BothWritersReplaceTheFileWholeAndLeaveNothingBeside)
{
    for (const Writer write : {&AtomicFile::write, &AtomicFile::writeUnsynced}) {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("a_t.jpg"));
        EXPECT_FALSE(write(path, "first"));
        EXPECT_EQ(contents(path), "first");
        EXPECT_FALSE(write(path, QByteArray(100000, 'x')));
        EXPECT_EQ(contents(path), QByteArray(100000, 'x'));
        EXPECT_FALSE(write(path, QByteArray()));
        EXPECT_TRUE(QFile::exists(path));
        // Hidden entries are listed too, so a leftover temporary file with a dot name fails the
        // test.
        EXPECT_EQ(
            QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
            QStringList{QStringLiteral("a_t.jpg")});
    }
}

TEST(AtomicFile, AFailedWriteKeepsTheOldFileAndSaysWhy)
{
    for (const Writer write : {&AtomicFile::write, &AtomicFile::writeUnsynced}) {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("a_t.jpg"));
        ASSERT_FALSE(write(path, "old"));
        {
            const FileSizeLimit limit;
            ASSERT_TRUE(limit.isActive());
            const std::optional<QString> error = write(path, QByteArray(4096, 'n'));
            ASSERT_TRUE(error);
            EXPECT_FALSE(error->isEmpty());
        }
        EXPECT_EQ(contents(path), "old");
        EXPECT_EQ(
            QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
            QStringList{QStringLiteral("a_t.jpg")});

        // Nothing creates this parent folder, so the write must return an error.
        EXPECT_TRUE(write(dir.filePath(QStringLiteral("missing/b_t.jpg")), "new"));
    }
}
