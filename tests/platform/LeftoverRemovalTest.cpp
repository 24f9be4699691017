// The start only renames what it removes, into a working folder of its own, and that folder
// goes with what it holds once the window shows: nothing else is touched, neither by the
// start nor by the removal, whatever an ended copy or anyone else left under such a name.
#include "platform/LeftoverRemoval.h"
#include "platform/DataFolder.h"
#include "platform/InstanceLock.h"
#include "platform/LeftoverSweep.h"
#include "platform/MadeFiles.h"
#include "platform/ReplacementJournal.h"

#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <functional>
#include <future>
#include <tuple>
#include <utility>
#include <vector>

#include <csignal>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

class LeftoverRemovalTest : public ::testing::Test
{
protected:
    QString documents() const { return m_root.filePath(QStringLiteral("Documents")); }
    QString outside() const { return m_root.filePath(QStringLiteral("outside")); }
    QString in(const QString &name) const { return QDir(documents()).filePath(name); }

    void SetUp() override
    {
        ASSERT_TRUE(QDir().mkpath(documents()));
        ASSERT_TRUE(QDir().mkpath(outside() + QStringLiteral("/inner")));
        write(QDir(outside()).filePath(QStringLiteral("victim.txt")), "outside");
        write(QDir(outside()).filePath(QStringLiteral("inner/deep.txt")), "outside, deeper");
        ASSERT_TRUE(QDir().mkpath(in(QStringLiteral("sub"))));
        write(in(QStringLiteral("named.jpg")), "a record names it");
        write(in(QStringLiteral("sub/mine.txt")), "the user's own");
        write(in(QStringLiteral("Stowbook.json")),
              "{\"documents\":[{\"path\":\"/elsewhere/documents/named.jpg\"}]}");
    }

    static void write(const QString &path, const QByteArray &bytes)
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write(bytes), bytes.size());
    }

    // Every entry under `folder`, links as links, with the bytes of each file.
    static QMap<QString, QByteArray> listing(const QString &folder)
    {
        QMap<QString, QByteArray> entries;
        QDirIterator it(folder,
                        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QFileInfo info(it.next());
            const QString name = QDir(folder).relativeFilePath(info.filePath());
            if (info.isSymLink()) {
                entries.insert(name, "link to " + QFile::encodeName(info.symLinkTarget()));
            } else if (info.isDir()) {
                entries.insert(name + QLatin1Char('/'), {});
            } else if (!info.isFile() || info.size() > (1 << 20)) {
                // A pipe is never opened here, nor a large file read.
                entries.insert(name, "not read, " + QByteArray::number(info.size()) + " bytes");
            } else {
                QFile file(info.filePath());
                entries.insert(name, file.open(QIODevice::ReadOnly) ? file.readAll() : "?");
            }
        }
        entries.remove(DataFolder::lockFileName());
        return entries;
    }

    StartReport start() const
    {
        InstanceLock lock(documents());
        EXPECT_EQ(lock.acquire({}), InstanceLock::Outcome::Acquired);
        StartReport report;
        (void)LeftoverSweep::run(lock, in(QStringLiteral("Stowbook.json")), &report);
        return report;
    }

    // What `run` returns, and whether it returned on its own; when it waits on the pipe
    // `pipe`, a writer opening it, again and again, lets it see the end.
    static std::pair<QStringList, bool> unlessItWaits(const std::function<QStringList()> &run,
                                                      const QByteArray &pipe)
    {
        auto running = std::async(std::launch::async, run);
        const bool returned =
            running.wait_for(std::chrono::seconds(5)) == std::future_status::ready;
        while (running.wait_for(std::chrono::milliseconds(100)) != std::future_status::ready) {
            const int writer = ::open(pipe.constData(), O_WRONLY | O_NONBLOCK);
            if (writer >= 0)
                ::close(writer);
        }
        return {running.get(), returned};
    }

    QTemporaryDir m_root;
};

} // namespace

