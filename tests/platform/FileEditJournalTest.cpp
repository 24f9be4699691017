// An edit's replacement of files records name: the old bytes stay under another name until the
// edit commits, come back when it is given up or was cut short, and a journal the program
// cannot prove it wrote changes nothing.
#include "platform/FileEditJournal.h"
#include "platform/DataFolder.h"
#include "platform/FileNameBytes.h"
#include "platform/MadeFiles.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <cerrno>
#include <cstdio>
#include <string_view>
#include <thread>

#include <dlfcn.h>
#include <sys/stat.h>

namespace {

// Set: the file system refuses to exchange two names, as some do.
bool exchangeRefused = false;
// Each set to an errno: every hard link fails with it (EPERM: the file system makes none),
// every rename onto a kept name does, and every removal of a kept name's companion.
int linkError = 0;
int keptRenameError = 0;
int companionUnlinkError = 0;
// Set to an errno: statx fails with it, as where the kernel or a sandbox offers none.
int statxError = 0;

template <typename F> F real(const char *name)
{
    return reinterpret_cast<F>(dlsym(RTLD_NEXT, name));
}

bool isCompanion(const char *path)
{
    const std::string_view name(path);
    return name.ends_with(".part") && name.find("/kept-") != std::string_view::npos;
}

// A kept name in an edit's folder.
bool isKept(const char *path)
{
    const std::string_view name(path);
    return !name.ends_with(".part") && name.find("/kept-") != std::string_view::npos;
}

// Fails the call with `error` where it is set.
bool fails(int error)
{
    if (error == 0)
        return false;
    errno = error;
    return true;
}

} // namespace

// The library calls these: refused while the flags above say so, else the real ones.
extern "C" int renameat2(int fromFd, const char *from, int toFd, const char *to, unsigned flags)
{
    static const auto next =
        real<int (*)(int, const char *, int, const char *, unsigned)>("renameat2");
    if (exchangeRefused && (flags & RENAME_EXCHANGE)) {
        errno = EINVAL;
        return -1;
    }
    return next(fromFd, from, toFd, to, flags);
}

extern "C" int statx(int fd, const char *path, int flags, unsigned mask, struct statx *status)
{
    static const auto next =
        real<int (*)(int, const char *, int, unsigned, struct statx *)>("statx");
    return fails(statxError) ? -1 : next(fd, path, flags, mask, status);
}

extern "C" int link(const char *from, const char *to)
{
    static const auto next = real<int (*)(const char *, const char *)>("link");
    return fails(linkError) ? -1 : next(from, to);
}

extern "C" int rename(const char *from, const char *to)
{
    static const auto next = real<int (*)(const char *, const char *)>("rename");
    return isKept(to) && fails(keptRenameError) ? -1 : next(from, to);
}

extern "C" int unlink(const char *path)
{
    static const auto next = real<int (*)(const char *)>("unlink");
    return isCompanion(path) && fails(companionUnlinkError) ? -1 : next(path);
}

