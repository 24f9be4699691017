// A data folder moved, deleted or replaced while the program runs: a save makes a missing one
// anew and locks it again before it writes, never writes where another copy runs, and never
// writes over a data file or a folder that is not the one it read.
#include "app/DataFolderCheck.h"
#include "StowbookTestPaths.h"
#include "model/Store.h"
#include "platform/DataFolder.h"
#include "platform/InstanceLock.h"
#include "support/FailingIoChild.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSysInfo>
#include <QTest>

#include <functional>
#include <optional>

#include <cstdio>
#include <sys/stat.h>

namespace {

class DataFolderCheckTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        QDir(folder).removeRecursively();
        ASSERT_TRUE(DataFolder::makeDocumentsFolder());
        ASSERT_EQ(lock.acquire({}, 0), InstanceLock::Outcome::Acquired);
        Store::shared().appData = std::make_shared<StoreRoot>();
        Store::shared().setFolderCheck([this] { return check(); });
    }
    void TearDown() override
    {
        Store::shared().setFolderCheck({});
        QDir(moved).removeRecursively();
    }

    // The instance probe on the folder: its first line.
    static QString startProbe(QProcess &process, const QString &folder)
    {
        process.start(QStringLiteral(STOWBOOK_INSTANCE_PROBE), {folder});
        if (!process.waitForStarted(5000) ||
            !QTest::qWaitFor([&] { return process.canReadLine(); }, 10000))
            return QStringLiteral("(no line)");
        return QString::fromUtf8(process.readLine()).trimmed();
    }

    const QString folder = DataFolder::documentsPath();
    const QString moved = folder + QStringLiteral("-moved");
    InstanceLock lock{folder};
    QStringList told;
    const DataFolderCheck check{lock, [this](const QString &notice) { told << notice; }};
};

} // namespace

TEST_F(DataFolderCheckTest, ADeletedFolderIsMadeAnewAndLockedBeforeTheSaveAndTheUserIsTold)
{
    ASSERT_EQ(Store::shared().saveData(false), std::nullopt);
    EXPECT_TRUE(told.isEmpty());

    ASSERT_TRUE(QDir(folder).removeRecursively());
    ASSERT_EQ(Store::shared().saveData(false), std::nullopt);
    EXPECT_TRUE(QFileInfo::exists(Store::dataFilePath()));
    EXPECT_TRUE(lock.isStillHeld());
    ASSERT_EQ(told.size(), 1);
    EXPECT_TRUE(told.first().contains(QDir::toNativeSeparators(folder)));
    EXPECT_TRUE(told.first().contains(QStringLiteral("the documents are not in it")));

    // A second start finds the folder held and hands over.
    QProcess second;
    EXPECT_EQ(startProbe(second, folder), QStringLiteral("handed"));
    second.waitForFinished(5000);
}

TEST_F(DataFolderCheckTest, AFolderMovedAwayAndTakenByASecondStartIsNeverWritten)
{
    ASSERT_EQ(Store::shared().saveData(false), std::nullopt);
    ASSERT_TRUE(QDir().rename(folder, moved));
    // A second start makes the folder and takes it, as a start does.
    ASSERT_TRUE(DataFolder::makeDocumentsFolder());
    QProcess second;
    ASSERT_EQ(startProbe(second, folder), QStringLiteral("acquired"));

    const std::optional<QString> refused = Store::shared().saveData(false);
    ASSERT_TRUE(refused.has_value());
    EXPECT_TRUE(refused->contains(QStringLiteral("Nothing was saved"))) << refused->toStdString();
    EXPECT_FALSE(QFileInfo::exists(Store::dataFilePath()));
    // The moved folder keeps what the first copy saved.
    EXPECT_TRUE(QFileInfo::exists(QDir(moved).filePath(Store::dataFileName())));
    second.kill();
    second.waitForFinished(5000);
}

namespace {

QByteArray bytesOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(unreadable)");
}

std::optional<QString> backgroundSave()
{
    std::optional<QString> error = QStringLiteral("(no answer)");
    Store::shared().saveInBackground([&error](const std::optional<QString> &e) { error = e; });
    Store::shared().finishSaves();
    return error;
}

void write(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

} // namespace