TEST_F(LeftoverRemovalTest, TheStartOnlyHandsTheListOverAndTheRemovalTakesJustWhatItNames)
{
    const auto household = listing(documents());
    const QStringList made{in(QStringLiteral("a.jpg")), in(QStringLiteral("b.jpg")),
                           in(QStringLiteral("sub/c.jpg")), in(QStringLiteral("folder document"))};
    ASSERT_EQ(MadeFiles::add(documents(), made), std::nullopt);
    for (int i = 0; i < 3; ++i)
        write(made.at(i), "made " + QByteArray::number(i));
    ASSERT_TRUE(QDir().mkpath(made.at(3) + QStringLiteral("/inner")));
    write(made.at(3) + QStringLiteral("/inner/page.txt"), "page");
    MadeFiles::madeNow(documents(), made);
    const auto outsideBefore = listing(outside());
    auto handed = listing(documents());
    const QByteArray list = handed.take(MadeFiles::listName());

    const StartReport report = start();

    // Before the window shows, one rename: the list into a folder of the start's.
    ASSERT_EQ(report.removals.size(), 1);
    const QString folder = QFile::decodeName(report.removals.first());
    EXPECT_TRUE(DataFolder::isWorkingFolderName(folder));
    handed.insert(folder + QLatin1Char('/'), {});
    handed.insert(folder + QLatin1Char('/') + MadeFiles::listName(), list);
    EXPECT_EQ(listing(documents()), handed);

    // The running program lists what it makes anew, beside the list handed over.
    const QString madeSince = in(QStringLiteral("since.jpg"));
    ASSERT_EQ(MadeFiles::add(documents(), {madeSince}), std::nullopt);
    write(madeSince, "made since the start");
    MadeFiles::madeNow(documents(), {madeSince});
    const QByteArray listSince = listing(documents()).value(MadeFiles::listName());
    ASSERT_FALSE(listSince.isEmpty());

    // Once the window shows, on a thread of its own; its end waits for it.
    {
        LeftoverRemoval later(documents(), in(QStringLiteral("Stowbook.json")), report.removals);
        later.start();
    }
    auto expected = household;
    expected.insert(QStringLiteral("since.jpg"), "made since the start");
    expected.insert(MadeFiles::listName(), listSince);
    EXPECT_EQ(listing(documents()), expected);
    EXPECT_EQ(listing(outside()), outsideBefore);
}

// Whatever waits for the removals (a backup, a restore, a merge) finds them done.
TEST_F(LeftoverRemovalTest, WaitingForTheRemovalsReturnsOnlyOnceTheyAreDone)
{
    QStringList made;
    for (int i = 0; i < 2000; ++i)
        made << in(QStringLiteral("made-%1.jpg").arg(i));
    ASSERT_EQ(MadeFiles::add(documents(), made), std::nullopt);
    for (const QString &path : std::as_const(made))
        write(path, QByteArray(4096, 'm'));
    MadeFiles::madeNow(documents(), made);
    const StartReport report = start();
    LeftoverRemoval later(documents(), in(QStringLiteral("Stowbook.json")), report.removals);
    later.start();
    LeftoverRemoval::waitUntilDone();
    for (const QString &path : std::as_const(made))
        ASSERT_FALSE(QFileInfo::exists(path)) << path.toStdString();
    EXPECT_FALSE(QFileInfo::exists(in(QFile::decodeName(report.removals.first()))));
}

