/*
 * Checks on real files and folders that the process mask set by apply leaves group and others
 * without rights, and that a guard object lifts it for child processes. The mask belongs to the
 * whole process, so the test puts the earlier one back at its end.
 */
#include "platform/OwnerOnlyFiles.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QTemporaryDir>

#include <sys/stat.h>

namespace {

mode_t modeOf(const QString &path)
{
    struct stat info {};
    // A failed stat gives 0, which matches none of the expected modes.
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_mode & 0777 : 0;
}

mode_t currentMask()
{
    // umask can only be read by setting it, hence the second call.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return mask;
}

} // namespace

TEST(OwnerOnlyFiles, WhatTheProgramMakesIsItsOwnersOnlyWhateverTheUmask)
{
    const mode_t before = ::umask(022);
    OwnerOnlyFiles::apply();
    QTemporaryDir dir;
    const QString plain = dir.filePath(QStringLiteral("plain"));
    const QString saved = dir.filePath(QStringLiteral("saved"));
    const QString folder = dir.filePath(QStringLiteral("folder"));
    {
        QFile file(plain);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        QSaveFile save(saved);
        ASSERT_TRUE(save.open(QIODevice::WriteOnly));
        save.write("x");
        ASSERT_TRUE(save.commit());
        ASSERT_TRUE(QDir().mkpath(folder + QStringLiteral("/deeper")));
    }
    // With mask 077, a file asked for as 0666 becomes 0600 and a folder asked for as 0777 becomes
    // 0700.
    EXPECT_EQ(modeOf(plain), 0600u);
    EXPECT_EQ(modeOf(saved), 0600u);
    EXPECT_EQ(modeOf(folder), 0700u);
    EXPECT_EQ(modeOf(folder + QStringLiteral("/deeper")), 0700u);

    // A program started meanwhile gets the user's own mask.
    {
        const OwnerOnlyFiles::ForChildProcess child;
        EXPECT_EQ(currentMask(), mode_t(022));
    }
    EXPECT_EQ(currentMask(), mode_t(077));
    ::umask(before);
}