// Another household put in the place of the one read: its folder renamed into place, a link to
// its folder, or its data file alone. The save writes nothing there, takes no lock there, and
// says what it found; what it holds stays in memory.
TEST_F(DataFolderCheckTest, AnotherHouseholdPutInThePlaceOfTheOneReadIsLeftByteIdentical)
{
    const QString other = folder + QStringLiteral("-other");
    const auto otherData = [&] { return QDir(other).filePath(Store::dataFileName()); };
    const auto otherLock = [&] { return QDir(other).filePath(DataFolder::lockFileName()); };
    const QByteArray otherHousehold = R"({"a_cat": [{"ID": "O", "name": "Theirs"}]})";
    // A lock of an ended copy, which a start would take over: this copy must not.
    const QByteArray endedLock = "999999\nstowbook\nhost\n\n";
    enum class Swap { FolderRenamed, FolderLinked, DataFileOnly, FolderWithLiveCopy };
    const struct
    {
        const char *name;
        Swap swap;
        const char *found; // what the refusal names
    } cases[] = {
        {"folder renamed into place", Swap::FolderRenamed, "data folder"},
        {"link to another folder", Swap::FolderLinked, "data folder"},
        {"data file replaced", Swap::DataFileOnly, "data file"},
        {"folder held by a running copy", Swap::FolderWithLiveCopy, "process"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QDir(moved).removeRecursively();
        QDir(other).removeRecursively();
        QFile::remove(folder);
        QDir(folder).removeRecursively();
        ASSERT_TRUE(DataFolder::makeDocumentsFolder());
        std::optional<InstanceLock> own(std::in_place, folder);
        ASSERT_EQ(own->acquire({}, 0), InstanceLock::Outcome::Acquired);
        const DataFolderCheck ownCheck(*own, {});
        Store::shared().setFolderCheck([&ownCheck] { return ownCheck(); });
        Store::shared().appData = std::make_shared<StoreRoot>();
        ASSERT_EQ(Store::shared().saveData(false), std::nullopt);
        Store::shared().getApplicationData();
        ASSERT_TRUE(QDir().mkpath(other));
        write(otherData(), otherHousehold);
        write(otherLock(), endedLock);
        QProcess otherCopy;
        if (c.swap == Swap::FolderWithLiveCopy) {
            ASSERT_TRUE(QFile::remove(otherLock()));
            ASSERT_EQ(startProbe(otherCopy, other), QStringLiteral("acquired"));
        }
        const QByteArray lockBefore = bytesOf(otherLock());
        const QByteArray ours = bytesOf(Store::dataFilePath());

        switch (c.swap) {
        case Swap::FolderRenamed:
        case Swap::FolderWithLiveCopy:
            ASSERT_TRUE(QDir().rename(folder, moved));
            ASSERT_TRUE(QDir().rename(other, folder));
            break;
        case Swap::FolderLinked:
            ASSERT_TRUE(QDir().rename(folder, moved));
            ASSERT_TRUE(QFile::link(other, folder));
            break;
        case Swap::DataFileOnly:
            ASSERT_TRUE(QFile::remove(Store::dataFilePath()));
            ASSERT_TRUE(QFile::rename(otherData(), Store::dataFilePath()));
            break;
        }
        const QString shownData = Store::dataFilePath();
        const QByteArray lockNow = bytesOf(QDir(folder).filePath(DataFolder::lockFileName()));

        // The save of a menu command, and the one after each change.
        for (const std::optional<QString> &refused :
             {Store::shared().saveData(false), backgroundSave()}) {
            ASSERT_TRUE(refused.has_value());
            EXPECT_TRUE(refused->contains(QStringLiteral("Nothing was saved")))
                << refused->toStdString();
            EXPECT_TRUE(refused->contains(QLatin1String(c.found))) << refused->toStdString();
            EXPECT_TRUE(refused->contains(
                QDir::toNativeSeparators(c.swap == Swap::DataFileOnly ? shownData : folder)))
                << refused->toStdString();
        }
        EXPECT_EQ(bytesOf(shownData), otherHousehold);
        EXPECT_EQ(bytesOf(QDir(folder).filePath(DataFolder::lockFileName())), lockNow);
        if (c.swap != Swap::DataFileOnly) {
            EXPECT_EQ(lockNow, lockBefore);
            EXPECT_EQ(bytesOf(QDir(moved).filePath(Store::dataFileName())), ours);
        }
        // Nothing of a save was left behind in the other household's folder.
        EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden).size(), 2)
            << QDir(folder).entryList(QDir::Files | QDir::Hidden).join(' ').toStdString();
        Store::shared().setFolderCheck([this] { return check(); });
        // The copy ends: the lock at the path is the other household's and stays; its own
        // stays in the folder it took it in.
        const QByteArray ownLock = bytesOf(QDir(moved).filePath(DataFolder::lockFileName()));
        own.reset();
        if (c.swap != Swap::DataFileOnly) {
            EXPECT_EQ(bytesOf(QDir(folder).filePath(DataFolder::lockFileName())), lockNow);
            EXPECT_EQ(bytesOf(QDir(moved).filePath(DataFolder::lockFileName())), ownLock);
        }
        otherCopy.kill();
        otherCopy.waitForFinished(5000);
        QFile::remove(folder);
        QDir(folder).removeRecursively();
        QDir(moved).removeRecursively();
    }
}

