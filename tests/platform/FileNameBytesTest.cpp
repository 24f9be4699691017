/*
 * Holds FileNameBytes to the shared table byteNameCases(). The first test checks the conversion
 * alone, bytes to QString and back. The second builds a real tree from the same names, walks it
 * and removes it, so a name that converts well but is missed by a file operation still fails. Each
 * case's label goes with its failures.
 */
#include "platform/FileNameBytes.h"

#include "support/ByteNameCases.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <fcntl.h>
#include <unistd.h>

TEST(FileNameBytes, EveryNameGivesItsBytesBackAndUtf8StaysAsQtReadsIt)
{
    for (const ByteNameCase &c : byteNameCases()) {
        SCOPED_TRACE(c.what);
        const QString name = FileNameBytes::decode(c.bytes);
        EXPECT_EQ(FileNameBytes::encode(name), c.bytes);
        EXPECT_EQ(FileNameBytes::isUtf8(name), c.utf8);
        if (c.utf8) {
            EXPECT_EQ(name, QString::fromUtf8(c.bytes));
        }
    }
}

TEST(FileNameBytes, TheWalkSeesAndTheRemovalTakesNamesQtSkips)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString root = dir.path();
    QStringList expected;
    for (const ByteNameCase &c : byteNameCases()) {
        const QString folder = QDir(root).filePath(FileNameBytes::decode(c.bytes));
        ASSERT_TRUE(FileNameBytes::makePath(folder)) << c.what;
        const QString file = folder + QStringLiteral("/") + FileNameBytes::decode(c.bytes);
        // Opened through POSIX with the encoded bytes, so the name on disk does not pass through
        // Qt's own file name encoding.
        const int descriptor =
            ::open(FileNameBytes::encode(file).constData(), O_WRONLY | O_CREAT, 0600);
        ASSERT_GE(descriptor, 0) << c.what;
        ::close(descriptor);
        // The two names are joined as bytes and decoded once, so the walk's relative path must
        // equal the decoding of the whole path.
        expected << FileNameBytes::decode(c.bytes + '/' + c.bytes);
    }
    QStringList seen;
    ASSERT_TRUE(FileNameBytes::walk(
        root,
        [&seen](const QString &path, const QString &relative, unsigned mode) {
            EXPECT_TRUE(FileNameBytes::existsOrLinks(path));
            if (!S_ISDIR(mode))
                seen << relative;
            return true;
        },
        [](const QString &relative, int) { ADD_FAILURE() << relative.toStdString(); }));
    // Both lists are sorted because the order in which a folder yields its entries is not fixed.
    seen.sort();
    expected.sort();
    EXPECT_EQ(seen, expected);

    EXPECT_TRUE(FileNameBytes::removeTree(root));
    EXPECT_FALSE(QFile::exists(root));
}