namespace {

class FileEditJournalTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(QDir().mkpath(documents()));
        ASSERT_TRUE(QDir().mkpath(outside()));
    }
    void TearDown() override
    {
        exchangeRefused = false;
        linkError = keptRenameError = companionUnlinkError = statxError = 0;
    }
    QString documents() const { return m_root.filePath(QStringLiteral("documents")); }
    QString outside() const { return m_root.filePath(QStringLiteral("outside")); }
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
    // A new file beside `name`, as the program writes one before it takes the name.
    QString fresh(const QString &name, const QByteArray &bytes) const
    {
        const QString path = in(QStringLiteral(".%1.part").arg(name));
        write(path, bytes);
        return path;
    }
    QStringList editFolders() const
    {
        return QDir(documents())
            .entryList({DataFolder::fileEditPrefix() + QLatin1Char('*')},
                       QDir::AllEntries | QDir::Hidden | QDir::System);
    }
    // Every entry of both folders with its bytes, links as their target's name.
    QMap<QString, QByteArray> listing() const
    {
        QMap<QString, QByteArray> entries;
        for (const QString &folder : {documents(), outside()}) {
            (void)FileNameBytes::walk(
                folder,
                [&](const QString &path, const QString &relative, unsigned mode) {
                    const QString key = QFileInfo(folder).fileName() + QLatin1Char('/') + relative;
                    if (S_ISLNK(mode))
                        entries.insert(key, "-> " + QFile::encodeName(QFile::symLinkTarget(path)));
                    else
                        entries.insert(key, S_ISDIR(mode) ? QByteArray("/") : read(path));
                    return S_ISDIR(mode);
                },
                [](const QString &, int) {});
        }
        return entries;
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

TEST_F(FileEditJournalTest, TheOldBytesStayUntilTheCommitAndComeBackWhenGivenUp)
{
    // Given up after a save, the edit ends once the save naming the old files lands.
    enum class End { Commit, GiveUp, GiveUpAfterSave };
    for (const End end : {End::Commit, End::GiveUp, End::GiveUpAfterSave}) {
        const bool commit = end == End::Commit;
        write(in(QStringLiteral("doc.jpg")), "old picture");
        write(in(QStringLiteral("doc_t.jpg")), "old thumbnail");
        write(in(QStringLiteral("doc.pdf")), "old kind");
        FileEditJournal edit(documents());
        ASSERT_FALSE(edit.replace(fresh(QStringLiteral("doc.jpg"), "new picture"),
                                  in(QStringLiteral("doc.jpg"))));
        // Saved twice before the end: the first bytes are the ones kept.
        ASSERT_FALSE(edit.replace(fresh(QStringLiteral("doc.jpg"), "newer picture"),
                                  in(QStringLiteral("doc.jpg"))));
        ASSERT_FALSE(edit.replace(fresh(QStringLiteral("doc_t.jpg"), "new thumbnail"),
                                  in(QStringLiteral("doc_t.jpg"))));
        ASSERT_FALSE(edit.replace(fresh(QStringLiteral("new.png"), "a name that had none"),
                                  in(QStringLiteral("new.png"))));
        // A file of another kind the save removes: kept until the edit ends.
        ASSERT_FALSE(edit.keep(in(QStringLiteral("doc.pdf"))));
        ASSERT_TRUE(QFile::remove(in(QStringLiteral("doc.pdf"))));
        EXPECT_EQ(read(in(QStringLiteral("doc.jpg"))), "newer picture");
        EXPECT_EQ(editFolders().size(), 1);

        QStringList made;
        QStringList taken;
        if (end == End::GiveUpAfterSave) {
            ASSERT_FALSE(edit.giveUp(&made, FileEditJournal::Ending::AfterSave, &taken));
            EXPECT_EQ(read(in(QStringLiteral("doc.jpg"))), "old picture");
            EXPECT_EQ(editFolders().size(), 1);
            edit.endGivenUp();
        } else {
            ASSERT_FALSE(commit ? edit.commit()
                                : edit.giveUp(&made, FileEditJournal::Ending::Now, &taken));
        }
        EXPECT_TRUE(taken.isEmpty());
        EXPECT_TRUE(editFolders().isEmpty()) << int(end);
        EXPECT_EQ(read(in(QStringLiteral("doc.jpg"))), commit ? "newer picture" : "old picture");
        EXPECT_EQ(read(in(QStringLiteral("doc_t.jpg"))),
                  commit ? "new thumbnail" : "old thumbnail");
        EXPECT_EQ(read(in(QStringLiteral("doc.pdf"))), commit ? "(missing)" : "old kind");
        // The name the edit made is for the caller, who knows whether a record names it.
        EXPECT_EQ(made, commit ? QStringList() : QStringList{in(QStringLiteral("new.png"))});
        EXPECT_TRUE(QFile::exists(in(QStringLiteral("new.png"))));
        QFile::remove(in(QStringLiteral("new.png")));
    }
}

// Whatever the old entry (or none) and whatever another change put at the name since, a give-up
// or a start leaves the other change's entry, tells it taken, lets the kept old one go, and is
// settled at once.
TEST_F(FileEditJournalTest, GivingUpLeavesAFileAnotherChangePutThereSince)
{
    const QString name = in(QStringLiteral("doc.jpg"));
    const auto put = [](const QString &path, bool folder, const QByteArray &bytes) {
        if (folder) {
            ASSERT_TRUE(QDir().mkpath(path));
            write(path + QStringLiteral("/inner.txt"), bytes);
        } else {
            write(path, bytes);
        }
    };
    // The old entry: a file, a folder, or none (the edit's file took a free name).
    enum class Old { File, Folder, None };
    for (const Old old : {Old::File, Old::Folder, Old::None}) {
        const bool oldIsFolder = old == Old::Folder;
        for (const bool otherIsFolder : {false, true}) {
            for (const bool byStart : {false, true}) {
                SCOPED_TRACE(testing::Message() << int(old) << otherIsFolder << byStart);
                if (old != Old::None)
                    put(name, oldIsFolder, "old");
                write(dataFile(), "{}");
                const QString fresh = in(QStringLiteral(".doc.part"));
                put(fresh, oldIsFolder, "edit's");
                {
                    FileEditJournal edit(documents());
                    ASSERT_FALSE(edit.replace(fresh, name, FileEditJournal::Folders::Allowed));
                    // Another editor saved over it since, a clock tick later. As the program
                    // does, a file goes after the new one took the name, so that no reused
                    // inode and time pass for the edit's own; a folder over a folder goes
                    // first, and the new one may get its inode: its birth tells them apart.
                    std::this_thread::sleep_for(std::chrono::milliseconds(20));
                    if (oldIsFolder && otherIsFolder) {
                        ASSERT_TRUE(FileNameBytes::removeTree(name));
                        put(name, otherIsFolder, "another change's");
                    } else {
                        const QString aside = QDir(outside()).filePath(QStringLiteral("aside"));
                        ASSERT_EQ(std::rename(QFile::encodeName(name).constData(),
                                              QFile::encodeName(aside).constData()),
                                  0);
                        put(name, otherIsFolder, "another change's");
                        ASSERT_TRUE(FileNameBytes::removeTree(aside));
                    }
                    if (!byStart) {
                        QStringList made;
                        QStringList taken;
                        EXPECT_FALSE(edit.giveUp(&made, FileEditJournal::Ending::Now, &taken));
                        EXPECT_TRUE(made.isEmpty());
                        EXPECT_EQ(taken, QStringList{name});
                    }
                }
                if (byStart)
                    (void)FileEditJournal::settleAll(documents(), dataFile());
                EXPECT_EQ(read(otherIsFolder ? name + QStringLiteral("/inner.txt") : name),
                          "another change's");
                EXPECT_TRUE(editFolders().isEmpty());
                const auto settled = listing();
                EXPECT_TRUE(FileEditJournal::settleAll(documents(), dataFile()).isEmpty());
                EXPECT_EQ(listing(), settled);
                ASSERT_TRUE(FileNameBytes::removeTree(name));
            }
        }
    }
}

// A copy ended after any step: the start finishes a committed edit and undoes any other, once.
TEST_F(FileEditJournalTest, TheStartSettlesAnEndedEditAsItsJournalSaysAndThenNothing)
{
    for (const bool committed : {false, true}) {
        write(in(QStringLiteral("doc.jpg")), "old");
        write(dataFile(), "{}");
        {
            FileEditJournal edit(documents());
            ASSERT_FALSE(edit.replace(fresh(QStringLiteral("doc.jpg"), "new"),
                                      in(QStringLiteral("doc.jpg"))));
            if (committed) {
                QFile journal(QDir(in(editFolders().value(0))).filePath(QStringLiteral("journal")));
                ASSERT_TRUE(journal.open(QIODevice::Append));
                journal.write("committed\n");
            }
        } // ended without a word: the journal stays
        ASSERT_EQ(editFolders().size(), 1);
        const QStringList lines = FileEditJournal::settleAll(documents(), dataFile());
        ASSERT_EQ(lines.size(), 1);
        EXPECT_TRUE(lines.first().contains(committed ? QStringLiteral(": finished an interrupted ")
                                                     : QStringLiteral(": undid an interrupted ")))
            << lines.first().toStdString();
        EXPECT_EQ(read(in(QStringLiteral("doc.jpg"))), committed ? "new" : "old");
        EXPECT_TRUE(editFolders().isEmpty());
        const auto settled = listing();
        EXPECT_TRUE(FileEditJournal::settleAll(documents(), dataFile()).isEmpty());
        EXPECT_EQ(listing(), settled);
    }
}

// A folder replaced by a folder, or a file by a folder: the old one moves into the edit's folder
// and the new one takes the free name. Committed, the old one goes; given up, or cut short and
// settled by the next start (also after a give-up whose save never landed), it is back whole,
// and what the edit put there is gone.
TEST_F(FileEditJournalTest, AFolderIsKeptByAMoveAndComesBackWhole)
{
    // CutBeforeBirths: cut short with a journal that knows each folder by its inode alone, as
    // one written before folders were known by their birth too.
    enum class End { Commit, GiveUp, Cut, GiveUpCut, CutBeforeBirths };
    for (const bool oldIsFolder : {true, false}) {
        for (const End end :
             {End::Commit, End::GiveUp, End::Cut, End::GiveUpCut, End::CutBeforeBirths}) {
            SCOPED_TRACE(int(end));
            SCOPED_TRACE(oldIsFolder);
            const QString name = in(QStringLiteral("doc."));
            if (oldIsFolder) {
                ASSERT_TRUE(QDir().mkpath(name + QStringLiteral("/inner")));
                write(name + QStringLiteral("/inner/old.txt"), "old receipt");
            } else {
                write(name, "old file");
            }
            write(dataFile(), "{}");
            const auto before = listing();
            const QString fresh = in(QStringLiteral(".doc.part"));
            ASSERT_TRUE(QDir().mkpath(fresh));
            write(fresh + QStringLiteral("/new.txt"), "new receipt");
            {
                FileEditJournal edit(documents());
                ASSERT_FALSE(edit.replace(fresh, name, FileEditJournal::Folders::Allowed));
                EXPECT_EQ(read(name + QStringLiteral("/new.txt")), "new receipt");
                if (end == End::Commit) {
                    ASSERT_FALSE(edit.commit());
                } else if (end == End::GiveUp) {
                    ASSERT_FALSE(edit.giveUp());
                } else if (end == End::GiveUpCut) {
                    ASSERT_FALSE(edit.giveUp(nullptr, FileEditJournal::Ending::AfterSave));
                } else if (end == End::CutBeforeBirths) {
                    const QString path = QDir(edit.folder()).filePath(QStringLiteral("journal"));
                    const QByteArray journal = read(path);
                    write(path, QString::fromLatin1(journal)
                                    .replace(QRegularExpression(QStringLiteral(" 0 \\d+ end\n")),
                                             QStringLiteral(" 0 0 end\n"))
                                    .toLatin1());
                }
            }
            if (end == End::Cut || end == End::GiveUpCut || end == End::CutBeforeBirths)
                (void)FileEditJournal::settleAll(documents(), dataFile());
            EXPECT_TRUE(editFolders().isEmpty());
            if (end == End::Commit) {
                EXPECT_EQ(read(name + QStringLiteral("/new.txt")), "new receipt");
                EXPECT_FALSE(QFileInfo::exists(name + QStringLiteral("/inner")));
            } else {
                EXPECT_EQ(listing(), before);
            }
            const auto settled = listing();
            EXPECT_TRUE(FileEditJournal::settleAll(documents(), dataFile()).isEmpty());
            EXPECT_EQ(listing(), settled);
            ASSERT_TRUE(FileNameBytes::removeTree(name));
        }
    }
}

// A document given a file of another kind, cut short after the data file that names the new
// file was saved but before the commit: the next start finishes the edit, since the data file
// no longer names the old file, and the old file goes with its kept bytes. With the old data
// file it undoes the edit. So too where the edit was given up after that save (the new
// thumbnail traded back into the edit's folder) and the save naming the old file never
// landed, and for an old folder; where that save landed and the edit was cut short while
// it ended, the start ends it.
TEST_F(FileEditJournalTest, TheStartFinishesAnEditTheSavedDataFileNames)
{
    enum class GiveUp { None, SaveFailed, EndCut };
    for (const bool folder : {false, true}) {
        for (const GiveUp givenUp : {GiveUp::None, GiveUp::SaveFailed, GiveUp::EndCut}) {
            for (const bool edited : {true, false}) {
                // Whether the data file names the new file when the edit is cut short.
                const bool saved = edited && givenUp != GiveUp::EndCut;
                SCOPED_TRACE(testing::Message() << folder << int(givenUp) << edited);
                const QString old = in(folder ? QStringLiteral("doc.") : QStringLiteral("doc.jpg"));
                if (folder) {
                    ASSERT_TRUE(QDir().mkpath(old + QStringLiteral("/inner")));
                    write(old + QStringLiteral("/inner/old.txt"), "old receipt");
                } else {
                    write(old, "old picture");
                }
                write(in(QStringLiteral("doc_t.jpg")), "old thumbnail");
                const QByteArray oldData =
                    "{\"path\":\"" + QFile::encodeName(old) + "\",\"thumbnail\":\"" +
                    QFile::encodeName(in(QStringLiteral("doc_t.jpg"))) + "\"}";
                write(dataFile(), oldData);
                const auto before = listing();
                {
                    FileEditJournal edit(documents());
                    write(in(QStringLiteral("doc.pdf")), "new kind");
                    ASSERT_FALSE(edit.keep(old, FileEditJournal::Folders::Allowed));
                    ASSERT_FALSE(edit.replace(fresh(QStringLiteral("doc_t.jpg"), "new thumbnail"),
                                              in(QStringLiteral("doc_t.jpg"))));
                    if (edited) {
                        write(dataFile(),
                              "{\"path\":\"" + QFile::encodeName(in(QStringLiteral("doc.pdf"))) +
                                  "\",\"thumbnail\":\"" +
                                  QFile::encodeName(in(QStringLiteral("doc_t.jpg"))) + "\"}");
                    }
                    if (givenUp != GiveUp::None) {
                        ASSERT_FALSE(edit.giveUp(nullptr, FileEditJournal::Ending::AfterSave));
                        EXPECT_EQ(read(in(QStringLiteral("doc_t.jpg"))), "old thumbnail");
                    }
                    if (givenUp == GiveUp::EndCut) {
                        // The save naming the old file landed; ending, the edit removed the
                        // new thumbnail it held, and no more.
                        write(dataFile(), oldData);
                        ASSERT_TRUE(
                            QFile::remove(QDir(edit.folder()).filePath(QStringLiteral("kept-2"))));
                    }
                } // killed before the commit, and before the save removed the old name
                const QStringList lines = FileEditJournal::settleAll(documents(), dataFile());
                ASSERT_EQ(lines.size(), 1);
                EXPECT_TRUE(
                    lines.first().contains(saved ? QStringLiteral(": finished an interrupted ")
                                                 : QStringLiteral(": undid an interrupted ")))
                    << lines.first().toStdString();
                EXPECT_EQ(read(in(QStringLiteral("doc_t.jpg"))),
                          saved ? "new thumbnail" : "old thumbnail");
                EXPECT_TRUE(editFolders().isEmpty());
                if (saved) {
                    EXPECT_FALSE(FileNameBytes::existsOrLinks(old));
                } else {
                    // The folder that was out of its name is listed, for a start to remove
                    // should no saved record name it.
                    ASSERT_TRUE(QFile::remove(in(QStringLiteral("doc.pdf"))));
                    QFile::remove(in(MadeFiles::listName()));
                    EXPECT_EQ(listing(), before);
                }
                const auto settled = listing();
                EXPECT_TRUE(FileEditJournal::settleAll(documents(), dataFile()).isEmpty());
                EXPECT_EQ(listing(), settled);
                QFile::remove(in(QStringLiteral("doc.pdf")));
                QFile::remove(in(MadeFiles::listName()));
                (void)FileNameBytes::removeTree(old);
            }
        }
    }
}

// Given up after a save that landed, on a file system that cannot exchange two names, and the
// save naming the old file again failed: the next start finds the data file naming the new
// file, and the thumbnail must be the new one too.
TEST_F(FileEditJournalTest, AGiveUpWithoutAnExchangeStillLetsTheStartFinishTheSavedEdit)
{
    const QString thumbnail = in(QStringLiteral("doc_t.jpg"));
    const auto names = [&](const QString &file) {
        write(dataFile(), "{\"path\":\"" + QFile::encodeName(file) + "\",\"thumbnail\":\"" +
                              QFile::encodeName(thumbnail) + "\"}");
    };
    write(in(QStringLiteral("doc.jpg")), "old picture");
    write(thumbnail, "old thumbnail");
    names(in(QStringLiteral("doc.jpg")));
    exchangeRefused = true;
    {
        FileEditJournal edit(documents());
        write(in(QStringLiteral("doc.pdf")), "new kind");
        ASSERT_FALSE(edit.keep(in(QStringLiteral("doc.jpg"))));
        ASSERT_FALSE(edit.replace(fresh(QStringLiteral("doc_t.jpg"), "new thumbnail"), thumbnail));
        names(in(QStringLiteral("doc.pdf"))); // landed, reported failed
        ASSERT_FALSE(edit.giveUp(nullptr, FileEditJournal::Ending::AfterSave));
        EXPECT_EQ(read(thumbnail), "old thumbnail");
    } // the save naming the old file failed, and the program was killed
    EXPECT_FALSE(FileEditJournal::settleAll(documents(), dataFile()).isEmpty());
    EXPECT_EQ(read(in(QStringLiteral("doc.pdf"))), "new kind");
    EXPECT_EQ(read(thumbnail), "new thumbnail");
    EXPECT_TRUE(editFolders().isEmpty());
    const auto settled = listing();
    EXPECT_TRUE(FileEditJournal::settleAll(documents(), dataFile()).isEmpty());
    EXPECT_EQ(listing(), settled);
}

// An edit given up after its save landed, whose put-back save failed, and a second edit of the
// same file begun then and cut short: the data file names the first edit's new file, and the
// start leaves its new thumbnail, whichever edit it settles first.
TEST_F(FileEditJournalTest, AnEditBegunOnTopOfOneGivenUpWaitsForItWhateverTheOrder)
{
    const QString thumbnail = in(QStringLiteral("doc_t.jpg"));
    for (const bool firstSortsFirst : {true, false}) {
        SCOPED_TRACE(firstSortsFirst);
        write(in(QStringLiteral("doc.jpg")), "old picture");
        write(thumbnail, "old thumbnail");
        write(in(QStringLiteral("doc.pdf")), "new kind");
        write(dataFile(), "{\"path\":\"" + QFile::encodeName(in(QStringLiteral("doc.pdf"))) +
                              "\",\"thumbnail\":\"" + QFile::encodeName(thumbnail) + "\"}");
        auto first = std::make_unique<FileEditJournal>(documents());
        ASSERT_FALSE(first->keep(in(QStringLiteral("doc.jpg"))));
        ASSERT_FALSE(
            first->replace(fresh(QStringLiteral("doc_t.jpg"), "first thumbnail"), thumbnail));
        ASSERT_FALSE(first->giveUp(nullptr, FileEditJournal::Ending::AfterSave));
        auto second = std::make_unique<FileEditJournal>(documents());
        ASSERT_FALSE(
            second->replace(fresh(QStringLiteral("doc_t.jpg"), "second thumbnail"), thumbnail));
        const QString prefix = DataFolder::fileEditPrefix();
        ASSERT_TRUE(
            QDir().rename(first->folder(), in(prefix + (firstSortsFirst ? "aaaaaa" : "zzzzzz"))));
        ASSERT_TRUE(
            QDir().rename(second->folder(), in(prefix + (firstSortsFirst ? "zzzzzz" : "aaaaaa"))));
        first.reset();
        second.reset();
        (void)FileEditJournal::settleAll(documents(), dataFile());
        EXPECT_EQ(read(thumbnail), "first thumbnail");
        EXPECT_FALSE(QFileInfo::exists(in(QStringLiteral("doc.jpg"))));
        EXPECT_TRUE(editFolders().isEmpty());
        const auto settled = listing();
        EXPECT_TRUE(FileEditJournal::settleAll(documents(), dataFile()).isEmpty());
        EXPECT_EQ(listing(), settled);
        for (const QString &folder : editFolders())
            ASSERT_TRUE(FileNameBytes::removeTree(in(folder)));
    }
}

// Journals someone else put there: each is left whole, nothing outside the documents folder,
// no program file and no file the journal cannot prove the edit made is touched.
TEST_F(FileEditJournalTest, AJournalItCannotProveItWroteChangesNothing)
{
    write(dataFile(), "{\"path\":\"/doc.jpg\"}");
    write(in(DataFolder::lockFileName()), "1234\n");
    write(in(MadeFiles::listName()), "stowbook made files 1\n");
    write(in(QStringLiteral("doc.jpg")), "the user's document");
    write(in(QStringLiteral("own.txt")), "the user's own");
    write(QDir(outside()).filePath(QStringLiteral("victim.txt")), "outside");
    ASSERT_TRUE(QFile::link(outside(), in(QStringLiteral("linkdir"))));
    ASSERT_TRUE(QDir().mkpath(in(QStringLiteral("sub"))));
    write(in(QStringLiteral("sub/doc.png")), "in a folder");

    const QByteArray doc = identity(in(QStringLiteral("doc.jpg")));
    const QByteArray header = "stowbook file edit 1\n";
    // A kept file the journal's folder really holds, for the lines that name it.
    const QByteArray keptBytes = "someone else's bytes";
    const auto keep = [](const QByteArray &name, const QByteArray &id) {
        return "keep " + name + " kept-1 " + id + " end\n";
    };
    const QByteArray zero = "1 1 1";
    struct Case
    {
        const char *what;
        QByteArray journal;
    };
    const QList<Case> cases = {
        {"a way out", header + keep("..%2Foutside%2Fvictim.txt", zero)},
        {"an absolute path", header + keep("%2Ftmp%2Fvictim.txt", zero)},
        {"a link on the way", header + keep("linkdir%2Fvictim.txt", zero)},
        {"the folder itself", header + keep(".", zero)},
        {"the data file", header + keep("Stowbook.json", zero)},
        {"a save of the data file", header + keep("Stowbook.json.saving-abcdef", zero)},
        {"the lock", header + keep(".Stowbook.lock", zero)},
        {"the list of made files", header + keep(".Stowbook.made", zero)},
        {"a restore's journal", header + keep(".stowbook-kept-abcdef.journal", zero)},
        {"a working folder", header + keep(".stowbook-restore-abcdef%2Fx", zero)},
        {"another edit", header + keep(".stowbook-edit-abcdef%2Fkept-1", zero)},
        {"a NUL in a name", header + keep("doc.jpg%00x", zero)},
        {"a name escaped twice", header + keep("doc%252Ejpg", zero)},
        {"a kept name outside its folder", header + "keep doc.jpg ..%2Fown.txt " + doc + " end\n"},
        {"a kept file not the one recorded",
         header + keep("doc.jpg", doc) + "put doc.jpg " + doc + " end\n"},
        {"a kept file that is a link", header + keep("own.txt", zero)},
        {"a line of unknown kind", header + "remove own.txt end\n"},
        {"a line after the commit", header + "committed\nput doc.jpg " + doc + " end\n"},
        {"a cut line after the commit", header + keep("doc.jpg", "KEPT") + "committed\nkeep"},
        {"lines ending in CR LF", header + "keep doc.jpg kept-1 " + doc + " end\r\n"},
        {"a commit ending in CR LF", header + keep("doc.jpg", "KEPT") + "committed\r\n"},
        {"a cut header", "stowbook file ed\nkeep"},
        {"a line of a megabyte", header + keep(QByteArray(1 << 20, 'a'), zero)},
        {"a name in a folder with a wrong identity", header + keep("sub%2Fdoc.png", zero)},
        {"an order before a second step of a name",
         header + keep("doc.jpg", "KEPT") + "order 2\nput doc.jpg " + doc + " end\n"},
        {"an order before a commit", header + keep("doc.jpg", "KEPT") + "order 2\ncommitted\n"},
        {"an order twice", header + "order 1\norder 2\n" + keep("doc.jpg", "KEPT")},
        {"an order not as written", header + "order 02\n" + keep("doc.jpg", "KEPT")},
        {"an order of nothing", header + "order 0\n" + keep("doc.jpg", "KEPT")},
        {"an order beyond any count",
         header + "order 18446744073709551615\n" + keep("doc.jpg", "KEPT")},
        // The kept file the one recorded: only what lies under its companion is wrong.
        {"a companion that is a link", header + keep("doc.jpg", "KEPT")},
        {"a copy under the companion beside the kept file", header + keep("doc.jpg", "KEPT")},
        // No kept file: under the companion lies a file other than the copy the journal records.
        {"a file under the companion not the copy recorded",
         header + keep("doc.jpg", doc) + "copied doc.jpg 1 1 1 end\n"},
        {"one line of two that fails", header + "keep own.txt kept-2 " +
                                           identity(in(QStringLiteral("own.txt"))) + " end\n" +
                                           keep("doc.jpg", zero)},
    };
    for (const Case &c : cases) {
        const QString folder = in(DataFolder::fileEditPrefix() + QStringLiteral("Hh12Jj"));
        ASSERT_TRUE(QDir().mkpath(folder));
        const QString kept = QDir(folder).filePath(QStringLiteral("kept-1"));
        const bool keptFree =
            c.what == std::string("a file under the companion not the copy recorded");
        if (c.what == std::string("a kept file that is a link"))
            ASSERT_TRUE(QFile::link(in(QStringLiteral("own.txt")), kept));
        else if (!keptFree)
            write(kept, keptBytes);
        const QString companion = kept + QStringLiteral(".part");
        if (c.what == std::string("a companion that is a link"))
            ASSERT_TRUE(QFile::link(in(QStringLiteral("own.txt")), companion));
        else if (keptFree ||
                 c.what == std::string("a copy under the companion beside the kept file"))
            write(companion, keptBytes);
        // KEPT: the kept file's own identity, so that only the line's form is wrong.
        write(QDir(folder).filePath(QStringLiteral("journal")),
              QByteArray(c.journal).replace("KEPT", identity(kept)));
        const auto before = listing();
        const QStringList lines = FileEditJournal::settleAll(documents(), dataFile());
        EXPECT_EQ(listing(), before) << c.what;
        EXPECT_TRUE(lines.join(QLatin1Char(' ')).contains(QStringLiteral("left as it is")) ||
                    lines.join(QLatin1Char(' ')).contains(QStringLiteral("not there")))
            << c.what << ": " << lines.join(QLatin1Char(' ')).toStdString();
        ASSERT_TRUE(FileNameBytes::removeTree(folder));
    }
    // The edit's folder itself a link to a folder outside: nothing there is read or removed.
    write(QDir(outside()).filePath(QStringLiteral("journal")), header + keep("own.txt", zero));
    ASSERT_TRUE(
        QFile::link(outside(), in(DataFolder::fileEditPrefix() + QStringLiteral("Ll34Mm"))));
    const auto before = listing();
    EXPECT_FALSE(FileEditJournal::settleAll(documents(), dataFile()).isEmpty());
    EXPECT_EQ(listing(), before);
}

// Two edits of the same file, the second begun while the first was open, neither committed: the
// file holds its first bytes again whichever is given up or settled first, and the start does
// not depend on how the random names of their folders sort.
TEST_F(FileEditJournalTest, TwoOpenEditsOfOneFileBringBackItsFirstBytesInAnyOrder)
{
    const QString doc = in(QStringLiteral("doc.jpg"));
    for (const bool firstEndsFirst : {true, false}) {
        for (const bool atStart : {true, false}) {
            write(doc, "old");
            write(dataFile(), "{}");
            auto first = std::make_unique<FileEditJournal>(documents());
            ASSERT_FALSE(first->replace(fresh(QStringLiteral("doc.jpg"), "first edit's"), doc));
            auto second = std::make_unique<FileEditJournal>(documents());
            ASSERT_FALSE(second->replace(fresh(QStringLiteral("doc.jpg"), "second edit's"), doc));
            if (atStart) {
                // Killed: the folder names decide the order a plain listing gives.
                const QString firstName =
                    DataFolder::fileEditPrefix() +
                    (firstEndsFirst ? QStringLiteral("aaaaaa") : QStringLiteral("zzzzzz"));
                const QString secondName =
                    DataFolder::fileEditPrefix() +
                    (firstEndsFirst ? QStringLiteral("zzzzzz") : QStringLiteral("aaaaaa"));
                ASSERT_TRUE(QDir().rename(first->folder(), in(firstName)));
                ASSERT_TRUE(QDir().rename(second->folder(), in(secondName)));
                first.reset();
                second.reset();
                (void)FileEditJournal::settleAll(documents(), dataFile());
            } else {
                auto &earlier = firstEndsFirst ? first : second;
                auto &later = firstEndsFirst ? second : first;
                // The first edit's name holds the file of the second, which keeps the first's:
                // the second's only while it is open, so not taken.
                QStringList taken;
                (void)earlier->giveUp(nullptr, FileEditJournal::Ending::Now, &taken);
                EXPECT_TRUE(taken.isEmpty());
                taken.clear();
                (void)later->giveUp(nullptr, FileEditJournal::Ending::Now, &taken);
                EXPECT_TRUE(taken.isEmpty());
                // What a live give-up left is the start's to finish.
                (void)FileEditJournal::settleAll(documents(), dataFile());
            }
            EXPECT_EQ(read(doc), "old") << firstEndsFirst << atStart;
            EXPECT_TRUE(editFolders().isEmpty()) << firstEndsFirst << atStart;
            for (const QString &folder : editFolders())
                ASSERT_TRUE(FileNameBytes::removeTree(in(folder)));
        }
    }
}

// A document given a file of another kind whose save reached the disk and was still reported
// failed, then given up: the old file or folder is back under its free name, and when the
// save putting the old name back fails too, the data file names the new one. The next start
// then removes the old one, which no saved record names, and says nothing the time after; with
// the old name saved again it stays.
TEST_F(FileEditJournalTest, AnOldFilePutBackUnderAFreeNameGoesWhereTheSavedDataFileNamesTheNew)
{
    for (const bool folder : {true, false}) {
        for (const bool putBackSaved : {false, true}) {
            SCOPED_TRACE(folder);
            SCOPED_TRACE(putBackSaved);
            const QString name = in(folder ? QStringLiteral("doc.") : QStringLiteral("doc.jpg"));
            if (folder) {
                ASSERT_TRUE(QDir().mkpath(name + QStringLiteral("/inner")));
                write(name + QStringLiteral("/inner/old.txt"), "old receipt");
            } else {
                write(name, "old picture");
            }
            const QByteArray oldData = "{\"path\":\"" + QFile::encodeName(name) + "\"}";
            write(dataFile(), oldData);
            const auto before = listing();
            {
                FileEditJournal edit(documents());
                ASSERT_FALSE(edit.keep(name, FileEditJournal::Folders::Allowed));
                const QString fresh = in(QStringLiteral("doc.pdf"));
                ASSERT_FALSE(MadeFiles::add(documents(), {fresh}));
                write(fresh, "new kind");
                MadeFiles::madeNow(documents(), {fresh});
                // The save reached the disk and removed the old name, then failed.
                write(dataFile(), "{\"path\":\"" + QFile::encodeName(fresh) + "\"}");
                (void)FileNameBytes::removeTree(name);
                ASSERT_FALSE(edit.giveUp());
                ASSERT_TRUE(QFile::remove(fresh)); // removed once the put-back save lands
            }
            if (putBackSaved)
                write(dataFile(), oldData);
            (void)MadeFiles::settle(documents(), dataFile());
            EXPECT_EQ(FileNameBytes::existsOrLinks(name), putBackSaved);
            if (putBackSaved) {
                EXPECT_EQ(listing(), before);
            }
            const auto settled = listing();
            EXPECT_TRUE(MadeFiles::settle(documents(), dataFile()).isEmpty());
            EXPECT_EQ(listing(), settled);
            ASSERT_TRUE(FileNameBytes::removeTree(name));
        }
    }
}

// A committed journal never holds a traded file: one that claims the file the edit put under a
// name is the one in its folder asks the start to trade a person's file out and remove it.
TEST_F(FileEditJournalTest, ACommittedJournalClaimingATradedFileLeavesTheNamedFile)
{
    write(in(QStringLiteral("doc.jpg")), "the user's document");
    write(dataFile(), "{\"path\":\"" + QFile::encodeName(in(QStringLiteral("doc.jpg"))) + "\"}");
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

// Two edits giving a document a file of the same kind, the second begun after the first was
// given up, each given up after its save landed and each put-back save failing: the data file
// names the file and thumbnail the second's save wrote, and the start leaves that pair,
// whichever way the folders' random names sort. With a third edit committed on top, its pair
// stays and both journals end at once.
TEST_F(FileEditJournalTest, GivenUpEditsOfOneDocumentAreSettledTheLatestFirst)
{
    const QString thumbnail = in(QStringLiteral("doc_t.jpg"));
    const QString file = in(QStringLiteral("doc.pdf"));
    const auto names = [&] {
        write(dataFile(), "{\"path\":\"" + QFile::encodeName(file) + "\",\"thumbnail\":\"" +
                              QFile::encodeName(thumbnail) + "\"}");
    };
    struct Case
    {
        bool firstSortsFirst;
        bool thirdCommitted;
        QByteArray pair;
    };
    for (const Case &c : {Case{true, false, "second file + second thumbnail"},
                          Case{false, false, "second file + second thumbnail"},
                          Case{true, true, "third file + third thumbnail"},
                          Case{false, true, "third file + third thumbnail"}}) {
        SCOPED_TRACE(c.firstSortsFirst);
        SCOPED_TRACE(c.thirdCommitted);
        write(in(QStringLiteral("doc.jpg")), "old picture");
        write(thumbnail, "old thumbnail");
        write(file, "first file"); // a name that had none: made outside the journal
        std::vector<std::unique_ptr<FileEditJournal>> edits;
        for (const QByteArray which : {"first", "second", "third"}) {
            if (which == "third" && !c.thirdCommitted)
                break;
            edits.push_back(std::make_unique<FileEditJournal>(documents()));
            FileEditJournal &edit = *edits.back();
            if (which != "first") {
                ASSERT_FALSE(edit.replace(fresh(QStringLiteral("doc.pdf"), which + " file"), file));
            }
            ASSERT_FALSE(edit.keep(in(QStringLiteral("doc.jpg"))));
            ASSERT_FALSE(
                edit.replace(fresh(QStringLiteral("doc_t.jpg"), which + " thumbnail"), thumbnail));
            names(); // landed, reported failed
            if (which == "third") {
                ASSERT_TRUE(QFile::remove(in(QStringLiteral("doc.jpg")))); // by the save
                ASSERT_FALSE(edit.commit());
            } else {
                // The memory names the old picture again; the save saying so fails.
                ASSERT_FALSE(edit.giveUp(nullptr, FileEditJournal::Ending::AfterSave));
            }
        }
        const QString prefix = DataFolder::fileEditPrefix();
        ASSERT_TRUE(QDir().rename(edits.at(0)->folder(),
                                  in(prefix + (c.firstSortsFirst ? "aaaaaa" : "zzzzzz"))));
        ASSERT_TRUE(QDir().rename(edits.at(1)->folder(),
                                  in(prefix + (c.firstSortsFirst ? "zzzzzz" : "aaaaaa"))));
        edits.clear(); // killed
        const QStringList lines = FileEditJournal::settleAll(documents(), dataFile());
        EXPECT_EQ(read(file) + " + " + read(thumbnail), c.pair);
        EXPECT_FALSE(QFileInfo::exists(in(QStringLiteral("doc.jpg"))));
        EXPECT_TRUE(editFolders().isEmpty()) << lines.join(QLatin1Char('\n')).toStdString();
        const auto settled = listing();
        EXPECT_TRUE(FileEditJournal::settleAll(documents(), dataFile()).isEmpty());
        EXPECT_EQ(listing(), settled);
        for (const QString &name :
             QDir(documents()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot))
            ASSERT_TRUE(FileNameBytes::removeTree(in(name)));
    }
}

// Two edits of one file, neither committed, where the edit begun first took the file only after
// the other had (its first step was on another name): the file holds its first bytes again
// whichever is given up first, and so does the start, however the folders' names sort.
TEST_F(FileEditJournalTest, AnEditBegunFirstThatTookAFileLastIsUndoneBeforeTheOther)
{
    const QString doc = in(QStringLiteral("doc.jpg"));
    const QString thumbnail = in(QStringLiteral("doc_t.jpg"));
    for (const bool firstEndsFirst : {true, false}) {
        for (const bool atStart : {true, false}) {
            SCOPED_TRACE(testing::Message() << firstEndsFirst << atStart);
            write(doc, "old");
            write(thumbnail, "old thumbnail");
            write(dataFile(), "{}");
            auto first = std::make_unique<FileEditJournal>(documents());
            ASSERT_FALSE(first->replace(fresh(QStringLiteral("doc_t.jpg"), "first's"), thumbnail));
            auto second = std::make_unique<FileEditJournal>(documents());
            ASSERT_FALSE(second->replace(fresh(QStringLiteral("doc.jpg"), "second edit's"), doc));
            ASSERT_FALSE(first->replace(fresh(QStringLiteral("doc.jpg"), "first edit's"), doc));
            if (atStart) {
                const QString prefix = DataFolder::fileEditPrefix();
                ASSERT_TRUE(QDir().rename(first->folder(),
                                          in(prefix + (firstEndsFirst ? "aaaaaa" : "zzzzzz"))));
                ASSERT_TRUE(QDir().rename(second->folder(),
                                          in(prefix + (firstEndsFirst ? "zzzzzz" : "aaaaaa"))));
                first.reset();
                second.reset();
            } else {
                (void)(firstEndsFirst ? first : second)->giveUp();
                (void)(firstEndsFirst ? second : first)->giveUp();
            }
            (void)FileEditJournal::settleAll(documents(), dataFile());
            EXPECT_EQ(read(doc), "old");
            EXPECT_EQ(read(thumbnail), "old thumbnail");
            EXPECT_TRUE(editFolders().isEmpty());
            for (const QString &folder : editFolders())
                ASSERT_TRUE(FileNameBytes::removeTree(in(folder)));
        }
    }
}

// A journal the program cannot prove it wrote, with an order as large as may be read (there
// before the program's own edits began) or larger than theirs (put there after a kill): the
// start still undoes the program's two open edits of one file, the file holds its first bytes
// again, and the other journal is left whole.
TEST_F(FileEditJournalTest, AJournalItCannotProveItWroteNeitherReordersNorHoldsBackItsOwnEdits)
{
    const QString doc = in(QStringLiteral("doc.jpg"));
    const QString prefix = DataFolder::fileEditPrefix();
    const QString foreign = in(prefix + QStringLiteral("ffffff"));
    const auto writeForeign = [&](const QByteArray &order, const QByteArray &name) {
        ASSERT_TRUE(QDir().mkpath(foreign));
        // Its kept file is not the one it records: never acted on.
        write(QDir(foreign).filePath(QStringLiteral("kept-1")), "someone's");
        write(QDir(foreign).filePath(QStringLiteral("journal")),
              "stowbook file edit 1\norder " + order + "\nkeep " + name + " kept-1 1 2 3 end\n");
    };
    struct Case
    {
        const char *what;
        QByteArray order;
        QByteArray name;
        bool before; // written before the program's edits began
    };
    for (const Case &c : {Case{"the largest order, before", "281474976710656", "other.jpg", true},
                          Case{"a larger order, after", "99", "doc.jpg", false}}) {
        SCOPED_TRACE(c.what);
        write(doc, "old");
        write(dataFile(), "{}");
        if (c.before)
            writeForeign(c.order, c.name);
        auto first = std::make_unique<FileEditJournal>(documents());
        ASSERT_FALSE(first->replace(fresh(QStringLiteral("doc.jpg"), "first edit's"), doc));
        auto second = std::make_unique<FileEditJournal>(documents());
        ASSERT_FALSE(second->replace(fresh(QStringLiteral("doc.jpg"), "second edit's"), doc));
        ASSERT_TRUE(QDir().rename(first->folder(), in(prefix + QStringLiteral("aaaaaa"))));
        ASSERT_TRUE(QDir().rename(second->folder(), in(prefix + QStringLiteral("zzzzzz"))));
        first.reset();
        second.reset();
        if (!c.before)
            writeForeign(c.order, c.name);
        const QByteArray foreignJournal = read(QDir(foreign).filePath(QStringLiteral("journal")));
        const QStringList lines = FileEditJournal::settleAll(documents(), dataFile());
        EXPECT_EQ(read(doc), "old") << lines.join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(editFolders().join(u' ').toStdString(),
                  QFileInfo(foreign).fileName().toStdString());
        EXPECT_EQ(read(QDir(foreign).filePath(QStringLiteral("journal"))), foreignJournal);
        for (const QString &folder : editFolders())
            ASSERT_TRUE(FileNameBytes::removeTree(in(folder)));
    }
}

// An edit whose keeping of the old bytes failed once (a link refused by a failing disk, or a
// copy that could not take its kept name), tried again in the same edit once the disk works:
// the old bytes are kept then, and giving the edit up brings them back.
TEST_F(FileEditJournalTest, AKeepThatFailedIsTakenAgainWhenTheEditTriesAgain)
{
    const QString doc = in(QStringLiteral("doc.jpg"));
    struct Case
    {
        const char *what;
        int link;
        int keptRename;
    };
    for (const Case &c :
         {Case{"a link failing", EIO, 0},
          Case{"a file without links failing to move to its kept name", EPERM, EIO}}) {
        SCOPED_TRACE(c.what);
        write(doc, "old");
        {
            FileEditJournal edit(documents());
            linkError = c.link;
            keptRenameError = c.keptRename;
            EXPECT_TRUE(edit.replace(fresh(QStringLiteral("doc.jpg"), "new"), doc));
            EXPECT_EQ(read(doc), "old");
            linkError = c.link == EPERM ? EPERM : 0;
            keptRenameError = 0;
            ASSERT_FALSE(edit.replace(fresh(QStringLiteral("doc.jpg"), "new"), doc));
            EXPECT_EQ(read(doc), "new");
            (void)edit.giveUp();
        }
        EXPECT_EQ(read(doc), "old");
        linkError = 0;
        for (const QString &folder : editFolders())
            ASSERT_TRUE(FileNameBytes::removeTree(in(folder)));
    }
}

// Where the system offers no statx, files and folders are known by what lstat tells: an edit
// replaces a file or a folder, and commits or is given up, as anywhere.
TEST_F(FileEditJournalTest, AnEditWorksWhereTheSystemHasNoStatx)
{
    const QString name = in(QStringLiteral("doc."));
    for (const bool folder : {false, true}) {
        for (const bool commit : {true, false}) {
            SCOPED_TRACE(testing::Message() << folder << commit);
            write(name, "old");
            const QString fresh = in(QStringLiteral(".doc.part"));
            if (folder) {
                ASSERT_TRUE(QDir().mkpath(fresh));
                write(fresh + QStringLiteral("/inner.txt"), "new");
            } else {
                write(fresh, "new");
            }
            statxError = ENOSYS;
            {
                FileEditJournal edit(documents());
                EXPECT_FALSE(edit.replace(fresh, name, FileEditJournal::Folders::Allowed));
                EXPECT_FALSE(commit ? edit.commit() : edit.giveUp());
            }
            statxError = 0;
            EXPECT_EQ(read(folder && commit ? name + QStringLiteral("/inner.txt") : name),
                      commit ? "new" : "old");
            EXPECT_TRUE(editFolders().isEmpty());
            ASSERT_TRUE(FileNameBytes::removeTree(name));
            (void)FileNameBytes::removeTree(fresh);
        }
    }
}

// An edit of a folder cut short where the system offered statx, settled by a start where it
// offers none (a sandbox refusing it): the folders are known by their inodes alone then, and the
// old folder comes back whole.
TEST_F(FileEditJournalTest, AFolderEditCutShortIsSettledByAStartWithoutStatx)
{
    const QString name = in(QStringLiteral("doc."));
    ASSERT_TRUE(QDir().mkpath(name));
    write(name + QStringLiteral("/inner.txt"), "old");
    write(dataFile(), "{}");
    const QString fresh = in(QStringLiteral(".doc.part"));
    ASSERT_TRUE(QDir().mkpath(fresh));
    write(fresh + QStringLiteral("/inner.txt"), "new");
    {
        FileEditJournal edit(documents());
        ASSERT_FALSE(edit.replace(fresh, name, FileEditJournal::Folders::Allowed));
    } // cut short: the journal stays
    statxError = ENOSYS;
    const QStringList lines = FileEditJournal::settleAll(documents(), dataFile());
    statxError = 0;
    EXPECT_EQ(read(name + QStringLiteral("/inner.txt")), "old")
        << lines.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(editFolders().isEmpty());
}

// A copy of the old bytes cut short before its journal line, as an earlier build kept them where
// no links could be made: the name still holds the old file; the start removes the part copy
// and the edit's folder, and the start after says nothing.
TEST_F(FileEditJournalTest, APartCopyAnEarlierBuildLeftIsSettledByTheStart)
{
    const QString doc = in(QStringLiteral("doc.jpg"));
    write(doc, "old");
    // The save that was to remove it never landed: the data file still names it.
    write(dataFile(), "{\"path\":\"" + QFile::encodeName(doc) + "\"}");
    const QString folder = in(DataFolder::fileEditPrefix() + QStringLiteral("Aa12Bb"));
    ASSERT_TRUE(QDir().mkpath(folder));
    write(QDir(folder).filePath(QStringLiteral("journal")),
          "stowbook file edit 1\norder 1\nkeep doc.jpg kept-1 " + identity(doc) + " end\n");
    write(QDir(folder).filePath(QStringLiteral("kept-1.part")), "ol");
    const QStringList lines = FileEditJournal::settleAll(documents(), dataFile());
    EXPECT_EQ(read(doc), "old");
    EXPECT_TRUE(editFolders().isEmpty()) << lines.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(FileEditJournal::settleAll(documents(), dataFile()).isEmpty());
}

// A journal beside them that claims the highest order there can be: two edits of one file
// begun after it, the second while the first was open, and both cut short, still bring the
// file's first bytes back whichever way their folders' names sort.
TEST_F(FileEditJournalTest, AJournalClaimingTheHighestOrderLeavesTheProgramsEditsInTheirOrder)
{
    const QString doc = in(QStringLiteral("doc.jpg"));
    for (const bool firstSortsFirst : {true, false}) {
        SCOPED_TRACE(firstSortsFirst);
        write(doc, "old");
        write(dataFile(), "{}");
        const QString claiming = in(DataFolder::fileEditPrefix() + QStringLiteral("Hh12Jj"));
        ASSERT_TRUE(QDir().mkpath(claiming));
        write(QDir(claiming).filePath(QStringLiteral("journal")),
              "stowbook file edit 1\norder 281474976710656\n");
        auto first = std::make_unique<FileEditJournal>(documents());
        ASSERT_FALSE(first->replace(fresh(QStringLiteral("doc.jpg"), "first edit's"), doc));
        auto second = std::make_unique<FileEditJournal>(documents());
        ASSERT_FALSE(second->replace(fresh(QStringLiteral("doc.jpg"), "second edit's"), doc));
        const QString prefix = DataFolder::fileEditPrefix();
        ASSERT_TRUE(
            QDir().rename(first->folder(), in(prefix + (firstSortsFirst ? "aaaaaa" : "zzzzzz"))));
        ASSERT_TRUE(
            QDir().rename(second->folder(), in(prefix + (firstSortsFirst ? "zzzzzz" : "aaaaaa"))));
        first.reset();
        second.reset();
        (void)FileEditJournal::settleAll(documents(), dataFile());
        EXPECT_EQ(read(doc), "old");
        for (const QString &folder : editFolders())
            ASSERT_TRUE(FileNameBytes::removeTree(in(folder)));
    }
}

// Where no links can be made, each edit keeps a copy: two open edits of one file, the second
// begun while the first was open, given up the latest first or cut short, bring the file's
// first bytes back, and the old bytes are never removed while the file holds an edit's.
TEST_F(FileEditJournalTest, TwoEditsOfOneFileWithoutLinksBringBackItsFirstBytes)
{
    const QString doc = in(QStringLiteral("doc.jpg"));
    for (const bool atStart : {false, true}) {
        SCOPED_TRACE(atStart);
        write(doc, "old");
        write(dataFile(), "{}");
        linkError = EPERM;
        auto first = std::make_unique<FileEditJournal>(documents());
        ASSERT_FALSE(first->replace(fresh(QStringLiteral("doc.jpg"), "first edit's"), doc));
        auto second = std::make_unique<FileEditJournal>(documents());
        ASSERT_FALSE(second->replace(fresh(QStringLiteral("doc.jpg"), "second edit's"), doc));
        if (atStart) {
            first.reset();
            second.reset();
        } else {
            (void)second->giveUp();
            (void)first->giveUp();
        }
        const QStringList lines = FileEditJournal::settleAll(documents(), dataFile());
        EXPECT_EQ(read(doc), "old") << lines.join(QLatin1Char('\n')).toStdString();
        linkError = 0;
        for (const QString &folder : editFolders())
            ASSERT_TRUE(FileNameBytes::removeTree(in(folder)));
    }
}

// Two edits of one document that took its file and its thumbnail in crossed orders (the first
// took the file first, the second the thumbnail first), both cut short: the start brings back
// the old pair, whole, however the folders' names sort, and the start after says nothing.
TEST_F(FileEditJournalTest, EditsThatTookAPairInCrossedOrdersBringBackTheOldPair)
{
    const QString doc = in(QStringLiteral("doc.jpg"));
    const QString thumbnail = in(QStringLiteral("doc_t.jpg"));
    for (const bool noLinks : {false, true}) {
        for (const bool firstSortsFirst : {true, false}) {
            SCOPED_TRACE(testing::Message() << noLinks << firstSortsFirst);
            write(doc, "old");
            write(thumbnail, "old thumbnail");
            write(dataFile(), "{}");
            linkError = noLinks ? EPERM : 0;
            auto first = std::make_unique<FileEditJournal>(documents());
            auto second = std::make_unique<FileEditJournal>(documents());
            ASSERT_FALSE(first->replace(fresh(QStringLiteral("doc.jpg"), "first's"), doc));
            ASSERT_FALSE(second->replace(fresh(QStringLiteral("doc.jpg"), "second's"), doc));
            ASSERT_FALSE(
                second->replace(fresh(QStringLiteral("doc_t.jpg"), "second's t"), thumbnail));
            ASSERT_FALSE(
                first->replace(fresh(QStringLiteral("doc_t.jpg"), "first's t"), thumbnail));
            const QString prefix = DataFolder::fileEditPrefix();
            ASSERT_TRUE(QDir().rename(first->folder(),
                                      in(prefix + (firstSortsFirst ? "aaaaaa" : "zzzzzz"))));
            ASSERT_TRUE(QDir().rename(second->folder(),
                                      in(prefix + (firstSortsFirst ? "zzzzzz" : "aaaaaa"))));
            first.reset();
            second.reset();
            linkError = 0;
            const QStringList lines = FileEditJournal::settleAll(documents(), dataFile());
            EXPECT_EQ(read(doc), "old") << lines.join(QLatin1Char('\n')).toStdString();
            EXPECT_EQ(read(thumbnail), "old thumbnail");
            EXPECT_TRUE(editFolders().isEmpty());
            EXPECT_TRUE(FileEditJournal::settleAll(documents(), dataFile()).isEmpty());
            for (const QString &folder : editFolders())
                ASSERT_TRUE(FileNameBytes::removeTree(in(folder)));
        }
    }
}

// Where no links can be made, a file only to be removed by the save is kept by a copy. One
// that could neither take its kept name nor go stays under its companion; kept again, the edit
// takes the same kept name, and once given up the start settles all of it and the start after
// says nothing.
TEST_F(FileEditJournalTest, ACopyLeftByAFailedKeepTakenAgainIsSettledByTheNextStart)
{
    const QString doc = in(QStringLiteral("doc.jpg"));
    write(doc, "old");
    write(dataFile(), "{\"path\":\"" + QFile::encodeName(doc) + "\"}");
    linkError = EPERM;
    for (const bool givenUp : {true, false}) {
        SCOPED_TRACE(givenUp);
        {
            FileEditJournal edit(documents());
            keptRenameError = companionUnlinkError = EIO;
            EXPECT_TRUE(edit.keep(doc));
            keptRenameError = companionUnlinkError = 0;
            ASSERT_FALSE(edit.keep(doc));
            EXPECT_EQ(read(doc), "old"); // under its name until the save
            if (givenUp) {
                EXPECT_FALSE(edit.giveUp());
            }
        }
        const QStringList first = FileEditJournal::settleAll(documents(), dataFile());
        EXPECT_TRUE(editFolders().isEmpty()) << first.join(QLatin1Char('\n')).toStdString();
        EXPECT_TRUE(FileEditJournal::settleAll(documents(), dataFile()).isEmpty());
        EXPECT_EQ(read(doc), "old");
    }
}