// Names of the start's removal folders that an ended copy, or anyone else, left: what such a
// name holds goes, links only as links, and nothing it leads to or stands beside.
TEST_F(LeftoverRemovalTest, WhatStandsUnderARemovalFoldersNameGoesAndNothingItLeadsTo)
{
    const QString prefix = DataFolder::removalPrefix();
    const auto linkTo = [](const QString &target, const QString &link) {
        ASSERT_TRUE(QFile::link(target, link)) << link.toStdString();
    };
    // An ended copy's folder, with a folder document inside and links out.
    const QString ended = in(prefix + QStringLiteral("Aa11Bb"));
    ASSERT_TRUE(QDir().mkpath(ended + QStringLiteral("/2/inner")));
    write(ended + QStringLiteral("/1"), "set aside");
    write(ended + QStringLiteral("/2/inner/page.txt"), "set aside, deeper");
    linkTo(outside(), ended + QStringLiteral("/3"));
    linkTo(QDir(outside()).filePath(QStringLiteral("victim.txt")), ended + QStringLiteral("/4"));
    // The name as a link to a folder outside, and as a file.
    linkTo(outside(), in(prefix + QStringLiteral("Cc22Dd")));
    write(in(prefix + QStringLiteral("Ee33Ff")), "a file under the name");
    // Names one character short and two long: the user's.
    for (const QString &tail : {QStringLiteral("short"), QStringLiteral("toolong7")}) {
        ASSERT_TRUE(QDir().mkpath(in(prefix + tail)));
        write(in(prefix + tail + QStringLiteral("/notes.txt")), "the user's");
    }
    auto expected = listing(documents());
    for (auto it = expected.begin(); it != expected.end();) {
        const QString top = it.key().section(QLatin1Char('/'), 0, 0);
        it = DataFolder::isMadeFromTemplate(top, prefix) ? expected.erase(it) : std::next(it);
    }
    const auto outsideBefore = listing(outside());

    StartReport report = start();
    EXPECT_EQ(report.removals.size(), 3);
    // The folder swapped for a link between the start and the removal: only the link goes.
    ASSERT_TRUE(QDir(ended).removeRecursively());
    linkTo(outside(), ended);
    const QStringList log =
        LeftoverRemoval(documents(), in(QStringLiteral("Stowbook.json")), report.removals).runNow();

    EXPECT_EQ(listing(documents()), expected) << log.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(listing(outside()), outsideBefore);
}

// A removal folder's list that is a link, or a second name of the running program's own list
// (also of what that was before a rewrite, its only name by then), lists what the program has
// made since the start for records not saved yet: it is no list the start handed over, and
// nothing it names goes.
TEST_F(LeftoverRemovalTest, AListThatIsAnotherNameOfTheRunningProgramsListRemovesNothing)
{
    const QString planted = in(DataFolder::removalPrefix() + QStringLiteral("Zz99Yy"));
    const QByteArray plantedList = QFile::encodeName(QDir(planted).filePath(MadeFiles::listName()));
    const QString liveList = in(MadeFiles::listName());
    const QString madeSince = in(QStringLiteral("since.jpg"));
    const QString otherSince = in(QStringLiteral("other.jpg"));
    const auto hardLink = [&] {
        return ::link(QFile::encodeName(liveList).constData(), plantedList.constData()) == 0;
    };
    const std::vector<std::pair<const char *, std::function<bool()>>> ways{
        {"a link",
         [&] {
             return QFile::link(QStringLiteral("../") + MadeFiles::listName(),
                                QFile::decodeName(plantedList));
         }},
        {"a hard link", hardLink},
        {"a hard link to what it was", [&] {
             if (!hardLink())
                 return false;
             MadeFiles::drop(documents(), {otherSince});
             return true;
         }}};
    for (const auto &[way, plant] : ways) {
        ASSERT_TRUE(QDir().mkpath(planted));
        const StartReport report = start();
        ASSERT_EQ(report.removals.size(), 1) << way;
        // As the program makes it, before the window and anything in it.
        LeftoverRemoval later(documents(), in(QStringLiteral("Stowbook.json")), report.removals);
        ASSERT_EQ(MadeFiles::add(documents(), {madeSince, otherSince}), std::nullopt);
        write(madeSince, "made since the start, for a record not saved yet");
        write(otherSince, "made since the start and saved");
        MadeFiles::madeNow(documents(), {madeSince, otherSince});
        ASSERT_TRUE(plant()) << way;
        const QByteArray listSince = listing(documents()).value(MadeFiles::listName());

        const QStringList log = later.runNow();

        EXPECT_TRUE(QFileInfo::exists(madeSince))
            << way << ": " << log.join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(listing(documents()).value(MadeFiles::listName()), listSince) << way;
        QDir(planted).removeRecursively();
        QFile::remove(madeSince);
        QFile::remove(otherSince);
        QFile::remove(liveList);
    }
}

