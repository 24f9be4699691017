// The start removes exactly the files the program listed as made, and noted once made, that its
// data file does not name; a file it did not list, one listed but never noted, or one it
// cannot tell to be unnamed, stays. A save drops what it names and what is gone.
#include "platform/MadeFiles.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <sys/stat.h>
#include <unistd.h>

namespace {

class MadeFilesTest : public ::testing::Test
{
protected:
    QString path(const QString &name) const { return QDir(m_folder.path()).filePath(name); }
    QString dataFile() const { return path(QStringLiteral("Stowbook.json")); }
    void write(const QString &name, const QByteArray &bytes)
    {
        QFile file(path(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write(bytes), bytes.size());
    }
    QByteArray listText() const
    {
        QFile file(path(MadeFiles::listName()));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    bool exists(const QString &name) const { return QFileInfo::exists(path(name)); }

    QTemporaryDir m_folder;
};

} // namespace

TEST_F(MadeFilesTest, TheStartRemovesOnlyListedFilesTheDataFileDoesNotName)
{
    struct Case
    {
        const char *name;
        bool listed;
        bool named;
        bool stays;
        bool noted = true; // what it is, once made, is on the list too
    };
    const Case cases[] = {
        {"ABC.jpg", true, false, false},
        {"ABC_t.jpg", true, true, true},
        {"Gr\xc3\xb6\xc3\x9f"
         "e.png",
         true, false, false},
        {"folder document", true, false, false},
        // The data file would hold it escaped: taken for named.
        {"say \"cheese\".jpg", true, false, true},
        {"own.jpg", false, false, true},
        // Listed, but by the name of the program's own files: never removed.
        {".Stowbook.lock", true, false, true},
        // Listed before it was made, and never noted: a kill came before the note.
        {"unnoted.jpg", true, false, true, false},
    };
    QByteArray data = "{\"documents\":[";
    for (const Case &c : cases) {
        const QString name = QString::fromUtf8(c.name);
        if (c.listed) {
            ASSERT_EQ(MadeFiles::add(m_folder.path(), {path(name)}), std::nullopt) << c.name;
        }
        if (name == QLatin1String("folder document")) {
            ASSERT_TRUE(QDir(m_folder.path()).mkpath(name + QStringLiteral("/inner")));
            write(name + QStringLiteral("/inner/page.txt"), "page");
        } else {
            write(name, "made");
        }
        if (c.noted)
            MadeFiles::madeNow(m_folder.path(), {path(name)});
        if (c.named)
            data += "{\"path\":\"/elsewhere/documents/" + QByteArray(c.name) + "\"},";
    }
    // Listed and never made, as when a kill came between the two.
    ASSERT_EQ(MadeFiles::add(m_folder.path(), {path(QStringLiteral("never.jpg"))}), std::nullopt);
    // A file that is there already is not the program's to list.
    ASSERT_EQ(MadeFiles::add(m_folder.path(), {path(QStringLiteral("own.jpg"))}), std::nullopt);
    write(QStringLiteral("Stowbook.json"), data + "{}]}");

    (void)MadeFiles::settle(m_folder.path(), dataFile());

    for (const Case &c : cases)
        EXPECT_EQ(exists(QString::fromUtf8(c.name)), c.stays) << c.name;
    EXPECT_FALSE(exists(MadeFiles::listName()));
}

// A line a kill cut short never names a file, not even one whose name the part left begins.
TEST_F(MadeFilesTest, ALineCutShortIsNeverReadAsAShorterName)
{
    ASSERT_EQ(MadeFiles::add(m_folder.path(), {path(QStringLiteral("A.jpg"))}), std::nullopt);
    {
        QFile list(path(MadeFiles::listName()));
        ASSERT_TRUE(list.open(QIODevice::Append));
        list.write("made B");
    }
    ASSERT_EQ(MadeFiles::add(m_folder.path(), {path(QStringLiteral("C.jpg"))}), std::nullopt);
    for (const char *name : {"A.jpg", "B", "C.jpg"}) {
        write(QString::fromLatin1(name), "made");
        MadeFiles::madeNow(m_folder.path(), {path(QString::fromLatin1(name))});
    }

    EXPECT_EQ(MadeFiles::listed(m_folder.path()),
              (QStringList{path(QStringLiteral("A.jpg")), path(QStringLiteral("C.jpg"))}));
    (void)MadeFiles::settle(m_folder.path(), dataFile());
    EXPECT_FALSE(exists(QStringLiteral("A.jpg")));
    EXPECT_TRUE(exists(QStringLiteral("B")));
    EXPECT_FALSE(exists(QStringLiteral("C.jpg")));
}

// What cannot be checked stays listed for a later start; what a save named leaves the list.
TEST_F(MadeFilesTest, AnUnreadableDataFileKeepsEveryFileAndADropLetsOneGo)
{
    ASSERT_EQ(MadeFiles::add(m_folder.path(),
                             {path(QStringLiteral("A.jpg")), path(QStringLiteral("B.jpg"))}),
              std::nullopt);
    write(QStringLiteral("A.jpg"), "made");
    write(QStringLiteral("B.jpg"), "made");
    MadeFiles::madeNow(m_folder.path(),
                       {path(QStringLiteral("A.jpg")), path(QStringLiteral("B.jpg"))});
    MadeFiles::drop(m_folder.path(), {path(QStringLiteral("B.jpg"))});
    EXPECT_EQ(MadeFiles::listed(m_folder.path()), QStringList{path(QStringLiteral("A.jpg"))});

    ASSERT_TRUE(QDir().mkpath(dataFile()));
    EXPECT_FALSE(MadeFiles::settle(m_folder.path(), dataFile()).isEmpty());
    EXPECT_TRUE(exists(QStringLiteral("A.jpg")));
    EXPECT_EQ(MadeFiles::listed(m_folder.path()), QStringList{path(QStringLiteral("A.jpg"))});

    ASSERT_TRUE(QDir().rmdir(dataFile()));
    (void)MadeFiles::settle(m_folder.path(), dataFile());
    EXPECT_FALSE(exists(QStringLiteral("A.jpg")));
    EXPECT_TRUE(exists(QStringLiteral("B.jpg")));
    EXPECT_TRUE(listText().isEmpty());
}

// A save drops, with one read of the data file it wrote, every entry it names and every file
// made and gone since; one listed and not made yet may be in the making and stays.
TEST_F(MadeFilesTest, ASaveDropsWhatItNamesAndWhatIsGone)
{
    const QStringList names{QStringLiteral("named.jpg"), QStringLiteral("gone.jpg"),
                            QStringLiteral("kept.jpg"), QStringLiteral("coming.jpg")};
    for (const QString &name : names)
        ASSERT_EQ(MadeFiles::add(m_folder.path(), {path(name)}), std::nullopt);
    for (const QString &name : {names.at(0), names.at(1), names.at(2)}) {
        write(name, "made");
        MadeFiles::madeNow(m_folder.path(), {path(name)});
    }
    ASSERT_TRUE(QFile::remove(path(QStringLiteral("gone.jpg"))));
    write(QStringLiteral("Stowbook.json"),
          "{\"documents\":[{\"path\":\"" + QFile::encodeName(path(QStringLiteral("named.jpg"))) +
              "\"}]}");
    MadeFiles::dropNamedBy(m_folder.path(), dataFile());
    EXPECT_EQ(MadeFiles::listed(m_folder.path()),
              (QStringList{path(QStringLiteral("kept.jpg")), path(QStringLiteral("coming.jpg"))}));
    // What stays listed keeps what it was: the start still removes it.
    (void)MadeFiles::settle(m_folder.path(), dataFile());
    EXPECT_FALSE(exists(QStringLiteral("kept.jpg")));
    EXPECT_TRUE(exists(QStringLiteral("named.jpg")));
}

// A file listed while it was being written is known by its inode alone, which the system
// gives again once the file is gone: only a name of the program's temporaries, which nothing
// but the program makes, is removed on it.
TEST_F(MadeFilesTest, OnlyATemporaryIsRemovedOnItsInodeAlone)
{
    const struct
    {
        const char *name;
        bool stays;
    } cases[] = {
        {".A.jpg.0f8fad5b-d9cb-469f-a165-70867728950e.part", false},
        {"A.jpg", true},
        {".A.jpg.part", true},
        {".A.jpg.not-a-uuid-at-all-but-thirty-six-c.part", true},
    };
    for (const auto &c : cases) {
        const QString name = QString::fromLatin1(c.name);
        ASSERT_EQ(MadeFiles::add(m_folder.path(), {path(name)}), std::nullopt) << c.name;
        QFile file(path(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << c.name;
        MadeFiles::beingWritten(m_folder.path(), path(name), file.handle());
        file.write("written since");
    }
    write(QStringLiteral("Stowbook.json"), "{}");
    (void)MadeFiles::settle(m_folder.path(), dataFile());
    for (const auto &c : cases)
        EXPECT_EQ(exists(QString::fromLatin1(c.name)), c.stays) << c.name;
}

// The list's name holding a link (symbolic or hard) or a pipe someone put there: adding gives
// the list a file of its own, with what a list linked elsewhere too held; nothing outside the
// folder is written, and nothing waits.
TEST_F(MadeFilesTest, AListThatIsNoRegularFileOfItsOwnIsReplacedNeverWrittenThrough)
{
    QTemporaryDir outside;
    const QString victim = QDir(outside.path()).filePath(QStringLiteral("victim.txt"));
    const QString listedBefore = path(QStringLiteral("before.jpg"));
    enum class Kind { Link, Pipe, HardLink, HardLinkedList };
    for (const Kind kind : {Kind::Link, Kind::Pipe, Kind::HardLink, Kind::HardLinkedList}) {
        SCOPED_TRACE(int(kind));
        QFile::remove(path(MadeFiles::listName()));
        QFile::remove(victim);
        const QByteArray list = QFile::encodeName(path(MadeFiles::listName()));
        if (kind == Kind::HardLinkedList) {
            ASSERT_EQ(MadeFiles::add(m_folder.path(), {listedBefore}), std::nullopt);
            ASSERT_EQ(::link(list.constData(), QFile::encodeName(victim).constData()), 0);
        } else {
            QFile file(victim);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            file.write("outside");
        }
        QFile original(victim);
        ASSERT_TRUE(original.open(QIODevice::ReadOnly));
        const QByteArray outsideBytes = original.readAll();
        original.close();
        if (kind == Kind::Pipe) {
            ASSERT_EQ(::mkfifo(list.constData(), 0600), 0);
        } else if (kind == Kind::HardLink) {
            ASSERT_EQ(::link(QFile::encodeName(victim).constData(), list.constData()), 0);
        } else if (kind == Kind::Link) {
            ASSERT_TRUE(QFile::link(victim, path(MadeFiles::listName())));
        }
        EXPECT_EQ(MadeFiles::add(m_folder.path(), {path(QStringLiteral("new.jpg"))}), std::nullopt);
        ASSERT_TRUE(original.open(QIODevice::ReadOnly));
        EXPECT_EQ(original.readAll(), outsideBytes);
        original.close();
        struct stat status
        {
        };
        ASSERT_EQ(::lstat(list.constData(), &status), 0);
        EXPECT_TRUE(S_ISREG(status.st_mode) && status.st_nlink == 1);
        QStringList expected{path(QStringLiteral("new.jpg"))};
        if (kind == Kind::HardLinkedList)
            expected.prepend(listedBefore);
        EXPECT_EQ(MadeFiles::listed(m_folder.path()), expected);
    }
}