// A lock file a sync put in the place of this copy's while it ran names another process: the
// copy's end leaves it as it is.
TEST_F(DataFolderCheckTest, ALockASyncPutInPlaceOfTheCopysOwnOutlivesItsEnd)
{
    QDir(folder).removeRecursively();
    ASSERT_TRUE(DataFolder::makeDocumentsFolder());
    const QString lockPath = QDir(folder).filePath(DataFolder::lockFileName());
    std::optional<InstanceLock> own(std::in_place, folder);
    ASSERT_EQ(own->acquire({}, 0), InstanceLock::Outcome::Acquired);
    const QByteArray synced = "4242\nstowbook\nthe-other-laptop\n\n";
    write(lockPath + QStringLiteral(".synced"), synced);
    ASSERT_EQ(::rename(QFile::encodeName(lockPath + QStringLiteral(".synced")).constData(),
                       QFile::encodeName(lockPath).constData()),
              0);
    EXPECT_FALSE(own->isStillHeld());
    own.reset();
    EXPECT_EQ(bytesOf(lockPath), synced);
}

// Anything but a file in the lock's place: the start goes on without the lock, and each save
// is refused with words that name it, which stays as it is.
TEST_F(DataFolderCheckTest, AnEntryInTheLocksPlaceIsNamedByEachRefusedSave)
{
    QDir(folder).removeRecursively();
    ASSERT_TRUE(DataFolder::makeDocumentsFolder());
    const QString lockPath = QDir(folder).filePath(DataFolder::lockFileName());
    ASSERT_EQ(::mkfifo(QFile::encodeName(lockPath).constData(), 0600), 0);
    InstanceLock own(folder);
    ASSERT_EQ(own.acquire({}, 0), InstanceLock::Outcome::Unlockable);
    const DataFolderCheck ownCheck(own, {});
    Store::shared().setFolderCheck([&ownCheck] { return ownCheck(); });
    Store::shared().appData = std::make_shared<StoreRoot>();
    const std::optional<QString> refused = Store::shared().saveData(false);
    Store::shared().setFolderCheck([this] { return check(); });
    ASSERT_TRUE(refused.has_value());
    EXPECT_TRUE(refused->startsWith(QDir::toNativeSeparators(lockPath) +
                                    QStringLiteral(" is not a lock file of Stowbook, so Stowbook "
                                                   "cannot lock the data in ") +
                                    QDir::toNativeSeparators(folder) +
                                    QStringLiteral(". Nothing was saved. Remove ")))
        << refused->toStdString();
    EXPECT_EQ(refused->count(QStringLiteral("Nothing was saved")), 1) << refused->toStdString();
    EXPECT_FALSE(QFileInfo::exists(Store::dataFilePath()));
    struct stat status
    {
    };
    ASSERT_EQ(::lstat(QFile::encodeName(lockPath).constData(), &status), 0);
    EXPECT_TRUE(S_ISFIFO(status.st_mode));
    ::unlink(QFile::encodeName(lockPath).constData());
}