// A list that is no file (a pipe waits for a writer for ever, a folder cannot be read) is no
// list: neither the start nor the removal hangs on it, holding back the window, the quit and
// every backup; it stays, with its removal folder, start after start, and the running program
// lists what it makes anew.
TEST_F(LeftoverRemovalTest, AListThatIsNoFileHoldsNeitherTheStartNorTheRemovalAndStays)
{
    const QString planted = in(DataFolder::removalPrefix() + QStringLiteral("Pp00Qq"));
    const QByteArray plantedList = QFile::encodeName(QDir(planted).filePath(MadeFiles::listName()));
    const QByteArray topList = QFile::encodeName(in(MadeFiles::listName()));
    const struct
    {
        const char *way;
        QByteArray list;
        std::function<bool()> plant;
    } ways[]{{"a pipe handed over", plantedList,
              [&] { return ::mkfifo(plantedList.constData(), 0600) == 0; }},
             {"a folder handed over", plantedList,
              [&] { return QDir().mkdir(QFile::decodeName(plantedList)); }},
             {"a pipe in the list's place", topList,
              [&] { return ::mkfifo(topList.constData(), 0600) == 0; }}};
    for (const auto &[way, list, plant] : ways) {
        if (list == plantedList) {
            ASSERT_TRUE(QDir().mkpath(planted));
            write(QDir(planted).filePath(QStringLiteral("beside")), "beside the list");
        }
        ASSERT_TRUE(plant()) << way;
        const auto before = listing(documents());
        for (int run = 0; run < 2; ++run) {
            const auto [log, returned] = unlessItWaits(
                [&] {
                    const StartReport report = start();
                    return LeftoverRemoval(documents(), in(QStringLiteral("Stowbook.json")),
                                           report.removals)
                        .runNow();
                },
                list);
            EXPECT_TRUE(returned) << way << ": waits for a writer";
            // Only the pipe in the list's place moved, by one rename, into a removal folder.
            const auto now = listing(documents());
            for (auto it = before.cbegin(); it != before.cend(); ++it) {
                if (list == topList && it.key() == MadeFiles::listName())
                    continue;
                EXPECT_EQ(now.value(it.key(), "gone"), it.value())
                    << way << ", start " << run << ": " << it.key().toStdString() << "\n"
                    << log.join(QLatin1Char('\n')).toStdString();
            }
            const auto listsLeft =
                std::count_if(now.keyBegin(), now.keyEnd(), [](const QString &key) {
                    return key.section(QLatin1Char('/'), 1, 1) == MadeFiles::listName() &&
                           key.count(QLatin1Char('/')) <= 2;
                });
            EXPECT_EQ(listsLeft, 1) << way << ", start " << run;
        }
        // What the program makes since is listed anew.
        const QString since = in(QStringLiteral("since.jpg"));
        ASSERT_EQ(MadeFiles::add(documents(), {since}), std::nullopt) << way;
        EXPECT_EQ(MadeFiles::listed(documents()), QStringList{since}) << way;
        for (const QString &name : QDir(documents())
                                       .entryList({DataFolder::removalPrefix() + QLatin1Char('*')},
                                                  QDir::AllEntries | QDir::Hidden))
            QDir(in(name)).removeRecursively();
        ::unlink(topList.constData());
    }
}

// A data file that is a pipe names everything and holds nothing back: the removal neither
// waits for a writer nor removes a file.
TEST_F(LeftoverRemovalTest, ADataFileThatIsAPipeKeepsEveryFileAndHoldsNothingBack)
{
    const QString made = in(QStringLiteral("made.jpg"));
    ASSERT_EQ(MadeFiles::add(documents(), {made}), std::nullopt);
    write(made, "made");
    MadeFiles::madeNow(documents(), {made});
    const QByteArray data = QFile::encodeName(in(QStringLiteral("Stowbook.json")));
    ASSERT_EQ(::unlink(data.constData()), 0);
    ASSERT_EQ(::mkfifo(data.constData(), 0600), 0);

    const auto [log, returned] = unlessItWaits(
        [&] {
            const StartReport report = start();
            return LeftoverRemoval(documents(), QFile::decodeName(data), report.removals).runNow();
        },
        data);

    EXPECT_TRUE(returned) << "waits for a writer";
    EXPECT_TRUE(QFileInfo::exists(made)) << log.join(QLatin1Char('\n')).toStdString();
}

namespace {

// Bytes this process has read so far.
qint64 bytesRead()
{
    QFile io(QStringLiteral("/proc/self/io"));
    if (!io.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : io.readAll().split('\n')) {
        if (line.startsWith("rchar: "))
            return line.mid(7).toLongLong();
    }
    return -1;
}

} // namespace