// The computer renamed while the copy runs, as the failing I/O library names it from a file
// at each call: the lock is still this copy's, each save is written, the end removes the lock
// and the next start says nothing, also where a kill left the lock. A lock a sync put at the
// path is this copy's only when it is its own, byte for byte: one naming this process on
// another machine refuses the saves and stays.
TEST_F(DataFolderCheckTest, ALockOutlivesARenameOfTheComputerAndNoOtherMachinesLock)
{
    if (FailingIoChild::runsInChild())
        return;
    const QString nameFile = folder + QStringLiteral("-nodename");
    qputenv("FAILING_IO_NODENAME", QFile::encodeName(nameFile));
    const QString lockPath = QDir(folder).filePath(DataFolder::lockFileName());
    const QByteArray pid = QByteArray::number(QCoreApplication::applicationPid());
    const auto onMachine = [&pid](const QByteArray &host) {
        return [lock = pid + "\nstowbook\n" + host + "\n0123456789abcdef0123456789abcdef\nboot\n"](
                   const QByteArray &) { return lock; };
    };
    const struct
    {
        const char *name;
        bool renamed;
        // What a sync then puts at the lock's path, given the lock this copy took.
        std::function<QByteArray(const QByteArray &)> synced;
        bool held;
        // Killed instead of ended: its lock stays, naming this process, as a sandbox that
        // numbers its processes alike at each start leaves it for the next start.
        bool killed = false;
        // Told by this computer's id, which a computer without one cannot do: the name is then
        // all that tells, as for Qt.
        bool byMachineId = false;
    } cases[] = {
        {"renamed", true, {}, true},
        {"renamed, and the lock written back by a sync", true,
         [](const QByteArray &taken) { return taken; }, true},
        {"renamed, then killed", true, {}, true, true, true},
        {"this process on another computer", false, onMachine("the-other-laptop"), false},
        {"this process under the name it locked with on another machine", false,
         onMachine("stowbook-before"), false, false, true},
        {"this process under the new name on another machine", true, onMachine("stowbook-after"),
         false, false, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        if (c.byMachineId && QSysInfo::machineUniqueId().isEmpty())
            continue;
        QDir(folder).removeRecursively();
        ASSERT_TRUE(DataFolder::makeDocumentsFolder());
        write(nameFile, "stowbook-before\n");
        std::optional<InstanceLock> own(std::in_place, folder);
        ASSERT_EQ(own->acquire({}, 0), InstanceLock::Outcome::Acquired);
        const QByteArray taken = bytesOf(lockPath);
        ASSERT_TRUE(taken.contains("\nstowbook-before\n")) << taken.constData();
        const DataFolderCheck ownCheck(*own, [this](const QString &notice) { told << notice; });
        Store::shared().setFolderCheck([&ownCheck] { return ownCheck(); });
        Store::shared().appData = std::make_shared<StoreRoot>();
        ASSERT_EQ(Store::shared().saveData(false), std::nullopt);

        if (c.renamed) {
            write(nameFile, "stowbook-after\n");
            ASSERT_EQ(QSysInfo::machineHostName(), QStringLiteral("stowbook-after"));
        }
        if (c.synced) {
            write(lockPath + QStringLiteral(".synced"), c.synced(taken));
            ASSERT_EQ(::rename(QFile::encodeName(lockPath + QStringLiteral(".synced")).constData(),
                               QFile::encodeName(lockPath).constData()),
                      0);
        }
        const QByteArray lockNow = bytesOf(lockPath);
        EXPECT_EQ(own->isStillHeld(), c.held);
        const QByteArray before = bytesOf(Store::dataFilePath());
        // The save of a menu command, and the one after a change.
        const std::pair<const char *, std::function<std::optional<QString>()>> saves[] = {
            {"Lamp", [] { return Store::shared().saveData(false); }},
            {"Chair", backgroundSave},
        };
        for (const auto &[item, save] : saves) {
            Store::shared().insertNewItem(QLatin1String(item), QString());
            const std::optional<QString> refused = save();
            if (c.held) {
                EXPECT_EQ(refused, std::nullopt) << item;
                EXPECT_TRUE(bytesOf(Store::dataFilePath()).contains(item)) << item;
            } else {
                ASSERT_TRUE(refused.has_value()) << item;
                EXPECT_TRUE(refused->contains(QStringLiteral("Another copy of Stowbook uses "
                                                             "the data in ")) &&
                            refused->contains(QStringLiteral("Nothing was saved")))
                    << refused->toStdString();
                EXPECT_EQ(bytesOf(Store::dataFilePath()), before) << item;
            }
        }
        EXPECT_TRUE(told.isEmpty()) << told.join(' ').toStdString();
        Store::shared().setFolderCheck([this] { return check(); });

        own.reset();
        if (c.killed) {
            write(lockPath, lockNow);
            QFile left(lockPath);
            ASSERT_TRUE(left.open(QIODevice::ReadWrite));
            ASSERT_TRUE(left.setFileTime(QDateTime::currentDateTime().addSecs(-60),
                                         QFileDevice::FileModificationTime));
        }
        if (c.held) {
            EXPECT_EQ(QFileInfo::exists(lockPath), c.killed);
            InstanceLock next(folder);
            EXPECT_EQ(next.acquire({}, 0), InstanceLock::Outcome::Acquired);
            EXPECT_EQ(next.startNotice(), QString());
        } else {
            EXPECT_EQ(bytesOf(lockPath), lockNow);
        }
    }
    QFile::remove(nameFile);
    qunsetenv("FAILING_IO_NODENAME");
}