// Whatever stands under the name of a journal or a list of made files, a pipe, a link to a
// device without end, a folder or a file of a gigabyte, the start's sweep and the removal
// return at once, read none of it, and touch nothing of the household; a journal is named in
// the notice it gets, a list in the log.
TEST_F(LeftoverRemovalTest, NoEntryUnderTheNameOfTheProgramsOwnFilesHoldsTheStart)
{
    const QString restore = DataFolder::restoreKeptPrefix() + QStringLiteral("Rr11Ss");
    const QString merge = DataFolder::restoreKeptPrefix() + QStringLiteral("Mm22Nn");
    const QString edit = DataFolder::fileEditPrefix() + QStringLiteral("Ee33Ff");
    const QString removal = DataFolder::removalPrefix() + QStringLiteral("Pp44Qq");
    const struct
    {
        const char *what;
        QString entry;
        QString folder; // made first, when the entry lies in one
        QString told;   // what a start notice names; empty: the log names the entry
    } places[] = {
        {"a restore journal",
         restore + ReplacementJournal::suffix(),
         {},
         restore + ReplacementJournal::suffix()},
        {"a merge journal",
         merge + ReplacementJournal::suffix(),
         {},
         merge + ReplacementJournal::suffix()},
        {"an edit journal", edit + QStringLiteral("/journal"), edit, edit},
        {"the list of made files", MadeFiles::listName(), {}, {}},
        {"a removal folder's list",
         removal + QLatin1Char('/') + MadeFiles::listName(),
         removal,
         {}},
    };
    enum class Kind { Pipe, EndlessDevice, Folder, Gigabyte };
    const std::pair<const char *, Kind> kinds[] = {{"a pipe", Kind::Pipe},
                                                   {"a link to /dev/zero", Kind::EndlessDevice},
                                                   {"a folder", Kind::Folder},
                                                   {"a sparse gigabyte", Kind::Gigabyte}};
    const QByteArray data = QFile::encodeName(in(QStringLiteral("Stowbook.json")));
    const auto household = listing(documents());
    const auto outsideBefore = listing(outside());
    const auto sweep = [&] {
        StartReport report = start();
        report.log +=
            LeftoverRemoval(documents(), in(QStringLiteral("Stowbook.json")), report.removals)
                .runNow();
        return report.log + report.notices;
    };
    for (const auto &place : places) {
        for (const auto &[kindName, kind] : kinds) {
            const std::string where = std::string(place.what) + ", " + kindName;
            if (!place.folder.isEmpty()) {
                ASSERT_TRUE(QDir().mkpath(in(place.folder))) << where;
            }
            const QByteArray entry = QFile::encodeName(in(place.entry));
            bool planted = false;
            switch (kind) {
            case Kind::Pipe:
                planted = ::mkfifo(entry.constData(), 0600) == 0;
                break;
            case Kind::EndlessDevice:
                planted = ::symlink("/dev/zero", entry.constData()) == 0;
                break;
            case Kind::Folder:
                planted = ::mkdir(entry.constData(), 0700) == 0;
                write(in(place.entry) + QStringLiteral("/inside"), "inside");
                break;
            case Kind::Gigabyte: {
                const int fd = ::open(entry.constData(), O_WRONLY | O_CREAT | O_EXCL, 0600);
                planted = fd >= 0 && ::ftruncate(fd, off_t(1) << 30) == 0;
                if (fd >= 0)
                    ::close(fd);
                break;
            }
            }
            ASSERT_TRUE(planted) << where;
            QStringList said;
            if (kind == Kind::Pipe) {
                bool returned = false;
                std::tie(said, returned) = unlessItWaits(sweep, entry);
                EXPECT_TRUE(returned) << where << ": waits for a writer";
            } else if (kind == Kind::EndlessDevice) {
                // In a child of its own, which a read without end would never end.
                const pid_t child = ::fork();
                ASSERT_GE(child, 0);
                if (child == 0) {
                    const QString all = sweep().join(QLatin1Char('\n'));
                    ::_exit(place.told.isEmpty() ||
                                    all.contains(QDir::toNativeSeparators(in(place.told)))
                                ? 0
                                : 3);
                }
                int status = 0;
                bool ended = false;
                for (int waited = 0; waited < 100 && !ended; ++waited) {
                    ended = ::waitpid(child, &status, WNOHANG) == child;
                    if (!ended)
                        ::usleep(100000);
                }
                if (!ended) {
                    ::kill(child, SIGKILL);
                    ::waitpid(child, &status, 0);
                }
                EXPECT_TRUE(ended) << where << ": still reading after 10 s";
                EXPECT_TRUE(ended && WIFEXITED(status) && WEXITSTATUS(status) == 0)
                    << where << ": not named in a notice";
            } else {
                const qint64 before = bytesRead();
                said = sweep();
                EXPECT_LT(bytesRead() - before, qint64(64) << 20) << where << ": read it";
            }
            const QString all = said.join(QLatin1Char('\n'));
            if (kind != Kind::EndlessDevice) {
                EXPECT_TRUE(all.contains(
                    QDir::toNativeSeparators(in(place.told.isEmpty() ? place.entry : place.told))))
                    << where << ": " << all.toStdString();
            }
            // Nothing of the household went or changed.
            const auto now = listing(documents());
            for (auto it = household.cbegin(); it != household.cend(); ++it)
                EXPECT_EQ(now.value(it.key()), it.value())
                    << where << ": " << it.key().toStdString();
            EXPECT_EQ(listing(outside()), outsideBefore) << where;
            // What is refused stays where it was found, a list in the list's place moved
            // whole into a removal folder; a folder refused keeps what it holds.
            QString kept = in(place.entry);
            if (place.entry == MadeFiles::listName()) {
                const QStringList removals =
                    QDir(documents())
                        .entryList({DataFolder::removalPrefix() + QLatin1Char('*')},
                                   QDir::Dirs | QDir::Hidden);
                EXPECT_EQ(removals.size(), 1) << where;
                kept = in(removals.value(0) + QLatin1Char('/') + MadeFiles::listName());
            }
            struct stat left
            {
            };
            EXPECT_EQ(::lstat(QFile::encodeName(kept).constData(), &left), 0)
                << where << ": " << all.toStdString();
            if (kind == Kind::Folder) {
                EXPECT_TRUE(QFileInfo::exists(kept + QStringLiteral("/inside"))) << where;
            }
            // The running program lists what it makes anew.
            const QString since = in(QStringLiteral("since.jpg"));
            EXPECT_EQ(MadeFiles::add(documents(), {since}), std::nullopt) << where;
            EXPECT_EQ(MadeFiles::listed(documents()), QStringList{since}) << where;
            ::unlink(QFile::encodeName(in(MadeFiles::listName())).constData());
            if (kind == Kind::Folder)
                QDir(in(place.entry)).removeRecursively();
            ::unlink(entry.constData());
            if (!place.folder.isEmpty())
                QDir(in(place.folder)).removeRecursively();
            for (const QString &name :
                 QDir(documents())
                     .entryList({DataFolder::removalPrefix() + QLatin1Char('*')},
                                QDir::AllEntries | QDir::Hidden))
                QDir(in(name)).removeRecursively();
        }
    }
    // The data file a pipe beside a restore journal with the digest of the file it saved: the
    // digest is not read from the pipe, and the journal is told.
    const QString journal = in(restore + ReplacementJournal::suffix());
    write(journal, "stowbook replacement journal 2\naside " + restore.toUtf8() +
                       "\noperation restore\ndata Stowbook.json 1 2 3 4\nend\ndigest " +
                       QByteArray(64, 'a') + '\n');
    ASSERT_EQ(::unlink(data.constData()), 0);
    ASSERT_EQ(::mkfifo(data.constData(), 0600), 0);
    const auto [said, returned] = unlessItWaits(sweep, data);
    EXPECT_TRUE(returned) << "waits for a writer";
    EXPECT_TRUE(said.join(QLatin1Char('\n')).contains(QDir::toNativeSeparators(journal)))
        << said.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(QFileInfo::exists(journal));
    struct stat status
    {
    };
    ASSERT_EQ(::lstat(data.constData(), &status), 0);
    EXPECT_TRUE(S_ISFIFO(status.st_mode));
}
